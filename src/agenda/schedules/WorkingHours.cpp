/*
 * Holds the rules for working hours as functions on plain values, without database or widgets.
 * Weekly hours are normalised and then judged by checkWeekday(), the hours of one date by
 * checkDayHours(); both return 0 when they accept, or else the number of a message. fillBlanks()
 * and readTypedTime() turn typed text into "HH:MM", a form whose text order is also its time
 * order, which the comparisons with 15:00 rely on.
 */
#include "agenda/schedules/WorkingHours.h"

#include "core/routines/Dates.h"
#include "core/routines/Text.h"
#include "core/routines/Validation.h"

#include <QCoreApplication>

namespace agenda {

namespace {

const QString noTime = "__:__";
const QString afternoonStart = "15:00";

int checkTimes(const HalfHours& half, int startRefusal, int endRefusal)
{
    if (!half.worked)
        return 0;
    if (!EsHoraValida(half.start))
        return startRefusal;
    return EsHoraValida(half.end) ? 0 : endRefusal;
}

}  // namespace

int HalfHours::startMinute() const
{
    return worked ? HoraAMinuts(start) : 0;
}

int HalfHours::endMinute() const
{
    return worked ? HoraAMinuts(end) : 0;
}

int HalfHours::slotCount(int interval) const
{
    return worked ? slotsBetween(startMinute(), endMinute(), interval) : 0;
}

QString weekdayName(int weekday)
{
    const QStringList names{
        QCoreApplication::translate("WorkingHours", "Lunes"),     QCoreApplication::translate("WorkingHours", "Martes"),
        QCoreApplication::translate("WorkingHours", "Miércoles"), QCoreApplication::translate("WorkingHours", "Jueves"),
        QCoreApplication::translate("WorkingHours", "Viernes"),   QCoreApplication::translate("WorkingHours", "Sábado"),
        QCoreApplication::translate("WorkingHours", "Domingo")};
    return names.value(weekday - 2);
}

// Pads each part on its right, so a lone digit counts as tens: "1_:__" gives "10:00", but "9:30"
// gives "90:30".
QString fillBlanks(const QString& time)
{
    const auto twoDigits = [&](int part) {
        return time.section(':', part, part).leftJustified(2, '0', true).replace(' ', '0').replace('_', '0');
    };
    return twoDigits(0) + ':' + twoDigits(1);
}

WeekdayHours normalised(WeekdayHours hours)
{
    for (HalfHours* half : {&hours.morning, &hours.afternoon}) {
        if (hours.worked && half->worked)
            *half = {true, fillBlanks(half->start), fillBlanks(half->end)};
        else
            *half = {false, noTime, noTime};
    }
    if (!hours.morning.worked && !hours.afternoon.worked)
        hours.interval = 0;
    return hours;
}

int checkWeekday(const WeekdayHours& typed, TimetableOwner owner)
{
    const WeekdayHours hours = normalised(typed);
    const HalfHours& morning = hours.morning;
    const HalfHours& afternoon = hours.afternoon;
    if (!morning.worked && !afternoon.worked)
        return 0;
    if (hours.interval <= 0)
        return 33;

    const bool both = morning.worked && afternoon.worked;
    const bool namesHalf = both && owner == TimetableOwner::Boxes;
    if (const int refusal = checkTimes(morning, namesHalf ? 134 : 132, namesHalf ? 135 : 133))
        return refusal;
    if (const int refusal = checkTimes(afternoon, namesHalf ? 136 : 132, namesHalf ? 137 : 133))
        return refusal;

    if (morning.endMinute() < morning.startMinute())
        return both ? 138 : 141;
    // An unworked half counts as minute 0, so without `both` a morning alone would seem to
    // overlap. With both, an afternoon from 13:30 after a morning until 14:00 is 810 < 840 and
    // gives 139; one from 14:00 passes.
    if (both && afternoon.startMinute() < morning.endMinute())
        return 139;
    if (afternoon.endMinute() < afternoon.startMinute())
        return both ? 140 : 141;

    // Only professionals are held to the 15:00 border: a morning from 09:00 to 16:00 passes for
    // boxes but gives 135 for a professional.
    if (owner == TimetableOwner::Boxes)
        return 0;
    if (morning.worked && morning.end > afternoonStart)
        return 135;
    return afternoon.worked && afternoon.start < afternoonStart ? 136 : 0;
}

QString readTypedTime(const QString& text)
{
    const QString digits = TreuCaracters(".:,;/-·¿¡+%", text).trimmed();
    if (!EsNumeric(digits))
        return {};
    // Digits fill from the right: "930" gives "09:30" but "9" gives "00:09". The range is not
    // checked here, so "2570" comes back as "25:70"; more than four digits give "00:00".
    return digits.size() > 4 ? "00:00" : digits.rightJustified(4, '0').insert(2, ':');
}

int checkDayHours(const DayHours& hours, Half half)
{
    const bool isMorning = half == Half::Morning;
    if (!EsHoraValida(hours.start) || (!isMorning && hours.start < afternoonStart))
        return isMorning ? 134 : 136;
    if (!EsHoraValida(hours.end) || (isMorning && hours.end > afternoonStart))
        return isMorning ? 135 : 137;
    // A start equal to the end passes. A morning's start needs no check of its own against 15:00,
    // as its end is at most 15:00 and the start may not be later.
    if (hours.start > hours.end)
        return 141;
    return hours.interval > 0 ? 0 : 33;
}

}  // namespace agenda
