/*
 * Exercises the operations on the appointment book directly against a database, without windows.
 * An appointment is one row per slot, and the rows of a longer one form a chain led by its first
 * row, whose key the operations return and take. The tests book, change, move, copy, block and
 * delete, then compare the rows as short texts. Many operations return false when the stored state
 * forbids them, and the tests check that nothing was written then. One test runs the writing
 * operations through a helper that requires all or nothing.
 */
#include "Book.h"
#include "agenda/book/Blocks.h"
#include "agenda/book/Changes.h"
#include "agenda/book/Timetable.h"
#include "agenda/notices/SmsNotices.h"
#include "agenda/schedules/Schedules.h"
#include "support/Database.h"

using namespace agenda;
using book::at;
using book::monday;

namespace {

class Operations : public DatabaseTest {
protected:
    Operations() { book::furnish(db); }

    int give(const Booking& booking) { return bookAppointment(db, booking); }
    QString hours(int cita) { return book::hoursOf(db, cita); }
    // The whole book as one line: columns are joined by bars and rows by blanks, in order of date
    // and hour. An empty column leaves nothing between its bars.
    QString rows(const QString& columns)
    {
        return texts("select " + columns + " from s_citacions order by citdata, cithora").join(' ');
    }
    /// The first rows of professional 1's morning, as "hour|patient|extra".
    QString morning(int count)
    {
        // The procedure takes twenty professionals. The first is 1 and the other nineteen are
        // filled with 0.
        return texts(QString("select first %1 hora, pac1, extra from agenda_dia_multi(1%2, :data, 0)")
                         .arg(count)
                         .arg(QString(", 0").repeated(19)),
                     {{"data", monday}})
            .join(' ');
    }
    int kind(Half half, QDate day = monday)
    {
        return value("select tipus from agenda_es_festiu(:data, 1, :meitat)", {{"data", day}, {"meitat", half}})
            .toInt();
    }
};

// A booking for someone without a record. Storing it creates a patient with a negative
// pachistorian, which is how the tests find and count such patients.
Booking provisional(const QString& hour, int minutes = 15)
{
    Booking booking = at(hour, minutes);
    booking.provisional = {.name = "EVA", .surname = "NUEVA"};
    return booking;
}

}  // namespace

TEST_F(Operations, TreatmentsFollowOneAnotherInOneChain)
{
    Booking booking = at("09:00");
    // In slots of 15 minutes, 25 minutes take two rows and 15 take one. The empty treatment
    // between them takes none and disappears from the chain.
    booking.treatments = {{102, "END", 25}, {0, "0", 0}, {101, "REV", 15}};
    const int cita = give(booking);
    give(at("12:00"));

    // The sign is compared because the chain number itself is not fixed: 1 for the rows of a
    // chain, 0 for the single appointment at 12:00.
    EXPECT_EQ(rows("cithora, tracodi, citacumulada, sign(citnumacumulat)"),
              "09:00|END|0|1 09:15|END|1|1 09:30|REV|1|1 12:00|0|0|0");
    // Any row can lead to the head of its chain; here the last one does.
    EXPECT_EQ(firstRowOf(db, rowsOf(db, cita).back()), cita);
    // The length is read back from the slots, so the 25 minutes asked for return as 30.
    EXPECT_EQ(treatmentsOf(db, cita), (std::vector<Treatment>{{102, "END", 30}, {101, "REV", 15}}));
}

TEST_F(Operations, TheDayShowsFreeSlotsDoubleBookingsAndUrgencies)
{
    give(at("08:30"));
    give(at("09:15", 30));
    give(at("09:15"));
    Booking urgency = at("09:07");
    urgency.extra = true;
    give(urgency);

    // Free slots have patient 0. 08:30 lies before the first slot and 09:07 between two, and both
    // show as extra. The second booking at 09:15 has a blank hour, and 09:30 is the second slot of
    // the first one.
    EXPECT_EQ(morning(7), "08:30|1|1 09:00|0|0 09:07|1|1 09:15|1|0 |1|0 09:30|1|0 09:45|0|0");
}

TEST_F(Operations, TheBoxIsCheckedOverTheWholeLengthAndEveryDate)
{
    Booking other = at("09:30", 30);
    other.box = 1;
    other.date = monday.addDays(7);
    const int cita = give(other);
    // The last argument leaves an appointment out of its own check; otherwise it would block
    // itself when edited.
    EXPECT_FALSE(isBoxTaken(db, 1, other.date, "09:30", 30, cita));

    Booking booking = at("09:00", 30);
    booking.box = 1;
    // The series reaches the following Monday, where the box is taken from 09:30. The 30 minutes
    // end exactly then, which is no overlap.
    booking.series = Series();
    EXPECT_FALSE(isBoxTaken(db, booking));
    // 15 minutes more bring the end to 09:45, into the other appointment. Without the series there
    // is just this Monday, and the box is free again.
    booking.treatments.push_back({101, "REV", 15});
    EXPECT_TRUE(isBoxTaken(db, booking));
    booking.series.reset();
    EXPECT_FALSE(isBoxTaken(db, booking));
}

TEST_F(Operations, SeriesFollowTheirRhythmAroundClosedDays)
{
    using enum Series::Rhythm;
    using enum Series::Fallback;
    // 14 January is closed for everybody, and professional 1 is away for the whole week from 11
    // March. The cases below run into one or the other.
    run("insert into dies_festius values ('2030-01-14', 'FIESTA');"
        "insert into festius (fesregistre, prfregistre, fesdatainici, fesdatafinal) values (1, 1, '2030-03-11', '2030-03-17');");
    // With 14/01 closed, NextDay moves that date to the 15th and returns to the 21st, while
    // NextDayAndRestart counts on from the 15th to the 22nd. Skip drops the date but still gives
    // three. In March the 11th moves to the 18th, and the next one goes on to the 25th instead of
    // doubling it. Alternating with 2 leaves two days between dates: 7, 10, 13.
    const struct {
        QDate first;
        Series series;
        const char* dates;
    } cases[] = {
        {monday, {Weekly, BookAnyway, 3}, "07/01 14/01 21/01"},
        {monday, {Weekly, NextDay, 3}, "07/01 15/01 21/01"},
        {monday, {Weekly, NextDayAndRestart, 3}, "07/01 15/01 22/01"},
        {monday, {Weekly, Skip, 3}, "07/01 21/01 28/01"},
        {monday, {Fortnightly, Skip, 3}, "07/01 21/01 04/02"},
        {{2030, 3, 4}, {Weekly, NextDay, 3}, "04/03 18/03 25/03"},
        {{2030, 1, 11}, {Daily, BookAnyway, 3}, "11/01 12/01 14/01"},
        {{2030, 1, 11}, {Daily, NextDay, 2}, "11/01 15/01"},
        {monday, {Weekdays, Skip, 4, {1, 4}}, "07/01 10/01 17/01 21/01"},
        {monday, {Alternating, BookAnyway, 3, {}, 2}, "07/01 10/01 13/01"},
        {{2036, 1, 31}, {Monthly, BookAnyway, 2}, "31/01 28/02"},
        {{2030, 3, 31}, {Monthly, BookAnyway, 2}, "31/03 30/04"},
    };
    for (const auto& one : cases) {
        Booking booking = at("09:00", 30);
        booking.date = one.first;
        booking.series = one.series;
        // The transaction is undone at the end of each round, so the cases do not see one
        // another's rows.
        db::Transaction undone(db);
        give(booking);
        QStringList dates;
        // 09:15 is the second slot of the 30 minutes. Finding it on each date shows that the full
        // length was booked there, and not just the first row.
        for (const db::Row& row : db.select("select citdata from s_citacions where cithora = '09:15' order by 1"))
            dates << row[0].toDate().toString("dd/MM");
        EXPECT_EQ(dates.join(' '), one.dates);
    }

    // The booking fails with an exception, and neither appointments nor the new provisional
    // patient may remain. The sum is 0 only if both counts are.
    Booking impossible = provisional("07:00");
    impossible.series = Series();
    EXPECT_THROW(give(impossible), db::Error);
    EXPECT_EQ(count("s_citacions") + count("s_pacients where pachistorian < 0"), 0);
}

TEST_F(Operations, LimitsCountTheSlotAndTheHalfDay)
{
    give(at("09:00", 30));
    EXPECT_FALSE(LimitSuperat(db, 1, "09:00", monday));
    // One appointment per slot and two per morning. Before this the same booking exceeded nothing.
    run("update s_estructura set limit_hora = 1, limit_mati = 2;");
    // 09:15 is full because the 30 minutes from 09:00 cover it.
    EXPECT_TRUE(LimitSuperat(db, 1, "09:15", monday));
    // The two rows count as one appointment of the morning, so one more fits. The booking at 11:00
    // then fills the morning, but not the afternoon.
    EXPECT_FALSE(LimitSuperat(db, 1, "10:00", monday));
    give(at("11:00"));
    EXPECT_TRUE(LimitSuperat(db, 1, "10:00", monday));
    EXPECT_FALSE(LimitSuperat(db, 1, "16:00", monday));
}

TEST_F(Operations, AChangeResizesTheChainAndWritesOnlyWhatWasEdited)
{
    const int cita = give(at("09:00"));
    // Stands for an edit from another workstation after the booking. The changes below do not
    // mention these fields, so they must keep these values.
    run("update s_citacions set citobservacions = 'DE OTRO PUESTO', confirmado = 14;");

    // 30 and 15 minutes make three rows. The second continues END and has no code of its own, and
    // the added rows take over the confirmation value 14.
    ASSERT_TRUE(
        changeAppointment(db, cita, {.treatments = {{{102, "END", 30}, {101, "REV", 15}}}, .interval = 15, .box = 2}));
    EXPECT_EQ(rows("cithora, traregistre, tracodi, boxregistre, confirmado"),
              "09:00|102|END|2|14 09:15|102||2|14 09:30|101|REV|2|14");
    // Shrinking to one slot removes the other rows and leaves a plain appointment with chain
    // number 0.
    ASSERT_TRUE(changeAppointment(db, cita, {.treatments = {{{101, "REV", 15}}}, .interval = 15}));
    EXPECT_EQ(rows("cithora, citnumacumulat, citobservacions"), "09:00|0|DE OTRO PUESTO");
}

TEST_F(Operations, AMoveCarriesTheChainAndKeepsItsLengthInOtherSlots)
{
    Booking booking = at("09:00");
    booking.treatments = {{102, "END", 45}, {101, "REV", 15}};
    booking.box = 1;
    const int cita = give(booking);
    // The appointment has arrived before it is moved; the move sets it back to state 0.
    changeState(db, cita, State::Pending, State::Arrived);

    // The second row is passed, but the whole chain moves. Professional 2 works in slots of 30
    // minutes, so the 45 take two rows and the 15 take one. The box goes along.
    ASSERT_TRUE(moveAppointment(db, rowsOf(db, cita)[1], {monday.addDays(1), "16:00", 2}, "viaje", false));
    EXPECT_EQ(rows("cithora, traregistre, prfcodi, boxregistre, citestat"),
              "16:00|102|2|1|0 16:30|102|2|1|0 17:00|101|2|1|0");
    // One entry for the whole chain, with the hour of its head, 09:00, and not that of the row
    // that was passed.
    EXPECT_EQ(
        texts("select estado, fecha, hora, a_fecha, a_hora, a_profesional, motivo from wcitacions_moviments").join(' '),
        "Movida|07/01/2030|09:00|08/01/2030|16:00|DOS, DOCTOR|viaje");

    // A copy gets a chain of its own in professional 1's slots of 15 minutes, and the original
    // stays where it was.
    const int copy = copyAppointment(db, cita, {monday, "10:00", 1}, "", false);
    EXPECT_EQ(hours(copy), "10:00 10:15 10:30 10:45 11:00");
    EXPECT_EQ(hours(cita), "16:00 16:30 17:00");
    EXPECT_TRUE(MoverTRA_OK(db, cita, 1));
    EXPECT_FALSE(MoverTRA_OK(db, cita, 3));
}

TEST_F(Operations, AVisitInCourseElsewhereIsNeitherDeletedNorSetBackNorMoved)
{
    const int cita = give(at("09:00", 30));
    ASSERT_TRUE(changeState(db, cita, State::Pending, State::Arrived));
    EXPECT_EQ(count("s_citacions_temps where arribada is not null and hora_entra_a_box is null"), 1);
    // A plain SQL update, so it is the database itself that notes the entry into the box in the
    // times table.
    run("update s_citacions set citestat = '4';");
    EXPECT_EQ(count("s_citacions_temps where hora_entra_a_box is not null and sortida is null"), 1);

    // The caller believes the state is still Arrived. The stored one is 4, so the change is
    // refused; the other operations are refused too, although they name no expected state.
    EXPECT_FALSE(changeState(db, cita, State::Arrived, State::Pending));
    EXPECT_FALSE(deleteAppointment(db, cita, ""));
    EXPECT_FALSE(changeAppointment(db, cita, {.box = 1}));
    EXPECT_FALSE(moveAppointment(db, cita, {monday, "12:00"}, "", false));
    // Both rows and the archive are as before: a refusal writes nothing.
    EXPECT_EQ(rows("cithora, icono"), "09:00|4 09:15|4");
    EXPECT_EQ(count("s_citacions_ocults"), 0);
    // The same move goes through when the last argument is true.
    EXPECT_TRUE(moveAppointment(db, cita, {monday, "12:00"}, "", true));
}

TEST_F(Operations, DeletionTakesTheChainAndAProvisionalPatientWithNothingElse)
{
    const int cita = give(provisional("09:00", 45));
    const int copy = copyAppointment(db, cita, {monday, "12:00"}, "", false);

    // A row after the head is deleted alone: 09:15 goes, while 09:00 and 09:30 stay.
    ASSERT_TRUE(deleteAppointment(db, rowsOf(db, cita)[1], ""));
    EXPECT_EQ(hours(cita), "09:00 09:30");
    // Deleting the head takes the rest of the chain. The provisional patient stays, because the
    // copy at 12:00 still uses it, and goes with that copy.
    ASSERT_TRUE(deleteAppointment(db, cita, ""));
    EXPECT_EQ(count("s_pacients where pachistorian < 0"), 1);
    ASSERT_TRUE(deleteAppointment(db, copy, "no viene"));
    EXPECT_EQ(count("s_citacions") + count("s_pacients where pachistorian < 0"), 0);
    // The archive holds the name itself, so it can still be read when the patient no longer
    // exists.
    EXPECT_EQ(value("select pacnomcomplert from s_citacions_ocults where motiu = 'no viene'"), "NUEVA, EVA");

    const int remembered = give(provisional("09:00"));
    // A notice also counts as something that needs the patient, so one patient and one notice
    // remain, 2 in all.
    run("insert into avisos (pacregistre) select pacregistre from s_citacions;");
    ASSERT_TRUE(deleteAppointment(db, remembered, ""));
    EXPECT_EQ(count("s_pacients where pachistorian < 0") + count("avisos"), 2);
}

TEST_F(Operations, BlocksCloseTheirOwnHalfUntilLiftedOrOverridden)
{
    EXPECT_EQ(kind(Half::Morning), 2);
    // The limits are minutes since midnight: 600 is 10:00 and 640 is 10:40. The slots that begin
    // in between are filled with rows of patient -1.
    BloqueaHoras(db, "REUNIÓN", 1, 600, 640, monday);
    EXPECT_EQ(rows("cithora, pacregistre"), "10:00|-1 10:15|-1 10:30|-1");
    EXPECT_EQ(kind(Half::Morning), 23);
    // Lifts one slot, not the whole block: 10:15 stays closed.
    liftHourBlock(db, value("select min(citregistre) from s_citacions").toInt());
    EXPECT_FALSE(isHourBlocked(db, 1, monday, "10:00"));
    EXPECT_TRUE(isHourBlocked(db, 1, monday, "10:15"));

    // Mondays and Wednesdays in the fourteen days from 7 January are the 7th, 9th, 14th and 16th,
    // so four rows are stored.
    blockDays(db, "CURSO", 1, DayBlock::Morning, datesOn({1, 3}, monday, monday.addDays(13)));
    EXPECT_EQ(count("festius"), 4);
    // The blocked half day takes precedence over the hours still blocked within it.
    EXPECT_EQ(kind(Half::Morning), 21);
    EXPECT_FALSE(BloqueigPrf(db, 1, monday, Half::Afternoon));
    // Hours of its own for a day override the block, even for the half that gets none. Slots of 20
    // minutes from 17:00 to 18:00 give three, because the end is not a start.
    storeDayHours(db, 1, monday, std::nullopt, DayHours{"17:00", "18:00", 20});
    EXPECT_FALSE(BloqueigPrf(db, 1, monday, Half::Morning));
    EXPECT_EQ(slotHours(db, 1, monday, Half::Afternoon).join(' '), "17:00 17:20 17:40");

    EXPECT_TRUE(liftDayBlocks(db, {1, 2}, monday));
    // The remaining blocks now begin before that Monday, so there is none for it to lift and the
    // call returns false.
    run("update festius set fesdatainici = '2030-01-01';");
    EXPECT_FALSE(liftDayBlocks(db, {1}, monday));

    blockHours(db, "", 1, {"10:00"}, {monday.addDays(6)});
    EXPECT_EQ(count("s_citacions where citdata = '2030-01-13'"), 1);
}

TEST_F(Operations, SmsNoticesReachCollaboratorsAndReadTheArchive)
{
    // The professional's number ends the telephone, so each gets a different one: 600112231,
    // 600112232 and so on.
    run("update s_professionals set aviso_sms = '1', prftelefons2 = '600 11 22 3' || prfregistre;"
        "insert into s_professionals_pac (pacregistre, prfregistre, data_ini, data_fi) values (1, 2, '2030-01-01', '2030-01-09');"
        "insert into s_professionals_pac (pacregistre, prfregistre, data_ini, data_fi) values (1, 3, '2030-01-01', '2030-01-08');");
    const int cita = give(at("09:00"));
    // Two moves, from the 7th to the 8th and then to the 9th. The message must tell just the last
    // one.
    moveAppointment(db, cita, {monday.addDays(1), "09:00"}, "", false);
    moveAppointment(db, cita, {monday.addDays(2), "09:00"}, "", false);

    queueSmsNotice(db, prepareSmsNotice(db, cita, cita, SmsKind::Moved), "ANA");
    // Professional 2 collaborates until the 9th and is reached on the new date; professional 3,
    // until the 8th, is not. The blanks are gone from the telephones.
    EXPECT_EQ(texts("select id, telefono, pacregistre from s_mensajessms order by 1").join(' '),
              "1|600112231|-3 2|600112232|-3");
    EXPECT_EQ(value("select mensaje from s_mensajessms"),
              QString("Cambio dia de 08/01/2030 a 09/01/2030 /?cita=%1").arg(cita));
    EXPECT_EQ(rows("confirmado"), "15");

    deleteAppointment(db, cita, "");
    // The appointment is no longer in the book, so the recipients have to be found through the
    // archive.
    EXPECT_EQ(prepareSmsNotice(db, cita, 0, SmsKind::Deleted).recipients.size(), 2);
}

TEST_F(Operations, AnyFailingStatementLeavesTheBookAsItWas)
{
    run("update s_professionals set aviso_sms = '1';"
        "insert into properavis (pviregistre, pacregistre, prfregistre) values (1, 2, 1);");
    Booking booking = provisional("09:00", 30);
    booking.series = Series();
    // The operations share this key by reference and run in the order listed. A booking sets it
    // and later steps use it, so moving an entry changes what the others act on.
    int cita = 0;
    const QList<QDate> days{monday, monday.addDays(1)};
    const std::function<void()> operations[] = {
        [&] { cita = give(booking); },
        [&] {
            changeAppointment(db, cita,
                              {.treatments = {{{102, "END", 45}}}, .interval = 15, .patient = {{"pacnom", "EVITA"}}});
        },
        [&] { queueSmsNotice(db, prepareSmsNotice(db, cita, 0, SmsKind::Booked), "ANA"); },
        [&] {
            moveAppointment(db, cita, {monday, "12:00", 2}, "", false);
        },
        [&] {
            copyAppointment(db, cita, {monday, "16:00"}, "", false);
        },
        [&] { deleteAppointment(db, cita, ""); },
        [&] { cita = bookNextVisit(db, 1, monday, "10:00", 0); },
        [&] { adoptTariff(db, 2, 1, 0); },
        [&] {
            EXPECT_TRUE(reassignAppointment(db, cita, {monday, "11:00"}));
        },
        [&] { changeState(db, cita, State::Pending, State::Arrived); },
        [&] {
            blockHours(db, "", 1, {"13:00", "13:15"}, days);
        },
        [&] { blockDays(db, "", 1, DayBlock::WholeDay, days); },
        [&] {
            liftDayBlocks(db, {1, 2}, monday);
        },
        [&] {
            storeDayHours(db, 1, monday, DayHours{"08:00", "09:00"}, DayHours{"16:00", "17:00"});
        },
    };
    // Each operation has to take effect as well as be undone on failure, since the next one builds
    // on its result.
    for (const auto& operation : operations)
        expectAllOrNothing(db, operation);
    // Reads the last operations in one row: patient 2 from the next visit, the arrived state and
    // tariff 1.
    EXPECT_EQ(count("s_citacions where pacregistre = 2 and citestat = '1' and trfregistre = 1"), 1);
    EXPECT_EQ(count("s_citacions_ocults"), 3);
}

TEST_F(Operations, ANoticeIsKeyedPendingAndFiledUnderItsPatientsHistory)
{
    // The key is looked up by pachistorian, because notices are written with the one and filed
    // under the other.
    const int ana = value("select pacregistre from s_pacients where pachistorian = 1").toInt();
    const int luis = value("select pacregistre from s_pacients where pachistorian = 2").toInt();
    run(QString("insert into avisos (pacregistre, avidata, avitext) values (%1, '2025-03-14', 'REVISIÓN');").arg(ana));
    // The insert gives neither key, month, mark nor pachistorian; the database fills them in.
    // March gives 3, and the mark is a blank.
    EXPECT_EQ(
        texts("select pachistorian || '|' || avimes || '|' || avimarcat || '|' || iif(aviregistre > 0, 'key', '') "
              "from avisos"),
        QStringList{"1|3| |key"});
    // Changing the patient and the date makes the database work out both derived columns again: 2
    // and November, 11.
    run(QString("update avisos set pacregistre = %1, avidata = '2025-11-02';").arg(luis));
    EXPECT_EQ(value("select pachistorian || '|' || avimes from avisos").toString(), "2|11");
}
