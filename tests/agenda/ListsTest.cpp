#include "agenda/book/Booking.h"
#include "agenda/lists/AgendaLink.h"
#include "agenda/lists/UCitesModificables.h"
#include "agenda/lists/UCitesPacient.h"
#include "controls/grid/DadesGrid.h"
#include "support/Clinic.h"
#include "support/Grids.h"
#include "support/Listings.h"

#include <QMimeData>

namespace {

/// An agenda that notes what the lists ask of it.
struct Agenda : agenda::AgendaLink {
    QDate day;
    int professional = 0;
    int reloads = 0;
    int patient = 0;
    // Optional, so that a test can tell "never told" from "told there are no rows".
    std::optional<bool> pending;

    void SituaData(QDate shown) override { day = shown; }
    void SeleccionaProfessional(int chosen) override { professional = chosen; }
    void Refresca() override { ++reloads; }
    int currentPatient() const override { return patient; }
    void markPending(bool hasRows) override { pending = hasRows; }
};

class Lists : public SampleClinic {
protected:
    Lists() { agenda::setOpenAgenda(&agenda); }
    // This body runs before the members are destroyed, so the link is withdrawn and the window
    // deleted while the agenda member still exists. Deleting a null pointer does nothing, which
    // covers tests that open no pending list.
    ~Lists() override
    {
        agenda::setOpenAgenda(nullptr);
        for (QWidget* list : {static_cast<QWidget*>(TFCitesModificables::shown())})
            delete list;
    }

    /// A pending appointment of professional 3 on a later day, to be placed again.
    int toPlace(const QString& reason)
    {
        // Picks an appointment of a real patient that is one row long, still in state 0 and not
        // yet marked as modifiable. The latest date comes first.
        const int cita = value("select first 1 citregistre from s_citacions where prfregistre = 3 and citestat = '0' "
                               "and citacumulada = '0' and citmodificable = '0' and pacregistre > 0 "
                               "and citnumacumulat = 0 order by citdata desc")
                             .toInt();
        // The mark puts the appointment in the pending list, and the reason is the text that the
        // list shows for it in CITMODTEXT.
        db.execute("update s_citacions set citmodificable = '1', citmodtext = :t where citregistre = :c",
                   {{"t", reason}, {"c", cita}});
        return cita;
    }

    Agenda agenda;
};

}  // namespace

TEST_F(Lists, APendingListHoldsTheNextVisitsAndTheAppointmentsToPlaceAndDeletesEither)
{
    // Sunday of next week, 7 to 13 days ahead whatever today is. On a Wednesday, day 3, it adds 11
    // days; on a Sunday, day 7, it adds 7.
    const QDate sunday = QDate::currentDate().addDays(14 - QDate::currentDate().dayOfWeek());
    // Visit 901 falls on the Monday after that Sunday and 902 on the Sunday itself, so one can be
    // shown in the agenda and the other draws the warning.
    run(QString("insert into properavis (pviregistre, pacregistre, prfregistre, pvidata) values (901, 5, 3, '%1');"
                "insert into properavis (pviregistre, pacregistre, prfregistre, pvidata) values (902, 6, 3, '%2');")
            .arg(sunday.addDays(1).toString(Qt::ISODate), sunday.toString(Qt::ISODate)));
    const int cita = toPlace("LLAMARÁ PARA CAMBIAR");
    TFCitesModificables& list = *TFCitesModificables::open(3);
    settle();
    // The three rows mix two sources: the two next visits share a fixed text, while the
    // appointment shows its own reason. Their order is left open.
    EXPECT_THAT(columnTexts(list, "DBGCitPen", "CITMODTEXT"),
                testing::UnorderedElementsAre("Próxima visita", "Próxima visita", "LLAMARÁ PARA CAMBIAR"));
    screenshot(list, "agenda-pending-list");

    ASSERT_TRUE(list.TProperaVis.locate("PVIREGISTRE", 902));
    // The Sunday row is double-clicked first. The single reload counted after both double clicks
    // shows that this one stopped at the message.
    expectMessage("Ha seleccionado un domingo");
    list.TProperaVis.locate("PVIREGISTRE", 902);
    doubleClickCell(list, "DBGCitPen", list.TProperaVis.row(), "PACNOMCOMPLERT");
    list.TProperaVis.locate("PVIREGISTRE", 901);
    doubleClickCell(list, "DBGCitPen", list.TProperaVis.row(), "PACNOMCOMPLERT");
    EXPECT_EQ(agenda.day, sunday.addDays(1));
    EXPECT_EQ(agenda.reloads, 1);

    // Taken before the deletion, to show that deleting a next visit leaves the appointments table
    // at the same size.
    const int stored = count("s_citacions");
    list.TProperaVis.locate("PVIREGISTRE", 901);
    expectQuestion("Quiere eliminar la cita seleccionada ?", Answer::Yes);
    click(list, "SBDel_p_1");
    EXPECT_EQ(count("properavis where pviregistre = 901"), 0);
    EXPECT_EQ(count("s_citacions"), stored);
    // Two rows are still listed, so the agenda is told that something is pending.
    EXPECT_EQ(agenda.pending, true);

    list.TProperaVis.locate("CITREGISTRE", cita);
    expectQuestion("Quiere eliminar la cita seleccionada ?", Answer::Yes);
    click(list, "SBDel_p_1");
    EXPECT_EQ(count("s_citacions where citregistre = :c", {{"c", cita}}), 0);
    // Deleting an appointment, unlike a next visit, leaves an archive row: tipus 1 and no reason,
    // since the list asks for none.
    EXPECT_EQ(
        count("s_citacions_ocults where citregistre = :c and tipus = 1 and coalesce(motiu, '') = ''", {{"c", cita}}),
        1);

    // Leaves 902 as the last row without the list knowing. The button then makes the list read its
    // rows again, and the assertion stops the test before the drag would take a wrong row.
    run("delete from properavis where pviregistre <> 902;");
    click(list, "SpeedButton1");
    ASSERT_EQ(list.TProperaVis.recordCount(), 1);

    // The agenda takes the last row by dragging, and books it.
    std::unique_ptr<QMimeData> drag(TFCitesModificables::dragData(
        {.kind = TFCitesModificables::NextVisit, .nextVisit = list.TProperaVis["PVIREGISTRE"].toInt()}));
    // The row goes through the mime data and back, as in a real drag. The drag names just a next
    // visit, so the appointment comes back as -1.
    const auto row = TFCitesModificables::dragged(*drag);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nextVisit, 902);
    EXPECT_EQ(row->cita, -1);
    // The visit was due on Sunday but is booked on Monday at 10:00: the place of the drop decides,
    // not the date stored with the visit.
    EXPECT_GT(agenda::bookNextVisit(db, row->nextVisit, sunday.addDays(1), "10:00", 3), 0);
    // The booking was made outside the list, so the list has to be told. With no row left it
    // reports false to the agenda and closes, so the reference must not be used after settle.
    list.placed();
    settle();
    EXPECT_EQ(agenda.pending, false);
    EXPECT_FALSE(TFCitesModificables::shown());
}

TEST_F(Lists, AnAppointmentThatIsNoLongerPendingStaysInThePendingList)
{
    const int cita = toPlace("CAMBIO");
    TFCitesModificables& list = *TFCitesModificables::open(3);
    settle();
    // Another workstation marks the arrival after the list was read.
    run(QString("update s_citacions set citestat = '1' where citregistre = %1;").arg(cita));
    // The list still holds the state it read earlier, so the deletion gets as far as the question.
    // The refusal comes from the state stored in the database, and the row survives.
    list.TProperaVis.locate("CITREGISTRE", cita);
    expectQuestion("Quiere eliminar la cita seleccionada ?", Answer::Yes);
    expectMessage("no estar pendientes");
    click(list, "SBDel_p_1");
    EXPECT_EQ(count("s_citacions where citregistre = :c", {{"c", cita}}), 1);
}

TEST_F(Lists, APatientsPendingAppointmentsChosenAreDeletedAndTheOthersKept)
{
    // Needs a patient with at least three later appointments, because the test selects three rows.
    // Rows that continue a chain are not counted.
    const int patient = value("select first 1 pacregistre from s_citacions where citdata > current_date and "
                              "pacregistre > 0 and citacumulada = '0' group by pacregistre having count(*) >= 3 "
                              "order by pacregistre")
                            .toInt();
    // Puts the patient's later appointments in state 0, so that enough deletable rows exist
    // whatever states the sample gave them.
    run(QString("update s_citacions set citestat = '0' where pacregistre = %1 and citdata > current_date;")
            .arg(patient));
    // The user may not see professional 5.
    run(QString("update s_citacions set prfregistre = 5 where citregistre = (select first 1 citregistre from "
                "s_citacions where pacregistre = %1 and citacumulada = '0' order by citdata) and citnumacumulat = 0;"
                "delete from s_usuaris_rc where usrregistre = 0 and prfregistre = 5;")
            .arg(patient));
    const QString hidden = value("select prfnomcomplert from s_professionals where prfregistre = 5").toString();
    // Guards the checks below: if no appointment had gone to professional 5, the absence of that
    // name would prove nothing.
    ASSERT_GT(count(QString("s_citacions where pacregistre = %1 and prfregistre = 5").arg(patient)), 0);
    const QString printed = printListing(1235, TFCitesPacient::listingMaster(patient, 0)).text();
    EXPECT_TRUE(printed.contains(
        value(QString("select pacnomcomplert from s_pacients where pacregistre = %1").arg(patient)).toString()));
    // The printed listing has to respect the user's rights over professionals just as the window
    // does.
    EXPECT_FALSE(printed.contains(hidden));
    // Set before the window opens, because open takes no argument and the patient comes from the
    // agenda.
    agenda.patient = patient;
    TFCitesPacient& list = *TFCitesPacient::open();
    settle();
    const int listed = list.TCitacions.recordCount();
    // One row per appointment: continuation rows of a chain are left out, and so are those of the
    // professional hidden from this user.
    EXPECT_EQ(
        listed,
        count(QString("s_citacions where pacregistre = %1 and citacumulada <> '1' and prfregistre <> 5").arg(patient)));
    EXPECT_FALSE(textOf(list, "eNom").isEmpty());
    screenshot(list, "agenda-patient-appointments");

    auto& grid = find<TDadesGrid>(list, "DadesGrid1");
    QList<int> pending;
    // Collects grid rows, not keys, since the selection below is made by row. It stops at three.
    for (int row = 0; row < listed && pending.size() < 3; ++row)
        if (list.TCitacions.at(row)["CITESTAT"].toString() == "0")
            pending << row;
    ASSERT_EQ(pending.size(), 3);
    // The third chosen row becomes an arrival in the database after the list was read, so the grid
    // still shows it as pending when it is selected.
    const int arrived = list.TCitacions.at(pending[2])["CITREGISTRE"].toInt();
    run(QString("update s_citacions set citestat = '1' where citregistre = %1;").arg(arrived));
    grid.setSelectedRows(pending);
    expectQuestion("Solo se eliminarán las citas seleccionadas que esten pendientes", Answer::Yes);
    expectMessage("Algunas citas no se eliminaron por no estar pendientes");
    click(list, "sbBorrar");
    // Two of the three chosen rows go and the arrived one stays. One refusal does not hold back
    // the others.
    EXPECT_EQ(list.TCitacions.recordCount(), listed - 2);
    EXPECT_EQ(count(QString("s_citacions where citregistre = %1").arg(arrived)), 1);
    // One reload for the whole batch, not one for each deleted appointment.
    EXPECT_EQ(agenda.reloads, 1);

    // Puts the cursor on the row about to be double-clicked, so the expected date and professional
    // can be read from the list itself.
    list.TCitacions.first();
    doubleClickCell(list, "DadesGrid1", 0, "PRFNOMCOMPLERT");
    EXPECT_EQ(agenda.day, list.TCitacions["CITDATA"].toDate());
    EXPECT_EQ(agenda.professional, list.TCitacions["PRFREGISTRE"].toInt());
    // The fixture deletes just the pending list, so this window is closed here, while the agenda
    // is still registered.
    list.close();
    settle();
}
