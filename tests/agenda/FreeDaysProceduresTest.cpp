/*
 * Checks the stored procedures behind the free-day search, the month's occupation and the on-line
 * booking counts, by calling them in SQL with no window involved. Each test starts from the
 * furnished clinic, takes slots or closes days by inserting rows, and compares what the procedure
 * returns with short strings. Dates are offsets from one fixed Monday, so the expected weekdays do
 * not depend on the day the tests run.
 */
#include "Book.h"
#include "support/Database.h"

namespace {

using book::monday;

/// The book's clinic: professionals 1 and 2 work weekdays 09:00-14:00 and 16:00-20:00, in 15 and 30-minute slots.
class FreeDayProcedures : public DatabaseTest {
protected:
    // GoogleTest builds a new fixture for each test, so the clinic is furnished again before every
    // one.
    FreeDayProcedures() { book::furnish(db); }

    /// Fills a professional's half of a day, slot by slot, with one-slot appointments of patient 1.
    void fill(int professional, QDate day, int from, int to, int step)
    {
        // The end is exclusive, and the step is also the length stored: 540 to 600 by 15 books
        // 09:00, 09:15, 09:30 and 09:45. Both parts of the hour are padded to two digits, so 555
        // becomes "09:15".
        for (int minute = from; minute < to; minute += step)
            db.execute("insert into s_citacions (prfregistre, pacregistre, citdata, cithora, citinterval) "
                       "values (:p, 1, :d, :h, :i)",
                       {{"p", professional},
                        {"d", day},
                        {"h", QString("%1:%2").arg(minute / 60, 2, 10, QChar('0')).arg(minute % 60, 2, 10, QChar('0'))},
                        {"i", step}});
    }

    /// "dd/mm professional" of each row.
    QStringList search(const QString& professionals, int count, QDate from, int day, int hour, int mode)
    {
        // Professionals are six digits each and count is how many there are. Day 0 is Monday and 7
        // any weekday; hour 0 is the morning, 1 the afternoon and 2 the whole day; mode 0 wants
        // room for all of them and 1 for at least one.
        QStringList rows;
        for (const db::Row& row :
             db.select("select fecha, profesional, nomdia, nombre from primerdia(:p, :n, :d, "
                       ":dia, :h, :m) order by fecha, profesional",
                       {{"p", professionals}, {"n", count}, {"d", from}, {"dia", day}, {"h", hour}, {"m", mode}}))
            rows << row[0].toDate().toString("dd/MM") + ' ' + row[1].toString();
        return rows;
    }

    // With offset 0 this is "07/01", and with 7 "14/01".
    QString day(int offset) const { return monday.addDays(offset).toString("dd/MM"); }
};

}  // namespace

// The same closed and full days are searched with different arguments, so each expectation
// isolates one of them.
TEST_F(FreeDayProcedures, TheSearchFollowsTheWeekdayTheHalfAndWhoMustHaveRoom)
{
    // Professional 1's Monday morning is full, and professional 2 is away on Tuesday.
    fill(1, monday, 540, 840, 15);
    // The absence begins and ends on the same date, so it closes just that Tuesday, and only for
    // professional 2.
    db.execute("insert into festius (fesregistre, prfregistre, fesdatainici, fesdatafinal, festipo) "
               "values (1, 2, :d, :d, 0)",
               {{"d", monday.addDays(1)}});
    // A clinic holiday on Wednesday.
    db.execute("insert into dies_festius (fesdata, fesnom) values (:d, 'FIESTA')", {{"d", monday.addDays(2)}});

    // Monday mornings only: the first Monday has no room for 1, so "Todos" starts a week later.
    EXPECT_EQ(search("000001000002", 2, monday, 0, 0, 0).mid(0, 2), (QStringList{day(7) + " 1", day(7) + " 2"}));
    // With mode 1 the room that professional 2 has is enough, so the first Monday counts again.
    EXPECT_EQ(search("000001000002", 2, monday, 0, 0, 1).first(), day(0) + " 2");
    // Its afternoon is free.
    EXPECT_EQ(search("000001", 1, monday, 0, 1, 0).first(), day(0) + " 1");
    // Any weekday, all day: Tuesday lacks 2 and Wednesday is a holiday; Saturdays are not worked.
    const QStringList both = search("000002000001", 2, monday, 7, 2, 0);
    // Monday qualifies although 1's morning is full, since the afternoon has room. The rows come
    // by professional number because search sorts them, even though the argument names 2 first.
    EXPECT_EQ(both.mid(0, 4), (QStringList{day(0) + " 1", day(0) + " 2", day(3) + " 1", day(3) + " 2"}));
    // Tuesday now appears with professional 1 alone, while Wednesday stays out because the clinic
    // holiday closes it for both.
    EXPECT_EQ(search("000002000001", 2, monday, 7, 2, 1).mid(0, 4),
              (QStringList{day(0) + " 1", day(0) + " 2", day(1) + " 1", day(3) + " 1"}));
    // Thirty days with room at most, a year ahead at most.
    EXPECT_EQ(search("000001", 1, monday, 7, 2, 0).size(), 30);
    // Day 5 is Saturday, which has no working hours, so the search ends with no rows.
    EXPECT_EQ(search("000001", 1, monday, 5, 2, 0).size(), 0);
    EXPECT_EQ(value("select first 1 nomdia from primerdia('000001', 1, :d, 7, 2, 0)", {{"d", monday}}).toString(),
              "Lunes");
}

TEST_F(FreeDayProcedures, ThePartOfTheHalfIsItsFirstHourItsMiddleOrItsLastHour)
{
    // Professional 1's Monday morning is taken but for 09:00 and 13:45; a block takes 09:00 a week later.
    fill(1, monday, 555, 825, 15);
    // Starts run from 09:15 to 13:30, 18 of the 20 slots, because 825 (13:45) is excluded.
    fill(1, monday.addDays(7), 555, 825, 15);
    // A block is a row whose patient is negative. It leaves 13:45 as the only free slot of the
    // second Monday.
    db.execute("insert into s_citacions (prfregistre, pacregistre, citdata, cithora) values (1, -1, :d, '09:00')",
               {{"d", monday.addDays(7)}});
    // The tens digit picks the part and the units digit the half, so 10, 20 and 30 are all
    // mornings. value(0) gives an empty string when nothing is found, which fails the comparison
    // instead of stopping the run.
    const auto first = [&](int hour) { return search("000001", 1, monday, 0, hour, 0).value(0); };
    EXPECT_EQ(first(10), day(0) + " 1");   // A primera hora
    EXPECT_EQ(first(20), day(14) + " 1");  // Horas centrales
    EXPECT_EQ(first(30), day(0) + " 1");   // A última hora
    // Starting from the second Monday, the blocked 09:00 rules out its first hour, so the answer
    // moves on a week.
    EXPECT_EQ(search("000001", 1, monday.addDays(7), 0, 10, 0).value(0), day(14) + " 1");
}

// Each day gets a different load or kind of closure, so that the levels and types returned can be
// told apart.
TEST_F(FreeDayProcedures, TheMonthSaysHowFullEachDayIsAndWhichDaysAreClosed)
{
    const QDate first(monday.year(), monday.month(), 1);
    fill(1, monday, 540, 690, 15);  // half the morning: 10 of 20 slots
    fill(1, monday.addDays(1), 540, 600, 15);
    fill(1, monday.addDays(3), 540, 840, 15);
    db.execute("insert into dies_festius (fesdata, fesnom) values (:d, 'FIESTA')", {{"d", monday.addDays(2)}});
    db.execute("insert into festius (fesregistre, prfregistre, fesdatainici, fesdatafinal, festipo) "
               "values (1, 1, :d, :d, 0)",
               {{"d", monday.addDays(4)}});

    // Each day becomes "hours bookings level type", so 5 hours with 10 bookings at level 2 and
    // type 0 reads "5 10 2 0". The map sorts by date, which makes firstKey the earliest day.
    const auto month = [&](int half) {
        QMap<QDate, QString> days;
        for (const db::Row& row : db.select("select dia, hores, cites, ocupacio, tipus from ocupacio_mes('000001', "
                                            ":d, :m)",
                                            {{"d", monday}, {"m", half}}))
            days[row[0].toDate()] = QString("%1 %2 %3 %4")
                                        .arg(row[1].toDouble())
                                        .arg(row[2].toInt())
                                        .arg(row[3].toInt())
                                        .arg(row[4].toInt());
        return days;
    };
    const QMap<QDate, QString> mornings = month(0);
    // The procedure is given the 7th but must return the whole month, from the 1st to its last
    // day.
    EXPECT_EQ(mornings.size(), first.daysInMonth());
    EXPECT_EQ(mornings.firstKey(), first);
    // Of 20 morning slots, 10 taken give level 2, 4 give level 1, all 20 give level 3 and none
    // gives 0.
    EXPECT_EQ(mornings[monday], "5 10 2 0");
    EXPECT_EQ(mornings[monday.addDays(1)], "5 4 1 0");
    // Level 9 marks a day without hours, and the type says why: 13 for the clinic's holiday, 11
    // for the professional's absence and 0 for a Saturday that is simply not worked.
    EXPECT_EQ(mornings[monday.addDays(2)], "0 0 9 13");
    EXPECT_EQ(mornings[monday.addDays(3)], "5 20 3 0");
    EXPECT_EQ(mornings[monday.addDays(4)], "0 0 9 11");
    EXPECT_EQ(mornings[monday.addDays(5)], "0 0 9 0");
    EXPECT_EQ(mornings[monday.addDays(7)], "5 0 0 0");
    EXPECT_EQ(month(1)[monday], "4 0 0 0");
    // Over the whole day the same 10 bookings are set against 20 + 16 = 36 slots, so the level
    // drops from 2 to 1.
    EXPECT_EQ(month(2)[monday], "9 10 1 0");
}

TEST_F(FreeDayProcedures, OnLineCountsAreTodaysBookingsAndThoseWaitingForConfirmation)
{
    const QDate today(2030, 1, 7);
    // The visit falls three days after it was booked, so counting by citdata instead of emision
    // would give a different result.
    const auto online = [&](QDate booked, const char* pending, const char* online = "1", const char* chained = "0") {
        db.execute("insert into s_citacions (prfregistre, pacregistre, citdata, cithora, emision, cita_online, "
                   "pendent_confirmar, citacumulada) values (1, 1, :d, '10:00', :e, :o, :p, :c)",
                   {{"d", booked.addDays(3)},
                    {"e", QDateTime(booked, QTime(12, 30))},
                    {"o", online},
                    {"p", pending},
                    {"c", chained}});
    };
    // The first two are today's bookings; the second and third are the pending ones, whatever day
    // they were booked. Yesterday's confirmed one, the one not made on line and the chained row
    // add to neither count, hence "2|2".
    online(today, "0");
    online(today, "1");
    online(today.addDays(-1), "1");
    online(today.addDays(-1), "0");
    online(today, "0", "0");
    online(today, "1", "1", "1");
    EXPECT_EQ(texts("select cites, pendents from donem_cites_online(:d)", {{"d", today}}), QStringList{"2|2"});
    // A day later nothing was booked, but the same two are still waiting.
    EXPECT_EQ(texts("select cites, pendents from donem_cites_online(:d)", {{"d", today.addDays(1)}}),
              QStringList{"0|2"});
}
