#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace chart {

/// The visit that a workspace has open, as it was when it was opened. The treatments take their tariff, speciality
/// and date from here, never from the day list, whose row may move meanwhile.
struct OpenVisit {
    int visit = 0;
    int cita = 0;
    int patient = 0;
    int history = 0;
    QString patientName;
    bool inactivePatient = false;
    int professional = 0;
    QString professionalName;
    int module = 0;
    int tariff = 0;
    QDate date;
    bool charged = false;
    /// What the lines written while it is open have in common: the workspace's session.
    int session = 0;
};

/// Reads the visit of an appointment and what its treatments follow.
OpenVisit readOpenVisit(db::Connection& db, int visit);

/// Whether the visit has been charged since it was read.
bool isCharged(db::Connection& db, int visit);

/// Ends the work on a visit: forgets its open-treatment rows and gives its appointment the state that follows from it.
/// Returns that state.
int leaveVisit(db::Connection& db, int visit);

/// The professional takes an urgent appointment that waits in the room, with its whole chain. False when it no longer
/// waits.
bool takeUrgency(db::Connection& db, int cita, int professional);

}  // namespace chart
