#pragma once

#include "agenda/book/Appointments.h"

#include <QList>

#include <array>

/// Giving new appointments.
namespace agenda {

/// Somebody who is booked by name, before having a record.
struct ProvisionalPatient {
    QString name;
    QString surname;
    QString secondSurname;
    QString phone;
    QString mobile;
    QString nif;
    bool takesSms = false;
};

/// How an appointment repeats.
struct Series {
    enum class Rhythm { Daily, Weekly, Fortnightly, Monthly, Weekdays, Alternating };
    /// What to do with a date on which the hour is outside the timetable.
    enum class Fallback { BookAnyway, NextDay, NextDayAndRestart, Skip };

    Rhythm rhythm = Rhythm::Weekly;
    Fallback fallback = Fallback::Skip;
    int visits = 2;       ///< the first included
    QList<int> weekdays;  ///< for Weekdays: 1 Monday .. 7 Sunday
    int daysBetween = 2;  ///< for Alternating

    /// The seven values that the procedures take: the weekdays to skip, or the step in days.
    std::array<int, 7> DiesExclosos() const;
};

struct Booking {
    int professional = 0;
    int module = 0;
    QDate date;
    QString hour;
    int interval = 10;                  ///< the slot length
    std::vector<Treatment> treatments;  ///< the main one first; each starts where the previous one's slots end
    int patient = 0;
    std::optional<ProvisionalPatient> provisional;  ///< is stored, and booked instead of `patient`
    int tariff = 0;
    int box = 0;
    int kind = 0;
    QString remark;
    bool extra = false;      ///< an urgency, or outside the timetable
    bool extraRows = false;  ///< the main treatment's further slots are marked so too
    State state = State::Pending;
    int waitingList = 0;
    std::optional<Series> series;
};

/// The minutes that the treatments take in whole slots.
int totalMinutes(const std::vector<Treatment>& treatments, int interval);

/// The date of every visit of the booking. Throws when a series cannot find its dates.
QList<QDate> visitDates(db::Connection& db, const Booking& booking);

/// Whether the box is taken on any of those dates.
bool isBoxTaken(db::Connection& db, const Booking& booking);

/// Whether the chart asked for a next visit of the patient with that professional, which has no time yet.
bool CitesPendents(db::Connection& db, int patient, int professional);

/// Writes the patient if new, the appointment and its series. Returns the key of the first row.
int bookAppointment(db::Connection& db, const Booking& booking);

/// Somebody who turns up without an appointment.
struct WalkIn {
    int professional = 0;
    int module = 0;
    int patient = 0;
    int tariff = 0;
    int kind = 0;
    QDate date;
};

/// Books one extra slot at the present time, with the speciality's "no treatment". Returns its key.
int bookWalkIn(db::Connection& db, const WalkIn& walkIn);

/// Turns a next visit that the chart asked for into a one-slot appointment. Returns its key; 0 when it is gone.
int bookNextVisit(db::Connection& db, int nextVisit, QDate date, const QString& hour, int box);

}  // namespace agenda
