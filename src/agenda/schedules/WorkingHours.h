#pragma once

#include "agenda/book/Slots.h"

/// The rules of a timetable's hours. The checks return the code of the catalogue's refusal, or 0.
namespace agenda {

struct HalfHours {
    bool worked = false;
    QString start;
    QString end;

    int startMinute() const;  ///< 0 when not worked
    int endMinute() const;
    int slotCount(int interval) const;
};

/// One weekday of a period, as it is typed.
struct WeekdayHours {
    bool worked = false;
    int interval = 0;
    HalfHours morning;
    HalfHours afternoon;
    int slotLimit = 0;
    int morningLimit = 0;
    int afternoonLimit = 0;
};

/// A professional's halves must keep to their side of 15:00; the boxes' need not.
enum class TimetableOwner { Professional, Boxes };

/// The name of a timetable's weekday, 2 for Monday to 8 for Sunday, in the program's language; the database keeps it in
/// Spanish.
QString weekdayName(int weekday);

/// A typed time with its blanks as zeros: "9 :  " is "90:00", and an empty one "00:00".
QString fillBlanks(const QString& time);

/// The weekday as it is stored: what is not worked holds no hours.
WeekdayHours normalised(WeekdayHours hours);

int checkWeekday(const WeekdayHours& hours, TimetableOwner owner);

/// The hours that one date has instead of the weekly ones.
struct DayHours {
    QString start;
    QString end;
    int interval = 10;
};

/// Reads "930", "9.30" or "0930" as "09:30", and "45" as "00:45". Empty when it is no number.
QString readTypedTime(const QString& text);

int checkDayHours(const DayHours& hours, Half half);

}  // namespace agenda
