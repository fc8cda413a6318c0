#pragma once

#include "controls/Controls.h"
#include "platform/data/Query.h"

/// The validity periods of a tariff. A new one takes the prices of another period of the same tariff.
class TFTrfPeriodes : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFTrfPeriodes(QWidget* parent = nullptr);

    /// Shows the tariff's periods, on `period`.
    bool Mostrar(int tariff, int period);

    data::Query TPeriodes;

private:
    void checkBeforeSaving();
    void saved();
    bool removeOnly();

    int m_tariff = 0;
    bool m_copying = false;
    QLabel* m_tariffName;
    controls::Choice* m_source;
    TNavVc* m_bar;
};
