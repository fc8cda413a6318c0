/*
 * Slot and date arithmetic without database access, shared by the timetable queries and the
 * booking dialogs.
 */
#include "agenda/book/Slots.h"

#include <algorithm>
#include <cmath>

namespace agenda {

Half halfOf(const QString& hour)
{
    // Compared as text, so hours need two digits: "9:00" would sort after "15:00".
    return hour < u"15:00" ? Half::Morning : Half::Afternoon;
}

int slotsFor(int minutes, int interval)
{
    // 25 minutes at 10 give (25 + 9) / 10 = 3 slots.
    return minutes <= 0 ? 0 : (minutes + interval - 1) / interval;
}

int slotsBetween(int start, int end, int interval)
{
    // At 10 minutes, 25 give 2 slots and 35 give 4.
    return int(std::nearbyint(double(end - start) / interval));
}

QList<int> durationChoices(int interval)
{
    QList<int> choices;
    for (int count = 1; count <= 6; ++count)
        choices << count * interval;
    return choices;
}

int fittingDuration(const QList<int>& choices, int minutes)
{
    // The choices must be ascending and not empty. Among 10 to 60, 25 gives 30 and 75 gives 10.
    const auto fitting = std::ranges::lower_bound(choices, minutes);
    return fitting == choices.end() ? choices.first() : *fitting;
}

QList<QDate> datesOn(const QList<int>& weekdays, QDate first, QDate last)
{
    QList<QDate> dates;
    // The validity check also ends the loop for an invalid `first`, which sorts before any valid
    // date and stays invalid when days are added.
    for (QDate date = first; date.isValid() && date <= last; date = date.addDays(1)) {
        if (weekdays.contains(date.dayOfWeek()))
            dates << date;
    }
    return dates;
}

}  // namespace agenda
