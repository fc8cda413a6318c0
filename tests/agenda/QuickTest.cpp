/*
 * Books appointments through the quick-booking dialogs and checks the rows they leave in
 * s_citacions; it also drives the tariff dialog, the processing choice and the treatment and box
 * frame. Dialog handlers, expected messages and expected questions are registered first, because
 * the following click or call to Mostrar is what brings them up. Widgets are found by object name,
 * so renaming one breaks its test. The fixture holds the clock at 10:07:41, the source of the
 * booked hour 10:07.
 */
#include "agenda/quick/UCitaRapida.h"
#include "agenda/quick/UCitaRapida2.h"
#include "agenda/quick/UCitacionsModTrf.h"
#include "agenda/quick/UFrameTratamientoBox.h"
#include "agenda/quick/UProcesos.h"
#include "controls/Controls.h"
#include "patients/Lookups.h"
#include "platform/base/Clock.h"
#include "support/Clinic.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

// Read once at load, so the clock, the bookings and the expected dates share one day even if the
// run passes midnight.
const QDate today = QDate::currentDate();

class QuickAppointments : public SampleClinic {
protected:
    QuickAppointments() { Clock::set(QDateTime(today, QTime(10, 7, 41))); }
    // Lifts the fixed time, which would otherwise outlast the test.
    ~QuickAppointments() override { Clock::set(std::nullopt); }

    /// The key of a registered patient and their history number.
    std::pair<int, QString> patient(int history = 3)
    {
        return {value("select pacregistre from s_pacients where pachistorian = :h", {{"h", history}}).toInt(),
                QString::number(history)};
    }

    db::Row stored(int cita) { return db.selectRow("select * from s_citacions where citregistre = :c", {{"c", cita}}); }
};

}  // namespace

TEST_F(QuickAppointments, TheFrontDeskBooksThePatientNowWithThisComputersProfessional)
{
    run("update or insert into parametres_maquina (maquina, prfcodi) values ('RECEPCION', '2') matching (maquina);");
    const auto [key, history] = patient();
    TFCitaRapida2 dialog;
    onDialog("FCitaRapida2", [&](QDialog& quick) {
        EXPECT_EQ(textOf(quick, "EProfesional"),
                  value("select prfnomcomplert from s_professionals where prfregistre = 2").toString());
        // The first press comes before a patient is entered: it must show the message and leave
        // the dialog open, since the same button books further down.
        expectMessage("Seleccione un paciente");
        click(quick, "BitBtn1");
        enter(quick, "EPacient", history);
        EXPECT_FALSE(textOf(quick, "EditLabel2").isEmpty());
        screenshot(quick, "agenda-quick-front-desk");
        click(quick, "BitBtn1");
    });
    // Tomorrow is passed while the clock stands at today, which tells the two sources apart:
    // citdata must follow the argument and cithora the clock.
    const int cita = dialog.Mostrar(today.addDays(1));
    ASSERT_GT(cita, 0);
    EXPECT_EQ(dialog.CitaRetornada, cita);
    EXPECT_EQ(dialog.PacientRetornat, key);
    const db::Row row = stored(cita);
    EXPECT_EQ(row["prfregistre"].toInt(), 2);
    EXPECT_EQ(row["pacregistre"].toInt(), key);
    EXPECT_EQ(row["citdata"].toDate(), today.addDays(1));
    EXPECT_EQ(row["cithora"].toString(), "10:07");
    EXPECT_EQ(row["citextra"].toString(), "1");
    EXPECT_EQ(row["cittipus"].toInt(), 0);
    EXPECT_EQ(row["trfregistre"], value("select trfregistre from s_pacients where pacregistre = :p", {{"p", key}}));
}

TEST_F(QuickAppointments, WithoutAProfessionalTheFrontDeskBooksNothing)
{
    run("delete from parametres_maquina;");
    TFCitaRapida2 dialog;
    onDialog("FCitaRapida2", [&](QDialog& quick) {
        EXPECT_TRUE(textOf(quick, "EProfesional").isEmpty());
        enter(quick, "EPacient", patient().second);
        // The patient is already filled in, so only the professional is missing. BitBtn2 then
        // closes the dialog without booking, which Mostrar and CitaRetornada both report as 0.
        expectMessage("Seleccione un profesional");
        click(quick, "BitBtn1");
        click(quick, "BitBtn2");
    });
    EXPECT_EQ(dialog.Mostrar(today), 0);
    EXPECT_EQ(dialog.CitaRetornada, 0);
}

TEST_F(QuickAppointments, TheVisitsListBooksTwoInTheSameMinuteInTheProfessionalsSpeciality)
{
    const auto [key, history] = patient(4);
    std::vector<int> booked;
    // Each pass opens a new dialog under the same stopped clock, so both bookings share patient,
    // day and minute and must still get separate rows.
    for (int time = 0; time < 2; ++time) {
        TFCitaRapida dialog;
        onDialog("FCitaRapida", [&](QDialog& quick) {
            EXPECT_FALSE(isEnabled(quick, "CB"));
            enter(quick, "EPacient", history);
            // Takes the first type with an order above 0; cittipus must then be above 0, whereas
            // the front desk booking, where no type is chosen, stores 0.
            choose(quick, "cbTipus",
                   value("select first 1 cmbvalor from s_combos where cmbcombo = 'TIPUS_CITA' "
                         "and cmbordre > 0 order by cmbordre")
                       .toString());
            if (time == 0)
                screenshot(quick, "agenda-quick-visits");
            click(quick, "BitBtn1");
        });
        booked.push_back(dialog.Mostrar(1, today));
    }
    ASSERT_NE(booked[0], booked[1]);
    for (int cita : booked) {
        const db::Row row = stored(cita);
        EXPECT_EQ(row["cithora"].toString(), "10:07");
        EXPECT_EQ(row["modregistre"].toInt(), 1);
        EXPECT_GT(row["cittipus"].toInt(), 0);
        EXPECT_EQ(row["tracodi"].toString(), "0");
    }
}

TEST_F(QuickAppointments, ANewPatientIsBookedWithoutAFurtherClick)
{
    TFCitaRapida dialog;
    onDialog("FCitaRapida", [&](QDialog& quick) {
        // Registered inside the outer handler because the click on EPacientAltas opens this
        // dialog. Nothing presses BitBtn1 afterwards: saving the record with sbOkPac has to
        // complete the booking and let Mostrar return.
        onDialog("FPacients3", [](QDialog& record) {
            type(record, "ePACNOM", "NUEVA");
            type(record, "ePACCOGNOM1", "PACIENTE");
            click(record, "sbOkPac");
        });
        click(quick, "EPacientAltas");
    });
    const int cita = dialog.Mostrar(1, today);
    ASSERT_GT(cita, 0);
    EXPECT_EQ(value("select pacnom from s_pacients where pacregistre = :p", {{"p", dialog.PacientRetornat}}).toString(),
              "NUEVA");
}

TEST_F(QuickAppointments, AnotherTariffGoesToTheRecordAndThePendingAppointmentsOnlyWhenTicked)
{
    const int mutua = value("select first 1 trfregistre from tarifes where trfregistre > 1 order by 1").toInt();
    const QString name = value("select trfdescripcio from tarifes where trfregistre = :t", {{"t", mutua}}).toString();
    const int provisional = value("select first 1 pacregistre from s_pacients where pachistorian < 0").toInt();
    const int cita =
        value("select first 1 citregistre from s_citacions where pacregistre = :p", {{"p", provisional}}).toInt();
    const int own = value("select trfregistre from s_pacients where pacregistre = :p", {{"p", provisional}}).toInt();
    // Runs the dialog once for this patient. Unticked, it is given one appointment's key; ticked,
    // it is given 0 instead.
    const auto change = [&](bool tick) {
        TFCitacions_ModTrf dialog;
        dialog.Pacient = provisional;
        dialog.Paciente =
            value("select pacnomcomplert from s_pacients where pacregistre = :p", {{"p", provisional}}).toString();
        dialog.HistoriaText =
            value("select pachistorian from s_pacients where pacregistre = :p", {{"p", provisional}}).toString();
        onDialog("FCitacions_ModTrf", [&](QDialog& tariff) {
            EXPECT_FALSE(isEnabled(tariff, "dxButton1"));
            lookUp(tariff, "EditFind1", "TRFREGISTRE", mutua);
            find<QCheckBox>(tariff, "dxCheckbox1").setChecked(tick);
            if (tick)
                screenshot(tariff, "agenda-appointment-tariff");
            click(tariff, "dxButton1");
        });
        // Goes in by reference as the patient's own tariff and must come out as the chosen one.
        int tariff = own;
        EXPECT_TRUE(dialog.Mostrar(tariff, tick ? 0 : cita));
        EXPECT_EQ(tariff, mutua);
        EXPECT_EQ(dialog.description(), name);
    };
    // Unticked, the choice only reaches the caller: counting the tariff's appointments with and
    // without this patient gives the same number, so not even the appointment passed in may carry
    // it.
    change(false);
    EXPECT_EQ(count("s_citacions where trfregistre = :t", {{"t", mutua}}),
              count("s_citacions where trfregistre = :t and pacregistre <> :p", {{"t", mutua}, {"p", provisional}}));
    change(true);
    // Ticked, at least one of the patient's appointments takes the tariff, while the patient's
    // record keeps its own and appointments with citestat above '1' are left out.
    EXPECT_GT(count("s_citacions where pacregistre = :p and trfregistre = :t", {{"p", provisional}, {"t", mutua}}), 0);
    EXPECT_EQ(value("select trfregistre from s_pacients where pacregistre = :p", {{"p", provisional}}).toInt(), own);
    EXPECT_EQ(count("s_citacions where pacregistre = :p and citestat > '1' and trfregistre = :t",
                    {{"p", provisional}, {"t", mutua}}),
              0);
}

TEST_F(QuickAppointments, TheProcessingChoiceAsksAndCancelGivesMinusOne)
{
    onDialog("FProcesos", [&](QDialog& choice) {
        find<QRadioButton>(choice, "rbProceso2").setChecked(true);
        screenshot(choice, "agenda-quick-processing");
        // Answering No must leave the dialog open for a second try, and Yes closes it.
        expectQuestion("Quieres procesar como SALA DE ESPERA las visitas seleccionadas ?", Answer::No);
        click(choice, "dxButton4");
        EXPECT_TRUE(choice.isVisible());
        expectQuestion("SALA DE ESPERA", Answer::Yes);
        click(choice, "dxButton4");
    });
    EXPECT_EQ(TFProcesos().Mostrar(), TFProcesos::WaitingRoom);
    onDialog("FProcesos", [&](QDialog& choice) { click(choice, "dxButton3"); });
    EXPECT_EQ(TFProcesos().Mostrar(), -1);
}

TEST_F(QuickAppointments, AFurtherTreatmentTakesTheTimeThatFitsItAndItsBox)
{
    run("update tractaments set traminuts = 45 where tracodi = 'EN1' and modregistre = 1;");
    // The shortest duration that holds EN1's 45 minutes wins: 45 itself in the first list, 60 in
    // the second because 20 and 40 are too short. The third has nothing long enough and falls back
    // to its first entry, 10.
    for (const auto& [durations, expected] :
         std::vector<std::pair<QList<int>, int>>{{{15, 30, 45, 60}, 45}, {{20, 40, 60}, 60}, {{10, 20, 30}, 10}}) {
        TFrTratamientoBox frame("Frame1", 1, durations, {"BOX 1", "BOX 2"});
        showWindow(frame);
        // Index 1 is the second name, BOX 2; the frame must end up with that box's key from
        // s_boxes, not the index.
        find<TEditLabelO>(frame, "CBBox").ComboItemClick(1);
        enter(frame, "ETractament", "EN1");
        EXPECT_EQ(frame.minutes(), expected);
        EXPECT_EQ(frame.Tractament,
                  value("select traregistre from tractaments where tracodi = 'EN1' and modregistre = 1").toInt());
        EXPECT_EQ(frame.Box, value("select boxregistre from s_boxes where boxnom = 'BOX 2'").toInt());
    }
}
