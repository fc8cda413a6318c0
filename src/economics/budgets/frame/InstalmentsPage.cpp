/*
 * Shows one budget's instalments and amounts, and makes or deletes instalments through the
 * functions of the instalments module. Each successful change reads the budget again from the
 * database and then emits changed(), so the page never adjusts its own figures. The amounts last
 * read also decide which buttons are offered and the limit that a new plan is checked against.
 */
#include "economics/budgets/frame/InstalmentsPage.h"

#include "controls/grid/DadesGrid.h"
#include "controls/labelled/DBChoice.h"
#include "controls/labelled/EditLabelO.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "economics/budgets/instalments/Instalments.h"
#include "economics/budgets/records/Budgets.h"
#include "economics/ledger/Refusal.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QLabel>
#include <QPushButton>

using namespace forms;

namespace economics::budgets {

InstalmentsPage::InstalmentsPage()
    : Panel("TSQuotes"), m_instalments({{"QUOREGISTRE", db::Kind::Integer},
                                        {"DATA", db::Kind::Date},
                                        {"TOTAL", db::Kind::Decimal},
                                        {"TIPUS", db::Kind::Text, 1},
                                        {"CARREGISTRE", db::Kind::Integer},
                                        {"CODI", db::Kind::Text, 20},
                                        {"NOMARXIU", db::Kind::Text, 40}}),
      m_summary(label({}, "lImports"))
{
    auto* grid = new TDadesGrid("DadesGrid2", &m_instalments,
                                {
                                    {"DATA", tr("Fecha"), 10},
                                    GridColumn("TOTAL", tr("Importe cuota"), 10).money(),
                                    GridColumn("TIPUS", tr("Pago"), 4).centred(),
                                    {"CODI", tr("Factura "), 14},
                                    GridColumn("NOMARXIU", tr("Archivo SEPA"), 16).stretch(),
                                });
    m_deleteAll = button("SBDelAll", tr("Eliminar todas las cuotas sin facturar"), "edit-clear-list",
                         [this] { guarded([this] { deleteAll(); }); });
    m_deleteOne = button("SBDelQuo", tr("Eliminar cuota"), "edit-delete", [this] { guarded([this] { deleteOne(); }); });
    m_downPayment = new TEditLabelO("eEntrada", tr("Entrega a cuenta"), {.O_Calculadora = true});
    m_toSplit = new TEditLabelO("eDividir", tr("Importe a fraccionar"), {.O_Calculadora = true});
    m_count = new TEditLabelO("eNumQuotes", tr("Por cuotas"), {.width = 5, .O_Calculadora = true, .O_Decimals = 0});
    m_amount = new TEditLabelO("eImportQuotes", tr("Por importe"), {.O_Calculadora = true});
    m_first = new TDtLabel("eDataQuota", tr("Fecha cuota inicial"));
    // The first choice is a null value, meaning that no periodicity is chosen. The real ones are
    // numbered from 0 by their place in InstalmentPeriodicities, so 0 is a valid choice and cannot
    // stand for none.
    controls::Choice::Options periodicities{{db::Value(), QString()}};
    const QStringList names = QString(InstalmentPeriodicities).split(',');
    for (int i = 0; i < names.size(); ++i)
        periodicities.emplace_back(i, names[i]);
    m_periodicity = new controls::Choice("ePeriodicitat", tr("Periodicidad"), periodicities);
    m_calculate = button("sbCalcular", tr("Calcular cuotas"), "accessories-calculator",
                         [this] { guarded([this] { calculate(); }); });
    m_summary->setWordWrap(true);
    Column{
        Row{
            grow(Column{grow(grid), Row{m_deleteOne, m_deleteAll, stretch()}}, 3),
            grow(Column{m_summary,
                        Group{tr(" Cálculo de cuotas "), Column{m_downPayment, m_toSplit, Row{m_count, m_amount},
                                                                m_first, m_periodicity, m_calculate}},
                        stretch()},
                 2),
        },
    }
        .attachTo(this);
    // Whether one instalment may be deleted depends on the current row, so the buttons are set
    // again on each move.
    m_instalments.afterScroll.add(this, [this] { setButtons(); });
    // This comes last because it writes to the fields and buttons created above. It also queries
    // the database, so the connection must be usable before the page is built.
    showBudget(0);
}

// Besides choosing a budget, this resets the calculation after each change, so anything typed
// there is dropped. The whole unassigned amount is proposed for splitting: with 300 left to
// assign, the field shows 300. It is read from m_amounts, hence only after refresh().
void InstalmentsPage::showBudget(int budget)
{
    m_budget = budget;
    refresh();
    m_downPayment->setNumber(0);
    m_toSplit->setNumber(m_amounts["import_per_assignar"].toDecimal());
    m_count->setNumber(0);
    m_amount->setNumber(0);
    m_first->setDate(Clock::today());
}

void InstalmentsPage::setBrowsing(bool browsing)
{
    m_browsing = browsing;
    setButtons();
}

// Reads the amounts before the rows, because moving through the rows calls setButtons(), which
// looks at the amounts.
void InstalmentsPage::refresh()
{
    db::Connection& db = DMArxius.FIBDades();
    // Budget 0 means none, and the second condition makes sure that it matches no row.
    m_amounts = db.selectRow("select import_per_assignar, import_pendent, import_facturat, import_entrada, "
                             "import_total, preestat, facturacion_periodica from pressupostos "
                             "where preregistre = :budget and preregistre <> 0",
                             {{"budget", m_budget}});
    // The inner join lists an instalment only if carregs has a row for its CARREGISTRE, and that
    // includes the 0 of those not invoiced. Ordering by key after date keeps instalments of the
    // same day in a fixed order.
    m_instalments.load(db.select("select q.quoregistre, q.data, q.total, q.tipus, q.carregistre, c.codi, q.nomarxiu "
                                 "from pressupostos_quotes q join carregs c on c.carregistre = q.carregistre "
                                 "where q.preregistre = :budget order by q.data, q.quoregistre",
                                 {{"budget", m_budget}}));
    m_instalments.first();
    m_summary->setText(
        tr("Pendiente de fraccionar: %1\nPendiente de facturar: %2\nCuotas facturadas: %3\n"
           "Entrega a cuenta: %4\nTotal presupuesto: %5")
            .arg(m_amounts["import_per_assignar"].toDecimal().format(),
                 m_amounts["import_pendent"].toDecimal().format(), m_amounts["import_facturat"].toDecimal().format(),
                 m_amounts["import_entrada"].toDecimal().format(), m_amounts["import_total"].toDecimal().format()));
    setButtons();
}

// Needs both m_amounts and m_instalments up to date. It runs on each scroll, on a change of
// browsing and at the end of refresh().
void InstalmentsPage::setButtons()
{
    const bool member = m_amounts["facturacion_periodica"].toString() == "1";
    const bool unassigned = m_amounts["import_per_assignar"].toDecimal() > 0;
    const int state = m_amounts["preestat"].toInt();
    bool hasDownPayment = false;
    // One row of type "C" anywhere in the list is enough to count as a down payment, and then no
    // other can be typed.
    for (const data::Record row : m_instalments)
        hasDownPayment = hasDownPayment || row["TIPUS"].toString() == "C";
    // With 300 unassigned, state 1, no member fee and the frame browsing, the calculation is
    // offered; once 0 is left to assign, it is not.
    m_calculate->setEnabled(m_browsing && m_budget != 0 && unassigned && (state == 0 || state == 1) && !member);
    m_periodicity->setEnabled(unassigned);
    m_downPayment->setEditable(!hasDownPayment);
    // Deleting one looks at the current row, which must have no invoice. Deleting all does not
    // look at the rows, so the button may be enabled on an empty list and deleteAll() then simply
    // returns.
    m_deleteOne->setEnabled(m_browsing && !member && !m_instalments.isEmpty() &&
                            m_instalments["CARREGISTRE"].toInt() == 0);
    m_deleteAll->setEnabled(m_browsing && !member && m_budget != 0);
}

// Checks the whole request before anything is written. A problem shows its message, puts the focus
// in the field to correct and leaves the typed values as they are.
void InstalmentsPage::calculate()
{
    // The count is cut, not rounded, so 3.9 gives 3 instalments. A periodicity not chosen travels
    // as -1, since 0 is the first real one.
    const PlanRequest request{.downPayment = m_downPayment->O_Calculadora_Float(),
                              .IMPORT_DIVIDIR = m_toSplit->O_Calculadora_Float(),
                              .count = int(m_count->O_Calculadora_Float().rounded(0, Rounding::TowardZero).units()),
                              .amount = m_amount->O_Calculadora_Float(),
                              .first = m_first->date(),
                              .periodicity = m_periodicity->value().isNull() ? -1 : m_periodicity->value().toInt()};
    if (const auto problem = checkPlan(request, m_amounts["import_per_assignar"].toDecimal(), Clock::today())) {
        // Problems not named here lead to the amount to split.
        QWidget* field = *problem == PlanProblem::NoPeriodicity           ? static_cast<QWidget*>(m_periodicity)
                         : *problem == PlanProblem::NoCountNorAmount      ? m_count
                         : *problem == PlanProblem::AmountAboveSplit      ? m_amount
                         : *problem == PlanProblem::DateBeforeToday       ? m_first
                         : *problem == PlanProblem::DownPaymentAboveSplit ? m_downPayment
                                                                          : m_toSplit;
        // This problem has its text in Refusal. For the others the enumerator's value is itself
        // the message number, so renumbering PlanProblem would show the wrong messages.
        if (*problem == PlanProblem::DownPaymentAboveSplit)
            Refusal(Refusal::DownPaymentAboveSplit).show();
        else
            MissatgeNum(static_cast<int>(*problem));
        field->setFocus();
        return;
    }
    // The page is reloaded and the signal sent only when attempt reports success; otherwise the
    // request stays in the fields to be tried again.
    if (attempt([&] { calculateInstalments(DMArxius.FIBDades(), m_budget, request, Clock::today()); })) {
        showBudget(m_budget);
        emit changed();
    }
}

// Works on the current row. An invoiced instalment is refused before the user is asked to confirm,
// by the same test that disables the button.
void InstalmentsPage::deleteOne()
{
    if (m_instalments.isEmpty())
        return;
    if (m_instalments["CARREGISTRE"].toInt() != 0) {
        MissatgeNum(90);
        return;
    }
    if (!PreguntaNum(164))
        return;
    if (attempt([&] { deleteInstalment(DMArxius.FIBDades(), m_instalments["QUOREGISTRE"].toInt()); })) {
        showBudget(m_budget);
        emit changed();
    }
}

// Only the budget is passed on: which instalments count as not invoiced is decided by
// deleteUninvoicedInstalments, not by the rows shown. An empty list ends here without a question.
void InstalmentsPage::deleteAll()
{
    if (m_instalments.isEmpty() || !PreguntaNum(165))
        return;
    if (attempt([&] { deleteUninvoicedInstalments(DMArxius.FIBDades(), m_budget); })) {
        showBudget(m_budget);
        emit changed();
    }
}

}  // namespace economics::budgets
