#pragma once

#include <QDate>

namespace db {
class Connection;
}

/// Whether each of a patient's teeth is there, and whether it is the milk tooth or the permanent one. A state holds
/// from its date on, and the newest of a tooth governs it whatever the date it is looked at.
namespace chart {

/// The date of the initial situation: what the patient brought to the clinic.
inline const QDate InitialSituation{1901, 1, 1};

/// The picture of the tooth's newest state: 25 provisional, 26 absent, 27 definitive (also when it has none).
int dentitionState(db::Connection& db, int patient, int tooth);

/// The number to record for a tooth typed or clicked: its deciduous number when it is provisional; 1 when it is
/// absent and a treatment drawn as `picture` cannot be done on a missing tooth (only implants, their crowns and
/// prostheses can).
int ControlPieza(db::Connection& db, int patient, int tooth, int picture);

/// Gives a tooth, named by either number, the state at the date, in place of any it had there.
void setToothState(db::Connection& db, int patient, int tooth, QDate date, int state);
/// Removes the tooth's states of that date.
void restoreToothState(db::Connection& db, int patient, int tooth, QDate date);

enum class Mouth { Child, Adult };
/// The states of a whole mouth at the date: a child's has milk teeth and no molars behind them.
void setMouth(db::Connection& db, int patient, QDate date, Mouth mouth);
/// Removes every state of the date.
void restoreMouth(db::Connection& db, int patient, QDate date);

}  // namespace chart
