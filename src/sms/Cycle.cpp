/*
 * Runs one round of reminders: connect, load the settings, queue what is due and post it, with
 * each step told to the RunLog. runCycle returns nothing only when the database cannot be opened;
 * a later Error is logged and the settings are returned all the same. fallbackIdentity reads a
 * substitute user and clinic from the database, and writeLog appends the collected lines to the
 * day's file.
 */
#include "sms/Cycle.h"

#include "core/routines/Dates.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/os/LogFile.h"
#include "sms/Posting.h"
#include "sms/Reminders.h"
#include "sms/Rules.h"

namespace sms {

std::optional<Settings> runCycle(RunLog& log, const Identity& identity, double retrySeconds)
{
    log.add(" Usuario: " + identity.user + ". Clínica: " + identity.clinicId);
    log.add(" Probando conexiones...");
    const QString database = databaseName();
    std::unique_ptr<db::Connection> db;
    try {
        db = connect(database);
    } catch (const Error&) {
        log.add(" Imposible abrir " + database);
        log.add(" Provando en " + decimalText(retrySeconds) + " segundos...");
        return std::nullopt;
    }
    log.add(" Conexión con " + database + ": OK");

    // Declared outside the try: if loading fails, the caller gets the defaults, and if queueing or
    // posting fails, the loaded values.
    Settings settings;
    try {
        settings = loadSettings(*db);
        // The interval is in milliseconds; dividing by 60000.0 keeps the fraction, so 90000 shows
        // as 1.5 minutes.
        log.add(" Cargamos parámetros. Intervalo envío: " + decimalText(settings.interval / 60000.0) +
                " minutos. Reintentos: " + QString::number(settings.retries) + " por sms.");
        log.add(" Fecha actual: " + formatDate(settings.today()));
        // Queueing comes first, and an Error in it skips the posting of this round.
        Reminders(*db, log, settings, identity.user).queueAll();
        postPending(*db, log, settings, identity);
    } catch (const Error& error) {
        log.add(" Error: " + error.message().simplified());
    }
    return settings;
}

std::optional<Identity> fallbackIdentity()
{
    try {
        const auto db = connect(databaseName());
        const db::Row hours = db->selectRow("select sms_hora_inici, sms_hora_fi from parametres where terminal = 1");
        const int hour = Clock::time().hour();
        // The end hour is excluded: with 9 and 20, the last minute allowed is 19:59.
        if (hour < hours["sms_hora_inici"].toInt() || hour >= hours["sms_hora_fi"].toInt())
            return std::nullopt;
        return Identity{
            .user = "SUPERVISOR",
            .clinicId = db->selectValue("select id_registro from ut_orvo where master = 1").toString().trimmed(),
        };
    } catch (const Error&) {
        return std::nullopt;
    }
}

void writeLog(RunLog& log)
{
    try {
        os::LogFile file("logs\\" + DataAAAAMMDD(Clock::today()) + "sms.log");
        // A row of 37 asterisks sets each run apart in the shared file of the day.
        file.append(QStringList{QString(37, u'*')} + log.lines());
    } catch (const Error& error) {
        // Nobody would answer a box: the window, when there is one, shows it.
        log.add(" " + error.message());
    }
}

}  // namespace sms
