/*
 * Drives the visit workspace through its named controls and checks what ends up in the database
 * and on screen. The fixture picks a pending appointment of today and a plain treatment; a typical
 * test lists that day, double-clicks the row to open the visit, writes lines, and then finishes or
 * leaves the visit. The helpers work from the fixture's appointment key and code, so a test that
 * needs others replaces them before opening the window. Answers to dialogs, questions and messages
 * are registered before the click that brings them up.
 */
#include "chart/odontogram/Odontogram.h"
#include "chart/odontogram/ToothStates.h"
#include "chart/teeth/SurfacePicker.h"
#include "chart/teeth/Teeth.h"
#include "chart/visits/UHistoric_Tractaments.h"
#include "chart/workspace/ChartPages.h"
#include "chart/workspace/ImagesPage.h"
#include "chart/workspace/UFPC.h"
#include "chart/workspace/UGestio_Visites.h"
#include "chart/workspace/VisitPages.h"
#include "chart/workspace/WorkspaceLayout.h"
#include "chart/workspace/nextvisit/NextVisit.h"
#include "controls/lookup/Find.h"
#include "core/security/AppDBSeguridad.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "patients/images/Main.h"
#include "patients/store/UfrImatges.h"
#include "platform/base/Clock.h"
#include "platform/report/preview/PreviewView.h"
#include "support/Clinic.h"
#include "support/Grids.h"
#include "support/Listings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <set>

namespace {

/// The visit workspace on the sample clinic, with a pending appointment of today's.
class Workspace : public SampleClinic {
protected:
    Workspace()
    {
        // An appointment qualifies when nothing stands in the way of a first line: no visit yet,
        // no open lines, no vouchers, and the main slot rather than a continuation. Its tariff
        // must also offer a treatment without teeth (trapeces '0') that sells no voucher (trabonus
        // 0), so that a code and OK are enough to record it.
        const db::Row row = db.selectRow(R"(
            select first 1 c.citregistre, c.prfregistre, c.modregistre, c.trfregistre from s_citacions c
            join s_pacients p on p.pacregistre = c.pacregistre
            where c.citdata = current_date and c.citestat = '0' and c.citacumulada = '0' and p.pac_historia_visible <> 0
              and not exists(select 1 from visites v where v.citregistre = c.citregistre)
              and not exists(select 1 from visites_tractaments l where l.pacregistre = c.pacregistre and l.tancat = '0')
              and not exists(select 1 from tractaments_bonus b where b.pacregistre = c.pacregistre)
              and exists(select 1 from tariff_treatments(c.modregistre, c.trfregistre, current_date)
                         where offered and trapeces = '0' and trabonus = 0)
            order by c.cithora)");
        cita = row["citregistre"].toInt();
        // The filter repeats that of the exists above, so an appointment that was found has a code
        // here. Ordering by tracodi makes the choice repeatable.
        code = db.selectValue("select first 1 tracodi from tariff_treatments(:module, :tariff, current_date) "
                              "where offered and trapeces = '0' and trabonus = 0 order by tracodi",
                              {{"module", row["modregistre"]}, {"tariff", row["trfregistre"]}})
                   .toString();
    }

    TFGestio_Visites& open()
    {
        // The handler is called instead of clicking SBCites, so this also runs where rights have
        // disabled or hidden that button.
        auto& workspace = *ObrirFormulari<TFGestio_Visites>();
        workspace.SBCitesClick();
        return workspace;
    }

    /// Goes to the appointment's day and professional, and double-clicks its row.
    void openAppointment(TFGestio_Visites& workspace, int appointment)
    {
        showDay(workspace, appointment);
        // The row is looked up by key, as its place depends on the day's list. An ASSERT in a
        // helper returns from the helper alone; the calling test goes on.
        const int line = find<TDadesGrid>(workspace, "DadesGrid3").dataSet()->find({{"CITREGISTRE", appointment}});
        ASSERT_GE(line, 0);
        doubleClickCell(workspace, "DadesGrid3", line, "PACNOMCOMPLERT");
    }

    /// Lists the appointment's day and professional.
    void showDay(TFGestio_Visites& workspace, int appointment)
    {
        // Day and professional come from the appointment itself, so this also works for
        // appointments of other days and professionals than the fixture's.
        const db::Row row = db.selectRow("select c.citdata, f.prfnomcomplert from s_citacions c join s_professionals f "
                                         "on f.prfregistre = c.prfregistre where c.citregistre = :cita",
                                         {{"cita", appointment}});
        choose(workspace, "CB", row["prfnomcomplert"].toString());
        find<QDateEdit>(workspace, "DTPFecha").setDate(row["citdata"].toDate());
        settle();
    }

    void addTreatment(TFGestio_Visites& workspace)
    {
        // Needs an open visit with no line in hand, and a code that the visit's tariff offers.
        click(workspace, "SBNew");
        enter(workspace, "ETractament", code);
        click(workspace, "SBOk");
    }

    /// Today's pending appointment of a patient without vouchers, whose tariff offers one, and that voucher.
    db::Row voucherAppointment()
    {
        // Unlike the constructor's query, this asks for a treatment with trabonus 1 and returns it
        // with the appointment. Patients who already have vouchers are left out, so later counts
        // see just the one sold by the test.
        return db.selectRow(R"(
            select first 1 c.citregistre, c.pacregistre, t.tracodi, t.traregistre from s_citacions c
            join s_pacients p on p.pacregistre = c.pacregistre
            cross join tariff_treatments(c.modregistre, c.trfregistre, current_date) t
            where c.citdata = current_date and c.citestat = '0' and c.citacumulada = '0' and p.pac_historia_visible <> 0
              and t.offered and t.trabonus = 1
              and not exists(select 1 from visites v where v.citregistre = c.citregistre)
              and not exists(select 1 from visites_tractaments l where l.pacregistre = c.pacregistre and l.tancat = '0')
              and not exists(select 1 from tractaments_bonus b where b.pacregistre = c.pacregistre)
            order by c.cithora)");
    }

    /// Today's pending dental appointment of a patient with every tooth there, whose tariff has the treatments.
    int dentalAppointment(const QStringList& codes)
    {
        // The codes become a quoted list, and the number found in the tariff must equal the number
        // asked: PMC, OBS and REV give 'PMC','OBS','REV' and 3, so codes must not repeat. With no
        // codes the number wanted is 0 and the tariff is left open. States 25 and 26 are the ones
        // a later test gives to a milk tooth still in place and to a missing tooth.
        return db
            .selectValue(QString(R"(
            select first 1 c.citregistre from s_citacions c
            join s_pacients p on p.pacregistre = c.pacregistre
            where c.citdata = current_date and c.citestat = '0' and c.citacumulada = '0' and p.pac_historia_visible <> 0
              and c.modregistre = 1
              and not exists(select 1 from visites v where v.citregistre = c.citregistre)
              and not exists(select 1 from visites_tractaments l where l.pacregistre = c.pacregistre and l.tancat = '0')
              and not exists(select 1 from tractaments_bonus b where b.pacregistre = c.pacregistre)
              and not exists(select 1 from pecapacient e where e.pacregistre = c.pacregistre
                                                           and e.peptractamentbmp in (25, 26))
              and (select count(*) from tariff_treatments(1, c.trfregistre, current_date)
                   where offered and tracodi in ('%1')) = %2
            order by c.cithora)")
                             .arg(codes.join("','"))
                             .arg(codes.size()))
            .toInt();
    }

    int visit()
    {
        // Reads the database at each call, so the answer follows what the window does; 0 means
        // that the appointment has no visit.
        return db.selectValue("select visregistre from visites where citregistre = :c", {{"c", cita}}).toInt();
    }
    int visitProfessional()
    {
        return db.selectValue("select prfregistre from visites where citregistre = :c", {{"c", cita}}).toInt();
    }
    QString state()
    {
        // The stored digit: in these tests 0 is pending, 1 in the waiting room, 2 visited and 4 in
        // course.
        return db.selectValue("select citestat from s_citacions where citregistre = :c", {{"c", cita}}).toString();
    }

    int cita = 0;
    QString code;
};

}  // namespace

TEST_F(Workspace, AnAppointmentBecomesAVisitWhoseTreatmentsAreRecordedAndDeleted)
{
    ASSERT_NE(cita, 0);
    auto& workspace = open();
    openAppointment(workspace, cita);
    ASSERT_NE(visit(), 0);
    // Opening alone creates the visit and sets the appointment in course. The treatment field
    // stays closed until SBNew starts a line.
    EXPECT_EQ(state(), "4");
    EXPECT_TRUE(isShown(workspace, "DadesGrid1"));
    EXPECT_FALSE(isEnabled(workspace, "ETractament"));

    addTreatment(workspace);
    // The expected price comes from dame_precio, called with the line's own patient, treatment,
    // tariff and date, so the test holds whichever treatment the fixture picked. Joining the visit
    // shows in the same row that its total and units follow the line.
    const db::Row line = db.selectRow(
        "select l.texte, l.unitats, l.import_total, p.precio, v.total, v.tractaments_unitats from visites_tractaments l "
        "join visites v on v.visregistre = l.visregistre "
        "cross join dame_precio(l.pacregistre, l.traregistre, l.trfregistre, l.data) p where l.visregistre = :v",
        {{"v", visit()}});
    EXPECT_EQ(line["texte"].toString(),
              db.selectValue("select tranom from tractaments where tracodi = :c", {{"c", code}}).toString());
    EXPECT_EQ(line["import_total"].toString(), line["precio"].toString());
    EXPECT_EQ(line["total"].toString(), line["precio"].toString());
    EXPECT_EQ(line["tractaments_unitats"].toInt(), 1);
    EXPECT_EQ(columnTexts(workspace, "DadesGrid1", "TEXTE"), QStringList{line["texte"].toString()});

    click(workspace, "SBEdit");
    EXPECT_EQ(textOf(workspace, "lEstat"), "Modificando tratamiento");
    enter(workspace, "eUnitats", "2");
    click(workspace, "SBOk");
    // The subtraction turns the price into a fixed answer: two units charged at twice the price
    // leave 0, so the row reads 2|0|2, the last being the visit's unit count.
    EXPECT_EQ(texts("select l.unitats, l.import_total - 2 * p.precio, v.tractaments_unitats from visites_tractaments l "
                    "join visites v on v.visregistre = l.visregistre "
                    "cross join dame_precio(l.pacregistre, l.traregistre, l.trfregistre, l.data) p "
                    "where l.visregistre = :v",
                    {{"v", visit()}}),
              QStringList{"2|0|2"});

    // Another appointment cannot be opened meanwhile.
    click(workspace, "SBCites");
    const int other =
        db.selectValue("select first 1 citregistre from s_citacions where citdata = :d and prfregistre = "
                       "(select prfregistre from s_citacions where citregistre = :c) and citregistre <> :c "
                       "and citacumulada = '0'",
                       {{"c", cita}, {"d", Clock::today()}})
            .toInt();
    // The sample may have no other appointment for that day and professional, and then the refusal
    // is not tried.
    if (other != 0) {
        expectMessage("No ha grabado la visita");
        workspace.SBGenera_VisitaClick(other);
    }
    click(workspace, "SBActual");

    expectQuestion("eliminar el tratamiento", Answer::Yes);
    click(workspace, "SBDel");
    EXPECT_EQ(count("visites_tractaments where visregistre = :v", {{"v", visit()}}), 0);
    EXPECT_EQ(count("visites where visregistre = :v and total = 0 and tractaments_unitats = 0", {{"v", visit()}}), 1);

    // With its line deleted the visit is empty, so leaving it puts the appointment back to pending
    // and shows the day list again.
    click(workspace, "SBCancelVisita");
    EXPECT_EQ(state(), "0");
    EXPECT_TRUE(isShown(workspace, "DadesGrid3"));
    EXPECT_EQ(count("semaforos"), 0);
}

TEST_F(Workspace, ThePlanTakesBudgetedTreatmentsAtTheBudgetsPriceAndTheBudgetCountsThem)
{
    ASSERT_NE(cita, 0);
    const db::Row appointment =
        db.selectRow("select pacregistre, prfregistre from s_citacions where citregistre = :c", {{"c", cita}});
    const db::Params ids{
        {"patient", appointment["pacregistre"]}, {"professional", appointment["prfregistre"]}, {"code", code}};
    // Ticks left on the patient's other budgets could add lines to the exact lists compared below.
    db.execute("update pressupostos_tractaments set seleccionar = '0' where pacregistre = :patient", ids);
    const int budget = db.call("insert into pressupostos (pacregistre, prfregistre, preestat) "
                               "values (:patient, :professional, 1) returning preregistre",
                               ids)[0]
                           .toInt();
    // Adds a line to the new budget, with key, code and name copied from the treatment but price
    // and discount from the caller, and returns its ptrregistre.
    const auto line = [&](int units, const char* price, const char* discount, const char* ticked) {
        return db
            .call("insert into pressupostos_tractaments (preregistre, traregistre, tracodi, texte, unitats, "
                  "import_unitari, import_dte, seleccionar) select :budget, traregistre, tracodi, tranom, :units, "
                  ":price, :discount, :ticked from tractaments where tracodi = :code returning ptrregistre",
                  {{"budget", budget},
                   {"units", units},
                   {"price", price},
                   {"discount", discount},
                   {"ticked", ticked},
                   {"code", code}})[0]
            .toInt();
    };
    // This line starts unticked and goes in by a double click; the next is ticked already and goes
    // in through sbProcesaTtos.
    const int three = line(3, "10", "30", "0");
    const int two = line(2, "15", "0", "1");

    auto& workspace = open();
    openAppointment(workspace, cita);
    click(workspace, "tsPlaTerapeutic");
    auto& plan = *find<TDadesGrid>(workspace, "DBGridOrvo1").dataSet();
    ASSERT_TRUE(plan.locate("PTRREGISTRE", three));
    doubleClickCell(workspace, "DBGridOrvo1", plan.row(), "TEXTE");
    click(workspace, "tsPlaTerapeutic");
    click(workspace, "sbProcesaTtos");
    // Each billed line keeps the key of its budget line. The discount is an amount for the whole
    // line, not a percentage: 3 x 10 - 30 = 0 for the first and 2 x 15 - 0 = 30 for the second.
    EXPECT_EQ(texts("select ptrregistre, unitats, trvimport_unitari, dto_import, import_total from visites_tractaments "
                    "where visregistre = :v order by ptrregistre",
                    {{"v", visit()}}),
              (QStringList{QString("%1|3|10|30|0").arg(three), QString("%1|2|15|0|30").arg(two)}));
    // On the budget's side num_visites takes the units billed, 3 and 2, the line points to the
    // visit, and the tick is gone.
    EXPECT_EQ(texts("select num_visites, visregistre, seleccionar from pressupostos_tractaments "
                    "where preregistre = :budget order by ordre",
                    {{"budget", budget}}),
              (QStringList{QString("3|%1|0").arg(visit()), QString("2|%1|0").arg(visit())}));
    EXPECT_FALSE(isEnabled(workspace, "sbMarcaTtos")) << "nothing is left to bill";
}

TEST_F(Workspace, FinishingProposesTheNextVisitAndLeavesNoLock)
{
    auto& workspace = open();
    openAppointment(workspace, cita);
    addTreatment(workspace);
    const QDate week = Clock::today().addDays(7);
    // The next visit may be with another professional; the recall stays the visit's.
    const db::Row colleague = db.selectRow("select first 1 prfregistre, prfnomcomplert from s_professionals "
                                           "where prfregistre not in (0, :own) order by prfnomcomplert",
                                           {{"own", workspace.openVisit()->professional}});
    // The handler has to be in place before SBOkVisita is clicked, as that click brings the dialog
    // up. The lookup nested in it is prepared the same way, before its own button is clicked.
    onDialog("FPropera", [&](QDialog& dialog) {
        EXPECT_EQ(find<TEditFind>(dialog, "EPRFREGISTRE").description(), workspace.openVisit()->professionalName);
        onDialog("FConsultes", [&](QDialog&) { typeKeys(colleague["prfnomcomplert"].toString() + "\n"); });
        click(dialog, "EPRFREGISTRELupa");
        choose(dialog, "CBPropera", "1 semana");
        // Seven days keep the weekday, so the date falls on a Sunday, and the message is due, just
        // when the test itself runs on a Sunday.
        if (week != chart::skipSunday(week))
            expectMessage("domingo");
        expectMessage("próxima visita ha sido generado");
        click(dialog, "SBOk");
        EXPECT_FALSE(isEnabled(dialog, "SBOk"));
        click(dialog, "SBSortir");
    });
    click(workspace, "SBOkVisita");
    // posicio holds the index of the choice in CBPropera: "1 semana" is stored as 2, after today
    // and tomorrow.
    EXPECT_EQ(
        texts("select pvidata, posicio, prfregistre from properavis where visregistre = :v", {{"v", visit()}}),
        QStringList{chart::skipSunday(week).toString("dd/MM/yyyy") + "|2|" + colleague["prfregistre"].toString()});
    // Saving the next visit alone writes no recall notice.
    EXPECT_EQ(count("avisos where visregistre = :v", {{"v", visit()}}), 0);
    EXPECT_EQ(state(), "2");
    EXPECT_EQ(count("semaforos"), 0);
    EXPECT_EQ(count("tractaments_oberts"), 0);
    EXPECT_FALSE(workspace.openVisit());

    // Opened again, it asks first, and the dialog shows what was chosen.
    expectQuestion("ya han sido introducidos", Answer::Yes);
    openAppointment(workspace, cita);
    onDialog("FPropera", [&](QDialog& dialog) {
        EXPECT_EQ(find<QComboBox>(dialog, "CBPropera").currentIndex(), 2);
        EXPECT_EQ(find<TEditFind>(dialog, "EPRFREGISTRE").description(), colleague["prfnomcomplert"].toString());
        EXPECT_EQ(find<QDateEdit>(dialog, "DTPropera").date(), chart::skipSunday(week));
        choose(dialog, "CBPropera", "Fecha Concreta");
        EXPECT_EQ(find<QDateEdit>(dialog, "DTPropera").date(), Clock::today()) << "a date of one's own starts today";
        EXPECT_TRUE(isEnabled(dialog, "DTPropera"));
        choose(dialog, "CBAvis", "6 meses");
        type(dialog, "eAVITEXT", "Revisión semestral");
        // "6 meses" counts 182 days, which is 26 weeks, so here too the date is a Sunday just when
        // today is one.
        const QDate recall = Clock::today().addDays(182);
        if (recall != chart::skipSunday(recall))
            expectMessage("domingo");
        expectMessage("aviso ha sido generado");
        click(dialog, "SBOkAvis");
    });
    click(workspace, "SBOkVisita");
    // The recall is stored with index 7 of its own list, and avimes with the month of the date
    // after the Sunday shift, not of the plain 182nd day.
    EXPECT_EQ(
        texts("select avitext, posicio, avimes from avisos where visregistre = :v", {{"v", visit()}}),
        QStringList{QString("Revisión semestral|7|%1").arg(chart::skipSunday(Clock::today().addDays(182)).month())});
    EXPECT_EQ(count("properavis where visregistre = :v", {{"v", visit()}}), 1);
    // The notice is the visit professional's, keyed, pending and filed under the patient's history number.
    EXPECT_EQ(count("avisos a where visregistre = :v and prfregistre = :p and aviregistre > 0 and avimarcat = ' ' "
                    "and pachistorian = (select pachistorian from s_pacients s where s.pacregistre = a.pacregistre)",
                    {{"v", visit()}, {"p", visitProfessional()}}),
              1);
}

TEST(NextVisitPresets, GiveTheirDaysFromTodayAndOnlyTheRecallsOwnDateIsKept)
{
    const QDate today(2026, 3, 4), shown(2026, 5, 20);
    // Indexed by the choice in the dialog. The date shown is ignored for all six, even for choice
    // 0, which gives today; choice 5 from 4 March 2026 gives 3 April.
    const int nextDays[] = {0, 1, 7, 14, 21, 30};
    for (int preset = 0; preset < 6; ++preset)
        EXPECT_EQ(chart::nextVisitDate(preset, today, shown), today.addDays(nextDays[preset])) << preset;
    // The recall has its own spacing: choice 4 is 31 days, against 30 for the last choice above,
    // and choice 7 gives 2 September 2026. Choice 0 is the exception that keeps the date shown, 20
    // May.
    const int recallDays[] = {0, 7, 14, 21, 31, 62, 93, 182, 365};
    EXPECT_EQ(chart::recallDate(0, today, shown), shown);
    for (int preset = 1; preset < 9; ++preset)
        EXPECT_EQ(chart::recallDate(preset, today, shown), today.addDays(recallDays[preset])) << preset;
}

TEST_F(Workspace, AnotherWorkstationsLockCanBeWaitedForOrLeft)
{
    auto& workspace = open();
    // A row written by hand plays the other workstation: semaforo 2 with the appointment's key,
    // the pair that opening an appointment looks for.
    db.execute(QString("insert into semaforos (semaforo, registro, usuari) values (2, %1, 'NURIA')").arg(cita));
    expectQuestion("siendo modificada por el usuario  NURIA", Answer::No);
    // Answering No gives up the opening, so no visit is created and SBActual has nothing to return
    // to.
    openAppointment(workspace, cita);
    EXPECT_EQ(visit(), 0);
    EXPECT_EQ(state(), "0");
    EXPECT_FALSE(workspace.openVisit());
    expectMessage("No hay ninguna visita activa");
    click(workspace, "SBActual");
    EXPECT_TRUE(isShown(workspace, "DadesGrid3"));

    // Once the other workstation lets go, it opens.
    db.execute(QString("delete from semaforos where registro = %1").arg(cita));
    openAppointment(workspace, cita);
    EXPECT_NE(visit(), 0);
    EXPECT_EQ(state(), "4");
    EXPECT_EQ(count("semaforos"), 0);
}

TEST_F(Workspace, ALineOfAVisitChargedMeanwhileIsRefusedAndStaysAsTyped)
{
    auto& workspace = open();
    openAppointment(workspace, cita);
    click(workspace, "SBNew");
    enter(workspace, "ETractament", code);
    // The charge is written after the line was begun, so the window opened the visit while it
    // could still be changed, and the refusal has to come when the line is saved.
    db.execute(QString("update visites set carregistre = (select max(carregistre) from carregs) where citregistre = %1")
                   .arg(cita));
    expectMessage("Visita procesada");
    click(workspace, "SBOk");
    EXPECT_EQ(count("visites_tractaments where visregistre = :v", {{"v", visit()}}), 0);
    // A refused line stays in hand with what was typed, and the visit cannot be cancelled until
    // the line is given up or saved.
    EXPECT_TRUE(isEnabled(workspace, "SBOk"));
    EXPECT_EQ(textOf(workspace, "ETractament"), code);
    EXPECT_FALSE(isEnabled(workspace, "SBCancelVisita"));

    click(workspace, "SBCancel");
    EXPECT_TRUE(isEnabled(workspace, "SBCancelVisita"));
    expectMessage("Visita procesada");
    // SBNew now meets the charge before a line is begun, and the button is closed from then on.
    click(workspace, "SBNew");
    EXPECT_FALSE(isEnabled(workspace, "SBNew"));
}

TEST_F(Workspace, AVisitPastTheEditLimitOrChargedOpensWithoutTreatmentButtons)
{
    // The limit is 30 days and the copied appointment lies 45 days back, so its visit opens 15
    // days past the limit.
    setParameters("lopd_caducidad_datos = 30");
    db.execute(
        QString("insert into s_citacions (pacregistre, prfregistre, modregistre, boxregistre, trfregistre, citdata, "
                "cithora, cittemps, cittipus, emision_usr) select pacregistre, prfregistre, modregistre, boxregistre, "
                "trfregistre, citdata - 45, cithora, cittemps, cittipus, 0 from s_citacions where citregistre = %1")
            .arg(cita));
    const int old = db.selectValue("select max(citregistre) from s_citacions").toInt();
    auto& workspace = open();
    openAppointment(workspace, old);
    EXPECT_FALSE(isShown(workspace, "lInactiu"));
    EXPECT_TRUE(isShown(workspace, "Label5"));
    EXPECT_EQ(textOf(workspace, "Label5"), "VISITA BLOQUEADA");
    EXPECT_EQ(find(workspace, "Label5").toolTip(),
              "La fecha de la visita supera los días permitidos para su modificación");
    EXPECT_FALSE(isEnabled(workspace, "SBNew"));
    EXPECT_FALSE(isEnabled(workspace, "SBDel"));
    EXPECT_TRUE(find<QPlainTextEdit>(workspace, "mObsMed").isReadOnly());
    screenshot(workspace, "workspace-visit-locked");
    click(workspace, "SBCancelVisita");

    // Picks a charged visit of the last 20 days, within the 30-day limit, so its age cannot be
    // what closes it. State 2 accounts for the question expected first: the appointment has been
    // seen already.
    const int charged = db.selectValue(R"(select first 1 v.citregistre from visites v
        join s_citacions c on c.citregistre = v.citregistre
        where v.carregistre <> 0 and v.visdata >= current_date - 20 and c.citestat = '2' and not exists(select 1 from visites_tractaments l where l.pacregistre = c.pacregistre and l.tancat = '0')
              and not exists(select 1 from tractaments_bonus b where b.pacregistre = c.pacregistre)
        order by v.visdata desc)")
                            .toInt();
    ASSERT_NE(charged, 0);
    expectQuestion("ya han sido introducidos", Answer::Yes);
    expectMessage("Visita procesada");
    openAppointment(workspace, charged);
    EXPECT_FALSE(isShown(workspace, "Label5"));
    EXPECT_FALSE(isEnabled(workspace, "SBNew"));
    EXPECT_FALSE(find<QPlainTextEdit>(workspace, "mObsMed").isReadOnly()) << "charging closes the lines, not the notes";
}

TEST_F(Workspace, AVoucherIsSoldUsedAndRefusedOnceCancelledMeanwhile)
{
    const db::Row sold = voucherAppointment();
    ASSERT_TRUE(sold);
    cita = sold["citregistre"].toInt();
    code = sold["tracodi"].toString();
    auto& workspace = open();
    openAppointment(workspace, cita);
    // The patient was chosen without vouchers or open lines, so there is nothing to continue and
    // the button is hidden.
    EXPECT_FALSE(isShown(workspace, "SBEnCurs"));
    addTreatment(workspace);
    const QString voucher = "tractaments_bonus where traregistre = :t and pacregistre = "
                            "(select pacregistre from visites where visregistre = :v)";
    const db::Params keys{{"t", sold["traregistre"]}, {"v", visit()}};
    // The line that sells the voucher also uses its first session, hence 1/5 straight after the
    // sale.
    EXPECT_EQ(texts("select sessions_txt from " + voucher, keys), QStringList{"1/5"});

    // Picks the voucher in the dialog behind SBEnCurs. It expects one visit done, so it fits the
    // moment after the sale and not later ones.
    const auto chooseVoucher = [&] {
        onDialog("FTractaments_Oberts", [](QDialog& dialog) {
            EXPECT_EQ(columnTexts(dialog, "DBGTractaments", "NUM_VISITES"), QStringList{"1"});
            doubleClickCell(dialog, "DBGTractaments", 0, "TEXTE");
        });
        click(workspace, "SBEnCurs");
    };
    chooseVoucher();
    EXPECT_FALSE(isEnabled(workspace, "ETractament"));
    click(workspace, "SBOk");
    EXPECT_EQ(texts("select sessions_txt from " + voucher, keys), QStringList{"2/5"});
    // The selling line carries the price and session 1; the line of the second session costs
    // nothing and carries session 2. The price is read from the first line itself, so the
    // comparison pins its other columns and leaves the amount open.
    EXPECT_EQ(texts("select unitats, tancat, import_total, num_visites from visites_tractaments where visregistre = :v "
                    "order by trvregistre",
                    {{"v", visit()}}),
              (QStringList{"1|1|" +
                               db.selectValue("select import_total from visites_tractaments where visregistre = :v "
                                              "order by trvregistre",
                                              {{"v", visit()}})
                                   .toString() +
                               "|1",
                           "1|1|0|2"}));

    // From the visits done the voucher is only looked at.
    click(workspace, "tsVisitasRealizadas");
    onDialog("FTractaments_Oberts", [](QDialog& dialog) {
        EXPECT_EQ(columnTexts(dialog, "DBGTractaments", "NUM_VISITES").size(), 1);
        EXPECT_FALSE(isEnabled(dialog, "bCancelarBono"));
        EXPECT_FALSE(isEnabled(dialog, "bMes"));
        doubleClickCell(dialog, "DBGTractaments", 0, "TEXTE");
        EXPECT_FALSE(dialog.isVisible());
    });
    click(workspace, "sbOberts");
    click(workspace, "TSVisitaActual");
    // The double click in the dialog started no line: SBOk is still closed and the visit keeps its
    // two lines.
    EXPECT_FALSE(isEnabled(workspace, "SBOk"));
    EXPECT_EQ(count("visites_tractaments where visregistre = :v", {{"v", visit()}}), 2);

    // Another workstation cancels the voucher while a session is being written.
    onDialog("FTractaments_Oberts", [](QDialog& dialog) { doubleClickCell(dialog, "DBGTractaments", 0, "TEXTE"); });
    click(workspace, "SBEnCurs");
    // The voucher was valid when it was chosen and is cancelled after that, so it has to be
    // checked again on saving. The refused line stays in hand until SBCancel drops it.
    run("update tractaments_bonus set cancelat = current_date;");
    expectMessage("El bono está cancelado");
    click(workspace, "SBOk");
    EXPECT_TRUE(isEnabled(workspace, "SBOk"));
    click(workspace, "SBCancel");
    EXPECT_EQ(count("visites_tractaments where visregistre = :v", {{"v", visit()}}), 2);

    // Without its lines the voucher was never sold.
    for (int line = 0; line < 2; ++line) {
        expectQuestion("eliminar el tratamiento", Answer::Yes);
        click(workspace, "SBDel");
    }
    EXPECT_EQ(count(voucher, keys), 0);
}

TEST_F(Workspace, AVoucherIsSharedWithOtherPatientsAndItsSheetPrinted)
{
    const db::Row sold = voucherAppointment();
    ASSERT_TRUE(sold);
    // The name is typed into a search, so the other patient must be one whose full name does not
    // begin anybody else's; otherwise the search could stop on the wrong person. The count of 1 is
    // the patient's own row.
    const db::Row other = db.selectRow(R"(
        select first 1 p.pacregistre, p.pacnomcomplert from s_pacients p where p.pachistorian > 0
          and p.pacregistre <> :owner
          and (select count(*) from s_pacients q where q.pacnomcomplert starting with p.pacnomcomplert) = 1
        order by p.pacregistre)",
                                       {{"owner", sold["pacregistre"]}});
    ASSERT_TRUE(other);
    cita = sold["citregistre"].toInt();
    code = sold["tracodi"].toString();
    // Sharing is checked through s_auditoria further down, so auditing has to be on before it
    // happens.
    FValors.Auditar = true;
    auto& workspace = open();
    openAppointment(workspace, cita);
    click(workspace, "SBNew");
    enter(workspace, "ETractament", code);
    EXPECT_TRUE(isShown(workspace, "cSesion"));
    click(workspace, "SBOk");
    const QString shared = "tractaments_bonus_comp c join tractaments_bonus b on b.bonregistre = c.bonregistre "
                           "where b.pacregistre = :owner and c.pacregistre = :other";
    const db::Params pair{{"owner", sold["pacregistre"]}, {"other", other["pacregistre"]}};

    onDialog("FTractaments_Oberts", [&](QDialog& dialog) {
        EXPECT_TRUE(isEnabled(dialog, "bMes"));
        EXPECT_FALSE(isEnabled(dialog, "bMenys"));
        // Its own patient, or the same one twice, leaves one row for each other patient.
        const QString owner =
            db.selectValue("select pacnomcomplert from s_pacients where pacregistre = :p", {{"p", sold["pacregistre"]}})
                .toString();
        onDialog("FConsultes", [&](QDialog&) { typeKeys(owner + "\n"); });
        click(dialog, "bMes");
        EXPECT_EQ(count("tractaments_bonus_comp"), 0);
        for (int time = 0; time < 2; ++time) {
            onDialog("FConsultes", [&](QDialog&) { typeKeys(other["pacnomcomplert"].toString() + "\n"); });
            click(dialog, "bMes");
        }
        EXPECT_EQ(count(shared, pair), 1);
        EXPECT_EQ(columnTexts(dialog, "DBGCompartit", "PACNOMCOMPLERT"),
                  QStringList{other["pacnomcomplert"].toString()});
        // Both attempts with the other patient are audited although the second adds no row. The
        // attempt with the owner does not enter this count, as the audit text names the patient
        // chosen.
        EXPECT_EQ(count("s_auditoria where operacio = 'Compartir' and resultat = :r",
                        {{"r", "Paciente " + other["pacregistre"].toString()}}),
                  2);

        // The sheet opens in a preview over the open dialog, so its handler is registered inside
        // the first one. Pictures are written when the variable is set; the text is checked either
        // way.
        onDialog("frxPreview", [&](QDialog& preview) {
            const Printed printed{find<report::PreviewView>(preview, "Preview").document()};
            if (qEnvironmentVariableIsSet("AMBRELA_SCREENSHOTS"))
                printed.savePng(qEnvironmentVariable("AMBRELA_SCREENSHOTS") + "/chart-voucher-sheet");
            const QString sheet = printed.text();
            EXPECT_THAT(sheet.toStdString(), testing::HasSubstr(owner.toStdString()));
            EXPECT_THAT(sheet.toStdString(), testing::HasSubstr("Sesiones realizadas"));
        });
        click(dialog, "miHojaBono");
        screenshot(dialog, "chart-open-treatments-shared-voucher");

        EXPECT_TRUE(isEnabled(dialog, "bMenys"));
        expectQuestion("eliminar el registro seleccionado", Answer::Yes);
        click(dialog, "bMenys");
        EXPECT_EQ(count(shared, pair), 0);
        EXPECT_FALSE(isEnabled(dialog, "bMenys"));
    });
    click(workspace, "SBEnCurs");
}

TEST_F(Workspace, TheQuickProcessMakesVisitsAuditedUnderEachRowsPatient)
{
    FValors.Auditar = true;
    auto& workspace = open();
    showDay(workspace, cita);
    auto& list = find<TDadesGrid>(workspace, "DadesGrid3");
    // Takes the first two rows that are pending and have no units recorded. With fewer the test
    // stops, as it is about several rows processed in one go.
    const QList<int> pending = [&] {
        QList<int> rows;
        for (const data::Record row : *list.dataSet())
            if (row["CITESTAT"].toInt() == 0 && row["TRACTAMENTS_UNITATS"].toInt() == 0 && rows.size() < 2)
                rows << row.row();
        return rows;
    }();
    ASSERT_EQ(pending.size(), 2);
    list.setSelectedRows(pending);
    // The patients are noted before processing, since row numbers may mean other appointments once
    // the list is read anew.
    QList<int> patients;
    for (const int row : pending)
        patients << list.dataSet()->at(row)["PACREGISTRE"].toInt();
    onDialog("FProcesos", [this](QDialog& dialog) {
        expectQuestion("Quieres procesar como PROCESAR VISITA las visitas seleccionadas ?", Answer::Yes);
        click(dialog, "dxButton4");
    });
    click(workspace, "dxProcesoRapido");
    // Each row must end with one visit marked Visitado and one audit record whose nivell is that
    // row's patient. Filing both under the current row's patient would give counts of 2 and 0.
    for (const int patient : patients) {
        EXPECT_EQ(count("visites v join s_citacions c on c.citregistre = v.citregistre where v.pacregistre = :p "
                        "and c.citdata = current_date and c.citestat = '2' and v.visobservacions = 'Visitado'",
                        {{"p", patient}}),
                  1);
        EXPECT_EQ(count("s_auditoria where operacio = 'VISITA' and resultat starting with 'Nueva' and nivell = :p",
                        {{"p", patient}}),
                  1);
    }
    EXPECT_EQ(count("semaforos"), 0);

    // A visited appointment cannot be deleted; a pending one can.
    list.dataSet()->moveTo(pending[0]);
    EXPECT_FALSE(isEnabled(workspace, "dxBorrar"));
    const int row = list.dataSet()->find({{"CITESTAT", 0}, {"TRACTAMENTS_UNITATS", 0}});
    ASSERT_GE(row, 0);
    const int deleted = list.dataSet()->at(row)["CITREGISTRE"].toInt();
    clickCell(workspace, "DadesGrid3", row, "PACNOMCOMPLERT");
    expectQuestion("eliminar la cita", Answer::Yes);
    click(workspace, "dxBorrar");
    EXPECT_EQ(count("s_citacions where citregistre = :c", {{"c", deleted}}), 0);
}

TEST_F(Workspace, ADeletedAppointmentIsNoticedAndTheVisitsListingsAreAtHand)
{
    // The agenda's settings come from a stored query, replaced here by constants: MotiuBorrar 1
    // makes the deletion ask for a reason and PrintNotif 1 prints the notice, while SMS and mail
    // are off.
    db.execute(R"(update s_blocks set texte = 'select 0 motiucopiar, 1 MotiuBorrar, 1 PrintNotif, 0 SmsNotif,
                  0 MailNotif from rdb$database' where nom = 'PARAMETRES_AGENDA_01')");
    auto& workspace = open();
    showDay(workspace, cita);
    const int row = find<TDadesGrid>(workspace, "DadesGrid3").dataSet()->find({{"CITREGISTRE", cita}});
    ASSERT_GE(row, 0);
    const QString patient = db.selectValue("select p.pacnomcomplert from s_citacions c join s_pacients p "
                                           "on p.pacregistre = c.pacregistre where c.citregistre = :c",
                                           {{"c", cita}})
                                .toString();
    clickCell(workspace, "DadesGrid3", row, "PACNOMCOMPLERT");
    // Question, reason and preview all arise from the one click on dxBorrar, so the three are
    // prepared together before it.
    expectQuestion("eliminar la cita", Answer::Yes);
    expectInput("motivo", "NO PUEDE VENIR");
    onDialog("frxPreview", [&](QDialog& preview) {
        const QString text = Printed{find<report::PreviewView>(preview, "Preview").document()}.text();
        EXPECT_THAT(text.toStdString(), testing::HasSubstr("Cita cancelada"));
        EXPECT_THAT(text.toStdString(), testing::HasSubstr(patient.toStdString()));
        EXPECT_THAT(text.toStdString(), testing::HasSubstr("NO PUEDE VENIR"));
    });
    click(workspace, "dxBorrar");
    EXPECT_EQ(count("s_citacions where citregistre = :c", {{"c", cita}}), 0);

    onDialog("FLlistar", [](QDialog& selector) {
        for (const char* listing : {"Visitas por profesional", "Tratamientos realizados"})
            EXPECT_EQ(find<QTreeWidget>(selector, "lvLlistats").findItems(listing, Qt::MatchExactly).size(), 1)
                << listing;
    });
    click(workspace, "sbImp");
    // The listings are taken from the database, so one added to the group later is tried too. The
    // trace names the listing in a failure, and each must print some text on the sample data.
    for (const QString& listing : texts("select numero from listings where grup = 'VISITES' order by 1")) {
        SCOPED_TRACE(listing.toStdString());
        const Printed printed = printListing(listing.toInt());
        EXPECT_FALSE(printed.text().isEmpty());
        if (qEnvironmentVariableIsSet("AMBRELA_SCREENSHOTS"))
            printed.savePng(qEnvironmentVariable("AMBRELA_SCREENSHOTS") + "/chart-listing-" + listing, 1);
    }
}

TEST_F(Workspace, TreatmentsFollowTheOpenVisitsTariffWhereverTheDayListMoves)
{
    auto& workspace = open();
    openAppointment(workspace, cita);
    const int tariff = workspace.openVisit()->tariff;
    click(workspace, "SBCites");
    auto& list = find<TDadesGrid>(workspace, "DadesGrid3");
    // A neighbour is enough: row 1 if the visit's own row is first, otherwise row 0. The day must
    // therefore list at least two appointments.
    const int other = list.dataSet()->find({{"CITREGISTRE", cita}}) == 0 ? 1 : 0;
    db.execute("update s_citacions set trfregistre = (select max(trfregistre) from tarifes where trfregistre <> :t) "
               "where citregistre = :c",
               {{"t", tariff}, {"c", list.dataSet()->at(other)["CITREGISTRE"]}});
    // The tariff was changed in the database, so the list is refreshed before the row is clicked.
    // The ASSERT that follows makes sure that the current row has another tariff, without which
    // the test would prove nothing.
    click(workspace, "sbRefresc");
    clickCell(workspace, "DadesGrid3", other, "PACNOMCOMPLERT");
    ASSERT_NE(list.dataSet()->current()["TRFREGISTRE"].toInt(), tariff);
    click(workspace, "SBActual");
    addTreatment(workspace);
    EXPECT_EQ(
        texts("select trfregistre, pacregistre from visites_tractaments where visregistre = :v", {{"v", visit()}}),
        QStringList{QString("%1|%2").arg(tariff).arg(workspace.openVisit()->patient)});
}

TEST_F(Workspace, AProvisionalPatientIsGivenAHistoryNumberBeforeTheVisitOpens)
{
    // A negative pachistorian marks a provisional patient. The search is not bound to today, as
    // openAppointment goes to the appointment's own day.
    const int provisional = db.selectValue("select first 1 c.citregistre from s_citacions c join s_pacients p "
                                           "on p.pacregistre = c.pacregistre where p.pachistorian < 0 "
                                           "and c.citacumulada = '0' order by c.citdata")
                                .toInt();
    ASSERT_NE(provisional, 0);
    auto& workspace = open();
    expectQuestion("asignar Nº de Historia", Answer::Yes);
    openAppointment(workspace, provisional);
    EXPECT_TRUE(isShown(workspace, "sbOkPac"));
    screenshot(workspace, "workspace-history-number");
    // The card stays in the middle of a page wider than it.
    auto& card = find<QWidget>(workspace, "frPacients1");
    // Card and window change width by the same amount, so the window is corrected by the card's
    // distance from 1100: a card of 1300 narrows it by 200. The ASSERT below confirms the result.
    workspace.resize(workspace.width() - (card.width() - 1100), workspace.height());
    settle();
    ASSERT_EQ(card.width(), 1100);
    EXPECT_EQ(card.contentsMargins().left(), 40);
    EXPECT_EQ(card.contentsMargins().right(), 40);
    // No visit is open while the card waits for confirmation; sbOkPac gives the number and goes on
    // to open the appointment that was double-clicked.
    EXPECT_FALSE(workspace.openVisit());
    click(workspace, "sbOkPac");
    ASSERT_TRUE(workspace.openVisit());
    EXPECT_GT(
        db.selectValue("select p.pachistorian from s_citacions c join s_pacients p on p.pacregistre = c.pacregistre "
                       "where c.citregistre = :c",
                       {{"c", provisional}})
            .toInt(),
        0);
    EXPECT_EQ(workspace.openVisit()->cita, provisional);
}

TEST_F(Workspace, TheWindowStaysWhileALineIsWrittenAndClosingLeavesTheVisit)
{
    FValors.Auditar = true;
    auto& workspace = open();
    openAppointment(workspace, cita);
    click(workspace, "SBNew");
    // With a line in hand close() is refused and returns false, so what was typed is not lost.
    EXPECT_FALSE(workspace.close());
    click(workspace, "SBCancel");
    EXPECT_TRUE(workspace.close());
    settle();
    EXPECT_EQ(audited("Gestión visita", "SALE"), 1);
    // Closing counts as leaving: the visit is empty, so the appointment is pending again.
    EXPECT_EQ(state(), "0");
    EXPECT_EQ(count("semaforos"), 0);
}

TEST_F(Workspace, AnUrgencyInTheWaitingRoomIsTakenWithItsChain)
{
    setParameters("visitas_urgencias = 2");
    const int urgent = db.selectValue("select first 1 citregistre from s_citacions where citdata = current_date "
                                      "and prfregistre <> (select prfregistre from s_citacions where citregistre = :c) "
                                      "and citacumulada = '0' and citestat = '0' order by cithora",
                                      {{"c", cita}})
                           .toInt();
    ASSERT_NE(urgent, 0);
    // State 1 with citextra '1' makes this the urgency that the button counts. It belongs to
    // another professional, so that taking it over shows as a change of prfregistre.
    db.execute("update s_citacions set citestat = '1', citextra = '1' where citregistre = :u", {{"u", urgent}});
    auto& workspace = open();
    showDay(workspace, cita);
    EXPECT_EQ(textOf(workspace, "sbUrgencias"), "Urgencias (1)");
    onDialog("FGrids", [this](QDialog& dialog) {
        expectQuestion("atender la Urgencia", Answer::Yes);
        click(dialog, "dxBtn1");
    });
    click(workspace, "sbUrgencias");
    EXPECT_EQ(count("s_citacions where citregistre = :u and prfregistre = "
                    "(select prfregistre from s_citacions where citregistre = :c)",
                    {{"u", urgent}, {"c", cita}}),
              1);
    EXPECT_EQ(find<TDadesGrid>(workspace, "DadesGrid3").dataSet()->current()["CITREGISTRE"].toInt(), urgent);
}

namespace {

/// A drawing of the teeth as the rest of the chart provides one: it records what it is told.
class TeethPage : public chart::VisitPage {
public:
    // The visit's key is kept for a test to compare; 0 stands for none.
    void showVisit(const chart::OpenVisit& visit, bool) override { shown = visit.visit; }
    void leaveVisit() override { shown = 0; }
    void treatmentsChanged() override { ++repaints; }
    // Plays a click on a tooth by sending the signal that the workspace listens to, so no drawing
    // is needed.
    void point(int tooth) { emit toothChosen(tooth); }

    int shown = 0;
    int repaints = 0;
};

}  // namespace

TEST_F(Workspace, AProvidedPageShowsTheVisitAndItsTeethFillTheLine)
{
    cita = dentalAppointment({"PMC"});
    ASSERT_NE(cita, 0);
    TeethPage* page = nullptr;
    // The maker also stores the page it creates in page, which stays null until the window is
    // built.
    chart::visitPageMakers().push_back({"TABOdontograma", "Odontograma", true, [&] { return page = new TeethPage; }});
    auto& workspace = open();
    // The list of makers outlives the test, so it is emptied once the window has its pages;
    // otherwise a later window would run this maker, whose reference to page ends with the test.
    chart::visitPageMakers().clear();
    ASSERT_TRUE(page);
    openAppointment(workspace, cita);
    EXPECT_EQ(page->shown, visit());
    EXPECT_TRUE(isShown(workspace, "TABOdontograma"));
    click(workspace, "SBNew");
    enter(workspace, "ETractament", "PMC");
    // The first tooth goes to "De pieza", every later one to "A pieza"; the range is stored from left to right.
    page->point(26);
    page->point(15);
    page->point(16);
    // 15 filled ePeca2 and 16 then replaced it, so the fields hold 26 and 16; saving turns them
    // round, as 16 is further left.
    EXPECT_EQ(textOf(workspace, "ePeca1"), "26");
    EXPECT_EQ(textOf(workspace, "ePeca2"), "16");
    click(workspace, "SBOk");
    EXPECT_EQ(texts("select peca1, peca2, texte from visites_tractaments where visregistre = :v", {{"v", visit()}}),
              QStringList{"16|26|PUENTE METAL-CERÁMICA (PIEZA) de pieza 16 a pieza 26"});
    EXPECT_EQ(page->repaints, 1);
    click(workspace, "SBCancelVisita");
    EXPECT_EQ(page->shown, 0);
}

TEST_F(Workspace, TheTeethOfALineAreCheckedAndItStaysInEditUntilRight)
{
    cita = dentalAppointment({"PMC", "OBS", "REV"});
    ASSERT_NE(cita, 0);
    auto& workspace = open();
    openAppointment(workspace, cita);
    const int patient = workspace.openVisit()->patient;
    // Both states are dated 30 days before the visit, so they hold on its day: 25 leaves a milk
    // tooth at place 15, and 26 takes tooth 46 away.
    chart::setToothState(db, patient, 15, workspace.openVisit()->date.addDays(-30), 25);
    chart::setToothState(db, patient, 46, workspace.openVisit()->date.addDays(-30), 26);

    click(workspace, "SBNew");
    EXPECT_FALSE(isShown(workspace, "ePeca2"));
    EXPECT_FALSE(isShown(workspace, "PSuperficies"));
    expectMessage("Es necesario seleccionar un tratamiento");
    click(workspace, "SBOk");
    EXPECT_TRUE(isEnabled(workspace, "SBOk"));
    // A code that the visit's tariff does not offer is refused as it is typed.
    expectMessage("Tratamieno inexistente, inactivo o NO aceptado en esta tarifa");
    enter(workspace, "ETractament", "ZZZZ");
    EXPECT_TRUE(isEnabled(workspace, "SBOk"));

    // A treatment without teeth shows no tooth fields.
    enter(workspace, "ETractament", "REV");
    EXPECT_FALSE(isShown(workspace, "ePeca1"));
    enter(workspace, "ETractament", "PMC");
    EXPECT_TRUE(isShown(workspace, "ePeca2"));
    const struct {
        QString from, to, refusal;
    } refused[] = {
        {"13", "43", "Un puente no puede unir piezas superiores con piezas inferiores"},
        {"53", "83", "Un puente no puede unir piezas superiores con piezas inferiores"},
        {"14", "14", "Un puente no puede tener la misma pieza repetida"},
        {"0", "14", "Número de pieza incorrecto"},
        {"46", "47", "Pieza inexistente"},
    };
    // One line is tried again and again with other teeth; each round expects its own message and
    // no row in the database. 46 to 47 is refused for the state given to 46 above, not for its
    // number.
    for (const auto& [from, to, refusal] : refused) {
        enter(workspace, "ePeca1", from);
        enter(workspace, "ePeca2", to);
        expectMessage(refusal);
        click(workspace, "SBOk");
        EXPECT_EQ(count("visites_tractaments where visregistre = :v", {{"v", visit()}}), 0) << from << to;
        EXPECT_TRUE(isEnabled(workspace, "SBOk")) << from << to;
    }
    // A provisional tooth typed by its permanent number is stored as the milk tooth; 16 to 55 is one arch.
    enter(workspace, "ePeca1", "15");
    // 15 is stored as 55 because of the state set above, and the range is then ordered from the
    // left: typed 15 to 16, stored 16 to 55.
    enter(workspace, "ePeca2", "16");
    click(workspace, "SBOk");
    EXPECT_EQ(texts("select peca1, peca2 from visites_tractaments where visregistre = :v", {{"v", visit()}}),
              QStringList{"16|55"});

    // A filling of a milk tooth names its sides as that of the permanent one.
    click(workspace, "SBNew");
    enter(workspace, "ETractament", "OBS");
    EXPECT_TRUE(isShown(workspace, "PSuperficies"));
    enter(workspace, "ePeca1", "65");
    // The label follows the quadrant: mesial for 65, upper left, and distal for 55, upper right.
    EXPECT_EQ(textOf(find<chart::SurfacePicker>(workspace, "PSuperficies"), "l3"), "Mesial");
    enter(workspace, "ePeca1", "55");
    EXPECT_EQ(textOf(find<chart::SurfacePicker>(workspace, "PSuperficies"), "l3"), "Distal");
    click(workspace, "SBCancel");
}

TEST_F(Workspace, AReferralNumberIsAskedWhereThePatientsTariffWantsOne)
{
    cita = dentalAppointment({"OBS", "REV"});
    ASSERT_NE(cita, 0);
    auto& workspace = open();
    openAppointment(workspace, cita);
    // The demand is switched on for OBS in the tariff of the patient's own record, not that of the
    // appointment. It happens after the visit was opened, so it must take effect when the code is
    // typed.
    db.execute("update tarifes_tractament set pide_volante = 1 where traregistre = (select traregistre from "
               "tractaments where tracodi = 'OBS') and trfregistre = (select trfregistre from s_pacients "
               "where pacregistre = :p)",
               {{"p", workspace.openVisit()->patient}});
    click(workspace, "SBNew");
    enter(workspace, "ETractament", "REV");
    EXPECT_FALSE(isShown(workspace, "eVolante"));
    EXPECT_FALSE(isShown(workspace, "cSesion"));
    enter(workspace, "ETractament", "OBS");
    ASSERT_TRUE(isShown(workspace, "eVolante"));
    enter(workspace, "ePeca1", "36");
    enter(workspace, "eVolante", "V-20931");
    click(find<chart::SurfacePicker>(workspace, "PSuperficies"), "sb2");
    click(workspace, "SBOk");
    // The two flags are read as one text: sb2 was pressed and sb5 was not, so trvobt2 and trvobt5
    // give 10.
    EXPECT_EQ(texts("select num_volante, trvobt2 || trvobt5 from visites_tractaments where visregistre = :v",
                    {{"v", visit()}}),
              QStringList{"V-20931|10"});
}

TEST_F(Workspace, TheImagesPageAddsToThePatientsStoreWhileTheVisitCannotBeLeft)
{
    chart::visitPageMakers() = {chart::imagesPage()};
    auto& workspace = open();
    chart::visitPageMakers().clear();
    openAppointment(workspace, cita);
    const chart::OpenVisit visit = *workspace.openVisit();
    click(workspace, "TabImatges_Act");
    auto& store = find<TfrImatges>(workspace, "frImatgesGV");
    EXPECT_EQ(store.Pacient, visit.patient);
    EXPECT_EQ(store.Editable, visit.visit);
    // The image window is open during these checks: finishing or cancelling the visit has to wait
    // until it closes, and the button checked afterwards is back.
    onDialog("MainForm", [&](QDialog& dialog) {
        for (const char* button : {"SBOkVisita", "SBCancelVisita"})
            EXPECT_FALSE(isEnabled(workspace, button)) << button;
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // The picture is handed over in code, with no device or file involved. The cast to a
        // reference throws if the dialog is of another type.
        dynamic_cast<TMainForm&>(dialog).setPicture(picture);
        type(dialog, "eDescripcio", "Antes del tratamiento");
        click(dialog, "MIGrabar");
    });
    click(store, "SBNova_Img");
    EXPECT_TRUE(isEnabled(workspace, "SBOkVisita"));
    EXPECT_EQ(texts("select imgnom from imatges_miniatures where pacregistre = :p and imgnom = 'Antes del tratamiento'",
                    {{"p", visit.patient}}),
              QStringList{"Antes del tratamiento"});
    EXPECT_EQ(value("select cast(i.imgdata as date) from imatges i join imatges_miniatures m "
                    "on m.imgregistre = i.imgregistre where m.imgnom = 'Antes del tratamiento'")
                  .toDate(),
              visit.date)
        << "the image is dated on the visit's day";

    // The chart frame opens an item from another page: its folder, the item selected, and the editor on it.
    const db::Params patientOf{{"p", visit.patient}};
    const int item =
        value("select minregistre from imatges_miniatures where pacregistre = :p and tipus = 0", patientOf).toInt();
    // Builds a folder under the patient's root, the entry with pare 0. The image is then moved
    // into it, so the page has to change folder to show it.
    const int folder =
        db.call("insert into imatges_miniatures (pacregistre, pare, tipus, claregistre, imgnom, imgregistre, "
                "docregistre) select pacregistre, minregistre, -1, -2, 'Fotos', 0, 0 from imatges_miniatures "
                "where pacregistre = :p and pare = 0 returning minregistre",
                patientOf)[0]
            .toInt();
    db.execute("update imatges_miniatures set pare = :folder where minregistre = :item",
               {{"folder", folder}, {"item", item}});
    click(workspace, "TSVisitaActual");
    auto& chartFrame = find<TFPC>(workspace, "FPC");
    // showStoreItem with true also opens the editor, so the handler is in place first. The call is
    // made from the visit's page and has to bring up the images page, the folder and the
    // selection.
    onDialog("MainForm", [&](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "eDescripcio"), "Antes del tratamiento");
        type(dialog, "eDescripcio", "Antes del tratamiento, izquierda");
        click(dialog, "MIGrabar");
    });
    EXPECT_TRUE(chartFrame.showStoreItem(item, true));
    EXPECT_EQ(find<QTabWidget>(workspace, "PageControl1").currentWidget()->objectName(), "TabImatges_Act");
    EXPECT_EQ(store.Carpeta, folder);
    ASSERT_NE(store.current(), nullptr);
    EXPECT_EQ(store.current()->key, item);
    EXPECT_EQ(value("select imgnom from imatges_miniatures where minregistre = :item", {{"item", item}}).toString(),
              "Antes del tratamiento, izquierda");
    EXPECT_FALSE(chartFrame.showStoreItem(item + 1000, false)) << "not an item of this patient's";
}

TEST_F(Workspace, AFillingABridgeAndAnExtractionAreDrawnAndVanishWhenDeleted)
{
    cita = dentalAppointment({"OBC", "PMC", "EXS"});
    ASSERT_NE(cita, 0);
    chart::visitPageMakers() = chart::chartPages();
    auto& workspace = open();
    chart::visitPageMakers().clear();
    openAppointment(workspace, cita);
    const int patient = workspace.openVisit()->patient;
    auto& odontogram = find<chart::Odontogram>(workspace, "IOdontograma");
    // A set of picture and tooth, so neither drawing order nor repeats matter when before and
    // after are compared.
    const auto drawn = [&] {
        std::set<std::pair<int, int>> pictures;
        for (const chart::LaidPicture& laid : odontogram.pictures())
            pictures.emplace(laid.picture, laid.tooth);
        return pictures;
    };
    click(workspace, "TABOdontograma");
    // Read with the odontogram's page on top, as the drawing is brought up to date when it comes
    // into sight.
    const auto before = drawn();
    click(workspace, "TSVisitaActual");

    // Records one line as a user would: the code on the visit's page, the teeth by clicks at the
    // centre of their cells in the odontogram, the surfaces back on the visit's page. The line
    // stays in hand while the pages change. An empty surface list leaves the picker alone.
    const auto record = [&](const QString& code, std::initializer_list<int> teeth,
                            std::initializer_list<int> surfaces) {
        click(workspace, "SBNew");
        enter(workspace, "ETractament", code);
        click(workspace, "TABOdontograma");
        for (const int tooth : teeth)
            clickAt(odontogram, odontogram.positionOf(chart::odontogramCell(tooth).center()));
        click(workspace, "TSVisitaActual");
        for (const int surface : surfaces)
            click(find<chart::SurfacePicker>(workspace, "PSuperficies"), QString("sb%1").arg(surface));
        if (code == "OBC")
            screenshot(workspace, "chart-workspace-filling-line");
        click(workspace, "SBOk");
    };
    record("OBC", {46}, {5, 6});
    record("PMC", {23, 13}, {});
    record("EXS", {36}, {});
    // The flags are those of surfaces 2, 4, 5, 6 and 8 in that order, so surfaces 5 and 6 of the
    // filling read 00110. The bridge was pointed from 23 to 13 and is named from 13 to 23.
    EXPECT_EQ(texts("select texte, trvobt2 || trvobt4 || trvobt5 || trvobt6 || trvobt8 from visites_tractaments "
                    "where visregistre = :v order by trvregistre",
                    {{"v", visit()}}),
              (QStringList{"OBTURACIÓN COMPUESTA de pieza 46|00110",
                           "PUENTE METAL-CERÁMICA (PIEZA) de pieza 13 a pieza 23|00000",
                           "EXTRACCIÓN SIMPLE de pieza 36|00000"}));
    EXPECT_EQ(count("visites_tractaments where visregistre = :v and hitregistre <> 0 and sesion = :s",
                    {{"v", visit()}, {"s", workspace.Sessio}}),
              3);
    EXPECT_EQ(find<TDadesGrid>(workspace, "DadesGrid1").dataSet()->current()["TEXTE"].toString(),
              "EXTRACCIÓN SIMPLE de pieza 36");

    click(workspace, "TABOdontograma");
    // Pairs of picture and tooth. The filling puts 15 and 16 on tooth 46; the bridge puts 22 and
    // 21 on its ends, 13 and 23, and 23 on the four teeth between; the extraction puts 1 on 36.
    const std::set<std::pair<int, int>> added{{15, 46}, {16, 46}, {22, 13}, {23, 12}, {23, 11},
                                              {23, 21}, {23, 22}, {21, 23}, {1, 36}};
    auto after = drawn();
    for (const auto& picture : added)
        EXPECT_TRUE(after.contains(picture)) << picture.first << " on " << picture.second;
    screenshot(workspace, "chart-workspace-filling-bridge-extraction");

    click(workspace, "TSVisitaActual");
    for (int line = 0; line < 3; ++line) {
        expectQuestion("eliminar el tratamiento", Answer::Yes);
        click(workspace, "SBDel");
    }
    // Deleting the lines must take their tooth records along. Records with trvregistre 0 or of
    // other days belong to no line written here and are not counted.
    EXPECT_EQ(
        count("pecapacient where pacregistre = :p and trvregistre <> 0 and pepdata = current_date", {{"p", patient}}),
        0);
    click(workspace, "TABOdontograma");
    EXPECT_EQ(drawn(), before);

    // At rest a double click opens the tooth's states; while a line is written it only points.
    const QPoint tooth46 = odontogram.positionOf(chart::odontogramCell(46).center());
    onDialog("FPiezas", [](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "lPieza"), "PIEZA 46");
        click(dialog, "sbCancelar");
    });
    doubleClickAt(odontogram, tooth46);
    EXPECT_EQ(odontogram.toolTip(), "Doble click para acceder al control de piezas");
    click(workspace, "TSVisitaActual");
    click(workspace, "SBNew");
    enter(workspace, "ETractament", "EXS");
    click(workspace, "TABOdontograma");
    EXPECT_EQ(odontogram.toolTip(), "Pulse sobre el odontograma, para seleccionar la pieza");
    doubleClickAt(odontogram, tooth46);
    click(workspace, "TSVisitaActual");
    EXPECT_EQ(textOf(workspace, "ePeca1"), "46");
    click(workspace, "SBCancel");
}

TEST_F(Workspace, APrescriptionIsPrintedFromItsKindsTextAndNotKept)
{
    // Set before the visit is opened, so that lInactiu comes up with it; being inactive prevents
    // neither the visit nor the prescription.
    db.execute("update s_pacients set inactiu = 1 where pacregistre = (select pacregistre from s_citacions "
               "where citregistre = :c)",
               {{"c", cita}});
    auto& workspace = open();
    openAppointment(workspace, cita);
    EXPECT_TRUE(isShown(workspace, "lInactiu"));
    const QString patient = workspace.openVisit()->patientName;
    QString printed;
    onDialog("FImprimir_Receta", [&](QDialog& dialog) {
        // The text is closed until a kind is chosen; AMOX then fills it and lets it be added to.
        EXPECT_TRUE(find<QPlainTextEdit>(dialog, "Memo").isReadOnly());
        enter(dialog, "eTipus", "AMOX");
        EXPECT_EQ(textOf(dialog, "Memo"), "Un comprimido cada 8 horas durante 7 días.");
        focus(dialog, "Memo");
        press(Qt::Key_End);
        typeKeys(" Tomar con comida.");
        onDialog("frxPreview", [&](QDialog& preview) {
            printed = Printed{find<report::PreviewView>(preview, "Preview").document()}.text();
            // The prescription is stored while the preview shows it and is gone when the printing
            // is over, as the count of 0 at the end confirms.
            EXPECT_EQ(count("receptes"), 1);
        });
        click(dialog, "BImprimir");
    });
    click(workspace, "SBRecetas");
    EXPECT_THAT(printed.toStdString(), testing::HasSubstr("durante 7 días. Tomar con comida."));
    EXPECT_THAT(printed.toStdString(), testing::HasSubstr(patient.toStdString()));
    EXPECT_EQ(count("receptes"), 0);
}

TEST_F(Workspace, TheVisitsNotesAreKeptAndMakeItVisited)
{
    const int patient =
        db.selectValue("select pacregistre from s_citacions where citregistre = :c", {{"c", cita}}).toInt();
    db.execute("delete from antecedentes_pac where pacregistre = :p", {{"p", patient}});
    auto& workspace = open();
    openAppointment(workspace, cita);
    // The antecedents' button warns once the patient has a noteworthy one.
    EXPECT_FALSE(find(workspace, "SBAntecedents").property("noteworthy").toBool());
    onDialog("FAntecedentsPac", [&](QDialog& dialog) {
        // The procedure runs before the insert, whose row names entry 1 as its padre. Both happen
        // while the dialog is open, so the button has to be brought up to date when it closes.
        db.execute("execute procedure antecedentes_pac_arrels(:p)", {{"p", patient}});
        db.execute("insert into antecedentes_pac (pacregistre, antregistre, padre, descripcion, tipo) "
                   "values (:p, 100, 1, 'ALERGIA A LA PENICILINA', 10)",
                   {{"p", patient}});
        click(dialog, "sbSortir");
    });
    click(workspace, "SBAntecedents");
    EXPECT_TRUE(find(workspace, "SBAntecedents").property("noteworthy").toBool());

    focus(workspace, "mObsMed");
    typeKeys("Dolor a la percusión en el 36.");
    // SBSortir leaves the next-visit dialog without saving. No line was written either, so the
    // note alone is what makes the visit visited instead of returning the appointment to pending.
    onDialog("FPropera", [](QDialog& dialog) { click(dialog, "SBSortir"); });
    click(workspace, "SBOkVisita");
    EXPECT_EQ(texts("select visobservacions from visites where citregistre = :c", {{"c", cita}}),
              QStringList{"Dolor a la percusión en el 36."});
    EXPECT_EQ(state(), "2");
}

TEST_F(Workspace, EachUserFindsTheNotesPageTheyLeft)
{
    // The layout is filed under the user's number, so the row written here is the one that the
    // window reads for the current user.
    const QString key = QString("FGestio_Visites_%1").arg(FValors.Usuari);
    // Names and values alternate. Page 1 is taken over, "si" is not "True" and turns its filter
    // off, and the unknown name Otro is passed over.
    db.execute("insert into s_usuaris_storage (clau, dades) values (:k, :d)",
               {{"k", key}, {"d", "FramePC.AdvPageControl1,1,FramePC.frResumHC1.chkMiEsp,si,Otro,3"}});
    auto& workspace = open();
    openAppointment(workspace, cita);
    EXPECT_TRUE(isShown(workspace, "mObsAdm"));
    click(workspace, "mObsMed");
    workspace.close();
    settle();
    // On closing, the text is written anew in a fixed order. Clicking mObsMed had brought up page
    // 0; chkMisV and chkEnCurs, absent from the stored text, kept their default True, and Otro is
    // gone.
    EXPECT_EQ(texts("select dades from s_usuaris_storage where clau = :k", {{"k", key}}),
              QStringList{"FramePC.AdvPageControl1,0,FramePC.frResumHC1.chkMisV,True,FramePC.frResumHC1.chkMiEsp,"
                          "False,FramePC.frResumHC1.chkEnCurs,True"});
}

TEST(WorkspaceLayout, StoredPairsAreReadOverTheDefaults)
{
    // The three filters are off by default here, so a True in the result must come from the stored
    // text.
    const chart::WorkspaceLayout everything{.myVisits = false, .mySpeciality = false, .inCourse = false};
    const struct {
        QString stored, read;
    } cases[] = {
        {"", "FramePC.AdvPageControl1,0,FramePC.frResumHC1.chkMisV,False,FramePC.frResumHC1.chkMiEsp,False,"
             "FramePC.frResumHC1.chkEnCurs,False"},
        {"FramePC.frResumHC1.chkEnCurs,True,FramePC.AdvPageControl1,1",
         "FramePC.AdvPageControl1,1,FramePC.frResumHC1.chkMisV,False,FramePC.frResumHC1.chkMiEsp,False,"
         "FramePC.frResumHC1.chkEnCurs,True"},
        // A name without its value, and values that are not "True", leave the filter off.
        {"FramePC.frResumHC1.chkMisV,true,Otro,True,FramePC.frResumHC1.chkMiEsp",
         "FramePC.AdvPageControl1,0,FramePC.frResumHC1.chkMisV,False,FramePC.frResumHC1.chkMiEsp,False,"
         "FramePC.frResumHC1.chkEnCurs,False"},
    };
    // Reading and writing back gives the page and the three filters in the fixed order, whatever
    // order they were stored in. In the last case the pairs are chkMisV with true, Otro with True,
    // and chkMiEsp with nothing.
    for (const auto& [stored, read] : cases)
        EXPECT_EQ(chart::layoutText(chart::readLayout(stored, everything)), read) << stored.toStdString();
}

TEST_F(Workspace, TheRightToOpenVisitsGovernsItsButtons)
{
    denyRight("TFPrincipal", "Novavisita1", "enabled");
    auto* workspace = &open();
    EXPECT_FALSE(isEnabled(*workspace, "SBCites"));
    EXPECT_FALSE(isEnabled(*workspace, "SBActual"));
    // The visit is opened through its method, as the right governs the buttons. Saving a line
    // enables buttons again, and SBActual must not come back with them.
    workspace->SBGenera_VisitaClick(cita);
    addTreatment(*workspace);
    EXPECT_FALSE(isEnabled(*workspace, "SBActual")) << "a saved line gives back no more than the rights allow";
    EXPECT_TRUE(isEnabled(*workspace, "SBCancelVisita"));
    workspace->close();
    settle();

    denyRight("TFPrincipal", "Novavisita1", "visible");
    workspace = &open();
    EXPECT_FALSE(isShown(*workspace, "SBCites"));
    EXPECT_FALSE(isShown(*workspace, "SBActual"));
}

using WorkspaceScreenshots = Workspace;

// The alias above gives this a suite name of its own, so it can be chosen or left out with a
// filter. It compares no values itself; it walks from the day list to the next visit and takes
// pictures on the way.
TEST_F(WorkspaceScreenshots, DayListVisitAndNextVisit)
{
    auto& workspace = open();
    const db::Row row = db.selectRow(
        "select f.prfnomcomplert from s_citacions c join s_professionals f on f.prfregistre = c.prfregistre "
        "where c.citregistre = :c",
        {{"c", cita}});
    choose(workspace, "CB", row["prfnomcomplert"].toString());
    screenshot(workspace, "workspace-day-list");
    openAppointment(workspace, cita);
    addTreatment(workspace);
    click(workspace, "SBNew");
    screenshot(workspace, "workspace-visit");
    click(workspace, "SBCancel");
    onDialog("FImprimir_Receta", [&](QDialog& dialog) {
        enter(dialog, "eTipus", "AMOX");
        screenshot(dialog, "workspace-prescription");
        onDialog("frxPreview", [&](QDialog& preview) { screenshot(preview, "workspace-prescription-preview"); });
        click(dialog, "BImprimir");
    });
    click(workspace, "SBRecetas");
    onDialog("FPropera", [&](QDialog& dialog) { screenshot(dialog, "workspace-next-visit"); });
    click(workspace, "SBOkVisita");
}

namespace {

TEST_F(Workspace, TheChartsOwnPagesShowTheOpenVisitsPatient)
{
    cita = dentalAppointment({});
    chart::visitPageMakers() = chart::chartPages();
    auto& workspace = open();
    chart::visitPageMakers().clear();
    openAppointment(workspace, cita);
    ASSERT_EQ(workspace.openVisit()->module, 1);

    for (const char* page : {"TABOdontograma", "TABPerio_Act", "TabIndex_Act", "TABSituacio_Act"})
        EXPECT_TRUE(isShown(workspace, page)) << page;
    // A second odontogram, drawn for the same patient and day, serves as the expected result. The
    // test thus checks that the page passes the right patient, view and date, not the drawing
    // itself.
    chart::Odontogram expected("expected", db);
    chart::ActualitzaOdont(expected, db, workspace.openVisit()->patient, chart::OdontogramView::AtDate,
                           workspace.openVisit()->date);
    click(workspace, "TABOdontograma");
    auto& odontogram = find<chart::Odontogram>(workspace, "IOdontograma");
    // The vector keeps order and repeats, so two drawings have to match layer by layer.
    const auto laid = [](const chart::Odontogram& chart) {
        std::vector<std::pair<int, int>> pictures;
        for (const chart::LaidPicture& picture : chart.pictures())
            pictures.emplace_back(picture.picture, picture.tooth);
        return pictures;
    };
    EXPECT_EQ(laid(odontogram), laid(expected));
    screenshot(workspace, "chart-workspace-odontogram");

    // "Histórico" shows the day of the earlier visit that the visit's page shows, and follows it.
    const auto earlier = [&](int skip) {
        // Finds the visit that lies the given number of steps back: same patient, not later than
        // the open visit, newest first, ties broken by key. Skip 0 is the nearest earlier visit
        // and skip 1 the one before it; with none left the date is invalid.
        return db
            .selectValue(QString("select first 1 skip %1 visdata from visites where pacregistre = :p "
                                 "and visdata <= :d and visregistre <> :v and visregistre > 0 "
                                 "order by visdata desc, visregistre desc")
                             .arg(skip),
                         {{"p", workspace.openVisit()->patient},
                          {"d", workspace.openVisit()->date},
                          {"v", workspace.openVisit()->visit}})
            .toDate();
    };
    const auto atDate = [&](QDate date) {
        chart::Odontogram then("then", db);
        // With no earlier visit the date is invalid, and 1 January 1900 stands in as a day in the
        // far past.
        chart::ActualitzaOdont(then, db, workspace.openVisit()->patient, chart::OdontogramView::AtDate,
                               date.isValid() ? date : QDate(1900, 1, 1));
        return laid(then);
    };
    click(workspace, "rbHistorico");
    EXPECT_EQ(textOf(workspace, "lFechaHistorico"), earlier(0).toString("dd/MM/yyyy"));
    EXPECT_EQ(laid(odontogram), atDate(earlier(0)));
    ASSERT_TRUE(earlier(1).isValid());
    click(workspace, "TSVisitaActual");
    // sbAnterior moves the visit's page one visit back, and the drawing has to take over that date
    // without a new click on rbHistorico.
    click(workspace, "sbAnterior");
    click(workspace, "TABOdontograma");
    EXPECT_EQ(laid(odontogram), atDate(earlier(1)));
    screenshot(workspace, "chart-workspace-odontogram-history");
}

}  // namespace

namespace {

TEST_F(Workspace, APatientWithoutAnAppointmentIsBookedNowAndSeenAtOnce)
{
    auto& workspace = open();
    showDay(workspace, cita);
    const QString history = db.selectValue("select first 1 pachistorian from s_pacients where pachistorian > 0 "
                                           "order by pachistorian desc")
                                .toString();
    onDialog("FCitaRapida", [&](QDialog& quick) {
        enter(quick, "EPacient", history);
        click(quick, "BitBtn1");
    });
    click(workspace, "SBNou");
    // The quick appointment leads straight into a visit for the patient whose number was typed,
    // and is marked with citextra '1'.
    ASSERT_TRUE(workspace.openVisit());
    EXPECT_EQ(workspace.openVisit()->history, history.toInt());
    EXPECT_EQ(count("s_citacions where citregistre = :c and citextra = '1'", {{"c", workspace.openVisit()->cita}}), 1);

    click(workspace, "SBCites");
    // With a visit open another patient cannot be booked this way. The message is awaited without
    // a text and compared afterwards with strmsg(2058), so its wording is not repeated here.
    expectMessage("");
    click(workspace, "SBNou");
    EXPECT_EQ(messages.back().text.plain(), strmsg(2058));
}

}  // namespace

TEST_F(Workspace, ThePatientsBudgetedTreatmentsAreListedNewestFirst)
{
    // A ptrregistre other than 0 ties a line to a budget line, so this finds a patient with
    // something to list.
    const int patient = value("select first 1 l.pacregistre from visites_tractaments l where l.ptrregistre <> 0 "
                              "group by l.pacregistre having count(*) > 0 order by 1")
                            .toInt();
    ASSERT_NE(patient, 0) << "the sample bills some budgets at visits";
    TFHistoric_Tractaments window(patient);
    showWindow(window);
    // The expected list keeps lines with both a budget and a professional, and takes descending
    // keys as newest first.
    EXPECT_EQ(columnTexts(window, "DadesGrid1", "TEXTE"),
              texts("select l.texte from visites_tractaments l join s_professionals f on f.prfregistre = l.prfregistre "
                    "join pressupostos p on p.preregistre = l.preregistre where l.pacregistre = :patient "
                    "and l.preregistre <> 0 and l.prfregistre <> 0 order by l.trvregistre desc",
                    {{"patient", patient}}));
    // The strip under the list follows the current row, down to its budget and that budget's date.
    auto& rows = *find<TDadesGrid>(window, "DadesGrid1").dataSet();
    // Goes to the last row, so with more than one row the strip must have changed since opening.
    rows.last();
    const db::Row budget =
        db.selectRow("select p.prenumero_txt, p.predata from visites_tractaments l "
                     "join pressupostos p on p.preregistre = l.preregistre where l.trvregistre = :line",
                     {{"line", rows["TRVREGISTRE"]}});
    EXPECT_EQ(textOf(window, "lTexte"), rows["TEXTE"].toString());
    EXPECT_EQ(textOf(window, "lPressupost"), budget["prenumero_txt"].toString());
    EXPECT_EQ(textOf(window, "lDataPpto"), budget["predata"].toDate().toString("dd/MM/yyyy"));
    screenshot(window, "chart-budgeted-treatments");
    TFHistoric_Tractaments none(value("select first 1 pacregistre from s_pacients where pacregistre > 0 and not "
                                      "exists(select 1 from visites_tractaments l where l.pacregistre = "
                                      "s_pacients.pacregistre and l.preregistre <> 0)")
                                    .toInt());
    EXPECT_TRUE(columnTexts(none, "DadesGrid1", "TEXTE").isEmpty());
}

TEST_F(Workspace, ManyTreatmentsChosenOnTheTeethBecomeTheVisitsLinesAndAreDrawn)
{
    const int dental = dentalAppointment({"CZR"});
    ASSERT_NE(dental, 0);
    cita = dental;
    chart::visitPageMakers() = chart::chartPages();
    auto& workspace = open();
    chart::visitPageMakers().clear();
    openAppointment(workspace, dental);
    ASSERT_TRUE(workspace.openVisit());
    // Written straight into the database after the visit was opened, so it did not pass through
    // the window. Its remark makes it a line that the multiple selection must leave as it is, with
    // a message saying so.
    run(QString("insert into visites_tractaments (visregistre, pacregistre, prfregistre, traregistre, tracodi, "
                "observacions) select visregistre, pacregistre, prfregistre, (select traregistre from tractaments "
                "where tracodi = 'REV'), 'REV', 'SIN DOLOR' from visites where visregistre = %1;")
            .arg(visit()));
    const int crowns = value("select grtregistre from grups_tractaments where grtnom = 'CORONAS'").toInt();
    // The group buttons are named by key, so Grupo and the key of CORONAS give the one to click.
    // The treatment is chosen in the list first, and the click on tooth 11 then applies it.
    onDialog("FSeleccionTratMultiple", [crowns](QDialog& dialog) {
        click(dialog, QString("Grupo%1").arg(crowns));
        auto& list = find<TDadesGrid>(dialog, "DadesGrid1");
        ASSERT_TRUE(list.dataSet()->locate("TRACODI", "CZR"));
        auto& chart = find<chart::Odontogram>(dialog, "ICapa1");
        clickAt(chart, chart.positionOf(chart::odontogramCell(11).center()));
        screenshot(dialog, "chart-multiple-selection");
        click(dialog, "SBSortir");
    });
    expectMessage("observaciones, no se modificaran");
    click(workspace, "SpeedButton2");
    EXPECT_EQ(texts("select tracodi, peca1, coalesce(observacions, '') from visites_tractaments "
                    "where visregistre = :v order by tracodi",
                    {{"v", visit()}}),
              (QStringList{"CZR|11|", "REV|0|SIN DOLOR"}));
    EXPECT_THAT(columnTexts(workspace, "DadesGrid1", "TEXTE"),
                testing::UnorderedElementsAre("CORONA DE ZIRCONIO de la pieza 11", testing::_));
    // The visit's total has to include the new line though it did not go through SBOk.
    EXPECT_EQ(
        value("select total from visites where visregistre = :v", {{"v", visit()}}).toString(),
        value("select sum(import_total) from visites_tractaments where visregistre = :v", {{"v", visit()}}).toString());
    // The picture's number is read from the treatment, so the check follows a change in the table.
    const int crown = value("select peptractamentbmp from tractaments where tracodi = 'CZR'").toInt();
    // The odontogram, out of sight meanwhile, draws the new lines as it comes into sight.
    click(workspace, "TABOdontograma");
    EXPECT_THAT(find<chart::Odontogram>(workspace, "IOdontograma").pictures(),
                testing::Contains(chart::LaidPicture{crown, 11}));
    workspace.SBCancelVisitaClick();
}
