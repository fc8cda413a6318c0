#pragma once

#include "platform/forms/Form.h"

#include <QColor>

class QLineEdit;
class QToolButton;

/// "Selección de colores": the colours and widths of the periodontal chart's lines on this computer.
class TFColores : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFColores(QWidget* parent = nullptr);

    /// True when they were saved.
    bool Mostrar();

private:
    void choose(QToolButton* swatch, QColor& colour);
    void save();

    QColor m_gum;
    QColor m_bone;
    QToolButton* m_gumSwatch;
    QToolButton* m_boneSwatch;
    QLineEdit* m_gumWidth;
    QLineEdit* m_boneWidth;
};
