#pragma once

/// What the budget frame asks of the window that shows it: the front desk, the visit workspace or the budgets
/// window.
namespace economics::budgets {

class BudgetHost {
public:
    virtual ~BudgetHost() = default;

    virtual int patient() const = 0;
    virtual int history() const = 0;
    /// The professional who makes a new budget; 0 for none.
    virtual int newBudgetProfessional() const = 0;
    /// Whether pending budgets may be stopped or cancelled, as at the front desk.
    virtual bool stopsPending() const { return false; }
    /// A budget or a line is being written (false) or that ended (true): the front desk then lets the user leave.
    virtual void setPermetSortir(bool) {}
    /// Money was taken: the host's charges and balance are out of date.
    virtual void ledgerChanged() {}
    /// The frame is editing: the host's own patient strip, if any, must wait.
    virtual void editingChanged(bool) {}
};

}  // namespace economics::budgets
