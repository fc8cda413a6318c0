/*
 * Turns messages and exceptions into single lines of the day's log. failure reduces an exception
 * to a code and a text and hands them to MostraMissatge, so both kinds of line get the same date
 * and time in front.
 */
#include "signer/Log.h"

#include "core/routines/Dates.h"
#include "core/routines/Text.h"
#include "platform/base/Clock.h"
#include "platform/db/Error.h"
#include "platform/net/Network.h"

#include <QDir>

namespace signer {

QString DataATextSeparador(const QString& separator, QDate date)
{
    return OmpleZeros(date.day(), 2) + separator + OmpleZeros(date.month(), 2) + separator +
           QString::number(date.year());
}

// The path is fixed here; a later change of the current folder does not move the log.
Log::Log(QDate day) : m_file(QDir::current().filePath("log_" + DataAAAAMMDD(day) + ".txt")) {}

void Log::MostraMissatge(const QString& message) const
{
    // Read once, so that the date and the time cannot fall on different sides of midnight.
    const QDateTime now = Clock::now();
    m_file.append(DataATextSeparador("/", now.date()) + "  " + HoraATextSeparador(":", false, now.time()) + " ...... " +
                  message);
}

void Log::failure(const std::exception& error, const QString& context) const
{
    int code = 0;
    if (const auto* network = dynamic_cast<const net::NetworkError*>(&error))
        code = network->status();
    else if (const auto* database = dynamic_cast<const db::Error*>(&error))
        code = database->sqlCode();
    // Folds line breaks into blanks, which keeps a failure on one line.
    const QString message = QString::fromUtf8(error.what()).simplified();
    MostraMissatge(context + QString::number(code) + ' ' + message);
}

}  // namespace signer
