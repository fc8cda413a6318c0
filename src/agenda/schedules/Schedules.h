#pragma once

#include "agenda/schedules/WorkingHours.h"

#include <optional>

namespace db {
class Connection;
}

/// Reading and storing timetables. Weekdays are numbered as timetableDay() does.
namespace agenda {

/// The period of the timetable that all boxes share.
inline constexpr int BoxesPeriod = 0;

WeekdayHours readWeekday(db::Connection& db, int period, int weekday);

/// Stores hours that checkWeekday() has accepted, with their minutes and slot counts.
void storeWeekday(db::Connection& db, int period, int weekday, const WeekdayHours& hours);

/// Whether any of the professional's periods shares a day with the range.
bool overlapsPeriod(db::Connection& db, int professional, QDate first, QDate last);

/// Gives the professional a new period with the weekly hours of `source`. False when it would overlap another.
bool copyPeriod(db::Connection& db, int source, int professional, const QString& name, QDate first, QDate last);

std::optional<DayHours> readDayHours(db::Connection& db, int professional, QDate day, Half half);

/// Stores the halves that are given and leaves the others.
void storeDayHours(db::Connection& db, int professional, QDate day, const std::optional<DayHours>& morning,
                   const std::optional<DayHours>& afternoon);

/// Takes the half back to the weekly timetable.
void removeDayHours(db::Connection& db, int professional, QDate day, Half half);

}  // namespace agenda
