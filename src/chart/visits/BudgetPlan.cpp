/*
 * Lists a patient's budget lines in a memory table, lets the user tick them, and passes the chosen
 * ones to the host through the take callback. The ticks live in the database: tick writes them,
 * reload reads the lines back, and setButtons queries the counts that enable the buttons.
 * takeCurrent and billTicked turn rows into visit-line values and reload afterwards, so that the
 * list shows the new state. Nothing is taken until the host has set take, opened a patient and
 * called setEditable(true).
 */
#include "chart/visits/BudgetPlan.h"

#include "chart/visits/FromBudget.h"
#include "controls/grid/DadesGrid.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QLabel>
#include <QPushButton>

using namespace forms;

namespace chart {

namespace {

// Both ways of taking a line convert the row here. The names must match the fields declared in the
// constructor, which in turn match the columns of budget_lines_to_bill.
BudgetLine budgetLineOf(const data::Record& row)
{
    return {.line = row["PTRREGISTRE"].toInt(),
            .budget = row["PREREGISTRE"].toInt(),
            .code = row["TRACODI"].toString(),
            .units = row["UNITATS"].toInt(),
            .billed = row["NUM_VISITES"].toInt(),
            .firstTooth = row["PECA1"].toInt(),
            .lastTooth = row["PECA2"].toInt(),
            .surfaces = row["OBTURACIONS"].toString(),
            .history = row["HITREGISTRE"].toInt(),
            .unitPrice = row["IMPORT_UNITARI"].toDecimal(),
            .discountPercent = row["PREDTO"].toDecimal(),
            .discountAmount = row["IMPORT_DTE"].toDecimal()};
}

// Read again for each taking, so a changed setting applies without reopening the panel. A null
// setting counts as '1'.
db::Value closedDefault()
{
    return DMArxius.FIBDades().selectValue(
        "select coalesce(visitas_cerrar_tratamiento, '1') from parametres where terminal = 1");
}

}  // namespace

BudgetPlan::BudgetPlan(const QString& name)
    : Panel(name), m_lines({{"PTRREGISTRE", db::Kind::Integer},
                            {"PREREGISTRE", db::Kind::Integer},
                            {"PREDATA", db::Kind::Date},
                            {"PRFNOMCOMPLERT", db::Kind::Text, 102},
                            {"TRACODI", db::Kind::Text, 8},
                            {"TEXTE", db::Kind::Text, 250},
                            {"UNITATS", db::Kind::Integer},
                            {"NUM_VISITES", db::Kind::Integer},
                            {"PECA1", db::Kind::Integer},
                            {"PECA2", db::Kind::Integer},
                            {"OBTURACIONS", db::Kind::Text, 50},
                            {"IMPORT_UNITARI", db::Kind::Decimal},
                            {"PREDTO", db::Kind::Decimal},
                            {"IMPORT_DTE", db::Kind::Decimal},
                            {"HITREGISTRE", db::Kind::Integer},
                            {"VISREGISTRE", db::Kind::Integer},
                            {"SELECCIONAR", db::Kind::Text, 1},
                            {"PENDENT", db::Kind::Integer}}),
      m_budget(label({}, "lPressupost"))
{
    m_grid = new TDadesGrid("DBGridOrvo1", &m_lines,
                            {
                                {"UNITATS", tr("Un."), 3},
                                {"NUM_VISITES", tr("Fac."), 3},
                                GridColumn("TEXTE", tr("Tratamientos"), 22).stretch(),
                                GridColumn("SELECCIONAR", {}, 3).check(),
                            });
    // The tick column keeps its own look. In the others a pending line is black on white, and bold
    // once ticked; a line that is not pending is grey on pale blue.
    m_grid->OnApplyCellAttribute = [](const data::Record& row, const GridColumn& column, CellStyle& style) {
        if (column.FieldName == "SELECCIONAR")
            return;
        if (row["PENDENT"].toInt() == 1) {
            style.background = Qt::white;
            style.text = Qt::black;
            style.bold = row["SELECCIONAR"].toString() == "1";
        } else {
            style.background = QColor(202, 242, 255);
            style.text = QColor(81, 81, 81);
        }
    };
    m_all = button("sbMarcaTtos", tr("Seleccionar todos"), "edit-select-all",
                   [this] { guarded([this] { tick(true, true); }); });
    m_none = button("sbDesmarcaTtos", tr("Anular selección"), "edit-select-none",
                    [this] { guarded([this] { tick(false, true); }); });
    m_bill =
        button("sbProcesaTtos", tr("Facturar tratamientos"), "go-next", [this] { guarded([this] { billTicked(); }); });
    m_budget->setWordWrap(true);
    Column{m_budget, grow(m_grid), Row{m_all, m_none}, m_bill}.attachTo(this, 0);

    m_grid->OnDblClick.add(this, [this] { guarded([this] { takeCurrent(); }); });
    // The event brings only the field name, so this relies on the clicked row being the current
    // one of m_lines. The new tick is the opposite of the stored one: "1" is cleared, and anything
    // else is set.
    m_grid->OnCellClick.add(this, [this](const QString& field) {
        if (field == "SELECCIONAR")
            guarded([this] { tick(m_lines["SELECCIONAR"].toString() != "1", false); });
    });
    // The heading follows the current row, and is blank when there are no lines.
    m_lines.afterScroll.add(this, [this] {
        m_budget->setText(m_lines.isEmpty() ? QString()
                                            : tr("Fecha %1   ·   Profesional %2")
                                                  .arg(m_lines["PREDATA"].toDate().toString("dd/MM/yyyy"),
                                                       m_lines["PRFNOMCOMPLERT"].toString()));
    });
    // No patient is open yet, and m_editable is still false, so all three buttons start disabled.
    setButtons();
}

void BudgetPlan::open(int patient, int module, int firstState, bool byProfessional)
{
    m_patient = patient;
    m_module = module;
    m_firstState = firstState;
    m_byProfessional = byProfessional;
    // The four filters must be stored first, since reload and setButtons read them from the
    // members.
    reload();
}

void BudgetPlan::close()
{
    // The other filters stay until the next open sets them. m_editable is changed by neither open
    // nor close, so the host sets it separately.
    m_patient = 0;
    m_lines.clear();
    setButtons();
}

void BudgetPlan::setEditable(bool editable)
{
    m_editable = editable;
    setButtons();
}

void BudgetPlan::reload()
{
    const int current = m_lines.isEmpty() ? 0 : m_lines["PTRREGISTRE"].toInt();
    m_lines.load(DMArxius.FIBDades().select(
        "select * from budget_lines_to_bill(:patient, :module, :first_state, :by_professional)",
        {{"patient", m_patient},
         {"module", m_module},
         {"first_state", m_firstState},
         {"by_professional", m_byProfessional ? 1 : 0}}));
    if (current == 0 || !m_lines.locate("PTRREGISTRE", current))
        m_lines.first();
    setButtons();
}

void BudgetPlan::setButtons()
{
    // The parameters must be the same as in reload, or the buttons would disagree with the lines
    // on show.
    const db::Row counts = DMArxius.FIBDades().selectRow(
        "select pendientes, seleccionados from dame_ttos_ppto_paciente(:patient, :module, :first_state, "
        ":by_professional)",
        {{"patient", m_patient},
         {"module", m_module},
         {"first_state", m_firstState},
         {"by_professional", m_byProfessional ? 1 : 0}});
    m_all->setEnabled(m_editable && counts["pendientes"].toInt() > 0);
    m_none->setEnabled(m_editable && counts["seleccionados"].toInt() > 0);
    m_bill->setEnabled(m_editable && counts["seleccionados"].toInt() > 0);
}

void BudgetPlan::tick(bool ticked, bool all)
{
    if (m_lines.isEmpty() || !m_editable)
        return;
    // With `all` every pending row is collected, whatever the cursor is on; otherwise just the
    // current row, if it is pending. For a billed row the list stays empty: nothing is updated,
    // and the lines are merely read again.
    std::vector<int> lines;
    if (all) {
        for (const data::Record row : m_lines)
            if (row["PENDENT"].toInt() == 1)
                lines.push_back(row["PTRREGISTRE"].toInt());
    } else if (m_lines["PENDENT"].toInt() == 1) {
        lines.push_back(m_lines["PTRREGISTRE"].toInt());
    }
    markBudgetLines(DMArxius.FIBDades(), lines, ticked);
    reload();
}

void BudgetPlan::takeCurrent()
{
    // mayTake comes last because it may show the user a message, which would be out of place when
    // there is nothing to take or no host to take it.
    if (m_lines.isEmpty() || !m_editable || !take || (mayTake && !mayTake()))
        return;
    // A line with nothing left gives no values, so double-clicking it only refreshes the list.
    if (const auto values = visitLineFromBudget(budgetLineOf(m_lines.current()), closedDefault()))
        take(*values, true);
    reload();
}

void BudgetPlan::billTicked()
{
    if (!m_editable || !take || (mayTake && !mayTake()))
        return;
    // The rows are copied out first, so the loop below does not walk m_lines while the host's code
    // runs inside take.
    std::vector<BudgetLine> ticked;
    for (const data::Record row : m_lines)
        if (row["SELECCIONAR"].toString() == "1" && row["VISREGISTRE"].toInt() == 0)
            ticked.push_back(budgetLineOf(row));
    // One reading serves the whole batch, so its lines all get the same default.
    const db::Value closed = closedDefault();
    for (const BudgetLine& line : ticked) {
        // A line with nothing left is skipped and does not stop the batch; a refusal does. If the
        // second of three lines is refused, the first stays taken and the third is not tried.
        const auto values = visitLineFromBudget(line, closed);
        // A refused line stays in edit, and the rest wait for it.
        if (values && !take(*values, true))
            break;
    }
    // Reached after a refusal too, so the lines taken before it are shown as they now stand.
    reload();
}

}  // namespace chart
