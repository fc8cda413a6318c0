// A new clinic's first day with the agenda, through its windows: every page tells the same story after each step.

#include "agenda/occupation/UfrOcupacion.h"
#include "agenda/professionals/UProfessionals.h"
#include "agenda/window/SlotGrid.h"
#include "agenda/window/UCitacions.h"
#include "controls/grid/DadesGrid.h"
#include "core/windows/ModuleWindows.h"
#include "support/Agenda.h"
#include "support/Grids.h"
#include "support/SettingUp.h"

#include <QListWidget>

#include <set>

using namespace agenda;

namespace {

// One to seven days ahead: 8 - 1 = 7 when today is Monday, 8 - 7 = 1 when it is Sunday. It is
// never today.
const QDate monday = QDate::currentDate().addDays(8 - QDate::currentDate().dayOfWeek());

// Holds the agenda window and the steps used on it. The professional is created first, then the
// agenda is opened; the other helpers dereference the optional window and need it to exist.
class AgendaJourney : public ClinicBeingSetUp {
protected:
    /// Creates "RUIZ PONS, ANA" with quarter-hour slots on Mondays, 09:00-14:00 and 16:00-20:00.
    void createProfessional()
    {
        auto& window = *ObrirFormulari<TFProfessionals>();
        showWindow(window);
        enterProfessional(window, monday, 1);
        window.close();
        // The key is looked up by the code AR; if the window stored nothing it is 0, which the
        // test checks before going on.
        professional = value("select prfregistre from s_professionals where prfcodi = 'AR'").toInt();
    }

    TFCitacions& open()
    {
        // Builds the window in place, replacing any earlier one.
        agenda.emplace();
        agenda->resize(1280, 660);
        showWindow(*agenda);
        return *agenda;
    }

    SlotGrid& morning() { return find<SlotGrid>(*agenda, "DBG1_1"); }

    // Selects the slot that the next action works on. Tests select again after checking the pages,
    // since that check rereads the day.
    void at(const QString& hour) { clickSlot(morning(), hour); }

    /// "hour|name" of each row holding something on a grid, a blank name for a continuation; a week's column has
    /// no hours of its own.
    static QString held(const SlotGrid& grid, bool withHours = true)
    {
        // Slots whose cita is 0 are free and left out. A 45-minute visit at 09:00 gives
        // "09:00|NUEVA, EVA 09:15| 09:30|"; without hours each entry starts at the bar.
        QStringList rows;
        for (const SlotRow& row : grid.slotModel().rows())
            if (row.cita != 0)
                rows << (withHours ? row.time : QString()) + '|' +
                            (row.isContinuation ? QString() : row.name.trimmed());
        return rows.join(' ');
    }

    /// Shows the day's page, read again.
    void showDay(QDate day)
    {
        agenda->SituaData(day);
        agenda->Refresca();
    }

    /// What each page shows of `day`, which must be the same: the day's morning, the week's column, the boxes'
    /// hours, the patients in the waiting room and the day's movements. Ends on the day's page.
    void expectPagesAgree(QDate day, const QString& expected, const QString& arrived, const QString& movements)
    {
        // The check runs many times in one test, so a failure carries the rows expected at that
        // step.
        SCOPED_TRACE(expected.toStdString());
        showDay(day);
        EXPECT_EQ(held(morning()), expected) << "day";

        click(*agenda, "TS0");
        // The week's grids are numbered by weekday, from DBCG1 for Monday. Both sides are taken
        // without hours, so names and the number of slots are compared.
        EXPECT_EQ(held(find<SlotGrid>(*agenda, QString("DBCG%1").arg(day.dayOfWeek())), false), held(morning(), false))
            << "week";

        click(*agenda, "TSOcupacion");
        const Occupation& boxes = agenda->findChild<TfrOcupacion*>()->occupation();
        QStringList booked;
        // Every slot with a patient must appear in some box at the same hour. Blocks have a
        // negative patient and take no box, so they are skipped; an hour absent from the boxes
        // counts as missing too.
        for (const SlotRow& row : morning().slotModel().rows()) {
            if (row.cita == 0 || row.patient < 0)
                continue;
            const auto hour = std::ranges::find(boxes.hours, row.time, &Occupation::Hour::time);
            const bool shown = hour != boxes.hours.end() && std::ranges::any_of(hour->cells, [&](const auto& cell) {
                                   return cell.cita != 0 && cell.patient == row.patient;
                               });
            booked << row.time + (shown ? "" : " missing");
        }
        // The opposite check: the boxes must not show more appointments than are stored. A set is
        // used because one appointment fills several cells, and the query counts only rows with
        // citacumulada '0', leaving out continuations.
        std::set<int> inBoxes;
        for (const auto& hour : boxes.hours)
            for (const auto& cell : hour.cells)
                if (cell.cita != 0)
                    inBoxes.insert(cell.cita);
        EXPECT_FALSE(booked.join(' ').contains("missing")) << booked.join(' ').toStdString();
        EXPECT_EQ(inBoxes.size(), size_t(value("select count(distinct c.citregistre) from s_citacions c "
                                               "where c.citdata = :d and c.pacregistre > 0 and c.citacumulada = '0'",
                                               {{"d", day}})
                                             .toInt()))
            << "boxes";

        click(*agenda, "AdvTabSheet1");
        QStringList waiting;
        for (data::Record row : *find<TDadesGrid>(*agenda, "ES").dataSet())
            waiting << row["PACIENT"].toString().trimmed();
        EXPECT_EQ(waiting.join(' '), arrived) << "waiting room";

        click(*agenda, "tsMovimientosDia");
        // The set removes repeats and sorts the kinds, so the expected text must be alphabetical,
        // as in "Borrada Movida".
        std::set<QString> kinds;
        for (data::Record row : *find<TDadesGrid>(*agenda, "DadesGrid1").dataSet())
            kinds.insert(row["ESTADO"].toString().trimmed());
        EXPECT_EQ(QStringList(kinds.begin(), kinds.end()).join(' '), movements) << "movements";

        // Callers go on to click slots in the morning grid, so the day's page has to be in front
        // again.
        showDay(day);
    }

    // Optional so that the window can be built after the professional exists, and not together
    // with the fixture.
    std::optional<TFCitacions> agenda;
    int professional = 0;
};

}  // namespace

// One long story where each step starts from the state the previous one left, so the order of the
// blocks matters. Movements in particular accumulate: once a kind has appeared it is expected in
// every later check.
TEST_F(AgendaJourney, ANewClinicBooksChangesMovesDeletesAndBlocksAndEveryPageAgrees)
{
    createProfessional();
    ASSERT_GT(professional, 0);
    run("insert into s_boxes (boxregistre, boxnom, boxordre) values (1, 'BOX 1', 1);"
        "insert into s_pacients (pachistorian, pac_historia_visible, pacnom, paccognom1) values (7, 7, 'LUIS', "
        "'PÉREZ');");
    open();
    EXPECT_EQ(textOf(*agenda, "Label4").left(14), "RUIZ PONS, ANA");
    expectPagesAgree(monday, "", "", "");

    // A typed new patient for three slots, in the box.
    at("09:00");
    // Handlers for dialogs are set before the click that opens them. 45 minutes in quarter-hour
    // slots make three rows.
    onDialog("FNovaCita", [](QDialog& dialog) {
        type(dialog, "eNOM", "EVA");
        type(dialog, "eCognoms", "NUEVA");
        type(dialog, "CB", "45");
        choose(dialog, "DBLookupComboBox1", "BOX 1");
        click(dialog, "sbOK");
    });
    click(*agenda, "acNuevaCita");
    expectPagesAgree(monday, "09:00|NUEVA, EVA 09:15| 09:30|", "", "");

    // Lengthened by a slot.
    at("09:00");
    onDialog("FModificaCita", [](QDialog& dialog) {
        type(dialog, "CB", "60");
        click(dialog, "sbOk");
    });
    click(*agenda, "acEditarCita");
    // 60 minutes make four rows, so 09:45 joins the appointment.
    expectPagesAgree(monday, "09:00|NUEVA, EVA 09:15| 09:30| 09:45|", "", "");

    // Moved to the next week: the movement is the day's, today.
    at("09:00");
    // The move is a cut, a step to the next week and a paste on the slot selected there.
    click(*agenda, "acMoverCita");
    click(*agenda, "SBDcha");
    at("11:00");
    click(*agenda, "acPegarcita");
    const QDate next = monday.addDays(7);
    // The appointment has four rows, but moving it leaves a single record.
    const int moved = value("select count(*) from s_citacions_ocults").toInt();
    EXPECT_EQ(moved, 1);
    expectPagesAgree(monday, "", "", "Movida");
    // Both weeks list the same movement, because the page goes by the day it was made and not by
    // the day shown.
    expectPagesAgree(next, "11:00|NUEVA, EVA 11:15| 11:30| 11:45|", "", "Movida");

    // The arrival; a visit under way is not deleted; then set back and deleted.
    at("11:00");
    click(*agenda, "sbLlegado");
    expectPagesAgree(next, "11:00|NUEVA, EVA 11:15| 11:30| 11:45|", "NUEVA, EVA", "Movida");
    at("11:00");
    // Deleting is disabled while the patient is in; the four rows are counted to confirm that they
    // are all still there.
    EXPECT_FALSE(isEnabled(*agenda, "acBorrarCita"));
    EXPECT_EQ(value("select count(*) from s_citacions where pacregistre > 0").toInt(), 4);
    // A second click on the same button undoes the arrival, which empties the waiting room and
    // allows the deletion.
    click(*agenda, "sbLlegado");
    expectPagesAgree(next, "11:00|NUEVA, EVA 11:15| 11:30| 11:45|", "", "Movida");
    at("11:00");
    // The message and the question are announced before the click that raises them.
    expectMessage("paciente sin Historia Clínica");
    expectQuestion("eliminar la cita", Answer::Yes);
    click(*agenda, "acBorrarCita");
    expectPagesAgree(next, "", "", "Borrada Movida");
    // The new patient had no clinical history, so deleting her appointment removes her record as
    // well.
    EXPECT_EQ(value("select count(*) from s_pacients where pacnom = 'EVA'").toInt(), 0);

    // A weekly series for a registered patient.
    showDay(monday);
    at("10:00");
    onDialog("FNovaCita", [](QDialog& dialog) {
        enter(dialog, "EPacient", "7");
        type(dialog, "CB", "30");
        choose(dialog, "DBLookupComboBox1", "BOX 1");
        click(dialog, "CBMultiple");
        type(dialog, "ELNumVisitas", "3");
        click(dialog, "sbOK");
    });
    click(*agenda, "acNuevaCita");
    // Each visit has two rows, so distinct is needed to get one date for each of the three weeks.
    EXPECT_EQ(texts("select distinct citdata from s_citacions where pacregistre > 0 order by 1"),
              (QStringList{monday.toString("dd/MM/yyyy"), next.toString("dd/MM/yyyy"),
                           monday.addDays(14).toString("dd/MM/yyyy")}));
    for (int week = 0; week < 3; ++week)
        expectPagesAgree(monday.addDays(7 * week), "10:00|PÉREZ, LUIS 10:15|", "", "Borrada Movida");

    // An hour blocked and freed.
    showDay(monday);
    at("12:00");
    onDialog("FCitacionsBloquea", [](QDialog& dialog) {
        const auto& hours = find<QListWidget>(dialog, "JvxCheckListBox1");
        QStringList ticked;
        for (int row = 0; row < hours.count(); ++row)
            if (hours.item(row)->checkState() == Qt::Checked)
                ticked << hours.item(row)->text();
        // The dialog comes with just the hour selected in the agenda ticked.
        EXPECT_EQ(ticked.join(' '), "12:00 - (MAÑANA) Libre");
        // Rows are quarter hours from 09:00, so index 4 is 10:00, where the series has its visit.
        EXPECT_EQ(hours.item(4)->text(), "10:00 - (MAÑANA) Ocupada");
        click(dialog, "abOK");
    });
    click(*agenda, "BloquearHoraseleccionada1");
    // The block shows on the day and week pages, but it has no patient, so neither the boxes nor
    // the waiting room gains anything.
    expectPagesAgree(monday, "10:00|PÉREZ, LUIS 10:15| 12:00|Hora bloqueada", "", "Borrada Movida");
    at("12:00");
    expectQuestion("desbloquear esta hora", Answer::Yes);
    click(*agenda, "AnulaBloqueo");
    expectPagesAgree(monday, "10:00|PÉREZ, LUIS 10:15|", "", "Borrada Movida");

    // A morning blocked and freed: the booked visit stays, and the morning is closed to new ones.
    onDialog("FCitacionsBloquea", [](QDialog& dialog) { click(dialog, "abOK"); });
    click(*agenda, "MenuItem2");
    // Blocking the half day stores one row in festius, with type 1, instead of a block in each
    // slot.
    EXPECT_EQ(texts("select festipo, fesdatainici from festius"), QStringList{"1|" + monday.toString("dd/MM/yyyy")});
    EXPECT_TRUE(textOf(*agenda, "LMati").contains("Bloquear Mañana")) << textOf(*agenda, "LMati").toStdString();
    // While the morning is blocked it cannot be blocked again, only freed; freeing it enables the
    // first action once more.
    EXPECT_FALSE(isEnabled(*agenda, "MenuItem2"));
    EXPECT_TRUE(isEnabled(*agenda, "AnulaBloqueo"));
    expectQuestion("anular los bloqueos", Answer::Yes);
    click(*agenda, "AnulaBloqueo");
    EXPECT_EQ(count("festius"), 0);
    EXPECT_TRUE(isEnabled(*agenda, "MenuItem2"));
    expectPagesAgree(monday, "10:00|PÉREZ, LUIS 10:15|", "", "Borrada Movida");
}
