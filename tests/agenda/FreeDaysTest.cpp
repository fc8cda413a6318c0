/*
 * Drives the free-day search window, both opened on its own with callbacks and opened from the
 * agenda. The first way lets a test supply the professionals and record the day chosen; the second
 * checks that the real agenda plays the same part. Results are read from the grid and the
 * calendars after each change of choice. The clock is set to a known Monday before any window
 * opens, which fixes the first dates expected.
 */
#include "Book.h"
#include "agenda/freedays/UPrimerDia.h"
#include "core/routines/Text.h"
#include "platform/base/Clock.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTextCharFormat>

using book::monday;

namespace {

class FreeDays : public Clinic {
protected:
    FreeDays()
    {
        book::furnish(db);
        Clock::set(QDateTime(monday, QTime(8, 30)));
    }
    // The window's callbacks use this fixture's members, so it is deleted here, while they still
    // exist.
    ~FreeDays() override
    {
        delete TFPrimerDia::shown();
        settle();
    }

    TFPrimerDia& open()
    {
        // The professionals are asked for through a callback, so a test can change chosen and
        // search again without reopening the window. The day passed to goTo is kept for the test
        // to check.
        TFPrimerDia& window = *TFPrimerDia::open({.professionals = [this] { return chosen; },
                                                  .caption = [] { return QString("DOCTOR UNO"); },
                                                  .goTo = [this](QDate day) { shownDay = day; }});
        settle();
        return window;
    }

    QStringList dates(TFPrimerDia& window, int rows = 3)
    {
        // A grid with fewer rows gives a shorter list, and an empty one an empty list.
        return columnTexts(window, "GTractaments", "FECHA").mid(0, rows);
    }

    QColor setting(const QString& acronym)
    {
        // Expected colours are read from the clinic's own parameters, so the tests hold whatever
        // values those have.
        return HexAColor(value("select valor_text from parametres_generals where acronim = :a", {{"a", acronym}})
                             .toString()
                             .trimmed());
    }

    QList<int> chosen{1};
    // Stays an invalid date until the window asks for a day to be shown.
    QDate shownDay;
};

}  // namespace

TEST(FreeDayArguments, TheProfessionalsAreSixDigitsEachAndTheHourHalfPlusTenTimesThePart)
{
    // Each key is padded to six digits and the order is kept: 12, 7 and 105 give 000012, 000007
    // and 000105.
    EXPECT_EQ(TFPrimerDia::joinedKeys({12, 7, 105}), "000012000007000105");
    // The argument is half + 10 * part, so 1 and 3 give 31.
    EXPECT_EQ(TFPrimerDia::hourArgument(1, 3), 31);
    EXPECT_EQ(TFPrimerDia::hourArgument(2, 0), 2);
    // A half of -1 does not enter the sum, which would give 19; the result is 10.
    EXPECT_EQ(TFPrimerDia::hourArgument(-1, 2), 10);
}

TEST_F(FreeDays, TheSearchFollowsItsChoicesAndTheAgendaAndEachUsersChoicesComeBack)
{
    db.execute("insert into dies_festius (fesdata, fesnom) values (:d, 'FIESTA')", {{"d", monday.addDays(1)}});
    db.execute("insert into festius (fesregistre, prfregistre, fesdatainici, fesdatafinal, festipo) "
               "values (1, 1, :d, :d, 0)",
               {{"d", monday.addDays(2)}});
    // Opened after the closures are stored, so the first search and the calendars already take
    // them into account.
    TFPrimerDia& window = open();
    EXPECT_EQ(window.windowTitle(), "Ocupación agendas y busqueda de dias libres  -  DOCTOR UNO");
    EXPECT_EQ(textOf(window, "cbDia"), "Cualquiera");
    EXPECT_EQ(textOf(window, "cbHora"), "Todo el dia");
    // The 8th is the holiday and the 9th the blocked day, so the list goes from Monday to Thursday
    // and Friday.
    EXPECT_EQ(dates(window), (QStringList{"07/01/2030", "10/01/2030", "11/01/2030"}));

    // The holiday and the blocked day take their colours, and say how much is worked and booked.
    auto& first = find<QCalendarWidget>(window, "Calendario1");
    EXPECT_EQ(first.monthShown(), 1);
    EXPECT_EQ(find<QCalendarWidget>(window, "Calendario2").monthShown(), 2);
    EXPECT_EQ(first.dateTextFormat(monday.addDays(1)).background().color(), setting("COLOR_FES"));
    EXPECT_EQ(first.dateTextFormat(monday.addDays(2)).background().color(), setting("COLOR_BLO"));
    EXPECT_EQ(first.dateTextFormat(monday).background().color(), setting("COLOR_RES"));
    // Five days after Monday is a Saturday, which has its own colour for a day without hours.
    EXPECT_EQ(first.dateTextFormat(monday.addDays(5)).background().color(), setting("COLOR_SIN"));

    choose(window, "cbDia", "Miercoles");
    // The 9th is a Wednesday but blocked, so the first one with room is a week later.
    EXPECT_EQ(dates(window, 1), QStringList{"16/01/2030"});
    find<QRadioButton>(window, "rgCuando3").click();
    choose(window, "cbHora", "Tarde");
    EXPECT_EQ(dates(window, 1), QStringList{"16/01/2030"});

    // A second professional, who has no room on Wednesdays at all, leaves no day for both.
    db.execute("insert into festius (fesregistre, prfregistre, fesdatainici, fesdatafinal, festipo) "
               "values (2, 2, :d, '2031-12-31', 0)",
               {{"d", monday}});
    chosen = {1, 2};
    // Changing chosen tells the window nothing, so the search has to be asked for.
    window.search();
    EXPECT_TRUE(dates(window).isEmpty());
    // With this mode one professional with room is enough, so professional 1's Wednesday comes
    // back.
    find<QRadioButton>(window, "rgModo1").click();
    EXPECT_EQ(dates(window, 1), QStringList{"16/01/2030"});

    // A double click takes the agenda there.
    doubleClickCell(window, "GTractaments", 0, "FECHA");
    EXPECT_EQ(shownDay, QDate(2030, 1, 16));
    find<QDateEdit>(window, "edFecha").setDate(QDate(2030, 3, 1));
    EXPECT_EQ(first.monthShown(), 3);
    // 1 March 2030 is a Friday, and the Wednesday choice still holds, so the first result is the
    // 6th.
    EXPECT_EQ(dates(window, 1), QStringList{"06/03/2030"});

    window.close();
    settle();
    // The choices are stored as name and value pairs on closing: index 2 is Wednesday, counting
    // from Monday as 0, and 1 the afternoon.
    EXPECT_EQ(value("select dades from s_usuaris_storage where clau = 'FFPrimerDia_0'").toString(),
              "cbDia,2,cbHora,1,rgCuando,3,rgModo,1");
    TFPrimerDia& again = open();
    EXPECT_EQ(textOf(again, "cbDia"), "Miercoles");
    EXPECT_TRUE(find<QRadioButton>(again, "rgCuando3").isChecked());
    EXPECT_TRUE(find<QRadioButton>(again, "rgModo1").isChecked());
}

#include "agenda/waiting/ULlistes.h"
#include "agenda/window/UCitacions.h"

// Here the agenda supplies the professionals, so no callback of the fixture is involved.
TEST_F(FreeDays, TheAgendasButtonsOpenTheSearchWhichFollowsTheProfessionalsChosen)
{
    TFCitacions agenda;
    agenda.resize(1280, 660);
    showWindow(agenda);
    agenda.SeleccionaProfessional(1);
    click(agenda, "sbPrimerdia");
    TFPrimerDia* window = TFPrimerDia::shown();
    ASSERT_TRUE(window);
    settle();
    EXPECT_TRUE(window->windowTitle().endsWith("  -  UNO, DOCTOR (ODONTOLOGÍA)")) << window->windowTitle();
    const int rows = window->tDies.recordCount();
    // No search is asked for: selecting another professional in the agenda must by itself renew
    // the open window's title and rows.
    agenda.SeleccionaProfessional(2);
    EXPECT_TRUE(window->windowTitle().endsWith("  -  DOS, DOCTOR (ODONTOLOGÍA)")) << window->windowTitle();
    EXPECT_EQ(window->tDies["PROFESIONAL"].toInt(), 2);
    EXPECT_GT(rows, 0);

    // A double click on a day of the calendar moves the agenda there.
    auto& calendar = find<QCalendarWidget>(*window, "Calendario2");
    // The calendar's signal is emitted directly, in place of a double click on the date's cell.
    emit calendar.activated(QDate(2030, 2, 12));
    EXPECT_EQ(agenda.DiaActual(), QDate(2030, 2, 12));

    // The waiting lists open from the agenda too, and print from the selector.
    click(agenda, "sbLlistes");
    TFLlistes* lists = TFLlistes::shown();
    ASSERT_TRUE(lists);
    settle();
    // The handler is set before the click that brings up the selector. It leaves without printing,
    // and the lists must then still be visible and not minimised.
    onDialog("FLlistar", [](QDialog& selector) { click(selector, "sbSalir"); });
    click(*lists, "sbListados");
    EXPECT_TRUE(lists->isVisible());
    EXPECT_FALSE(lists->isMinimized());
    delete lists;
}
