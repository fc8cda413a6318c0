#pragma once

#include <QDate>

#include <optional>

namespace db {
class Connection;
}

namespace admin {

/// Some rows of the audit log.
struct AuditSelection {
    QDate from;
    QDate to;                 ///< the whole of this day is included
    std::optional<int> user;  ///< nothing for everybody
    bool onlyPatients = false;

    /// The statement that lists them. It holds nothing but dates and numbers.
    QString masterSql() const;

    void deleteRows(db::Connection& db) const;
};

}  // namespace admin
