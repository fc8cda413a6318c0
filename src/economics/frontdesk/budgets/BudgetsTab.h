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
        /// "Presupuestos comerciales": the commercial client made, 0 for none; the desk then shows it.
        std::function<void(int patient)> commercialClientMade;
        std::function<QDate()> day;
    };

    explicit BudgetsTab(Desk desk);

    /// Loads the desk's patient's budgets.
    void TreuPptos();
    bool permetSortir() const { return m_permetSortir; }
    /// Starts a new budget for the patient the desk shows, by that professional.
    void newBudget(int professional);
    economics::budgets::TfrPptos& frame() { return *m_frame; }

private:
    int patient() const override { return m_desk.patient(); }
    int history() const override { return m_desk.history(); }
    int newBudgetProfessional() const override { return m_professional != 0 ? m_professional : m_desk.professional(); }
    bool stopsPending() const override { return true; }
    void setPermetSortir(bool allowed) override { m_permetSortir = allowed; }
    void ledgerChanged() override { m_desk.ledgerChanged(); }

    Desk m_desk;
    bool m_permetSortir = true;
    int m_professional = 0;  ///< of a commercial client's budget
    economics::budgets::TfrPptos* m_frame;
};

}  // namespace frontdesk
