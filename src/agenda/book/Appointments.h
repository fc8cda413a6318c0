#pragma once

#include "agenda/book/State.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

/// Reading an appointment, changing its state and deleting it. Every function that writes is one transaction.
namespace agenda {

/// The patient of a row that blocks its slot.
inline constexpr int BlockPatient = -1;

/// One treatment of an appointment and the time that it takes.
struct Treatment {
    int key = 0;
    QString code = "0";
    int minutes = 0;

    bool operator==(const Treatment&) const = default;
};

/// An appointment, as its first row has it.
struct Appointment {
    int key = 0;
    int patient = 0;
    int professional = 0;
    int module = 0;
    int box = 0;
    int tariff = 0;
    int kind = 0;
    QDate date;
    QString hour;
    int minutes = 0;  ///< of all its slots
    State state = State::Pending;
    QString remark;
    QString patientName;
    int history = 0;  ///< negative for a provisional patient
};

/// The appointment that the row belongs to; nothing when it is gone.
std::optional<Appointment> findAppointment(db::Connection& db, int cita);

/// As findAppointment, and nobody else changes it until the open transaction ends.
std::optional<Appointment> lockAppointment(db::Connection& db, int cita);

/// The key of the appointment's first row.
int firstRowOf(db::Connection& db, int cita);

/// The keys of the appointment's rows, in order.
std::vector<int> rowsOf(db::Connection& db, int cita);

/// Gives the whole appointment a new state. False when it is no longer in the state `from`.
bool changeState(db::Connection& db, int cita, State from, State to);

void setConfirmation(db::Connection& db, int cita, int confirmation);

/// Archives the row with the reason and deletes it: a first row with its chain, a continuation row alone.
/// False when the appointment is gone or no longer pending.
bool deleteAppointment(db::Connection& db, int cita, const QString& reason);

/// Gives a tariff to the patient's other appointments not yet attended and, unless provisional, to the record.
void adoptTariff(db::Connection& db, int patient, int tariff, int exceptCita);

}  // namespace agenda
