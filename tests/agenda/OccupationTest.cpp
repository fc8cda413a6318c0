/*
 * Checks the grid that shows one day with a column for each box, from stored appointments to what
 * a click tells the host. Appointments are written straight to the database, the frame reads them
 * when it loads a day or refreshes, and the tests call its click handlers with a row and a column.
 * A recording host answers the questions about rights and pasting and keeps what it was told. A
 * last test compares the professionals named for each hour with a stored procedure.
 */
#include "Book.h"
#include "agenda/occupation/UfrOcupacion.h"
#include "support/Clinic.h"

#include <QTableWidget>

#include <set>

using book::at;
using book::monday;

namespace {

/// An agenda that notes what the frame tells it.
struct Agenda : agenda::OccupationHost {
    // Empty means that every command is allowed.
    std::set<Command> denied;
    bool pasteWaiting = false;
    QString pasteTarget;
    // Starts at -1 because the frame reports 0 for a free cell, so "not told yet" stays distinct.
    int selected = -1;
    bool mayCopy = false;
    bool mayMove = false;
    std::vector<BoxSlot> bookings;
    QDate shown;
    // Has to be set before the frame asks for a reload: calling an empty std::function throws.
    std::function<void()> reloading;

    bool mayUse(Command command) const override { return !denied.contains(command); }
    bool isPasteWaiting() const override { return pasteWaiting; }
    void setPasteTarget(QDate day, const QString& hour) override { pasteTarget = day.toString("dd/MM ") + hour; }
    void appointmentSelected(int cita, int, agenda::State, bool copy, bool move) override
    {
        selected = cita;
        mayCopy = copy;
        mayMove = move;
    }
    int firstProfessional() const override { return 2; }
    // Notes the request and reports success without storing anything, so the grid does not change
    // after a double click.
    bool bookInBox(const BoxSlot& slot) override
    {
        bookings.push_back(slot);
        return true;
    }
    void dayShown(QDate day) override { shown = day; }
    void reload() override { reloading(); }
};

// The host is declared before the frame because the frame is built on it and must be destroyed
// first.
class OccupationFrame : public Clinic {
protected:
    OccupationFrame() : frame(host)
    {
        // The database gets its content before the frame is shown, and reload is tied to the frame
        // once both exist.
        book::furnish(db);
        host.reloading = [this] { frame.refresh(); };
        frame.resize(900, 600);
        showWindow(frame);
    }

    int give(agenda::Booking booking, int box)
    {
        booking.box = box;
        return agenda::bookAppointment(db, booking);
    }
    QTableWidget& grid() { return find<QTableWidget>(frame, "SG"); }
    // Grid rows follow the order of the hours read, so the index serves for both. An hour the day
    // does not have gives the number of hours, one past the last row.
    int rowOf(const QString& hour)
    {
        const auto& hours = frame.occupation().hours;
        return int(std::ranges::find(hours, hour, &agenda::Occupation::Hour::time) - hours.begin());
    }
    QString cell(const QString& hour, int column)
    {
        const QTableWidgetItem* item = grid().item(rowOf(hour), column);
        return item ? item->text() : QString();
    }
    // Here box is an index from 0 into the cells. In the grid the same box is two columns further
    // on, after the two leading columns: cell 0 is column 2. The hour must exist in the day.
    int cita(const QString& hour, int box) { return frame.occupation().hours[rowOf(hour)].cells[box].cita; }

    Agenda host;
    TfrOcupacion frame;
};

}  // namespace

TEST(OccupationRules, EachBoxTakesItsShareButNeverLessThanEightyPixelsAndNoBoxesNothing)
{
    // 900 over 3 is 300, and 901 over 2 drops the odd pixel. 400 over 12 would be 33, so the
    // minimum of 80 applies. With no boxes the answer is 0 and nothing is divided.
    EXPECT_EQ(agenda::boxColumnWidth(900, 3), 300);
    EXPECT_EQ(agenda::boxColumnWidth(901, 2), 450);
    EXPECT_EQ(agenda::boxColumnWidth(400, 12), 80);
    EXPECT_EQ(agenda::boxColumnWidth(400, 0), 0);
}

TEST_F(OccupationFrame, AnAppointmentFillsItsSlotsAndTwoOfOnePatientStaySeparate)
{
    // 45 minutes in slots of 15 fill 09:00, 09:15 and 09:30, and leave 09:45 free.
    const int long_ = give(at("09:00", 45), 1);
    const int early = give(at("10:00"), 2);
    const int late = give(at("11:00"), 2);
    frame.Omplir(monday);
    EXPECT_EQ(host.shown, monday);
    EXPECT_EQ(textOf(frame, "OrvoLabel1").toLower(), "lunes");
    // Two leading columns and two boxes.
    ASSERT_EQ(grid().columnCount(), 4);
    EXPECT_EQ(grid().horizontalHeaderItem(2)->text(), "BOX 1");
    for (const QString hour : {"09:00", "09:15", "09:30"}) {
        EXPECT_EQ(cell(hour, 2), "GARCÍA, ANA");
        EXPECT_EQ(cita(hour, 0), long_);
    }
    EXPECT_TRUE(cell("09:45", 2).isEmpty());
    // The first and last rows of one appointment share a colour, so it reads as one block.
    EXPECT_EQ(grid().item(rowOf("09:00"), 2)->background(), grid().item(rowOf("09:30"), 2)->background());
    EXPECT_FALSE(grid().item(rowOf("09:00"), 1)->text().isEmpty());

    // The patient's two appointments with one professional in one box are two blocks, each its own.
    EXPECT_EQ(cita("10:00", 1), early);
    EXPECT_EQ(cita("10:30", 1), 0);
    EXPECT_EQ(cita("11:00", 1), late);

    // Column 3 is the second box. The click reports the later appointment, although the earlier
    // one in that box has the same patient and professional.
    frame.SGClickCell(rowOf("11:00"), 3);
    EXPECT_EQ(host.selected, late);
    EXPECT_TRUE(host.mayCopy && host.mayMove);
    EXPECT_EQ(textOf(frame, "Label6"), "UNO, DOCTOR (ODONTOLOGÍA)");
    // Clicking a free cell clears the earlier selection, both in the host and in the label.
    frame.SGClickCell(rowOf("10:30"), 3);
    EXPECT_EQ(host.selected, 0);
    EXPECT_TRUE(textOf(frame, "Label6").isEmpty());
}

TEST_F(OccupationFrame, AVisitInCourseMovesButCopiesOnlyWhenTheClinicSaysSo)
{
    const int cita = give(at("09:00"), 1);
    // State 4 is written directly, before the day is loaded, so the frame reads it with the
    // appointment.
    run(QString("update s_citacions set citestat = '4' where citregistre = %1;").arg(cita));
    frame.Omplir(monday);
    frame.SGClickCell(rowOf("09:00"), 2);
    EXPECT_TRUE(host.mayMove);
    EXPECT_FALSE(host.mayCopy);
    // The parameter takes effect at the next click, without loading the day again.
    setParameters("movercitasenbox = 1");
    frame.SGClickCell(rowOf("09:00"), 2);
    EXPECT_TRUE(host.mayCopy);
    // A denied command wins over what the state and the parameter would permit.
    host.denied = {Agenda::Command::Move};
    frame.SGClickCell(rowOf("09:00"), 2);
    EXPECT_FALSE(host.mayMove);
}

TEST_F(OccupationFrame, ADoubleClickBooksInTheBoxOfItsColumnOnlyWithTheRightToBook)
{
    // Names need not tell boxes apart.
    run("update s_boxes set boxnom = 'BOX 1 ' where boxregistre = 2;");
    frame.Omplir(monday);
    // Column 3 stands for box 2. The professional comes from the host's firstProfessional, and the
    // hour and day from the row and the loaded date.
    frame.SGDblClickCell(rowOf("10:15"), 3);
    ASSERT_EQ(host.bookings.size(), 1u);
    EXPECT_EQ(host.bookings[0].box, 2);
    EXPECT_EQ(host.bookings[0].professional, 2);
    EXPECT_EQ(host.bookings[0].hour, "10:15");
    EXPECT_EQ(host.bookings[0].day, monday);

    // From here each double click has one reason to be refused: first the missing right, then a
    // taken slot, then a waiting paste. The count stays at 1 through all three.
    host.denied = {Agenda::Command::Book};
    frame.SGDblClickCell(rowOf("10:15"), 3);
    // The right is given back, so the next refusal can come from the occupied cell alone.
    host.denied.clear();
    give(at("10:15"), 2);
    // The appointment went straight to the database, so the grid has to read it before the cell
    // counts as taken.
    frame.refresh();
    frame.SGDblClickCell(rowOf("10:15"), 3);
    EXPECT_EQ(host.bookings.size(), 1u);

    host.pasteWaiting = true;
    // While a paste is waiting, a double click books nothing and a single click names the target.
    frame.SGDblClickCell(rowOf("11:00"), 3);
    EXPECT_EQ(host.bookings.size(), 1u);
    frame.SGClickCell(rowOf("11:00"), 3);
    EXPECT_EQ(host.pasteTarget, monday.toString("dd/MM ") + "11:00");
}

TEST_F(OccupationFrame, WithoutBoxesTheDayShowsItsHoursAndTheDayButtonsMoveByOne)
{
    // The appointments are taken out of their boxes before the boxes are deleted, so none points
    // to a missing box.
    run("update s_citacions set boxregistre = 0; delete from s_boxes where boxregistre > 0;");
    frame.Omplir(monday);
    EXPECT_EQ(grid().columnCount(), 2);
    EXPECT_GT(grid().rowCount(), 0);
    click(frame, "SpeedButton1");
    // One step back, then two forward, ends on the day after the start. The host is told of the
    // change too.
    EXPECT_EQ(frame.DataCarregada, monday.addDays(-1));
    EXPECT_EQ(host.shown, monday.addDays(-1));
    click(frame, "SpeedButton2");
    click(frame, "SpeedButton2");
    EXPECT_EQ(frame.DataCarregada, monday.addDays(1));
}

// Adds nothing to the sample clinic; it gives the screenshots a suite name of their own.
class OccupationScreenshots : public SampleClinic {};

TEST_F(OccupationScreenshots, TheClinicTodayByBox)
{
    Agenda host;
    TfrOcupacion frame(host);
    host.reloading = [&] { frame.refresh(); };
    frame.resize(1100, 620);
    showWindow(frame);
    // At the weekend it moves on to Monday: Saturday, day 6, adds 2 and Sunday, day 7, adds 1.
    frame.Omplir(
        QDate::currentDate().addDays(QDate::currentDate().dayOfWeek() > 5 ? 8 - QDate::currentDate().dayOfWeek() : 0));
    const auto& hours = frame.occupation().hours;
    // Looks for the first appointment in the second box and clicks it, so the picture shows a
    // selection. The size is tested first because a day may have fewer boxes. If none is found,
    // the picture is taken without one.
    for (int row = 0; row < int(hours.size()); ++row)
        if (hours[row].cells.size() > 1 && hours[row].cells[1].cita) {
            find<QTableWidget>(frame, "SG").setCurrentCell(row, 3);
            frame.SGClickCell(row, 3);
            break;
        }
    screenshot(frame, "agenda-occupation");
}

/// Over four weeks of the sample, with its free afternoons, Saturdays, a congress and today's own hours.
TEST_F(SampleDatabaseTest, EachHourOfTheBoxesNamesThoseWhoseTimetableCoversIt)
{
    int hours = 0;
    // 28 days beginning today; the day four weeks ahead is left out.
    for (QDate day = QDate::currentDate(); day < QDate::currentDate().addDays(28); day = day.addDays(1)) {
        for (const agenda::Occupation::Hour& hour : agenda::Occupation::read(db, day).hours) {
            // The names worked out by Occupation::read must equal what the procedure returns for
            // the same day and hour, empty answers included.
            EXPECT_EQ(hour.professionals, value("select profesionales from dame_profesionales_box(:day, :hour)",
                                                {{"day", day}, {"hour", hour.time}})
                                              .toString())
                << day.toString(Qt::ISODate).toStdString() << " " << hour.time.toStdString();
            hours += hour.professionals.isEmpty() ? 0 : 1;
        }
    }
    // Without this minimum the test could pass by comparing empty names with empty names.
    EXPECT_GT(hours, 200);
}
