/*
 * Shows the budget frame inside the visit workspace and acts as its host, answering its questions
 * from the visit held here.
 */
#include "economics/budgets/frame/BudgetsVisitPage.h"

#include "economics/budgets/frame/UfrPptos.h"
#include "platform/forms/Layout.h"

using namespace forms;

namespace economics::budgets {

BudgetsVisitPage::BudgetsVisitPage() : m_frame(new TfrPptos("TfrPptosGV", *this))
{
    Column{grow(m_frame)}.attachTo(this, 0);
}

void BudgetsVisitPage::showVisit(const chart::OpenVisit& visit, bool)
{
    // The visit is stored first, because patient(), history() and newBudgetProfessional() answer
    // from it.
    m_visit = visit;
    m_frame->setInactiuPacient(visit.inactivePatient);
    m_frame->TreuPptos();
}

void BudgetsVisitPage::leaveVisit()
{
    m_visit = {};
    m_frame->TreuPptos();
}

chart::VisitPageMaker BudgetsVisitPage::maker()
{
    return {"tsPressupostos", tr(" Presupuestos "), false, [] { return new BudgetsVisitPage; }};
}

}  // namespace economics::budgets
