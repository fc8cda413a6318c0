/*
 * Supplies what a cycle starts from: the database connection, the clinic's settings, the current
 * time and the log that collects its lines. databaseName gives connect its target, and a stopped
 * clock governs both serverTime and pauseLength, so tests get the clock's time and no waits.
 */
#include "sms/Run.h"

#include "core/messages/UConstOrvo.h"
#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "platform/base/IniFile.h"
#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/os/Paths.h"
#include "platform/os/Settings.h"
#include "sms/Rules.h"

namespace sms {

namespace {
}

void RunLog::add(const QString& text)
{
    m_lines << runLine(Clock::time(), text);
    // The callback gets the stored line, time included, and may be left unset.
    if (onLine)
        onLine(m_lines.last());
}

Settings loadSettings(db::Connection& db)
{
    const db::Row row = db.selectRow(R"(
        select nomclinica, sms_domini, sms_tempsenviament, sms_reintentsenviament, sms_semafor_minuts_vermell,
               sms_desarrollo, sms_nenvios, sms_1er_avis, sms_2_avis
        from parametres where terminal = 1)");
    return {
        .clinic = row["nomclinica"].toString(),
        .domain = row["sms_domini"].toString().trimmed(),
        .interval = row["sms_tempsenviament"].toInt(),
        .retries = row["sms_reintentsenviament"].toInt(),
        .redMinutes = row["sms_semafor_minuts_vermell"].toInt(),
        .development = row["sms_desarrollo"].toInt() == 1,
        .notices = row["sms_nenvios"].toInt(),
        .firstDays = row["sms_1er_avis"].toInt(),
        .secondDays = row["sms_2_avis"].toInt(),
        .serverTime = serverTime(db),
    };
}

QDateTime serverTime(db::Connection& db)
{
    if (Clock::isStopped())
        return Clock::now();
    return db.selectValue("select localtimestamp from rdb$database").toDateTime();
}

void followProgramLanguage()
{
    try {
        FValors.Idioma =
            connect(databaseName())->selectValue("select idioma from parametres where terminal = 1").toInt();
    } catch (const Error&) {
        // Leaves before UpdateStrings, so the texts in use stay as they were.
        return;
    }
    dmMensajes.UpdateStrings();
}

QString databaseName()
{
    return IniFile(os::nativePath("AMBRELA.INI")).value("SERVER", "NOMSERVER").trimmed();
}

std::unique_ptr<db::Connection> connect(const QString& database)
{
    // A remote name goes through unchanged; only a local path is converted for this platform.
    db::Login login{db::isRemote(database) ? database : os::nativePath(database),
                    os::requiredSetting("database", "user")};
    try {
        login.password = os::setting("database", "ClauBD");
        return std::make_unique<db::Connection>(login);
    } catch (const db::Error& error) {
        // A lost connection would not be cured by another password, so only other database errors
        // lead to the second one.
        if (error.isConnectionLost())
            throw;
        login.password = os::setting("database", "ClauBD2");
        return std::make_unique<db::Connection>(login);
    }
}

int pauseLength(int milliseconds)
{
    return Clock::isStopped() ? 0 : milliseconds;
}

}  // namespace sms
