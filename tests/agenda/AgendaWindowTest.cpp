/*
 * Drives the agenda window through its widgets, as its users do, and checks the result on screen
 * and in the database. Tests first prepare rows, settings or the clock, then open the window,
 * because the window reads them as it opens. Answers to dialogs, questions and messages are
 * registered before the click that raises them, and a dialog's handler may register answers to
 * whatever that dialog raises in turn. The grid's state is compared as one line of text per half
 * day, and stored appointments as rows, one for each quarter-hour slot. The last test works on a
 * larger sample clinic and on today's date, to take screenshots.
 */
#include "Book.h"
#include "agenda/book/Blocks.h"
#include "agenda/book/Changes.h"
#include "agenda/booking/UModificaCita.h"
#include "agenda/lists/AgendaLink.h"
#include "agenda/lists/UCitesModificables.h"
#include "agenda/notices/UNotificacions.h"
#include "agenda/occupation/UfrOcupacion.h"
#include "agenda/professionals/UEscogeProfesional.h"
#include "agenda/schedules/UCalendari.h"
#include "agenda/window/ProfessionalBar.h"
#include "agenda/window/SlotGrid.h"
#include "agenda/window/UCitacions.h"
#include "controls/grid/DadesGrid.h"
#include "patients/Lookups.h"
#include "platform/base/Clock.h"
#include "platform/forms/Theme.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "support/Agenda.h"
#include "support/Clinic.h"
#include "support/Listings.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace agenda;
using book::monday;

namespace {

/// The agenda of the small booking clinic, on the Monday that its tests book.
class AgendaWindow : public Clinic {
protected:
    AgendaWindow()
    {
        // The rows have to exist before the window is built, which is why the fixture's
        // constructor writes them and leaves opening to each test.
        book::furnish(db);
        // Half an hour before the first slot, at 09:00. A test that depends on the time sets the
        // clock again before it calls open().
        Clock::set(QDateTime(monday, QTime(8, 30)));
    }

    /// Shows it as it opens, on the first professional, or then chooses another.
    TFCitacions& open(int professional = 0)
    {
        // Emplacing destroys the window of an earlier call first, so a second open() starts afresh
        // with the settings, rights and rows stored by then. References to the old window's
        // widgets dangle from here on.
        agenda.emplace();
        agenda->resize(1280, 660);
        showWindow(*agenda);
        // Zero stands for no choice and leaves the professional that the window picked by itself.
        if (professional != 0)
            agenda->SeleccionaProfessional(professional);
        return *agenda;
    }

    // Index 0 is the morning and any other value the afternoon. The reference belongs to the
    // present window, so it must be fetched again after another open().
    SlotGrid& half(int index) { return find<SlotGrid>(*agenda, index == 0 ? "DBG1_1" : "DBG1_2"); }

    /// Puts the cursor of the half's grid on the first row at that hour.
    void at(const QString& hour, int index = 0) { clickSlot(half(index), hour); }

    /// The morning as "hour|name" for the rows that hold something.
    QString booked(int index = 0)
    {
        // Free rows have cita 0 and are left out. A later slot of the same appointment keeps its
        // hour but loses its name, so 45 minutes from 09:00 read "09:00|NAME 09:15| 09:30|".
        // Blocked hours are rows with a key as well, and show their text in place of a name.
        QStringList rows;
        for (const SlotRow& row : half(index).slotModel().rows()) {
            if (row.cita != 0)
                rows << row.time + '|' + (row.isContinuation ? QString() : row.name.trimmed());
        }
        // Names contain spaces too, so the result is meant to be compared whole and not split
        // again.
        return rows.join(' ');
    }

    /// Books at the hour, typing in the dialog what `fill` does.
    void book(const QString& hour, std::function<void(QDialog&)> fill)
    {
        at(hour);
        // The handler goes in before the click below that opens the dialog. It copies `fill`, and
        // presses OK once `fill` has returned, so a question raised by OK must be expected inside
        // `fill`.
        onDialog("FNovaCita", [=](QDialog& dialog) {
            fill(dialog);
            click(dialog, "sbOK");
        });
        click(*agenda, "acNuevaCita");
    }

    // Counts slots and not appointments: an hour's visit counts 4. The default condition leaves
    // out blocked hours, which are stored with patient -1. The text goes into the query as it is,
    // so it has to be a complete condition.
    int rowCount(const QString& where = "pacregistre > 0")
    {
        return value("select count(*) from s_citacions where " + where).toInt();
    }

    // Optional, so that a test can write its data before the window exists, replace the window, or
    // destroy it halfway. As a member of the derived fixture it is destroyed before the members of
    // the base.
    std::optional<TFCitacions> agenda;
};

}  // namespace

// Follows one appointment through its whole life, each step starting from the state that the one
// before left. The patient is typed by name and has no history, which is why the patient's row
// goes away together with the appointment at the end.
TEST_F(AgendaWindow, ANewPatientIsBookedChangedMovedAndDeleted)
{
    open();
    EXPECT_EQ(textOf(*agenda, "Label4"), "UNO, DOCTOR (ODONTOLOGÍA)");
    book("09:00", [](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "EHora"), "09:00");
        type(dialog, "eNOM", "EVA");
        type(dialog, "eCognoms", "NUEVA");
        type(dialog, "CB", "45");
    });
    // 45 minutes in slots of 15 fill three rows, and the first alone carries the name.
    EXPECT_EQ(booked(), "09:00|NUEVA, EVA 09:15| 09:30|");
    // Somebody booked by name alone is stored as a patient with a negative history number, which
    // marks the record as provisional.
    EXPECT_EQ(texts("select pachistorian < 0 from s_pacients where pacnom = 'EVA'").join(' '), "1");
    // One visit, although it fills three slots.
    EXPECT_EQ(textOf(*agenda, "MATI"), "1");

    // The cursor is on the appointment's second slot on purpose: the change has to reach the whole
    // appointment, which grows from 45 to 60 minutes, that is to four rows from 09:00.
    at("09:15");
    onDialog("FModificaCita", [](QDialog& dialog) {
        EXPECT_TRUE(isShown(dialog, "Panel3")) << "a patient without history can be corrected";
        type(dialog, "CB", "60");
        type(dialog, "ePACTELEFON1", "930001122");
        click(dialog, "sbOk");
    });
    click(*agenda, "acEditarCita");
    EXPECT_EQ(booked(), "09:00|NUEVA, EVA 09:15| 09:30| 09:45|");
    EXPECT_EQ(value("select pactelefon1 from s_pacients where pacnom = 'EVA'").toString(), "930001122");

    // The appointment is picked up, the window goes a week ahead, from 7 to 14 January, and the
    // paste puts it at the cursor. The panel PMover is visible for as long as the move is pending.
    at("09:00");
    click(*agenda, "acMoverCita");
    EXPECT_TRUE(isShown(*agenda, "PMover"));
    click(*agenda, "SBDcha");
    at("11:00");
    click(*agenda, "acPegarcita");
    EXPECT_FALSE(isShown(*agenda, "PMover"));
    EXPECT_EQ(booked(), "11:00|NUEVA, EVA 11:15| 11:30| 11:45|");
    // All four slots have the new date, so none stayed behind on the old day.
    EXPECT_EQ(rowCount("citdata = '2030-01-14'"), 4);
    // The move leaves a single row in the archive table for the appointment, not one for each of
    // its four slots.
    EXPECT_EQ(value("select count(*) from s_citacions_ocults").toInt(), 1);

    // The button toggles: the first click sets state 1 on every slot, which disables deletion, and
    // the second returns the appointment to pending so that it can be deleted below.
    at("11:00");
    click(*agenda, "sbLlegado");
    EXPECT_EQ(texts("select distinct citestat from s_citacions").join(' '), "1");
    EXPECT_FALSE(isEnabled(*agenda, "acBorrarCita")) << "only a pending appointment is deleted";
    click(*agenda, "sbLlegado");

    // Both answers are registered before the click, since the deletion asks for confirmation and
    // also tells about the patient without history.
    expectMessage("paciente sin Historia Clínica");
    expectQuestion("eliminar la cita", Answer::Yes);
    click(*agenda, "acBorrarCita");
    EXPECT_EQ(booked(), "");
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(value("select count(*) from s_pacients where pacnom = 'EVA'").toInt(), 0);
    // The appointment's rows are gone by now, so its key is taken from the archive, where the
    // deletion has just put the latest one.
    EXPECT_EQ(audited("Borrar cita",
                      QString("Cita %1").arg(value("select max(citregistre) from s_citacions_ocults").toInt())),
              1);
}

// Books by patient number and treatment code, and repeats the visit with the interval that the
// dialog offers by itself, which is a week.
TEST_F(AgendaWindow, ARegisteredPatientIsBookedWeekly)
{
    open();
    book("10:00", [](QDialog& dialog) {
        enter(dialog, "EPacient", "2");
        EXPECT_EQ(textOf(dialog, "EPacient"), "2");
        // Once a registered patient is chosen the name can no longer be typed, so the record
        // cannot be altered from here.
        EXPECT_FALSE(isEnabled(dialog, "eNOM"));
        enter(dialog, "ETractament", "END");
        // The length comes from the treatment and was not typed.
        EXPECT_EQ(textOf(dialog, "CB"), "45");
        click(dialog, "CBMultiple");
        type(dialog, "ELNumVisitas", "3");
    });
    EXPECT_EQ(texts("select distinct citdata from s_citacions where citacumulada = '0' order by 1").join(' '),
              "07/01/2030 14/01/2030 21/01/2030");
    // Three visits of 45 minutes take three slots each: 3 x 3 = 9 rows.
    EXPECT_EQ(rowCount(), 9);
    EXPECT_EQ(booked(), "10:00|PÉREZ, LUIS 10:15| 10:30|");
}

TEST_F(AgendaWindow, TheNewAppointmentsHoursAreThoseOfTheHalfOrOfBothWhereTheyMeet)
{
    // The afternoon begins at 14:00, as the morning ends: its eight slots run from 14:00 to 15:45.
    run("update s_estructura set esthora3 = 840, esthora3text = '14:00', estnum2 = 8 where perregistre = 1;");
    open();
    // Opens the dialog with the cursor at the given hour, copies the hours that it lists and
    // closes it without booking, so each call meets the same empty day.
    const auto offered = [&](const QString& hour, int index) {
        QStringList hours;
        at(hour, index);
        onDialog("FNovaCita", [&](QDialog& dialog) {
            const auto& list = find<QListWidget>(dialog, "LVHora");
            for (int row = 0; row < list.count(); ++row)
                hours << list.item(row)->text();
            dialog.close();
        });
        click(*agenda, "acNuevaCita");
        return hours;
    };
    const QStringList morning = offered("10:00", 0);
    // From 09:00 up to 14:00 there are five hours of four slots each, the last one beginning at
    // 13:45.
    ASSERT_EQ(morning.size(), 20);
    EXPECT_EQ(morning.first(), "09:00");
    EXPECT_EQ(morning.last(), "13:45");
    const QStringList afternoon = offered("15:00", 1);
    EXPECT_EQ(afternoon.join(' '), "14:00 14:15 14:30 14:45 15:00 15:15 15:30 15:45");
    // 14:00 is the end of the morning and the start of the afternoon, so the list holds the 20
    // hours of one followed by the 8 of the other.
    EXPECT_EQ(offered("14:00", 1), morning + afternoon);
}

// Changes the tariff in an existing appointment and in a new one, then checks that a setting can
// forbid it.
TEST_F(AgendaWindow, TheNewAndChangeDialogsGiveTheAppointmentAnotherTariff)
{
    const int mutua = value("select trfregistre from tarifes where trfdescripcio = 'MUTUA'").toInt();
    // Prepares the answer to the tariff dialog, which opens on top of the appointment's own. It is
    // called inside the outer dialog's handler, right before the click on sbTarifa.
    const auto chooseMutua = [this, mutua] {
        onDialog("FCitacions_ModTrf", [mutua](QDialog& tariff) {
            lookUp(tariff, "EditFind1", "TRFREGISTRE", mutua);
            click(tariff, "dxButton1");
        });
    };
    // Kept to show at the end that the tariff chosen belongs to the appointment and leaves the
    // patient's own untouched.
    const QString recorded = value("select trfregistre from s_pacients where pacregistre = 1").toString();
    bookAppointment(db, book::at("09:00"));
    open();
    at("09:00");
    onDialog("FModificaCita", [&](QDialog& dialog) {
        chooseMutua();
        click(dialog, "sbTarifa");
        EXPECT_EQ(textOf(dialog, "EditLabel2"), "MUTUA");
        click(dialog, "sbOk");
    });
    click(*agenda, "acEditarCita");
    EXPECT_EQ(texts("select distinct trfregistre from s_citacions where pacregistre = 1"),
              QStringList{QString::number(mutua)});
    EXPECT_EQ(value("select trfregistre from s_pacients where pacregistre = 1").toString(), recorded);

    book("11:00", [&](QDialog& dialog) {
        EXPECT_FALSE(isEnabled(dialog, "sbTarifa")) << "nobody is chosen yet";
        enter(dialog, "EPacient", "2");
        chooseMutua();
        click(dialog, "sbTarifa");
        EXPECT_EQ(textOf(dialog, "EditLabel2"), "MUTUA");
    });
    EXPECT_EQ(texts("select distinct trfregistre from s_citacions where pacregistre = 2"),
              QStringList{QString::number(mutua)});

    // The setting takes effect on the next dialog: the window is not opened again in between.
    run("update parametres set bloqueo_tarifas = 1;");
    at("11:00");
    onDialog("FModificaCita", [](QDialog& dialog) {
        EXPECT_FALSE(isEnabled(dialog, "sbTarifa"));
        click(dialog, "sbCancel");
    });
    click(*agenda, "acEditarCita");
}

namespace {

/// Drops a pending row at the middle of a cell of a grid's viewport.
void drop(QWidget& viewport, QPoint at, const TFCitesModificables::Dragged& row)
{
    ::drop(viewport, at, TFCitesModificables::dragData(row));
}

}  // namespace

// Covers the two places that take a dragged row, the day's grid and the boxes' table, and then the
// refusal for a user without the right to book.
TEST_F(AgendaWindow, PendingRowsAreDroppedOnTheDayAndOnABoxsHour)
{
    // A next visit still to be given an hour. Once it is dropped its row must disappear, or the
    // same visit could be booked twice.
    run("insert into properavis (pviregistre, pacregistre, prfregistre, pvidata) values (1, 2, 1, '2030-01-07');");
    open();
    SlotGrid& morning = half(0);
    drop(*morning.viewport(), slotAt(morning, "10:00"), {.kind = TFCitesModificables::NextVisit, .nextVisit = 1});
    EXPECT_EQ(booked(), "10:00|PÉREZ, LUIS");
    EXPECT_EQ(count("properavis"), 0);

    // An appointment waiting for another time goes to the box's hour that it is dropped on.
    const int cita = bookAppointment(db, book::at("12:00"));
    db.execute("update s_citacions set citmodificable = '1', citmodtext = 'LLAMAR' where citregistre = :c",
               {{"c", cita}});
    click(*agenda, "TSOcupacion");
    auto& boxes = find<QTableWidget>(*agenda, "SG");
    const auto& hours = agenda->findChild<TfrOcupacion*>()->occupation().hours;
    // The table has one row for each entry of `hours`, so the position in the list is the table's
    // row. If the hour were missing this would equal the size, which the assertion below stops
    // before the index is used.
    const int row = int(std::ranges::find(hours, QString("11:00"), &Occupation::Hour::time) - hours.begin());
    ASSERT_LT(row, int(hours.size()));
    // Box n is in column n + 1, so column 3 is box 2, as the check after the drop confirms.
    const QModelIndex cell = boxes.model()->index(row, 3);
    // A cell outside the viewport has a rectangle that cannot be hit, so it is scrolled into view
    // before its centre is asked for.
    boxes.scrollTo(cell);
    drop(*boxes.viewport(), boxes.visualRect(cell).center(), {.kind = TFCitesModificables::ToPlace, .cita = cita});
    // The drop sets the hour and the box and also clears the flag that kept the appointment
    // waiting, so it leaves the pending list.
    EXPECT_EQ(
        texts("select cithora, boxregistre, citmodificable from s_citacions where citregistre = :c", {{"c", cita}}),
        QStringList{"11:00|2|0"});

    // Without the right to book, nothing is taken.
    std::unique_ptr<QMimeData> data(
        TFCitesModificables::dragData({.kind = TFCitesModificables::NextVisit, .nextVisit = 1}));
    // The next visit 1 was used up by the first drop, yet the data is accepted: this answer does
    // not depend on the row still existing.
    EXPECT_TRUE(agenda->acceptsDrop(*data));
    // The right is taken away first and a new window opened after it, with the same data then
    // offered to both.
    denyRight("TFCitacions", "acNuevaCita", "Enabled");
    open();
    EXPECT_FALSE(agenda->acceptsDrop(*data));
}

// Works from the boxes page, where the cell clicked gives both an hour and a box, and plays the
// part of the day grid's cursor.
TEST_F(AgendaWindow, TheBoxesPageChoosesAppointmentsToMoveAndHoursToBlock)
{
    Booking booking = book::at("09:00");
    booking.box = 1;
    const int cita = bookAppointment(db, booking);
    open();
    click(*agenda, "TSOcupacion");
    auto& boxes = find<QTableWidget>(*agenda, "SG");
    auto& frame = *agenda->findChild<TfrOcupacion*>();
    // Gives the number of hours when the hour is not listed, which yields an invalid cell, so
    // callers pass hours that the clinic works.
    const auto rowOf = [&](const QString& hour) {
        const auto& hours = frame.occupation().hours;
        return int(std::ranges::find(hours, hour, &Occupation::Hour::time) - hours.begin());
    };
    const auto clickCell = [&](const QString& hour, int column) {
        const QModelIndex cell = boxes.model()->index(rowOf(hour), column);
        boxes.scrollTo(cell);
        clickAt(*boxes.viewport(), boxes.visualRect(cell).center());
    };
    // Column 2 is box 1, where the appointment was booked. Choosing its cell must make it the
    // current appointment and its patient the current one.
    clickCell("09:00", 2);
    EXPECT_TRUE(isEnabled(*agenda, "acMoverCita"));
    EXPECT_TRUE(isEnabled(*agenda, "acEditarCita"));
    EXPECT_EQ(agenda->currentPatient(), 1);
    click(*agenda, "acMoverCita");
    EXPECT_TRUE(isShown(*agenda, "PMover"));
    // Picking up the appointment also drops the chosen cell as a target: pasting has to wait for
    // another click.
    EXPECT_FALSE(isEnabled(*agenda, "acPegarcita")) << "no hour is chosen yet";
    clickCell("10:30", 3);
    click(*agenda, "acPegarcita");
    // The key is the same after the move, so the appointment is still found by it.
    EXPECT_EQ(texts("select first 1 cithora from s_citacions where citregistre = :c", {{"c", cita}}),
              QStringList{"10:30"});
    EXPECT_FALSE(isShown(*agenda, "PMover"));

    clickCell("12:00", 3);
    EXPECT_FALSE(isEnabled(*agenda, "MenuItem1")) << "the day's blocks are the day pages'";
    // Here a single question is asked, while on the day page the same action opens a dialog with
    // the list of hours.
    expectQuestion("bloquear la hora", Answer::Yes);
    click(*agenda, "BloquearHoraseleccionada1");
    // A blocked hour is stored as an appointment row whose patient is -1.
    EXPECT_EQ(texts("select cithora from s_citacions where pacregistre = -1"), QStringList{"12:00"});

    // A box's free hour is booked at that hour: neither the professional's hours nor an urgency are offered.
    onDialog("FNovaCita", [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Nueva Cita desde ocupación");
        EXPECT_FALSE(isShown(dialog, "pHoras"));
        EXPECT_FALSE(isShown(dialog, "sbCitExtra"));
    });
    const QModelIndex free = boxes.model()->index(rowOf("11:00"), 2);
    boxes.scrollTo(free);
    doubleClickAt(*boxes.viewport(), boxes.visualRect(free).center());
}

// Checks each window that opens beside the agenda: that it starts on the professional or day
// shown, and that what is done in it reaches the agenda.
TEST_F(AgendaWindow, TheCompanionWindowsFollowTheAgenda)
{
    const int cita = bookAppointment(db, book::at("09:00"));
    open();
    EXPECT_EQ(openAgenda(), static_cast<AgendaLink*>(&*agenda)) << "the lists reach the agenda that is open";

    // The pending list of the professional shown, whose button says whether it has rows.
    const auto& pending = find<QToolButton>(*agenda, "SBCitMod");
    click(*agenda, "SBCitMod");
    ASSERT_TRUE(TFCitesModificables::shown());
    EXPECT_EQ(TFCitesModificables::shown()->professional(), 1);
    EXPECT_FALSE(pending.styleSheet().contains("red"));
    // Written behind the window's back, so that the list's own refresh below has something to
    // find. That refresh alone must turn the agenda's button red.
    db.execute("update s_citacions set citmodificable = '1', citmodtext = 'LLAMAR' where citregistre = :c",
               {{"c", cita}});
    TFCitesModificables::shown()->Actualizar();
    EXPECT_TRUE(pending.styleSheet().contains("red"));
    TFCitesModificables::shown()->close();

    // The observations' button is marked on a day that has some.
    const auto& observations = find<QToolButton>(*agenda, "sbInfo");
    EXPECT_FALSE(observations.styleSheet().contains("red"));
    run("insert into s_citacions_obs_prf (data, prfregistre, observacions) values ('2030-01-07', 1, 'REUNIÓN');");
    // The observation was written directly to the table, so the agenda has to read the day again
    // before the mark can appear.
    agenda->Refresca();
    EXPECT_TRUE(observations.styleSheet().contains("red"));
    // The observation is for the 7th, and another day's page must take the mark away.
    click(*agenda, "TS2");
    EXPECT_FALSE(observations.styleSheet().contains("red"));

    // A click on the note's column opens the appointment's note.
    click(*agenda, "TS1");
    at("09:00");
    onDialog("FCitacionsNotes", [](QDialog& dialog) {
        focus(dialog, "mNOTA");
        typeKeys("Viene acompañada");
        click(dialog, "sbOk");
    });
    SlotGrid& morning = half(0);
    // The column is looked up by its meaning, so the test does not depend on the order of the
    // columns.
    const QModelIndex note =
        morning.slotModel().index(morning.currentRow(), morning.slotModel().columnOf(SlotModel::Note));
    clickAt(*morning.viewport(), morning.visualRect(note).center());
    EXPECT_EQ(count("s_citacions_notes where citregistre = :c", {{"c", cita}}), 1);
    // The grid was read again after the note was saved, without any call to Refresca here.
    EXPECT_NE(morning.current()->note, 0) << "the day shows its mark";

    // The calendar shows the day that it is given.
    click(*agenda, "sbBusca");
    // The calendar is not answered through a handler: it stays open beside the agenda, so it is
    // simply the active window after the click.
    auto* calendar = QApplication::activeWindow();
    ASSERT_TRUE(calendar && calendar->objectName() == "FCalendari");
    // The signal is sent directly, as Qt does on a double click or on Enter. Fifteen days later is
    // a Tuesday two weeks on, so both the week and the day of the week have to change.
    emit find<QCalendarWidget>(*calendar, "Calendario").activated(monday.addDays(15));
    EXPECT_EQ(agenda->DiaActual(), monday.addDays(15));
    calendar->close();

    // Destroying the window must also withdraw it as the open agenda, or the lists would keep a
    // pointer to a window that is gone.
    agenda.reset();
    EXPECT_EQ(openAgenda(), nullptr);
}

// Another workstation is imitated by updating the row directly after the window has read it. Each
// action must then decide on the stored state and not on the one on screen.
TEST_F(AgendaWindow, WhatWasReadIsCheckedAgainWhenWriting)
{
    const int cita = bookAppointment(db, book::at("09:00"));
    open();
    at("09:00");
    db.execute("update s_citacions set citestat = '4' where citregistre = :cita", {{"cita", cita}});
    // The screen still shows a pending appointment, so the confirmation is asked first. The
    // refusal comes afterwards, when the stored state is checked.
    expectQuestion("eliminar la cita", Answer::Yes);
    expectMessage("que no este pendiente");
    click(*agenda, "acBorrarCita");
    EXPECT_EQ(rowCount(), 1);
    EXPECT_FALSE(isEnabled(*agenda, "acBorrarCita")) << "the grid was read again";

    db.execute("update s_citacions set citestat = '3' where citregistre = :cita", {{"cita", cita}});
    click(*agenda, "sbLlegado");
    EXPECT_EQ(value("select citestat from s_citacions").toString(), "1") << "the stored state was toggled";

    click(*agenda, "acMoverCita");
    // The state changes between picking up and pasting. The paste is what refuses: the hour stays
    // 09:00 and, unlike the refusal of a blocked hour, it ends the move.
    db.execute("update s_citacions set citestat = '2' where citregistre = :cita", {{"cita", cita}});
    at("11:00");
    expectMessage("No se puede mover una cita que no este pendiente");
    click(*agenda, "acPegarcita");
    EXPECT_EQ(value("select cithora from s_citacions").toString(), "09:00");
    EXPECT_FALSE(isShown(*agenda, "PMover"));
}

TEST_F(AgendaWindow, ThePatientsBalanceIsTheOneTheLedgerKeeps)
{
    bookAppointment(db, book::at("09:00"));
    // This charge gives no collected amount and counts as wholly unpaid. With the next one, 25
    // charged and 25 collected, the balance is 25 - 65 = -40.
    db.execute("insert into carregs (pacregistre, cardata, total, total_base) values (1, :day, 40, 40)",
               {{"day", monday}});
    db.execute(
        "insert into carregs (pacregistre, cardata, total, total_base, total_cobrat) values (1, :day, 25, 25, 25)",
        {{"day", monday}});
    open();
    at("09:00");
    EXPECT_EQ(textOf(*agenda, "SALDO"), "Saldo -40,00 €");

    // Every charge is now collected in full, so the balance is 65 - 65 = 0. The window is opened
    // again to read it.
    db.execute("update carregs set total_cobrat = total");
    open();
    at("09:00");
    EXPECT_EQ(textOf(*agenda, "SALDO"), "Saldo 0,00 €");
}

// The limit is checked after a new patient has been typed, so refusing must leave neither the
// appointment nor the patient's record.
TEST_F(AgendaWindow, RefusingTheVisitLimitLeavesNothingBehind)
{
    // One visit is allowed in the morning, and the booking below already uses it up.
    db.execute("update s_estructura set limit_mati = 1 where perregistre = 1");
    bookAppointment(db, book::at("09:00"));
    open();
    book("10:00", [this](QDialog& dialog) {
        EXPECT_TRUE(isShown(dialog, "DLLIMITE"));
        type(dialog, "eNOM", "EVA");
        type(dialog, "eCognoms", "NUEVA");
        // Registered here because OK is pressed as soon as this handler returns. The row count of
        // 1 afterwards is the first appointment's.
        expectQuestion("nº máximo de visitas", Answer::No);
    });
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(value("select count(*) from s_pacients where pacnom = 'EVA'").toInt(), 0);
}

// The other appointment holds box 1 from 09:30, so a booking at 09:00 clashes or not depending on
// its length alone.
TEST_F(AgendaWindow, TheBoxIsAskedAboutOverTheWholeLength)
{
    Booking other = book::at("09:30");
    other.box = 1;
    bookAppointment(db, other);
    open();
    at("09:00");
    onDialog("FNovaCita", [this](QDialog& dialog) {
        enter(dialog, "EPacient", "1");
        // 40 minutes run until 09:40 and need the slot of 09:30, where the box is taken.
        type(dialog, "CB", "40");
        choose(dialog, "DBLookupComboBox1", "BOX 1");
        expectQuestion("El box ya está ocupado", Answer::No);
        click(dialog, "sbOK");
        EXPECT_TRUE(dialog.isVisible()) << "the user may choose another length";
        // 30 minutes end exactly at 09:30, which is no overlap, so this time no question is
        // expected.
        type(dialog, "CB", "30");
        click(dialog, "sbOK");
    });
    click(*agenda, "acNuevaCita");
    // Two slots of the new appointment and one of the other.
    EXPECT_EQ(rowCount("boxregistre = 1"), 3) << "ending as another begins, it takes the box";
}

// The refusal of one hour must not cancel the operation: the second paste succeeds without copying
// again.
TEST_F(AgendaWindow, PastingIsRefusedOnABlockedHour)
{
    bookAppointment(db, book::at("09:00"));
    // A block with a reason, written as the table keeps it: patient -1 and the reason as the
    // remark.
    db.execute(R"(insert into s_citacions (prfregistre, pacregistre, pachistorian, citdata, cithora, citobservacions)
                  values (1, -1, -1, '2030-01-07', '10:00', 'REUNIÓN'))");
    open();
    at("09:00");
    click(*agenda, "acCopiarCita");
    at("10:00");
    expectMessage("Hora bloqueada");
    click(*agenda, "acPegarcita");
    EXPECT_TRUE(isShown(*agenda, "PMover")) << "the move goes on";
    at("11:00");
    click(*agenda, "acPegarcita");
    // This was a copy, so the appointment at 09:00 remains beside the new one.
    EXPECT_EQ(booked(), "09:00|GARCÍA, ANA 10:00|REUNIÓN 11:00|GARCÍA, ANA");
}

TEST_F(AgendaWindow, ADeletionIsNoticedFromTheArchiveWithItsReason)
{
    // The agenda's options are the columns of a query whose text is stored in this table. Here the
    // reason for deleting and the printed notice are switched on and the others off.
    db.execute(R"(update s_blocks set texte = 'select 0 motiucopiar, 1 MotiuBorrar, 1 PrintNotif, 0 SmsNotif,
                  0 MailNotif from rdb$database' where nom = 'PARAMETRES_AGENDA_01')");
    // A key that holds the digits of both markers.
    db.execute("alter sequence c_citacions restart with 11110");
    const int cita = bookAppointment(db, book::at("09:00"));
    // The rest of the test is meaningful with this very key, so it stops here if the sequence gave
    // another.
    ASSERT_EQ(cita, 11111);
    open();
    at("09:00");
    // The deletion asks for confirmation, then for the reason, and then shows the notice. All
    // three answers must be ready before the click.
    expectQuestion("eliminar la cita", Answer::Yes);
    expectInput("motivo", "LLAMÓ PARA ANULAR");
    onDialog("frxPreview", [](QDialog& preview) {
        const QString text = Printed{static_cast<report::PreviewWindow&>(preview).view().document()}.text();
        EXPECT_THAT(text.toStdString(), testing::HasSubstr("Cita cancelada"));
        EXPECT_THAT(text.toStdString(), testing::HasSubstr("GARCÍA, ANA"));
        EXPECT_THAT(text.toStdString(), testing::HasSubstr("LLAMÓ PARA ANULAR"));
    });
    click(*agenda, "acBorrarCita");
    // The appointment is gone from its table although the notice still named the patient and the
    // reason.
    EXPECT_EQ(rowCount(), 0);
}

// The clock stands at 10:00 and the limit is 15 minutes, so each patient's wait can be worked out
// from the arrival below.
TEST_F(AgendaWindow, TheWaitingRoomMarksWhoHasWaitedTooLong)
{
    setParameters("t_sala_espera = 15");
    // Set before the window opens, because the minutes of an open stay are measured up to this
    // time.
    Clock::set(QDateTime(monday, QTime(10, 0)));
    // Books an appointment and records its arrival. An empty entry is stored as null, meaning that
    // the patient is still waiting.
    const auto arrive = [this](const QString& hour, int patient, const QString& arrival, const QString& entry) {
        Booking booking = book::at(hour);
        booking.patient = patient;
        db.execute(
            "insert into s_citacions_temps (citregistre, arribada, entrada) values (:cita, :arribada, :entrada)",
            {{"cita", bookAppointment(db, booking)},
             {"arribada", QDateTime(monday, QTime::fromString(arrival))},
             {"entrada", entry.isEmpty() ? db::Value() : db::Value(QDateTime(monday, QTime::fromString(entry)))}});
    };
    arrive("09:00", 1, "09:44", {});
    arrive("09:15", 2, "09:50", {});
    // Waited 20 minutes, over the limit, but went in at 09:40, so the row must not be marked.
    arrive("09:30", 2, "09:20", "09:40");
    open();
    click(*agenda, "AdvTabSheet1");
    EXPECT_EQ(textOf(*agenda, "OrvoLabel2"), "Lunes");

    auto& grid = find<TDadesGrid>(*agenda, "ES");
    // Asks the grid's own colouring callback about each row, instead of looking at pixels, and
    // adds "!" to a name with a red background.
    const auto marked = [&] {
        QStringList names;
        for (data::Record row : *grid.dataSet()) {
            CellStyle style;
            grid.OnApplyCellAttribute(row, GridColumn("PACIENT"), style);
            names << row["PACIENT"].toString() + (style.background == Qt::red ? "!" : "");
        }
        return names.join(' ');
    };
    // Ana has waited 16 minutes, from 09:44 to 10:00, and passes the limit of 15. The first Luis,
    // waiting since 09:50, has reached 10.
    EXPECT_EQ(marked(), "GARCÍA, ANA! PÉREZ, LUIS PÉREZ, LUIS");
    // The minutes of a stay still open run on the program's clock, which stamped the arrival.
    QStringList minutes;
    for (data::Record row : *grid.dataSet())
        minutes << row["TEMPS_SALA_ESPERA"].toString();
    EXPECT_EQ(minutes, QStringList({"16", "10", "20"}));
    // Moves on to Tuesday, where nobody has arrived.
    click(*agenda, "SpeedButton5");
    EXPECT_EQ(marked(), "");
    EXPECT_EQ(agenda->DiaActual(), monday.addDays(1));
}

// The movement is dated at the exact midnight between the 7th and the 8th, so it has to be listed
// under both days.
TEST_F(AgendaWindow, TheMovementsOfADayIncludeBothMidnights)
{
    const int cita = bookAppointment(db, book::at("09:00"));
    moveAppointment(db, cita, {.date = monday.addDays(1), .hour = "10:00"}, "A PETICIÓN", false);
    // Overwrites the time that the move stamped, to place it right on the boundary.
    db.execute("update s_citacions_ocults set emitida = '2030-01-08 00:00:00'");
    open();
    click(*agenda, "tsMovimientosDia");
    auto& grid = find<TDadesGrid>(*agenda, "DadesGrid1");
    for (const QString day : {"07/01/2030", "08/01/2030"}) {
        type(*agenda, "JvDateEdit1", day);
        // Leaving the field with Tab is what makes the typed date take effect.
        press(Qt::Key_Tab);
        ASSERT_FALSE(grid.dataSet()->isEmpty()) << day.toStdString();
        EXPECT_EQ(grid.dataSet()->current()["MOTIVO"].toString(), "A PETICIÓN");
    }
    // The list stood on the 8th, and the button steps to a day without movements.
    click(*agenda, "SpeedButton2");
    EXPECT_TRUE(grid.dataSet()->isEmpty());
}

// Two kinds of block are tried: a single hour, and whole half days or absences, which have
// different ways of being lifted.
TEST_F(AgendaWindow, AnHourIsBlockedAndFreedAndDayBlocksLifted)
{
    open();
    at("10:00");
    onDialog("FCitacionsBloquea", [](QDialog& dialog) {
        auto& hours = find<QListWidget>(dialog, "JvxCheckListBox1");
        EXPECT_EQ(hours.item(0)->text().left(5), "09:00");
        // Nothing is ticked in the list: confirming it as it opens blocks the hour of the cursor,
        // 10:00.
        click(dialog, "abOK");
    });
    click(*agenda, "BloquearHoraseleccionada1");
    EXPECT_EQ(booked(), "10:00|Hora bloqueada");
    at("10:00");
    expectQuestion("desbloquear esta hora", Answer::Yes);
    click(*agenda, "AnulaBloqueo");
    EXPECT_EQ(booked(), "");

    // Two reasons now cover this Monday: a block of the morning, made as the agenda makes them,
    // and an absence from the 6th to the 8th of another type.
    blockDays(db, "CURSO", 1, DayBlock::Morning, {monday});
    db.execute(R"(insert into festius (fesregistre, prfregistre, fesdatainici, fesdatafinal, fesnom, festipo)
                  values (next value for c_festius, 1, '2030-01-06', '2030-01-08', 'BAJA', 2))");
    // Going a week forward and back makes the window read the day again with the new blocks.
    click(*agenda, "SBDcha");
    click(*agenda, "SBIzq");
    // The cursor is in the afternoon while the first block is the morning's, so lifting must act
    // on the day and not on the half clicked.
    at("16:00", 1);
    expectQuestion("anular los bloqueos", Answer::Yes);
    expectMessage("deben eliminarse desde la ficha del profesional");
    click(*agenda, "AnulaBloqueo");
    // The agenda's own block is gone and the absence remains, as the message announced.
    EXPECT_EQ(texts("select fesnom from festius where prfregistre = 1").join(' '), "BAJA");
}

// Calls the functions that read a day directly, without a window, and compares the names that they
// give to blocked hours, absences and holidays in each language.
TEST_F(AgendaWindow, TheRowsThatAreNoAppointmentAreNamedInTheProgramsLanguage)
{
    blockHours(db, "", 1, {"10:00"}, {monday});
    blockHours(db, "REUNIÓN", 1, {"10:30"}, {monday});
    blockDays(db, "CURSO", 1, DayBlock::Afternoon, {monday});
    db.execute("insert into dies_festius (fesdata, fesnom) values (:day, 'REYES')", {{"day", monday.addDays(1)}});
    const auto names = [&](QDate day, Half half) {
        QStringList shown;
        for (const SlotRow& row : readHalfDay(db, {1}, day, half).rows) {
            // Rows with an icon from 5 up are the blocks, absences and holidays that this test is
            // about.
            if (row.icon >= 5)
                shown << row.name.trimmed();
        }
        // An absence repeats its text on every slot that it covers, and one of each is enough to
        // compare.
        shown.removeDuplicates();
        return shown.join('|');
    };
    const auto wholeDay = [&](QDate day) {
        QStringList shown;
        for (const SlotRow& row : readWholeDay(db, {1}, day, false)) {
            if (row.icon >= 5)
                shown << row.name;
        }
        shown.removeDuplicates();
        return shown.join('|');
    };
    // The reason typed for a blocked hour is the clinic's own, and stays as typed.
    for (const auto& [language, hours, absence, holiday] :
         {std::tuple{1, "Hora bloqueada|REUNIÓN", "Ausencia", "Festivo REYES"},
          std::tuple{0, "Hora bloquejada|REUNIÓN", "Absència", "Festiu REYES"}}) {
        SCOPED_TRACE(language);
        // Stored before the readings below, which must take the new language at once. Value 1
        // gives Spanish texts and 0 Catalan.
        setParameters(QString("idioma = %1").arg(language));
        EXPECT_EQ(names(monday, Half::Morning), hours);
        EXPECT_EQ(names(monday, Half::Afternoon), absence);
        EXPECT_EQ(wholeDay(monday.addDays(1)), holiday);
        // The half day says just that there is an absence, while the whole day adds its reason.
        // The morning's rows come first in both.
        EXPECT_EQ(wholeDay(monday), QString(hours) + '|' + absence + " CURSO");
    }
}

// The setting is in minutes and the timer in milliseconds: 3 x 60000 = 180000. With 0 the timer
// must not run, which is written here as -1.
TEST_F(AgendaWindow, TheTimerFollowsTheSetting)
{
    for (const auto& [minutes, interval] : {std::pair{0, -1}, std::pair{3, 180000}}) {
        setParameters(QString("t_refresco = %1").arg(minutes));
        // A new window in each turn, since the timer is set up from the setting as the window
        // opens.
        open();
        const auto* timer = agenda->findChild<QTimer*>("Timer1");
        EXPECT_EQ(timer->isActive() ? timer->interval() : -1, interval) << minutes;
    }
}

TEST_F(AgendaWindow, AMoveIsToldToTheProfessionalBySms)
{
    db.execute(R"(update s_blocks set texte = 'select 0 motiucopiar, 0 MotiuBorrar, 0 PrintNotif, 1 SmsNotif,
                  0 MailNotif from rdb$database' where nom = 'PARAMETRES_AGENDA_01')");
    // Both are needed for the notice: the consent and a phone. The number is typed with a space, a
    // dot and a hyphen, which must not reach the message.
    db.execute("update s_professionals set aviso_sms = '1', prftelefons2 = '600 11.22-33' where prfregistre = 1");
    const int cita = bookAppointment(db, book::at("09:00"));
    open();
    at("09:00");
    click(*agenda, "acMoverCita");
    click(*agenda, "SBDcha");
    at("09:30");
    // The paste opens this dialog, with the professional already ticked, so confirming it is
    // enough to send the message.
    onDialog("FNotificacions", [](QDialog& dialog) {
        const auto* row = find<QTreeWidget>(dialog, "DadesGrid1").topLevelItem(0);
        EXPECT_EQ(row->text(0), "UNO, DOCTOR");
        EXPECT_EQ(row->checkState(0), Qt::Checked);
        click(dialog, "dxButton1");
    });
    click(*agenda, "acPegarcita");
    EXPECT_EQ(texts("select telefono || ' ' || mensaje from s_mensajessms").join(' '),
              QString("600112233 Cambio dia de 07/01/2030 a 14/01/2030 /?cita=%1").arg(cita));
    EXPECT_EQ(value("select confirmado from s_citacions where citregistre = :cita", {{"cita", cita}}).toInt(), 15);
}

// The cursor is on the appointment's second slot, so each document has to find the whole
// appointment, with its patient, from there.
TEST_F(AgendaWindow, TheAppointmentsDocumentsArePrinted)
{
    bookAppointment(db, book::at("09:00", 30));
    open();
    at("09:15");
    for (const char* item : {"miNotaProxima", "miJustificante", "miHojasVisita", "miNotificacion"}) {
        // A handler is registered in each turn because each item opens a preview of its own.
        onDialog("frxPreview", [item](QDialog& preview) {
            const QString text = Printed{static_cast<report::PreviewWindow&>(preview).view().document()}.text();
            EXPECT_THAT(text.toStdString(), testing::HasSubstr("GARCÍA")) << item;
        });
        click(*agenda, item);
    }
}

// With two professionals chosen the booking cannot tell whom it is for, so it asks first and opens
// the booking dialog afterwards.
TEST_F(AgendaWindow, AnUrgencyOfSeveralProfessionalsAsksForWhom)
{
    Clock::set(QDateTime(monday, QTime(17, 42)));
    open();
    // A click with Ctrl adds professional 2 to the first one, which the window had already chosen.
    agenda->findChild<ProfessionalBar*>()->click(2, true);
    at("16:00", 1);
    onDialog("FEscogeProfesional", [](QDialog& dialog) {
        // The list counts from 0, so row 1 is the second professional, as the next dialog
        // confirms.
        find<QListWidget>(dialog, "CLB").setCurrentRow(1);
        click(dialog, "sbAceptar");
    });
    onDialog("FNovaCita", [](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "EProfessional"), "2");
        EXPECT_TRUE(isShown(dialog, "DLCitExtra"));
        // The hour is the clock's and need not be a slot: the cursor at 16:00 does not count for
        // an urgency.
        EXPECT_EQ(textOf(dialog, "EHora"), "17:42");
        enter(dialog, "EPacient", "1");
        click(dialog, "sbOK");
    });
    click(*agenda, "acNuevaCitaExtra");
    EXPECT_EQ(texts("select prfregistre || ' ' || cithora || ' ' || citextra from s_citacions").join(' '), "2 17:42 1");
}

TEST_F(AgendaWindow, EachRefusalOfTheBookingKeepsTheDialogOpenAndWritesNothing)
{
    // Patient 2 has a next visit waiting, which is what the last case runs into. The visit has no
    // date.
    db.execute("insert into properavis (pviregistre, pacregistre, prfregistre) values (1, 2, 1)");
    // Each case fills the dialog just far enough to pass the checks before the one that it wants
    // to meet. The first leaves it empty.
    const std::vector<std::pair<std::function<void(QDialog&)>, QString>> refusals{
        {[](QDialog&) {}, "Es necesario seleccionar un paciente"},
        {[](QDialog& dialog) {
             enter(dialog, "EPacient", "1");
             type(dialog, "CB", "0");
         },
         "Introduzca una duración correcta"},
        {[](QDialog& dialog) {
             enter(dialog, "EPacient", "1");
             click(dialog, "CBMultiple");
             choose(dialog, "CBintervalo", "Dias...");
         },
         "seleccionar al menos un dia"},
        {[](QDialog& dialog) { enter(dialog, "EPacient", "2"); }, "citas pendientes de asignar"},
    };
    open();
    at("09:00");
    for (const auto& [fill, refusal] : refusals) {
        // The handler takes copies of the loop's bindings, under the same names, and everything
        // else by reference.
        onDialog("FNovaCita", [&, fill = fill, refusal = refusal](QDialog& dialog) {
            fill(dialog);
            expectMessage(refusal);
            click(dialog, "sbOK");
            EXPECT_TRUE(dialog.isVisible()) << refusal.toStdString();
            // The refusal leaves the dialog open, so it has to be cancelled before the next case
            // can open another.
            click(dialog, "sbCancel");
        });
        click(*agenda, "acNuevaCita");
    }
    EXPECT_EQ(count("s_citacions"), 0);
}

// A name typed by hand may belong to a registered patient. The program then lists the matches, and
// accepting one must not create a second record.
TEST_F(AgendaWindow, ATypedPatientWhoIsRegisteredIsBookedAsSuch)
{
    open();
    book("09:00", [this](QDialog& dialog) {
        type(dialog, "eNOM", "ANA");
        type(dialog, "eCognoms", "GARCÍA");
        // Registered while the booking dialog is being filled, because the list appears when OK is
        // pressed.
        onDialog("FGrids", [this](QDialog& list) {
            expectQuestion("los datos de", Answer::Yes);
            click(list, "dxBtn1");
        });
    });
    EXPECT_EQ(texts("select pacregistre from s_citacions").join(' '), "1");
    EXPECT_EQ(count("s_pacients where pachistorian < 0"), 0);
}

// Only the length is edited, while the remark and the box change in the database with the dialog
// already open. Writing back what the dialog had read would undo those changes.
TEST_F(AgendaWindow, AChangeWritesOnlyWhatWasEdited)
{
    Booking booking = book::at("09:00");
    booking.remark = "PRIMERA";
    const int cita = bookAppointment(db, booking);
    open();
    at("09:00");
    onDialog("FModificaCita", [&](QDialog& dialog) {
        // Done inside the handler, so that it falls between the dialog's reading and its writing.
        db.execute("update s_citacions set citobservacions = 'OTRO PUESTO', boxregistre = 2 where citregistre = :cita",
                   {{"cita", cita}});
        type(dialog, "CB", "30");
        click(dialog, "sbOk");
    });
    click(*agenda, "acEditarCita");
    EXPECT_EQ(book::hoursOf(db, cita), "09:00 09:15");
    // The key belongs to the first slot alone, so this gives one row. The slot of 09:15 has a key
    // of its own.
    EXPECT_EQ(texts("select citobservacions || ' ' || boxregistre from s_citacions where citregistre = :cita",
                    {{"cita", cita}})
                  .join(' '),
              "OTRO PUESTO 2");
}

// Each click on the confirmation's column goes on to the next state, and the second returns to 0.
TEST_F(AgendaWindow, ConfirmationCycles)
{
    bookAppointment(db, book::at("09:00", 30));
    open();
    at("09:15");
    auto& grid = half(0);
    // Taken once for both clicks: the grid is read again after each, but the row stays where it
    // is.
    const QRect cell = grid.visualRect(grid.slotModel().index(grid.currentRow(), 5));
    for (const int expected : {14, 0}) {
        clickAt(*grid.viewport(), cell.center());
        // A single distinct value shows that both slots of the appointment changed together,
        // though the click was on the second.
        EXPECT_EQ(texts("select distinct confirmado from s_citacions").join(' '), QString::number(expected));
    }
}

// Ctrl toggles a professional in the choice, and a plain click replaces the whole choice.
TEST_F(AgendaWindow, ProfessionalsAreChosenWithCtrl)
{
    open();
    choose(*agenda, "CBModulos", "TODOS");
    EXPECT_EQ(agenda->ProfessionalsSeleccionats(), QList<int>()) << "the buttons were made again";
    ProfessionalBar* bar = agenda->findChild<ProfessionalBar*>();
    EXPECT_EQ(bar->buttons().size(), 3u);
    bar->click(1, true);
    bar->click(2, true);
    bar->click(3, true);
    // The second click with Ctrl on 2 takes it out again, which leaves 1 and 3.
    bar->click(2, true);
    EXPECT_EQ(agenda->ProfessionalsSeleccionats(), (QList<int>{1, 3}));
    EXPECT_EQ(textOf(*agenda, "Label4"), "MULTIPLES PROFESIONALES");
    bar->click(2, false);
    EXPECT_EQ(agenda->ProfessionalsSeleccionats(), QList<int>{2}) << "a click without Ctrl chooses one alone";
    EXPECT_EQ(textOf(*agenda, "Label4"), "DOS, DOCTOR (ODONTOLOGÍA)");
}

// Two users are tried: one limited to a single professional, and one who has no professional to
// see at all.
TEST_F(AgendaWindow, EachUserSeesTheProfessionalsTrusted)
{
    const int limited = addUser("LIMITADA");
    db.execute("update s_usuaris set prfregistre = 2, usr_agenda_acces_limitat = 1 where usrregistre = :usuari",
               {{"usuari", limited}});
    logInAs(limited);
    open(2);
    EXPECT_EQ(agenda->findChild<ProfessionalBar*>()->buttons().size(), 1u);
    EXPECT_EQ(agenda->ProfessionalsSeleccionats(), QList<int>{2});

    const int untrusting = addUser("RECELOSA");
    db.execute("delete from s_usuaris_rc where usrregistre = :usuari", {{"usuari", untrusting}});
    logInAs(untrusting);
    // The warning comes while the window opens, so it has to be expected before open().
    expectMessage("revise sus relaciones de confianza");
    open();
    EXPECT_FALSE(isEnabled(*agenda, "acNuevaCita"));
}

// A half that is not worked shows grey where there are no rows. The grid keeps the theme's palette, which its header
// shares with every other widget: a palette of the grid's own would give the header's pixmaps new names in Qt's
// pixmap cache with each window and day, names that the cache keeps for good.
TEST_F(AgendaWindow, AHalfThatIsNotWorkedIsGreyAndTheHeaderKeepsTheThemesColours)
{
    // Monday's afternoon (the days are counted from Sunday).
    db.execute("update s_estructura set estactivat3 = '0' where perregistre = 1 and estdia = 2");
    open(1);
    // Monday's afternoon was switched off and Tuesday's was not, so the same window must go from
    // grey to white and not keep the colour of the day before.
    for (const auto& [day, empty] :
         {std::pair{monday, forms::colour(0xD8DADC)}, std::pair{monday.addDays(1), QColor(Qt::white)}}) {
        SCOPED_TRACE(day.toString().toStdString());
        agenda->SituaData(day);
        agenda->Refresca();
        EXPECT_EQ(half(1).viewport()->palette().color(QPalette::Base), empty);
        // Equal cache keys mean that the header shares the application's palette data. A palette
        // of equal colours built separately would have another key.
        for (const int index : {0, 1})
            EXPECT_EQ(half(index).horizontalHeader()->palette().cacheKey(), QApplication::palette().cacheKey());
    }
}

// Each professional's face is made once and kept for the next windows, until the name or the colour changes: a face
// made anew for each window would give its pixmaps new names in Qt's pixmap cache, which keeps them for good.
TEST_F(AgendaWindow, TheProfessionalsFacesAreKeptFromOneWindowToTheNext)
{
    // Returns the key after destroying the window, so a face that lived in the window would not be
    // found again by the next call.
    const auto faceOfTheFirst = [&] {
        open();
        const qint64 key = agenda->findChild<ProfessionalBar*>()->faces().value(1).cacheKey();
        agenda.reset();
        return key;
    };
    const qint64 first = faceOfTheFirst();
    // A missing face would give an empty icon each time, and the comparison below would hold
    // without proving anything.
    EXPECT_NE(first, QIcon().cacheKey());
    EXPECT_EQ(faceOfTheFirst(), first);
    db.execute("update s_professionals set prfcolor = 255 where prfregistre = 1");
    const qint64 red = faceOfTheFirst();
    EXPECT_NE(red, first);
    // The new face is kept in its turn, and not made again for each window after the change.
    EXPECT_EQ(faceOfTheFirst(), red);
}

using AgendaScreenshots = SampleClinic;

// Walks through the agenda's pages and dialogs to take a picture of each. Apart from finding a
// suitable appointment it checks nothing itself.
TEST_F(AgendaScreenshots, DayWeekAndDialogs)
{
    // The sample clinic's appointments lie around today, so the date is the real one and just the
    // hour is fixed.
    Clock::set(QDateTime(QDate::currentDate(), QTime(11, 30)));
    TFCitacions agenda;
    agenda.resize(1280, 660);
    showWindow(agenda);
    auto& morning = find<SlotGrid>(agenda, "DBG1_1");
    morning.setFocus();
    morning.setCurrentIndex(morning.slotModel().index(3, 2));
    settle();
    screenshot(agenda, "agenda-day");
    auto& blocks = find<QToolButton>(agenda, "sbBloqueos");
    // showMenu() does not return until the menu closes, so the picture and the closing are left to
    // a timer started beforehand.
    QTimer::singleShot(200, &agenda, [&] {
        if (auto* shown = blocks.menu(); shown && shown->isVisible()) {
            screenshot(*shown, "agenda-blocks-menu");
            shown->close();
        }
    });
    blocks.showMenu();

    onDialog("FNovaCita", [](QDialog& dialog) {
        enter(dialog, "EPacient", "12");
        enter(dialog, "ETractament", "REV");
        click(dialog, "CBMultiple");
        screenshot(dialog, "agenda-new-appointment");
    });
    morning.setCurrentIndex(morning.slotModel().index(1, 2));
    click(agenda, "acNuevaCita");

    const auto& rows = morning.slotModel().rows();
    // Looks for the first slot of a pending appointment with a real patient. Blocked hours have a
    // negative patient and are passed over.
    const auto pending = std::ranges::find_if(
        rows, [](const SlotRow& row) { return row.patient > 0 && row.state == State::Pending && !row.isContinuation; });
    ASSERT_NE(pending, rows.end());
    // The model's rows and the vector have the same order, so the distance from the start is the
    // row of the grid.
    morning.setCurrentIndex(morning.slotModel().index(int(pending - rows.begin()), 2));
    onDialog("FModificaCita", [](QDialog& dialog) { screenshot(dialog, "agenda-change-appointment"); });
    click(agenda, "acEditarCita");

    // Somebody booked by name, with two treatments.
    Booking provisional{.professional = 1,
                        .module = 1,
                        .date = QDate::currentDate().addDays(1),
                        .hour = "09:00",
                        .interval = 15,
                        .treatments = {{0, "0", 30}, {0, "0", 15}}};
    provisional.provisional = ProvisionalPatient{.name = "EVA", .surname = "NUEVA", .mobile = "600123456"};
    onDialog("FModificaCita", [](QDialog& dialog) { screenshot(dialog, "agenda-change-provisional"); });
    // The appointment is for tomorrow and not on the page shown, so its dialog is opened directly
    // by key. Treatments of 30 and 15 minutes make three slots.
    TFModificaCita(&agenda).Mostrar(1, 15, bookAppointment(db, provisional), 0, 0);

    auto* bar = agenda.findChild<ProfessionalBar*>();
    // With the first professional still chosen, these two clicks show three at once.
    bar->click(2, true);
    bar->click(3, true);
    screenshot(agenda, "agenda-day-several");

    click(agenda, "TS0");
    screenshot(agenda, "agenda-week");
    click(agenda, "TSOcupacion");
    screenshot(agenda, "agenda-boxes");
    click(agenda, "AdvTabSheet1");
    screenshot(agenda, "agenda-waiting-room");
    // Takes a pending appointment from after tomorrow. Moving it gives the page of the day's
    // movements something to show.
    const int later =
        value("select min(citregistre) from s_citacions where citdata > current_date + 1 and citestat = '0' "
              "and citacumulada = '0' and pacregistre > 0")
            .toInt();
    moveAppointment(db, later, {.date = QDate::currentDate().addDays(14), .hour = "12:00"}, "A PETICIÓN DEL PACIENTE",
                    false);
    click(agenda, "tsMovimientosDia");
    screenshot(agenda, "agenda-movements");

    // Lets the first two professionals receive messages and ties the patient moved to the second
    // from ten days ago to ten days ahead, before the notice's dialog is opened for that
    // appointment.
    run("update s_professionals set aviso_sms = '1' where prfregistre <= 2;"
        "insert into s_professionals_pac (pacregistre, prfregistre, data_ini, data_fi) "
        "select pacregistre, 2, current_date - 10, current_date + 10 from s_citacions where citregistre = " +
        QString::number(later) + ";");
    onDialog("FEscogeProfesional", [](QDialog& dialog) { screenshot(dialog, "agenda-choose-professional"); });
    TFEscogeProfesional::TriaProfessional({1, 2, 3}, &agenda);
    onDialog("FNotificacions", [](QDialog& dialog) { screenshot(dialog, "agenda-sms-notice"); });
    TFNotificacions(&agenda).Mostrar(later, later, SmsKind::Moved);
}
