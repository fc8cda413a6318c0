/*
 * Closes hours and days in two different tables: an hour block is a row of s_citacions with
 * patient -1, a day block is a record of festius. Hour blocks are cut into slots of the
 * professional's timetable and share a chain number when there are several. Lifting follows the
 * same split, by row key for hours and by professional and date for days.
 */
#include "agenda/book/Blocks.h"

#include "agenda/book/Timetable.h"
#include "core/routines/Dates.h"
#include "core/session/Storage.h"
#include "platform/db/Connection.h"

namespace agenda {

void BloqueaHoras(db::Connection& db, const QString& text, int professional, int start, int end, QDate day)
{
    db::Transaction transaction(db);
    const int interval = slotLengthOrDefault(db, professional, day, MinutsAHora(start));
    // At least one row is written, even for a span shorter than a slot. With start 540, slots of
    // 15 and three rows, the rows begin at minutes 540, 555 and 570, and the last two are flagged
    // as continuations.
    const int rows = std::max(1, slotsFor(end - start, interval));
    const int chain = rows > 1 ? core::nextId(db, "C_CITA_ACUMULADA") : 0;
    for (int row = 0; row < rows; ++row) {
        db.execute(R"(
            insert into s_citacions (prfregistre, pacregistre, pachistorian, citdata, cithora, citinterval, cittemps,
                                     tracodi, citobservacions, citnumacumulat, citacumulada)
            values (:prof, -1, -1, :data, :hora, :minuts, :minuts, '', :text, :cadena, :acumulada))",
                   {{"prof", professional},
                    {"data", day},
                    {"hora", MinutsAHora(start + row * interval)},
                    {"minuts", interval},
                    {"text", text.left(30)},
                    {"cadena", chain},
                    {"acumulada", row > 0}});
    }
    transaction.commit();
}

void blockHours(db::Connection& db, const QString& text, int professional, const QStringList& hours,
                const QList<QDate>& days)
{
    db::Transaction transaction(db);
    for (QDate day : days) {
        // Five minutes is a token length: BloqueaHoras() widens it to a whole slot.
        for (const QString& hour : hours)
            BloqueaHoras(db, text, professional, HoraAMinuts(hour), HoraAMinuts(hour) + 5, day);
    }
    transaction.commit();
}

void blockDays(db::Connection& db, const QString& reason, int professional, DayBlock kind, const QList<QDate>& days)
{
    db::Transaction transaction(db);
    for (QDate day : days) {
        db.execute(R"(insert into festius (fesregistre, prfregistre, fesdatainici, fesdatafinal, fesnom, festipo)
                      values (next value for c_festius, :prof, :data, :data, :motiu, :tipus))",
                   {{"prof", professional}, {"data", day}, {"motiu", reason.left(30)}, {"tipus", kind}});
    }
    transaction.commit();
}

void liftHourBlock(db::Connection& db, int row)
{
    // The patient test keeps a wrong key from deleting a real appointment.
    db.execute("delete from s_citacions where citregistre = :cita and pacregistre + 0 = -1", {{"cita", row}});
}

bool liftDayBlocks(db::Connection& db, const QList<int>& professionals, QDate day)
{
    db::Transaction transaction(db);
    bool isFree = true;
    for (int professional : professionals) {
        const db::Params params{{"prof", professional}, {"data", day}};
        db.execute("delete from festius where prfregistre = :prof and fesdatainici = :data and fesdatafinal = :data",
                   params);
        // Looked up after the delete, so what is found is a longer absence: a block of 12 May
        // alone is gone, one from 10 to 20 May stays and gives false. The loop still goes on to
        // the other professionals.
        if (db.exists("select 1 from festius where prfregistre = :prof and :data between fesdatainici and fesdatafinal",
                      params))
            isFree = false;
    }
    transaction.commit();
    return isFree;
}

}  // namespace agenda
