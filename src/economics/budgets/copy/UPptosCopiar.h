#pragma once

#include "platform/data/MemTable.h"
#include "platform/forms/Form.h"

class QCheckBox;

namespace controls {
class Choice;
}

namespace economics::budgets {

/// "Copiar tratamientos": which lines of a budget go into a new one, at which tariff. The ticks live here, so
/// that nothing is left marked in the budget whatever becomes of the dialog.
class TFPptosCopiar : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFPptosCopiar(QWidget* parent = nullptr);

    /// The tariff proposed, set before showing: the budget's.
    int Tarifa = 0;

    /// True when a copy was made.
    bool Mostrar(int budget);
    /// The new budget.
    int copy() const { return m_copy; }

private:
    void formShow() override;
    void tickAll(bool ticked);
    void copySelected();

    int m_budget = 0;
    int m_copy = 0;
    data::MemTable m_lines;
    controls::Choice* m_tariff;
    QCheckBox* m_updatePrices;
};

}  // namespace economics::budgets
