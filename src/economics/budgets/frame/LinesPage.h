#pragma once

#include "platform/data/MemTable.h"
#include "platform/forms/Form.h"

#include <optional>

class TDadesGrid;
class TDadesGridFooter;
class TDBEditLabel;
class TNavVc;

namespace chart {
class TreatmentFind;
}

namespace economics::budgets {

/// The " Tratamientos " page: a budget's lines, entered one after another, priced from its tariff, in their order.
class LinesPage : public forms::Panel {
    Q_OBJECT

public:
    LinesPage();
    ~LinesPage() override;

    /// Shows the lines of a budget: its key, module, tariff and date decide the treatments offered.
    void ActivaLineas(int budget, int module, int tariff, QDate date, Decimal discount);
    /// Whether the lines may be changed now.
    void setOpen(bool open);
    bool isEditing() const { return m_lines.isEditing(); }
    /// With one unit to a line the units are fixed, and the unit prices are the lines' amounts, whose sum is shown.
    void setUnitPerLine(bool onePerLine);
    int budget() const { return m_budget; }
    data::MemTable& lines() { return m_lines; }

signals:
    /// A line is being written (true), or that ended.
    void editingChanged(bool editing);
    /// A line was stored, moved or deleted.
    void changed();

private:
    void reload(int keep = 0);
    void store();
    void move(int direction);
    void treatmentChosen();
    void showTeeth();
    void setButtons();

    data::MemTable m_lines;
    int m_budget = 0;
    int m_module = 0;
    Decimal m_discount;  ///< the budget's, each new line's own
    bool m_open = false;
    bool m_onTooth = false;
    bool m_range = false;
    bool m_loading = false;            ///< the lines are being loaded
    std::optional<bool> m_onePerLine;  ///< the setting that the grid was last shown by
    bool m_saving = false;             ///< the navigator's save is running: leaving the remarks must not save again
    int m_storedMeanwhile = 0;         ///< a line stored while the next one was already being written
    TDadesGrid* m_grid;
    TDadesGridFooter* m_sums;
    TNavVc* m_navigator;
    QWidget* m_entry;
    chart::TreatmentFind* m_treatment;
    TDBEditLabel* m_from;
    TDBEditLabel* m_to;
    TDBEditLabel* m_units;
    TDBEditLabel* m_remarks;
};

}  // namespace economics::budgets
