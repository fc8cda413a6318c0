#pragma once

#include "platform/os/LogFile.h"

#include <QDate>

#include <exception>

namespace signer {

/// "05/03/2026": the day and the month with two digits each, the year as it is, joined by the separator.
QString DataATextSeparador(const QString& separator, QDate date);

/// The day's log of the companion, "log_20260305.txt" in the current folder. Each line begins with the date and
/// the time: "05/03/2026  10:00:00 ...... Operacio a fer esborrar".
class Log {
public:
    /// The day of the start names the file for the whole run.
    explicit Log(QDate day);

    const QString& path() const { return m_file.path(); }

    void MostraMissatge(const QString& message) const;
    /// A failure's code (the HTTP status or the SQL code, else 0), a blank and its message.
    void failure(const std::exception& error, const QString& context = {}) const;

private:
    os::LogFile m_file;
};

}  // namespace signer
