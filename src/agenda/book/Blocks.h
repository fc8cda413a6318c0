#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

/// Closing a professional's hours and days to appointments.
namespace agenda {

/// FESTIPO.
enum class DayBlock { WholeDay = 0, Morning = 1, Afternoon = 2 };

/// Writes one blocking row for each slot from minute `start` to minute `end`.
void BloqueaHoras(db::Connection& db, const QString& text, int professional, int start, int end, QDate day);

/// Blocks the slots that start at those hours on each of the days.
void blockHours(db::Connection& db, const QString& text, int professional, const QStringList& hours,
                const QList<QDate>& days);

void blockDays(db::Connection& db, const QString& reason, int professional, DayBlock kind, const QList<QDate>& days);

/// Frees the slot of a blocking row.
void liftHourBlock(db::Connection& db, int row);

/// Lifts the professionals' one-day blocks. False when a longer absence still covers the day.
bool liftDayBlocks(db::Connection& db, const QList<int>& professionals, QDate day);

}  // namespace agenda
