#pragma once

#include "platform/forms/Form.h"

namespace data {
class DataSet;
}

class QPushButton;
class TDBChkLabel;

namespace controls {
class Choice;
}

namespace economics::budgets {

/// The " Domiciliación de presupuestos / Socios " page: who pays the direct debits, from which account, and whether
/// the budget is a periodic member fee. It edits the selected budget's header along with the frame.
class DebitPage : public forms::Panel {
    Q_OBJECT

public:
    explicit DebitPage(data::DataSet& budgets);

    /// The fields may be changed only while the budget is; the member-fee box only while it has no instalments.
    void setEditing(bool editing, bool hasInstalments);
    void setCaptureEnabled(bool enabled);

signals:
    void captureRequested();

private:
    data::DataSet& m_budgets;
    QWidget* m_fields;
    TDBChkLabel* m_member;
    controls::Choice* m_periodicity;
    QPushButton* m_capture;
};

}  // namespace economics::budgets
