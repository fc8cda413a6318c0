#pragma once

#include "agenda/book/Slots.h"

#include <QStringList>

namespace db {
class Connection;
}

/// What the timetables and the book say about a time, before anything is written.
namespace agenda {

/// The PERREGISTRE of the professional's period in force on the day; 0 when there is none.
int PeriodeDelDia(db::Connection& db, int professional, QDate day);

/// The slot length in force at that hour, or 10 minutes when the day is not worked.
int slotLength(db::Connection& db, int professional, QDate day, const QString& hour);

/// The same, but a day that is not worked takes the default timetable row's.
int slotLengthOrDefault(db::Connection& db, int professional, QDate day, const QString& hour);

/// The hours at which the slots of a half-day start.
QStringList slotHours(db::Connection& db, int professional, QDate day, Half half);

/// The slot hours that booking from that hour offers: the morning's when the hour is not after the time at which the
/// morning ends, and the afternoon's when it is not before the time at which the afternoon starts, so both where the
/// two meet. With no timetable row for the day, the hour's own half.
QStringList slotHoursFrom(db::Connection& db, int professional, QDate day, const QString& hour);

/// Whether the hour lies outside the professional's timetable.
bool EsCitaExtra(db::Connection& db, int professional, const QString& hour, QDate day);

/// Whether one more appointment would exceed the professional's limits.
bool LimitSuperat(db::Connection& db, int professional, const QString& hour, QDate day);

/// Whether an absence or a day block closes that half of the professional's day.
bool BloqueigPrf(db::Connection& db, int professional, QDate day, Half half);

bool isHourBlocked(db::Connection& db, int professional, QDate day, const QString& hour);

/// Whether any slot of another appointment than `exceptCita` starts in the box within those minutes.
bool isBoxTaken(db::Connection& db, int box, QDate day, const QString& hour, int minutes, int exceptCita = 0);

}  // namespace agenda
