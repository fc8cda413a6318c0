#pragma once

#include "platform/forms/Form.h"

class QLineEdit;

/// Lowers by a percentage the prices of a tariff's period.
class TFDescuento : public forms::Dialog {
    Q_OBJECT

public:
    TFDescuento(int tariff, int period, QWidget* parent = nullptr);

private:
    void apply();

    int m_tariff;
    int m_period;
    QLineEdit* m_percentage;
};
