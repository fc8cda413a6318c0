#pragma once

#include "chart/workspace/VisitPages.h"
#include "economics/budgets/frame/BudgetHost.h"

namespace economics::budgets {

class TfrPptos;

/// The visit workspace's " Presupuestos " page: the budget frame on the visit's patient, whose new budgets are the
/// visit's professional's.
class BudgetsVisitPage : public chart::VisitPage, private BudgetHost {
    Q_OBJECT

public:
    BudgetsVisitPage();

    void showVisit(const chart::OpenVisit& visit, bool editable) override;
    void leaveVisit() override;

    /// How the chart frame finds it.
    static chart::VisitPageMaker maker();

private:
    int patient() const override { return m_visit.patient; }
    int history() const override { return m_visit.history; }
    int newBudgetProfessional() const override { return m_visit.professional; }
    void setPermetSortir(bool allowed) override { emit chart::VisitPage::editingChanged(!allowed); }

    chart::OpenVisit m_visit;
    TfrPptos* m_frame;
};

}  // namespace economics::budgets
