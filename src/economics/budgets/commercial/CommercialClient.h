#pragma once

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace economics::budgets {

/// A prospective client, to whom a commercial budget is offered before any clinical history.
struct Client {
    QString name, surname1, surname2, address, postcode, phone1, phone2, nif;
    int town = 0;
    int origin = 0;  ///< S_PROCEDENCIAS
    int professional = 0;
    int module = 0;
    QDate day;  ///< of the front desk's day list
};

struct CommercialClient {
    int patient = 0;
    int appointment = 0;
};

/// Registers the client as a patient without a history number and gives it a placeholder appointment of the day,
/// an extra one at 00:00, by which the front desk finds it.
CommercialClient createCommercialClient(db::Connection& db, const Client& client);

}  // namespace economics::budgets
