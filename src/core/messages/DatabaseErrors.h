#pragma once

#include <QString>

#include <exception>

namespace db {
class Error;
}

namespace core {

struct ErrorParts {
    QString sqlMessage;     ///< the SQL code
    QString serverMessage;  ///< all that the server said
    QString serverText;     ///< the part of it that is meant for the user
};

}  // namespace core

/// Tells the user of an exception that nobody handled. Never throws; an Abort shows nothing.
void TractaErrorBD(const std::exception& error);

core::ErrorParts PartsErrorBD(const db::Error& error);

/// The database-error box.
int MissatgeError(const core::ErrorParts& parts, const QString& userText, const QString& title);
