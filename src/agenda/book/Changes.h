#pragma once

#include "agenda/book/Appointments.h"
#include "platform/db/Row.h"

/// Changing, moving and copying appointments.
namespace agenda {

/// What was edited in an appointment. Whatever is left out stays as it is stored, whoever stored it.
struct Change {
    std::optional<std::vector<Treatment>> treatments;
    int interval = 10;  ///< the slot length that the treatments are cut into
    std::optional<int> box;
    std::optional<int> module;
    std::optional<int> tariff;
    std::optional<int> kind;
    std::optional<QString> remark;
    db::Params patient;  ///< columns of a provisional patient's row
};

/// The appointment's treatments in order, each with the minutes of its slots.
std::vector<Treatment> treatmentsOf(db::Connection& db, int cita);

/// False when the appointment is gone or no longer pending.
bool changeAppointment(db::Connection& db, int cita, const Change& change);

/// Where an appointment is to start.
struct Place {
    QDate date;
    QString hour;
    int professional = 0;  ///< 0 keeps the present one
    int box = 0;           ///< likewise
};

/// Whether the professional has the speciality that the appointment's treatments need.
bool MoverTRA_OK(db::Connection& db, int cita, int professional);

/// Archives the appointment with the reason and moves it whole. False when it is gone or its state forbids that.
bool moveAppointment(db::Connection& db, int cita, const Place& place, const QString& reason, bool inCourseToo);

/// Books a copy and notes it in the archive. Returns its key; 0 when moveAppointment would refuse.
int copyAppointment(db::Connection& db, int cita, const Place& place, const QString& reason, bool inCourseToo);

/// Gives its new time to an appointment that was waiting for one. False when it is gone or no longer pending.
bool reassignAppointment(db::Connection& db, int cita, const Place& place);

}  // namespace agenda
