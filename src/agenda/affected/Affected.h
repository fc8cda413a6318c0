#pragma once

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

/// The pending appointments of a professional over a period, which an absence or a change of hours affects.
namespace agenda::affected {

/// Of the professional, within the dates (both included): the first rows of pending appointments of real patients.
struct Period {
    int professional = 0;
    QDate from;
    QDate to;
};

int countAffected(db::Connection& db, const Period& period);

/// Marks them as waiting to be given another day, for that reason (its first 30 characters). Returns how many.
int markAffected(db::Connection& db, const Period& period, const QString& reason);

/// The listing's statement over them, with their patients, tariffs and treatments, in order of date and hour.
QString listingMaster(const Period& period);

}  // namespace agenda::affected
