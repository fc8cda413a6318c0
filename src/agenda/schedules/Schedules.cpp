/*
 * Reads and stores the weekly hours of a timetable period and the exceptions for single days.
 * Weekly hours live in s_estructura, one row for a period and weekday, and exceptions in
 * festius_excepcions, one row for a professional, date and half day. A caller reads a weekday,
 * changes it and stores it whole, while the halves of a day are stored or removed separately. New
 * periods are made by copying, after a check that their dates are free.
 */
#include "agenda/schedules/Schedules.h"

#include "platform/db/Connection.h"

namespace agenda {

WeekdayHours readWeekday(db::Connection& db, int period, int weekday)
{
    const db::Row row = db.selectRow("select * from s_estructura where perregistre = :periode and estdia = :dia",
                                     {{"periode", period}, {"dia", weekday}});
    return {.worked = row["estactivat1"].toBool(),
            .interval = row["estinterval"].toInt(),
            .morning = {row["estactivat2"].toBool(), row["esthora1text"].toString(), row["esthora2text"].toString()},
            .afternoon = {row["estactivat3"].toBool(), row["esthora3text"].toString(), row["esthora4text"].toString()},
            .slotLimit = row["limit_hora"].toInt(),
            .morningLimit = row["limit_mati"].toInt(),
            .afternoonLimit = row["limit_tarda"].toInt()};
}

void storeWeekday(db::Connection& db, int period, int weekday, const WeekdayHours& typed)
{
    // Everything bound below comes from this normalised copy, so the text, the minutes and the
    // slot counts of a row are derived from the same hours.
    const WeekdayHours hours = normalised(typed);
    // This only updates: a weekday that has no row in the period is not created. Each hour is
    // written twice, as text and as minutes, and both have to change together. readWeekday() takes
    // back the text alone.
    db.execute(R"(
        update s_estructura
        set estactivat1 = :dia_actiu, estinterval = :minuts, limit_hora = :limit_hora,
            estactivat2 = :mati, esthora1 = :minut1, esthora2 = :minut2, esthora1text = :hora1, esthora2text = :hora2,
            estnum1 = :franges_mati, limit_mati = :limit_mati,
            estactivat3 = :tarda, esthora3 = :minut3, esthora4 = :minut4, esthora3text = :hora3, esthora4text = :hora4,
            estnum2 = :franges_tarda, limit_tarda = :limit_tarda
        where perregistre = :periode and estdia = :dia)",
               {{"periode", period},
                {"dia", weekday},
                {"dia_actiu", hours.worked},
                {"minuts", hours.interval},
                {"limit_hora", hours.slotLimit},
                {"mati", hours.morning.worked},
                {"minut1", hours.morning.startMinute()},
                {"minut2", hours.morning.endMinute()},
                {"hora1", hours.morning.start},
                {"hora2", hours.morning.end},
                {"franges_mati", hours.morning.slotCount(hours.interval)},
                {"limit_mati", hours.morningLimit},
                {"tarda", hours.afternoon.worked},
                {"minut3", hours.afternoon.startMinute()},
                {"minut4", hours.afternoon.endMinute()},
                {"hora3", hours.afternoon.start},
                {"hora4", hours.afternoon.end},
                {"franges_tarda", hours.afternoon.slotCount(hours.interval)},
                {"limit_tarda", hours.afternoonLimit}});
}

bool overlapsPeriod(db::Connection& db, int professional, QDate first, QDate last)
{
    // Two ranges share a day when each starts no later than the other ends. A period of 1 to 31
    // March and a range of 31 March to 15 April overlap, since both ends are inclusive.
    return db.exists("select 1 from wperiodes where prfregistre = :prof and perinici <= :fi and perfinal >= :inici",
                     {{"prof", professional}, {"inici", first}, {"fi", last}});
}

bool copyPeriod(db::Connection& db, int source, int professional, const QString& name, QDate first, QDate last)
{
    // The check and the copy run in one transaction. When the dates are taken, the function leaves
    // without a commit, before anything has been written.
    db::Transaction transaction(db);
    if (overlapsPeriod(db, professional, first, last))
        return false;
    db.execute("execute procedure copiar_horario(:prof, :inici, :fi, :nom, :origen)",
               {{"prof", professional}, {"inici", first}, {"fi", last}, {"nom", name}, {"origen", source}});
    transaction.commit();
    return true;
}

std::optional<DayHours> readDayHours(db::Connection& db, int professional, QDate day, Half half)
{
    const db::Row row = db.selectRow(R"(select hora_ini, hora_fin, interval from festius_excepcions
                                        where prfregistre = :prof and data = :data and tipo = :meitat)",
                                     {{"prof", professional}, {"data", day}, {"meitat", half}});
    // No row means that this half has no hours of its own on that day, which is different from a
    // row with empty hours.
    if (!row)
        return std::nullopt;
    return DayHours{row[0].toString(), row[1].toString(), row[2].toInt()};
}

void storeDayHours(db::Connection& db, int professional, QDate day, const std::optional<DayHours>& morning,
                   const std::optional<DayHours>& afternoon)
{
    // Both halves go into one transaction with a single commit after the loop, so a new pair of
    // hours is committed together.
    db::Transaction transaction(db);
    for (const auto& [half, hours] : {std::pair(Half::Morning, morning), std::pair(Half::Afternoon, afternoon)}) {
        // An absent half is skipped, not deleted: an exception stored earlier for it stays until
        // removeDayHours() takes it out.
        if (!hours)
            continue;
        // Without a matching clause, Firebird uses the table's primary key to decide between
        // overwriting the row and adding one.
        db.execute(R"(update or insert into festius_excepcions (prfregistre, data, tipo, hora_ini, hora_fin, interval)
                      values (:prof, :data, :meitat, :inici, :fi, :minuts))",
                   {{"prof", professional},
                    {"data", day},
                    {"meitat", half},
                    {"inici", hours->start},
                    {"fi", hours->end},
                    {"minuts", hours->interval}});
    }
    transaction.commit();
}

void removeDayHours(db::Connection& db, int professional, QDate day, Half half)
{
    db.execute("delete from festius_excepcions where prfregistre = :prof and data = :data and tipo = :meitat",
               {{"prof", professional}, {"data", day}, {"meitat", half}});
}

}  // namespace agenda
