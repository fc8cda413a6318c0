#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace agenda {

/// Numbered as the procedures and FESTIUS number them.
enum class Half { Morning = 1, Afternoon = 2 };

/// The afternoon starts at 15:00.
Half halfOf(const QString& hour);

/// The weekday as the timetables number it: 2 Monday .. 8 Sunday.
inline int timetableDay(QDate date)
{
    return date.dayOfWeek() + 1;
}

/// The slots that so many minutes take, rounded up.
int slotsFor(int minutes, int interval);

/// The slots of a half-day: its length in intervals, rounded to the nearest with halves to even.
int slotsBetween(int start, int end, int interval);

/// The durations that the booking dialogs offer: one to six slots.
QList<int> durationChoices(int interval);

/// The shortest choice that holds the minutes, or the first when none does.
int fittingDuration(const QList<int>& choices, int minutes);

/// The dates from `first` to `last` whose weekday (1 Monday .. 7 Sunday) is among those given.
QList<QDate> datesOn(const QList<int>& weekdays, QDate first, QDate last);

}  // namespace agenda
