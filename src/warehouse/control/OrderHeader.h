#pragma once

#include "platform/data/DataSet.h"

#include <QWidget>

namespace warehouse {

/// What an order's header page shows besides what both kinds share: the party that orders or supplies, and whether
/// the order has a delivery date.
struct HeaderShape {
    QString prefix;         ///< of the header's columns: "CPR"
    QString partyCaption;   ///< "Proveedor", or "Departamento"
    QString partyName;      ///< the component's name
    bool delivery = false;  ///< shows the delivery date
};

/// The current order's header, read-only: its number and dates, party and warehouse, remarks, who made it, its type
/// and situation, and who authorised or annulled it, when and why. It follows the list's current order, whose select
/// gives the names: PARTY, MAGDESCRIPCIO, USRNOM, TIPUS, SITUACIO, USR_AUT and USR_CAN.
class OrderHeader : public QWidget {
    Q_OBJECT

public:
    OrderHeader(data::DataSet& orders, const HeaderShape& shape);
};

}  // namespace warehouse
