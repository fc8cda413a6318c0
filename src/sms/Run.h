#pragma once

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>

namespace db {
class Connection;
}

namespace sms {

/// The lines of the program's run, each led by the time: the window shows them and the day's log keeps them.
class RunLog {
public:
    /// `text` begins with a blank.
    void add(const QString& text);
    const QStringList& lines() const { return m_lines; }

    /// Told each line as it is added.
    std::function<void(const QString&)> onLine;

private:
    QStringList m_lines;
};

/// Who the run works for, as the command line gives it.
struct Identity {
    QString user;      ///< posted as the gateway's user, and kept with each queued message
    QString clinicId;  ///< the installation's registration id: the clinic's account at the gateway
};

/// The settings of the clinic's row of PARAMETRES that a cycle reads at its start.
struct Settings {
    QString clinic;
    QString domain;  ///< the gateway's address, ending with a slash
    int interval = 0;
    int retries = 0;
    int redMinutes = 0;
    bool development = false;
    int notices = 0;  ///< 1 sends a second notice
    int firstDays = 0;
    int secondDays = 0;
    QDateTime serverTime;

    QDate today() const { return serverTime.date(); }
};

Settings loadSettings(db::Connection& db);

/// The database server's time; with the clock stopped for a test, the clock's, which also makes every pause instant.
QDateTime serverTime(db::Connection& db);

/// The database that NOMSERVER of the SERVER section of AMBRELA.INI names.
QString databaseName();
/// Connects to it with the installation's administrator password, or else with the fallback one. Throws when both fail.
std::unique_ptr<db::Connection> connect(const QString& database);

/// Makes the window speak the clinic's language, as IDIOMA of its settings row says; Spanish while the database can't
/// be read.
void followProgramLanguage();

/// How long a pause of that length lasts: nothing while the clock is stopped.
int pauseLength(int milliseconds);

}  // namespace sms
