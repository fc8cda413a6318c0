#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QLabel;
class QRadioButton;
class QSpinBox;
class TDadesGrid;

/// Lists the free numbers of a counter, as its statement in S_SQL finds them, for the user to pick one.
class TFHuecos : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFHuecos(QWidget* parent = nullptr);

    int Serie = 0;
    int Exercici = 0;

    /// `kind` is "HISTORIA", "SERIES", "FACTURA", "FACTURA_M" or "ABONAMENTS". Returns 0 when none was picked.
    int Mostrar(const QString& kind);

private:
    void list();

    data::Query m_numbers;
    QLabel* m_title;
    QRadioButton* m_first;
    QSpinBox* m_count;
    TDadesGrid* m_grid;
};
