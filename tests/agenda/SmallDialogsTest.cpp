/*
 * Exercises three small dialogs: the calendar, the choice of a professional and the insurers of
 * each professional. The calendar stays open beside the test, which calls settle() after opening
 * and closing it. The other two are answered by handlers registered before they run.
 */
#include "agenda/professionals/UEscogeProfesional.h"
#include "agenda/schedules/UCalendari.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QCalendarWidget>
#include <QListWidget>
#include <QTabBar>

namespace {

class SmallDialogs : public SampleClinic {};

}  // namespace

TEST_F(SmallDialogs, TheCalendarGoesToADayButASundayOnlyWhenTheClinicWorksThem)
{
    QList<QDate> shown;
    TFCalendari* calendar = TFCalendari::open(nullptr, [&](QDate day) { shown << day; });
    settle();
    // Opening again while the calendar is up returns the same window, and the first callback stays
    // in use, as the day received below shows.
    EXPECT_EQ(TFCalendari::open(nullptr, {}), calendar);
    auto& first = find<QCalendarWidget>(*calendar, "Calendario");
    // Days count from Monday as 1 to Sunday as 7, so a Wednesday adds 4 and a Sunday adds 0.
    const QDate sunday = QDate::currentDate().addDays(7 - QDate::currentDate().dayOfWeek());
    expectMessage("Ha seleccionado un domingo");
    emit first.activated(sunday);
    emit first.activated(sunday.addDays(1));
    EXPECT_EQ(shown, QList<QDate>{sunday.addDays(1)});

    click(*calendar, "RadioButton4");
    EXPECT_EQ(FValors.MesosCalendari, 6);
    EXPECT_TRUE(isShown(*calendar, "Calendario6"));
    calendar->close();
    settle();
    calendar = TFCalendari::open(nullptr, {});
    settle();
    EXPECT_TRUE(isShown(*calendar, "Calendario6"));
    screenshot(*calendar, "agenda-calendar");
    // The number of months is kept in FValors and outlives the window, so six would still be set
    // when the test ends.
    click(*calendar, "RadioButton1");
    calendar->close();
    settle();
}

TEST_F(SmallDialogs, OneProfessionalIsChosenWithoutAskingAndSeveralFromTheirNames)
{
    EXPECT_EQ(TFEscogeProfesional::TriaProfessional({3}), 3);
    onDialog("FEscogeProfesional", [](QDialog& dialog) {
        auto& names = find<QListWidget>(dialog, "CLB");
        EXPECT_EQ(names.item(0)->text(), "NAVARRO MOLINA, ELENA");
        EXPECT_EQ(names.currentRow(), 0);
        names.setCurrentRow(1);
        // Leaving through sbCancelar still yields the highlighted professional, here 1.
        click(dialog, "sbCancelar");
    });
    EXPECT_EQ(TFEscogeProfesional::TriaProfessional({3, 1}), 1);
}

TEST_F(SmallDialogs, EachProfessionalShownHasATabOfInsurers)
{
    // Leaves professional 2 with no insurers, so the second tab must be empty instead of keeping
    // the first tab's rows.
    run("delete from s_professionals_mutuas where prfregistre = 2;");
    TFCitacions_MutProf dialog({1, 2});
    onDialog("FCitacions_MutProf", [](QDialog& insurers) {
        EXPECT_EQ(columnTexts(insurers, "DBGMutuas", "TRFDESCRIPCIO"),
                  (QStringList{"MUTUA DEL LITORAL", "SEGUROS ALTAMAR"}));
        screenshot(insurers, "agenda-professionals-insurers");
        find<QTabBar>(insurers, "AdvTabSet1").setCurrentIndex(1);
        EXPECT_TRUE(columnTexts(insurers, "DBGMutuas", "TRFDESCRIPCIO").isEmpty());
        click(insurers, "sbSortir");
    });
    dialog.exec();
}
