#pragma once

#include "platform/forms/Form.h"
#include "platform/richtext/Pages.h"
#include "platform/richtext/Units.h"

class QComboBox;
class QDoubleSpinBox;

namespace richtext {

/// The paper, its orientation, the margins and where header and footer go, in the editor's unit.
class PageSetupDialog : public forms::Dialog {
    Q_OBJECT

public:
    PageSetupDialog(const PageLayout& layout, Unit unit, QWidget* parent = nullptr);

    /// The layout as set; the one given while the dialog was not accepted.
    PageLayout layout() const;

private:
    bool formCloseQuery() override;
    QDoubleSpinBox* measure(const QString& name, double millimetres);
    void choosePaper();

    PageLayout m_given;
    Unit m_unit;
    QComboBox* m_paper;
    QComboBox* m_orientation;
    QDoubleSpinBox* m_width;
    QDoubleSpinBox* m_height;
    QDoubleSpinBox* m_left;
    QDoubleSpinBox* m_right;
    QDoubleSpinBox* m_top;
    QDoubleSpinBox* m_bottom;
    QDoubleSpinBox* m_header;
    QDoubleSpinBox* m_footer;
};

}  // namespace richtext
