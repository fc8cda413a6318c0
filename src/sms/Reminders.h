#pragma once

#include "sms/Run.h"

namespace db {
class Params;
class Row;
}  // namespace db

namespace sms {

/// States of S_MENSAJESSMS.ESTADO that the sender writes: pending, and never to be posted.
inline constexpr int pendingState = 1;
inline constexpr int unsendableState = 3;

/// Adds a message to the queue with the next id, and returns the id. Another writer may take that id first, and then
/// the next one is tried. The parameters are pacient, text, telefon, ara, usuari, estat and cita.
int queueMessage(db::Connection& db, const db::Params& message);

/// Queues the appointment reminders of one cycle, and marks each appointment as told.
class Reminders {
public:
    Reminders(db::Connection& db, RunLog& log, const Settings& settings, const QString& user);

    /// The first notice, the second when the clinic sends two, and those of the days that no later run would reach.
    void queueAll();

    /// The reminders of notice 1 or 2 for the appointments of today plus that many days.
    void queue(int daysAhead, int notice);

    /// While the days after today are weekends or holidays, queues the reminders one day further for each.
    void lookAhead();

private:
    void queueOne(const db::Row& appointment, QDate date, int notice);
    QString compose(const db::Row& appointment, QDate date);
    void markAppointment(int cita, int mark, int message);

    db::Connection& m_db;
    RunLog& m_log;
    const Settings& m_settings;
    QString m_user;
};

}  // namespace sms
