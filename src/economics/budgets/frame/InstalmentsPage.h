#pragma once

#include "platform/data/MemTable.h"
#include "platform/forms/Form.h"

class QLabel;
class QPushButton;
class TDtLabel;
class TEditLabelO;

namespace controls {
class Choice;
}

namespace economics::budgets {

/// The " Cálculo de cuotas " page: a budget's instalments, what is left to spread, invoiced and pending, and the
/// calculation that splits it into a down payment and instalments.
class InstalmentsPage : public forms::Panel {
    Q_OBJECT

public:
    InstalmentsPage();

    /// Shows a budget's instalments and amounts; 0 for none.
    void showBudget(int budget);
    /// The calculation is offered only while browsing.
    void setBrowsing(bool browsing);
    bool hasInstalments() const { return !m_instalments.isEmpty(); }

signals:
    /// Instalments were made or deleted.
    void changed();

private:
    void refresh();
    void calculate();
    void deleteOne();
    void deleteAll();
    void setButtons();

    int m_budget = 0;
    bool m_browsing = true;
    db::Row m_amounts;
    data::MemTable m_instalments;
    QLabel* m_summary;
    TEditLabelO* m_downPayment;
    TEditLabelO* m_toSplit;
    TEditLabelO* m_count;
    TEditLabelO* m_amount;
    TDtLabel* m_first;
    controls::Choice* m_periodicity;
    QPushButton* m_calculate;
    QPushButton* m_deleteOne;
    QPushButton* m_deleteAll;
};

}  // namespace economics::budgets
