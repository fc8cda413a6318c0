#pragma once

#include "controls/Controls.h"
#include "platform/data/Query.h"

namespace warehouse {

struct OrderShape;

/// Writes orders: a header and its lines, which can be changed only while the order is new or open (0 or 4). A
/// purchase order to a supplier and a department's internal order are one window given the rules of each.
class OrderWindow : public forms::Form {
    Q_OBJECT

public:
    explicit OrderWindow(bool purchase);

    data::Query TComandes;
    data::Query TLinies;

    /// Opened from the orders' control, ready to write a new order.
    void DeEntrades();

private:
    void formShow() override;
    bool formCloseQuery() override;
    void formClose() override;
    void follow();
    void sumLines();
    void checkLine();
    void moveLine(int direction);

    bool m_purchase;
    TBBNavigator* m_bar;
    TNavVc* m_lineBar;
    QWidget* m_lineEditor;
    QLabel* m_totals;
};

}  // namespace warehouse

/// "Gestión de Pedidos": orders to suppliers.
class TFMGComandes : public warehouse::OrderWindow {
    Q_OBJECT

public:
    TFMGComandes() : OrderWindow(true) {}
};

/// "Pedidos de consumo interno": what the departments ask the warehouse for.
class TFMGConsumsInt : public warehouse::OrderWindow {
    Q_OBJECT

public:
    TFMGConsumsInt() : OrderWindow(false) {}
};
