#include "agenda/schedules/UCitacionsBloquea.h"
#include "agenda/schedules/UFestius.h"
#include "agenda/schedules/UHorarisNous.h"
#include "core/windows/ModuleWindows.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QSpinBox>

namespace {

const QDate monday = QDate::currentDate().addDays(8 - QDate::currentDate().dayOfWeek());

/// The sample's professionals work weekday mornings from 09:00 to 14:00 in 15-minute slots.
class DayTimetable : public SampleClinic {
protected:
    const int professional = 1;

    QString exceptions()
    {
        return texts("select tipo, hora_ini, hora_fin, interval from festius_excepcions order by tipo").join(' ');
    }

    void change(std::function<void(QDialog&)> drive, bool stored)
    {
        onDialog("FHorarisNous", std::move(drive));
        EXPECT_EQ(TFHorarisNous().Mostrar(professional, monday, "SOLER VIDAL, MARTA"), stored);
    }
};

}  // namespace

TEST_F(DayTimetable, ADaysOwnHoursReplaceOneHalfAndGoBackToTheWeek)
{
    change(
        [this](QDialog& day) {
            EXPECT_EQ(textOf(day, "Label1"), monday.toString("dd/MM/yyyy") + " - SOLER VIDAL, MARTA");
            EXPECT_TRUE(find<QGroupBox>(day, "gbMatins").title().endsWith("ORIGINAL "));
            EXPECT_EQ(textOf(day, "mHI"), "09:00");
            EXPECT_EQ(find<QSpinBox>(day, "mIM").value(), 15);
            find<QGroupBox>(day, "gbMatins").setChecked(true);
            const struct {
                const char* start;
                const char* end;
                const char* refusal;
            } refused[] = {{"0800", "1501", "Hora final mañana incorrecta"},
                           {"1200", "1100", "La hora inicial es posterior a la hora final"}};
            for (const auto& one : refused) {
                enter(day, "mHI", one.start);
                enter(day, "mHF", one.end);
                expectMessage(one.refusal);
                click(day, "abOK");
            }
            enter(day, "mHI", "800");
            EXPECT_EQ(textOf(day, "mHI"), "08:00");
            enter(day, "mHF", "1500");
            find<QSpinBox>(day, "mIM").setValue(20);
            click(day, "abOK");
        },
        true);
    EXPECT_EQ(exceptions(), "1|08:00|15:00|20");
    EXPECT_EQ(value("select interval from donem_interval_prf_dia(:d, 1, 1)", {{"d", monday}}).toInt(), 20);
    EXPECT_EQ(value("select interval from donem_interval_prf_dia(:d, 2, 1)", {{"d", monday}}).toInt(), 15);

    // "NO" keeps the morning's own hours; "SI" removes them at once, even if the dialog is then cancelled.
    change(
        [&](QDialog& day) {
            EXPECT_TRUE(find<QGroupBox>(day, "gbMatins").title().endsWith("HORARIO MODIFICADO "));
            expectQuestion("horario original de MAÑANAS", Answer::No);
            find<QGroupBox>(day, "gbMatins").setChecked(false);
            EXPECT_TRUE(find<QGroupBox>(day, "gbMatins").isChecked());
            EXPECT_EQ(exceptions(), "1|08:00|15:00|20");
            expectQuestion("horario original de MAÑANAS", Answer::Yes);
            click(day, "bIniM");
            EXPECT_EQ(textOf(day, "mHI"), "09:00");
            click(day, "abKO");
        },
        false);
    EXPECT_EQ(exceptions(), "");
}

TEST_F(DayTimetable, ADateOutsideEveryPeriodHasNoHours)
{
    run("delete from periodes where prfregistre = 1;");
    change(
        [this](QDialog& day) {
            for (const char* group : {"gbMatins", "gbTardes"})
                EXPECT_TRUE(find<QGroupBox>(day, group).title().endsWith("SIN HORARIO "));
            EXPECT_EQ(textOf(day, "tHI"), "");
            EXPECT_EQ(find<QSpinBox>(day, "tIM").value(), 10);
            find<QGroupBox>(day, "gbTardes").setChecked(true);
            enter(day, "tHI", "1430");
            enter(day, "tHF", "1800");
            expectMessage("Hora inico tarde incorrecta");
            click(day, "abOK");
            enter(day, "tHI", "1600");
            click(day, "abOK");
        },
        true);
    EXPECT_EQ(exceptions(), "2|16:00|18:00|10");
}

class Holidays : public SampleClinic {
protected:
    TFFestius& open()
    {
        auto& window = *ObrirFormulari<TFFestius>();
        showWindow(window);
        return window;
    }
};

TEST_F(Holidays, AHolidayIsKeptByItsDateAndCorrectingTheDateMovesOnlyIt)
{
    const int year = QDate::currentDate().year();
    run(QString("delete from dies_festius; insert into dies_festius values ('%1-01-06', 'REYES');"
                "insert into dies_festius values ('%1-12-25', 'NAVIDAD');"
                "insert into dies_festius values ('%2-01-01', 'AÑO NUEVO');")
            .arg(year)
            .arg(year + 1));
    TFFestius& window = open();
    EXPECT_EQ(columnTexts(window, "DBGFestius", "FESNOM"), (QStringList{"REYES", "NAVIDAD"}));
    click(window, "cbAnyActual");
    EXPECT_EQ(columnTexts(window, "DBGFestius", "FESNOM").size(), 3);

    click(window, "sbAnyadir");
    EXPECT_FALSE(isEnabled(window, "sbBorrar"));
    type(window, "eFESDATA", QString("01/05/%1").arg(year));
    expectMessage("Introduzca un nombre");
    click(window, "sbAceptar");
    type(window, "eFESNOM", "trabajo");
    click(window, "sbAceptar");

    clickCell(window, "DBGFestius", 0, "FESNOM");
    click(window, "sbEditar");
    type(window, "eFESDATA", QString("07/01/%1").arg(year));
    click(window, "sbAceptar");
    EXPECT_EQ(texts("select extract(month from fesdata) || '-' || extract(day from fesdata), fesnom from dies_festius "
                    "order by fesdata"),
              (QStringList{"1-7|REYES", "5-1|TRABAJO", "12-25|NAVIDAD", "1-1|AÑO NUEVO"}));

    expectQuestion("Quieres eliminar este festivo?", Answer::Yes);
    click(window, "sbBorrar");
    EXPECT_EQ(count("dies_festius"), 3);
}

class AgendaBlocks : public SampleClinic {
protected:
    QString blocks()
    {
        return texts("select fesdatainici - cast(:lunes as date), festipo, fesnom from festius order by fesdatainici",
                     {{"lunes", monday}})
            .join(' ');
    }
};

TEST_F(AgendaBlocks, MorningsOfTheTickedWeekdaysAreBlockedOverTheRange)
{
    run("delete from festius;");
    onDialog("FCitacionsBloquea", [](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "EL"), "Bloquear Mañana");
        EXPECT_FALSE(isShown(dialog, "JvxCheckListBox1"));
        EXPECT_TRUE(find<QCheckBox>(dialog, "aCG0").isChecked());
        find<QCheckBox>(dialog, "aCG2").setChecked(true);
        enter(dialog, "spDF", monday.addDays(13).toString("dd/MM/yyyy"));
        click(dialog, "abOK");
    });
    EXPECT_TRUE(TFCitacionsBloquea().Muestra(1, agenda::DayBlock::Morning, monday, false));
    EXPECT_EQ(blocks(), "0|1|Bloquear Mañana 2|1|Bloquear Mañana 7|1|Bloquear Mañana 9|1|Bloquear Mañana");

    // What the agenda shows so already is not written again.
    onDialog("FCitacionsBloquea", [](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "JvGradientLabel2"), "Profesionales seleccionados");
        click(dialog, "abOK");
    });
    EXPECT_TRUE(TFCitacionsBloquea().Muestra(1, agenda::DayBlock::Morning, monday, true));
    EXPECT_EQ(count("festius"), 4);
}

TEST_F(AgendaBlocks, TickedHoursAreBlockedOnEachTickedDay)
{
    const QList<TFCitacionsBloquea::Hour> hours{
        {"10:00", false, false}, {"10:15", false, true}, {"10:30", false, false}};
    onDialog("FCitacionsBloquea", [](QDialog& dialog) {
        auto& list = find<QListWidget>(dialog, "JvxCheckListBox1");
        EXPECT_EQ(list.item(1)->text(), "10:15 - (MAÑANA) Ocupada");
        EXPECT_EQ(list.item(0)->checkState(), Qt::Checked);
        list.item(2)->setCheckState(Qt::Checked);
        find<QCheckBox>(dialog, "aCG1").setChecked(true);
        enter(dialog, "spDF", monday.addDays(1).toString("dd/MM/yyyy"));
        type(dialog, "EL", "reunión");
        click(dialog, "abOK");
    });
    EXPECT_TRUE(TFCitacionsBloquea().MuestraH(1, monday, hours, "10:00"));
    EXPECT_EQ(texts("select citdata - cast(:lunes as date), cithora, pacregistre, citobservacions from s_citacions "
                    "where prfregistre = 1 and citobservacions = 'reunión' order by citdata, cithora",
                    {{"lunes", monday}}),
              (QStringList{"0|10:00|-1|reunión", "0|10:30|-1|reunión", "1|10:00|-1|reunión", "1|10:30|-1|reunión"}));
}

class TimetablesScreenshots : public Holidays {};

TEST_F(TimetablesScreenshots, HolidaysDayHoursAndBlocks)
{
    const int year = QDate::currentDate().year();
    run(QString(
            "delete from dies_festius; insert into dies_festius values ('%1-01-06', 'REYES'); insert into dies_festius values "
            "('%1-08-15', 'ASUNCIÓN'); insert into dies_festius values ('%1-12-25', 'NAVIDAD');")
            .arg(year));
    screenshot(open(), "agenda-holidays");
    onDialog("FHorarisNous", [](QDialog& day) { screenshot(day, "agenda-day-hours"); });
    TFHorarisNous().Mostrar(1, monday, "SOLER VIDAL, MARTA");
    onDialog("FCitacionsBloquea", [](QDialog& dialog) { screenshot(dialog, "agenda-block-days"); });
    TFCitacionsBloquea().Muestra(1, agenda::DayBlock::WholeDay, monday, false);
    onDialog("FCitacionsBloquea", [](QDialog& dialog) { screenshot(dialog, "agenda-block-hours"); });
    TFCitacionsBloquea().MuestraH(1, monday, {{"09:00", false, true}, {"09:15", false, false}, {"16:00", true, false}},
                                  "09:15");
}
