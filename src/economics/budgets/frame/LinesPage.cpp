/*
 * Edits the treatment lines of one budget in a memory table that the grid, the entry fields and
 * the navigator share. The table's events carry the work to the database: store() runs before a
 * post and deleteLine before a delete, and either can throw Abort to stop the table's own step.
 * After a line is stored, a queued call reads the list again, unless another line is already being
 * typed. ActivaLineas sets the budget and loads its lines, and setOpen decides whether the
 * navigator can be used.
 */
#include "economics/budgets/frame/LinesPage.h"

#include "chart/selection/UFSeleccionTratMultiple.h"
#include "chart/visits/TreatmentFind.h"
#include "controls/grid/DadesGridFooter.h"
#include "controls/labelled/DBEditLabel.h"
#include "controls/lookup/Navigator.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "economics/budgets/lines/BudgetLines.h"
#include "economics/ledger/Refusal.h"
#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"

#include <QLineEdit>
#include <QScopedValueRollback>

#include <utility>

using namespace forms;

namespace economics::budgets {

namespace {

// Null and 0 both mean that no tooth was given, so 0 becomes an empty optional while 21 stays 21.
std::optional<int> tooth(const db::Value& value)
{
    return value.isNull() || value.toInt() == 0 ? std::nullopt : std::optional(value.toInt());
}

}  // namespace

LinesPage::LinesPage()
    : Panel("TSTractaments"), m_lines({{"PTRREGISTRE", db::Kind::Integer},
                                       {"TRACODI", db::Kind::Text, 8},
                                       {"TRAREGISTRE", db::Kind::Integer},
                                       {"TEXTE", db::Kind::Text, 250},
                                       {"DATA_INICI", db::Kind::Date},
                                       {"UNITATS", db::Kind::Integer},
                                       {"NUM_VISITES", db::Kind::Integer},
                                       {"PECA1", db::Kind::Integer},
                                       {"PECA2", db::Kind::Integer},
                                       {"IMPORT_UNITARI", db::Kind::Decimal},
                                       {"PREDTO", db::Kind::Decimal},
                                       {"IMPORT_DTE", db::Kind::Decimal},
                                       {"IMPORT_TOTAL", db::Kind::Decimal},
                                       {"OBSERVACIONES", db::Kind::Text, 40},
                                       {"ORDRE", db::Kind::Integer}})
{
    m_grid = new TDadesGrid("GTractaments", &m_lines,
                            {
                                {"TRACODI", tr("Código"), 6},
                                GridColumn("TEXTE", tr("Tratamiento"), 26).stretch(),
                                {"DATA_INICI", tr("Iniciado"), 10},
                                {"UNITATS", tr("Un. "), 4},
                                GridColumn("IMPORT_UNITARI", tr("Imp. Unit. "), 9).money(),
                                {"PREDTO", tr("Dto. % "), 5},
                                GridColumn("IMPORT_DTE", tr("Imp. Dto. "), 8).money(),
                                GridColumn("IMPORT_TOTAL", tr("Importe Total "), 9).money(),
                            });
    m_sums = new TDadesGridFooter("dxDBGrid1Footer", m_grid,
                                  {{"IMPORT_UNITARI", coSum}, {"IMPORT_DTE", coSum}, {"IMPORT_TOTAL", coSum}});

    m_treatment = new chart::TreatmentFind("ETractament", m_lines, strmsg(2064));
    m_from = new TDBEditLabel("EPieza1", tr("De pieza"), m_lines, "PECA1", {.width = 3});
    m_to = new TDBEditLabel("EPieza2", tr("A pieza"), m_lines, "PECA2", {.width = 3});
    m_units = new TDBEditLabel("EUnidades", tr("Unidades"), m_lines, "UNITATS", {.width = 4});
    auto* price = new TDBCalcLabel("EUnitari", tr("Precio unitario"), m_lines, "IMPORT_UNITARI");
    auto* total =
        new TDBEditLabel("eTotalLinia", tr("TOTAL"), m_lines, "IMPORT_TOTAL", {.Editable = false, .format = ",0.00"});
    auto* percent = new TDBCalcLabel("dbDtoPpto", tr("Dto. %"), m_lines, "PREDTO");
    auto* discount = new TDBCalcLabel("dbImpDtoPpto", tr("Dto. %"), m_lines, "IMPORT_DTE");
    auto* remarks = new TDBEditLabel("EObservaciones", tr("Observaciones"), m_lines, "OBSERVACIONES");
    // The remarks come last: leaving them stores the line.
    m_entry =
        Column{Row{grow(m_treatment), m_from, m_to}, Row{m_units, price, percent, discount, total, stretch()}, remarks}
            .toWidget();
    m_entry->setObjectName("PEdits");

    m_navigator = new TNavVc("NavVc1", m_lines);
    m_navigator->OnClickBotonSubir = [this] { guarded([this] { move(-1); }); };
    m_navigator->OnClickBotonBajar = [this] { guarded([this] { move(1); }); };
    // Returning false stops the button's action. Without a budget no line can be added or edited,
    // and a line with a start date can be neither edited nor deleted. m_saving is noted first, so
    // that the remarks handler does not save a second time when the save button takes the focus.
    m_navigator->OnBeforeBtnClick = [this](TBBNavigateBtn which) {
        m_saving = which == nvGravar;
        if ((which == nvInsertar || which == nvEditar) && m_budget == 0)
            return false;
        if (which == nvEditar || which == nvEsborrar)
            return m_lines["DATA_INICI"].isNull();
        return true;
    };
    m_navigator->OnAfterBtnClick = [this](TBBNavigateBtn) { emit editingChanged(m_lines.isEditing()); };
    m_navigator->EditControl = m_treatment;
    // "Añadir tratamientos": many lines at once, chosen on the teeth in the chart's selection.
    m_navigator->OnClickBotonAdicional = [this] {
        // The patient is read from the budget's own row, so the page does not need to know its
        // host.
        const int patient =
            DMArxius.FIBDades()
                .selectValue("select pacregistre from pressupostos where preregistre = :budget", {{"budget", m_budget}})
                .toInt();
        if (m_budget != 0 &&
            chart::TFSeleccionTratMultiple(this).Mostrar(patient, m_module, chart::SelectionOwner::Budget, m_budget)) {
            reload();
            emit changed();
        }
    };
    m_navigator->button(nvEspecial)->setToolTip(tr("Añadir tratamientos"));

    Column{grow(Row{grow(m_sums->withGrid()), m_navigator}), m_entry}.attachTo(this, 0);

    // Key 0 marks a line not stored yet; store() replaces it with the key that saveLine gives. The
    // discount percentage starts at the one passed to ActivaLineas and can be changed in each
    // line.
    m_lines.newRecord.add(this, [this] {
        m_lines.set({{"PTRREGISTRE", 0},
                     {"TRACODI", "0"},
                     {"TRAREGISTRE", 0},
                     {"UNITATS", 1},
                     {"IMPORT_DTE", 0},
                     {"PREDTO", m_discount}});
    });
    m_lines.beforePost.add(this, [this] { store(); });
    // Continuous entry: leaving the remarks of a new line stores it and starts the next one.
    m_remarks = remarks;
    connect(remarks->Dbedit, &QLineEdit::editingFinished, this, [this] {
        // Only a new line continues by itself. An existing line being edited stays open when the
        // focus leaves the remarks.
        if (m_saving || m_lines.state() != data::State::Insert)
            return;
        guarded([this] {
            m_navigator->BtnClick(nvGravar);
            // If store() refused the line, the table is still editing. Starting another one is
            // then skipped, so the user can correct the first.
            if (!m_lines.isEditing())
                m_navigator->BtnClick(nvInsertar);
        });
    });
    // The line is deleted from the database before the table drops its row. A refusal is shown and
    // turned into Abort, which keeps the row in the list.
    m_lines.beforeDelete.add(this, [this] {
        try {
            deleteLine(DMArxius.FIBDades(), m_lines["PTRREGISTRE"].toInt());
        } catch (const Refusal& refusal) {
            refusal.show();
            throw Abort();
        }
    });
    m_lines.afterDelete.add(this, [this] {
        reload();
        emit changed();
    });
    m_lines.afterCancel.add(this, [this] {
        emit editingChanged(false);
        if (const int stored = std::exchange(m_storedMeanwhile, 0); stored != 0) {
            reload(stored);
            emit changed();
        }
    });
    m_lines.afterScroll.add(this, [this] {
        // While reload() fills the table the rows scroll by, and each would cost a query in
        // showTeeth().
        if (m_loading)
            return;
        showTeeth();
        setButtons();
    });
    m_treatment->OnFound.add(this, [this] { treatmentChosen(); });
    setOpen(false);
}

// Destroying the page takes the focus from the remarks, whose handler must not run on the lines already gone.
LinesPage::~LinesPage()
{
    disconnect(m_remarks->Dbedit, nullptr, this, nullptr);
}

// Budget, module and discount are set before reload(), which reads the budget from the member. The
// line current in the old budget is normally not found in the new one, so the list then opens on
// its first row.
void LinesPage::ActivaLineas(int budget, int module, int tariff, QDate date, Decimal discount)
{
    m_budget = budget;
    m_module = module;
    m_discount = discount;
    m_treatment->offer(module, tariff, date);
    reload();
}

// A nonzero keep is the line to stand on afterwards; 0 stays on the current line. If that line is
// no longer there, the first row is taken.
void LinesPage::reload(int keep)
{
    // The current key is read before loading, since the load replaces the rows.
    const int wanted = keep != 0 ? keep : (m_lines.isEmpty() ? 0 : m_lines["PTRREGISTRE"].toInt());
    {
        // The teeth are shown once, for the row that is kept, not also for the first row on the way there.
        const QScopedValueRollback loading(m_loading, true);
        m_lines.load(DMArxius.FIBDades().select("select * from pressupostos_tractaments where preregistre = :budget "
                                                "and preregistre <> 0 order by ordre",
                                                {{"budget", m_budget}}));
        if (wanted == 0 || !m_lines.locate("PTRREGISTRE", wanted))
            m_lines.first();
    }
    // The scroll handler was muted during the load, so its two steps are done here for the final
    // row.
    showTeeth();
    setButtons();
}

// The navigator is enabled only with a budget. ActivaLineas does not revisit this, so it reflects
// the budget held at the last call to setOpen.
void LinesPage::setOpen(bool open)
{
    m_open = open;
    m_navigator->setEnabled(open && m_budget != 0);
    setButtons();
}

// With one unit per line the units field is locked, and the column's title and its sum follow. An
// invalid QColor leaves the footer its normal colour, while a transparent one hides the sum
// without removing it.
void LinesPage::setUnitPerLine(bool onePerLine)
{
    if (m_onePerLine == onePerLine)
        return;
    m_onePerLine = onePerLine;
    m_units->setEditable(!onePerLine);
    m_grid->changeColumn("IMPORT_UNITARI", [onePerLine](GridColumn& column) {
        column.title = onePerLine ? tr("Importe Tto. ") : tr("Importe unitario ");
    });
    // Prices of lines of many units add up to nothing useful: the sum is there, in the footer's own colour.
    for (TFooterColumn& sum : m_sums->Columns)
        if (sum.FieldName == "IMPORT_UNITARI")
            sum.colour = onePerLine ? QColor() : QColor(Qt::transparent);
    m_sums->update();
}

// A started line keeps only its place in the order open to change: it can still move up or down.
// With three rows, the first offers down, the second both and the last up.
void LinesPage::setButtons()
{
    const bool started = !m_lines.isEmpty() && !m_lines["DATA_INICI"].isNull();
    const bool any = !m_lines.isEmpty();
    TButtonSet active{nvInsertar, nvGravar, nvCancelar, nvEspecial};
    if (any && !started)
        active << nvEditar << nvEsborrar;
    if (any && m_lines.row() > 0)
        active << nvUp;
    if (any && m_lines.row() < m_lines.fetchedCount() - 1)
        active << nvDown;
    m_navigator->setButtonsActius(active);
}

// Runs when the lookup finds a treatment. The teeth are refreshed even outside editing, but a
// price is proposed only for a real treatment in a line being edited. In a new line each choice
// sets the price again.
void LinesPage::treatmentChosen()
{
    showTeeth();
    const int treatment = m_lines["TRAREGISTRE"].toInt();
    if (treatment == 0 || !m_lines.isEditing())
        return;
    // Choosing the same treatment again keeps a price typed by hand.
    if (m_lines.state() == data::State::Insert || m_lines.isChanged("TRAREGISTRE"))
        m_lines.set("IMPORT_UNITARI", budgetPrice(DMArxius.FIBDades(), m_budget, treatment));
}

// Sets which tooth fields are seen and also the two flags that store() validates by, so it must
// run whenever the treatment or the row changes. An empty list asks for treatment 0.
void LinesPage::showTeeth()
{
    const db::Row flags = DMArxius.FIBDades().selectRow(
        "select trapeces, trapont, traprotesis from tractaments where traregistre = :treatment",
        {{"treatment", m_lines.isEmpty() ? 0 : m_lines["TRAREGISTRE"].toInt()}});
    m_onTooth = flags["trapeces"].toString() == "1";
    m_range = flags["trapont"].toString() == "1" || flags["traprotesis"].toString() == "1";
    m_from->setVisible(m_onTooth);
    m_to->setVisible(m_range);
}

void LinesPage::store()
{
    // The typed range first: a bridge may not join the two arches, whatever order its teeth come in.
    const chart::ToothRange teeth{m_onTooth ? tooth(m_lines["PECA1"]) : std::nullopt,
                                  m_range ? tooth(m_lines["PECA2"]) : std::nullopt};
    std::optional<chart::ToothProblem> problem;
    // The checks go from the general to the particular: no treatment, then a required tooth
    // missing, and only then the range itself. A treatment with a range, from 13 to nothing, stops
    // at InvalidTooth and never reaches checkTeeth. A tooth whose field does not apply was left
    // out above, so a value remaining from an earlier treatment is not stored.
    if (m_lines["TRAREGISTRE"].toInt() == 0)
        problem = chart::ToothProblem::NoTreatment;
    else if ((m_onTooth && !teeth.from) || (m_range && !teeth.to))
        problem = chart::ToothProblem::InvalidTooth;
    else
        problem = chart::checkTeeth(teeth, m_range);
    if (problem) {
        // The enumerator's value is the message number. Abort then stops the post, and the line
        // stays in the editor.
        MissatgeNum(static_cast<int>(*problem));
        throw Abort();
    }
    const Line line{.key = m_lines["PTRREGISTRE"].toInt(),
                    .budget = m_budget,
                    .treatment = m_lines["TRAREGISTRE"].toInt(),
                    .teeth = teeth,
                    .units = m_lines["UNITATS"].toInt(),
                    .unitPrice = m_lines["IMPORT_UNITARI"].toDecimal(),
                    .discountPercent = m_lines["PREDTO"].toDecimal(),
                    .discountAmount = m_lines["IMPORT_DTE"].toDecimal(),
                    .remarks = m_lines["OBSERVACIONES"].toString()};
    int key = 0;
    // A failed save must also stop the post, or the list would show a line that the database does
    // not have.
    if (!attempt([&] { key = saveLine(DMArxius.FIBDades(), line, FValors.EditarAcceptats); }))
        throw Abort();
    // The row gets its key at once, so it can be recognised before the list is read again.
    m_lines.set("PTRREGISTRE", key);
    // This still runs inside the post, where a reload would replace the row being posted. Queued,
    // it waits for the event loop; with this page as context, Qt drops the call if the page is
    // destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, key] {
            // A line started meanwhile, by continuous entry, keeps its editor: the list follows when it ends.
            if (m_lines.isEditing()) {
                // One key is enough however many lines are entered in a row, because the later
                // reload reads the whole list and only needs a line to stand on.
                m_storedMeanwhile = key;
                return;
            }
            m_storedMeanwhile = 0;
            reload(key);
            emit editingChanged(false);
            emit changed();
        },
        Qt::QueuedConnection);
}

// The up button passes -1 and the down button 1. The new order is made in the database, so the
// list is read again and the moved line is found by its key, which keeps it current for another
// move.
void LinesPage::move(int direction)
{
    if (m_lines.isEmpty())
        return;
    const int line = m_lines["PTRREGISTRE"].toInt();
    if (attempt([&] { moveLine(DMArxius.FIBDades(), line, direction); }))
        reload(line);
}

}  // namespace economics::budgets
