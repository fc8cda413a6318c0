/*
 * Answers questions about a professional's time by querying the timetables and the booked rows,
 * and writes nothing itself. Hours travel as text and are turned into minutes just for arithmetic.
 * Questions about a single hour go through askAbout, which derives the half-day from it; those
 * about a half-day take it from the caller. slotHoursFrom builds on slotHours, joining the halves
 * that the hour can still reach.
 */
#include "agenda/book/Timetable.h"

#include "core/routines/Dates.h"
#include "platform/db/Connection.h"

namespace agenda {

namespace {

db::Value askAbout(db::Connection& db, const QString& sql, int professional, QDate day, const QString& hour)
{
    // The same four parameters are passed whichever of them the statement names, so a new query
    // here must use these names.
    return db.selectValue(sql, {{"prof", professional}, {"data", day}, {"hora", hour}, {"meitat", halfOf(hour)}});
}

}  // namespace

int PeriodeDelDia(db::Connection& db, int professional, QDate day)
{
    // min() yields one row even when no period matches, and its null reads as 0. Where periods
    // overlap, the lowest key wins.
    return db
        .selectValue(
            "select min(perregistre) from periodes where prfregistre = :prof and :data between perinici and perfinal",
            {{"prof", professional}, {"data", day}})
        .toInt();
}

int slotLength(db::Connection& db, int professional, QDate day, const QString& hour)
{
    return askAbout(db, "select coalesce(interval, 10) from donem_interval_prf_dia(:data, :meitat, :prof)",
                    professional, day, hour)
        .toInt();
}

int slotLengthOrDefault(db::Connection& db, int professional, QDate day, const QString& hour)
{
    // rdb$database holds a single row in Firebird, so the function is evaluated once.
    return askAbout(db, "select agenda_interval(:prof, :data, :hora) from rdb$database", professional, day, hour)
        .toInt();
}

QStringList slotHours(db::Connection& db, int professional, QDate day, Half half)
{
    const db::Row row = db.selectRow("select inici, franges, minuts from agenda_horari(:prof, :data, :meitat)",
                                     {{"prof", professional}, {"data", day}, {"meitat", half}});
    QStringList hours;
    // A start of 540 with 3 slots of 20 minutes gives 09:00, 09:20 and 09:40. A half-day without
    // slots gives an empty list.
    for (int slot = 0; slot < row["franges"].toInt(); ++slot)
        hours << MinutsAHora(row["inici"].toInt() + slot * row["minuts"].toInt());
    return hours;
}

QStringList slotHoursFrom(db::Connection& db, int professional, QDate day, const QString& hour)
{
    // Ordered by key so that overlapping periods resolve to the lowest one that has a row for this
    // weekday.
    const db::Row row = db.selectRow(R"(select first 1 e.esthora2text, e.esthora3text
                                        from periodes p
                                        join s_estructura e on e.perregistre = p.perregistre and e.estdia = dia_horari(:data)
                                        where p.prfregistre = :prof and :data between p.perinici and p.perfinal
                                        order by p.perregistre)",
                                     {{"prof", professional}, {"data", day}});
    if (!row)
        return slotHours(db, professional, day, halfOf(hour));
    // Compared as the texts that the timetable shows, as the hour is.
    QStringList hours;
    // The two tests are independent. If the morning ends at 14:00 and the afternoon starts at
    // 16:00, 13:00 gives the morning, 15:00 gives nothing and 16:00 the afternoon; if both limits
    // are 15:00, that hour gives both halves.
    if (!(hour > row["esthora2text"].toString()))
        hours << slotHours(db, professional, day, Half::Morning);
    if (!(hour < row["esthora3text"].toString()))
        hours << slotHours(db, professional, day, Half::Afternoon);
    return hours;
}

bool EsCitaExtra(db::Connection& db, int professional, const QString& hour, QDate day)
{
    return askAbout(db, "select * from es_citextra(:prof, :data, :hora)", professional, day, hour).toBool();
}

bool LimitSuperat(db::Connection& db, int professional, const QString& hour, QDate day)
{
    return askAbout(db, "select * from limite_superado(:prof, :data, :hora)", professional, day, hour).toBool();
}

bool BloqueigPrf(db::Connection& db, int professional, QDate day, Half half)
{
    // Values of `tancat` below 20 do not count as closed here.
    return db.exists("select 1 from agenda_horari(:prof, :data, :meitat) where tancat >= 20",
                     {{"prof", professional}, {"data", day}, {"meitat", half}});
}

bool isHourBlocked(db::Connection& db, int professional, QDate day, const QString& hour)
{
    // A blocked hour is a row of the book with patient -1. It is matched by its exact start, so an
    // hour inside a longer slot is not found.
    return !askAbout(db, R"(select 1 from s_citacions
                            where citdata = :data and prfregistre = :prof and cithora = :hora and pacregistre = -1)",
                     professional, day, hour)
                .isNull();
}

bool isBoxTaken(db::Connection& db, int box, QDate day, const QString& hour, int minutes, int exceptCita)
{
    // The limit is two days, so a range may run past midnight: 23:50 plus 30 minutes is 1460, well
    // under 2880.
    const int dayEnd = 48 * 60;
    // Box 0 stands for none and is never taken, so no query is run. The range excludes its end: 30
    // minutes from 10:00 collide with a row at 10:20 but not with one at 10:30. Adding 0 to the
    // column keeps Firebird from using an index on it. The rows of `exceptCita` are left out as a
    // whole chain, so an appointment does not collide with itself.
    return box > 0 && db.exists(R"(
        select 1 from s_citacions c
        where c.citdata = :data and c.boxregistre + 0 = :box and c.cithora >= :inici and c.cithora < :fi
          and not exists (select 1 from cita_files(:cita) f where f.citregistre = c.citregistre))",
                                {{"data", day},
                                 {"box", box},
                                 {"inici", hour},
                                 {"fi", MinutsAHora(std::min(HoraAMinuts(hour) + minutes, dayEnd))},
                                 {"cita", exceptCita}});
}

}  // namespace agenda
