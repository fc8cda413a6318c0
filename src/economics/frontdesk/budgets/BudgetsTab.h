#pragma once

#include "economics/budgets/frame/BudgetHost.h"
#include "platform/forms/Form.h"

#include <functional>

namespace economics::budgets {
class TfrPptos;
}

namespace frontdesk {

/// The " Presupuestos " tab: the budget frame on the desk's patient, made by the professional of the day list's
/// appointment. While a budget is being written the desk stays on it.
class BudgetsTab : public forms::Panel, private economics::budgets::BudgetHost {
    Q_OBJECT

public:
    struct Desk {
        std::function<int()> patient;
        std::function<int()> history;
        std::function<int()> professional;
        std::function<void()> ledgerChanged;
    };

    explicit BudgetsTab(Desk desk);

    /// Loads the desk's patient's budgets.
    void TreuPptos();
    bool permetSortir() const { return m_permetSortir; }
    economics::budgets::TfrPptos& frame() { return *m_frame; }

private:
    int patient() const override { return m_desk.patient(); }
    int history() const override { return m_desk.history(); }
    int newBudgetProfessional() const override { return m_desk.professional(); }
    bool stopsPending() const override { return true; }
    void setPermetSortir(bool allowed) override { m_permetSortir = allowed; }
    void ledgerChanged() override { m_desk.ledgerChanged(); }

    Desk m_desk;
    bool m_permetSortir = true;
    economics::budgets::TfrPptos* m_frame;
};

}  // namespace frontdesk
