#pragma once

#include "platform/base/Error.h"

#include <QStringList>

namespace db {

/// A statement or a connection failed. Its message is the server's lines, or the text of an exception raised in SQL.
class Error : public ::Error {
public:
    explicit Error(QStringList lines, int sqlCode = -901, QList<qint64> codes = {});

    /// -803 duplicate key, -530 foreign key, -913 deadlock, -836 an exception raised in SQL, ...
    int sqlCode() const { return m_sqlCode; }
    const QStringList& lines() const { return m_lines; }
    /// The name, in capitals, of the exception raised in SQL; empty for other errors.
    QString exceptionName() const;

    bool isDuplicateKey() const { return m_sqlCode == -803; }
    bool isForeignKey() const { return m_sqlCode == -530; }
    /// Another transaction changed the row meanwhile; trying again may succeed.
    bool isConflict() const;
    bool isConnectionLost() const;

private:
    QStringList m_lines;
    int m_sqlCode;
    QList<qint64> m_codes;
};

}  // namespace db
