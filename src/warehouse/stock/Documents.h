#pragma once

#include "platform/base/Decimal.h"
#include "platform/db/Connection.h"

#include <QDate>

namespace warehouse {

struct DocumentLine {
    int article = 0;
    QString description;  ///< the article's when empty
    Decimal units;
    Decimal price;      ///< purchases only
    Decimal discount;   ///< percent; purchases only
    int warehouse = 0;  ///< the document's when 0
    QString remarks;
};

/// A purchase received at once from a supplier, or a delivery served at once to a department.
struct Document {
    QDate date;
    int party = 0;  ///< the supplier, or the department
    int warehouse = 0;
    QString remarks;
    int user = 0;
    std::vector<DocumentLine> lines;
};

/// Writes the direct purchase, fully received, and returns its key: header, lines and receipts, all or nothing.
/// Refused for a line without an article and for a purchase, or a line, without a warehouse.
int directPurchase(db::Connection& db, const Document& purchase);

/// The same for a direct delivery, fully served to a department.
int directDelivery(db::Connection& db, const Document& delivery);

struct Regularisation {
    int key = 0;  ///< 0 for a new one
    QDateTime date;
    int warehouse = 0;
    int article = 0;
    Decimal units;
    QString reason;
    int user = 0;
};

/// Stores a regularisation, new or changed, and returns its key; the database values it and moves the stock.
int saveRegularisation(db::Connection& db, const Regularisation& regularisation);

struct Transfer {
    int key = 0;
    QDate date;
    int article = 0;
    int from = 0;
    int to = 0;
    Decimal units;
    QString reason;
    int user = 0;
};

int saveTransfer(db::Connection& db, const Transfer& transfer);

/// Deletes a regularisation or a transfer, and its movements.
void deleteRegularisation(db::Connection& db, int key);
void deleteTransfer(db::Connection& db, int key);

/// The stock of an article in a warehouse up to and including a day.
Decimal stockAt(db::Connection& db, int article, int warehouse, QDate day);

}  // namespace warehouse
