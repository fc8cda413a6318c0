#pragma once

#include "platform/data/MemTable.h"
#include "platform/db/Row.h"
#include "platform/forms/Form.h"

#include <functional>

class QLabel;
class QPushButton;
class TDadesGrid;

namespace chart {

/// The patient's budgeted treatments that a visit may bill: what each line budgets, what is billed already, and the
/// ticks of those to bill together. Double-clicking a line, or "Facturar tratamientos", takes them into the visit
/// through the host's own editor.
class BudgetPlan : public forms::Panel {
    Q_OBJECT

public:
    explicit BudgetPlan(const QString& name);

    /// Lists the lines of the patient's budgets in the states from `firstState` to accepted: of the module's budgets,
    /// or with `byProfessional` of those whose professional works in it.
    void open(int patient, int module, int firstState, bool byProfessional);
    void close();
    /// Whether lines may be taken now.
    void setEditable(bool editable);

    /// Starts a visit line with these values; with `save` it also stores it. False when the host refused it, and
    /// the line stays in edit.
    std::function<bool(const db::Params& values, bool save)> take;
    /// Asked before taking anything: false, having told the user, when the visit may no longer change.
    std::function<bool()> mayTake;

private:
    void reload();
    void takeCurrent();
    void billTicked();
    void tick(bool ticked, bool all);
    void setButtons();

    data::MemTable m_lines;
    int m_patient = 0;
    int m_module = 0;
    int m_firstState = 0;
    bool m_byProfessional = false;
    bool m_editable = false;
    TDadesGrid* m_grid;
    QLabel* m_budget;
    QPushButton* m_all;
    QPushButton* m_none;
    QPushButton* m_bill;
};

}  // namespace chart
