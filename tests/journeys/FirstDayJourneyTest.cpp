// A new clinic's first patient, from the login to the reminder of the next appointment, through the main window's
// menus only: every dialog on the way is the real one.

#include "../economics/Invariants.h"
#include "admin/catalogues/CataloguePage.h"
#include "admin/catalogues/UTaules.h"
#include "agenda/window/SlotGrid.h"
#include "agenda/window/UCitacions.h"
#include "app/window/UPrincipal.h"
#include "chart/odontogram/Odontogram.h"
#include "chart/teeth/SurfacePicker.h"
#include "chart/teeth/Teeth.h"
#include "chart/workspace/UGestio_Visites.h"
#include "controls/grid/DadesGrid.h"
#include "core/windows/ModuleWindows.h"
#include "economics/frontdesk/UGestio_Economica.h"
#include "platform/base/Clock.h"
#include "platform/base/Decimal.h"
#include "platform/os/Installation.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "support/Agenda.h"
#include "support/FrontDesk.h"
#include "support/Grids.h"
#include "support/HttpServer.h"
#include "support/Listings.h"
#include "support/LoggingIn.h"
#include "support/MainWindow.h"
#include "support/Visits.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QProcess>

using namespace agenda;

namespace {

// Set by firstLogin and needed again after the restart, when SUPERVISOR logs in a second time.
const QString password = "Nueva clave 1";

// The steps of the test hand their results on through the database: each window is closed and
// settled before the next one opens, and the ids read in between (cita, visit, charge) tie the
// steps together.
class AClinicsFirstDay : public ClinicAtTheMainWindow {
protected:
    AClinicsFirstDay() : ClinicAtTheMainWindow(Contents::EmptyClinic, Start::BeforeLogin)
    {
        // The day runs at ten in the morning, inside the sending hours, wherever the machine's clock stands.
        Clock::set(QDateTime(QDate::currentDate(), QTime(10, 0)));
        // The last part of the test looks for a launch whose base name is brisa and runs that
        // program as a real process.
        installProgram("brisa");
    }
    // Replaces ten o'clock with an empty value, so that the fixed time does not outlast this
    // fixture.
    ~AClinicsFirstDay() override { Clock::set({}); }

    /// The professional, with quarter-hour slots from nine to two and four to eight every day of the week.
    void createProfessional()
    {
        QWidget& window = menuWindow("ActionProfessionals");
        // A failed ASSERT leaves this function and not the test, which goes on to its own check of
        // prfregistre.
        ASSERT_EQ(enterProfessional(window, Clock::today()), 7) << "Sundays are in the agenda";
        window.close();
        settle();
    }

    // Filled by the frxPreview handler while the preview is open, and read once the click on
    // sbProcesar has returned.
    QString printed;
    // Answers each request with the body "1" and keeps the requests, so the test can count them
    // and read their fields at the end.
    support::HttpServer gateway{[](const support::HttpRequest&) { return support::HttpResponse{.body = "1"}; },
                                support::Tls::Trusted};
};

TEST_F(AClinicsFirstDay, APatientIsBookedSeenChargedInvoicedPaidAndRemindedOfTheNextVisitBySms)
{
    const QDate today = Clock::today();

    // The first login changes the password; the clinic, its professional and its treatment are set up.
    firstLogin(password);
    // The name is stored as typed, in small letters. The NIF entered here is looked for again on
    // the printed invoice.
    changeSettings("tsGeneral", [](QWidget& settings) {
        enter(settings, "eNomClinica", "clínica dental del parque");
        enter(settings, "eNifClinica", "B12345678");
        enter(settings, "eTelefonsClinica", "931 234 567");
    });
    // Has to come before createProfessional, which expects seven days and not six.
    changeSettings("tsVaris", [](QWidget& settings) { click(settings, "cDomingo"); });
    auto& catalogues = menu<TFTaules>("ActionTaules");
    // The invoice is checked for this company name, in capitals, and not for the clinic name of
    // the general settings.
    catalogueRow(catalogues, "tsEmpreses", "neEditar",
                 {{"eEmpRaoSocial", "clínica dental del parque, s.l."}, {"eEmpAdreca", "Calle del Parque, 3"}});
    catalogues.close();
    settle();
    EXPECT_EQ(value("select nomclinica from parametres where terminal = 1").toString(), "clínica dental del parque");
    createProfessional();
    const int professional = value("select prfregistre from s_professionals where prfcodi = 'AR'").toInt();
    ASSERT_GT(professional, 0);
    // The code is typed as obc and stored as OBC, as the query below shows. The price of 60 runs
    // through the rest of the test: 60 on the visit's line, 60 on the charge, 20 paid, 40 pending,
    // then 0.
    createTreatment(
        {.group = "obturaciones", .code = "obc", .name = "obturación compuesta", .price = "60", .filling = true});
    EXPECT_EQ(value("select p.preu from tarifes_tractament p join tractaments t on t.traregistre = p.traregistre "
                    "where t.tracodi = 'OBC' and p.trfregistre = 0")
                  .toDecimal(),
              60);

    // A new patient, typed in the booking with a mobile for the notices, arrives.
    auto& agenda = menu<TFCitacions>("ActionCitacions");
    agenda.SituaData(today);
    agenda.Refresca();
    clickSlot(agenda, "10:00");
    // The handler is registered before acNuevaCita is clicked, because the dialog opens and is
    // answered within that click.
    onDialog("FNovaCita", [this](QDialog& booking) {
        type(booking, "eNOM", "eva");
        type(booking, "eCognoms", "nueva");
        type(booking, "eTel2", "600 12 34 56");
        expectMessage("");
        click(booking, "checkSMS");
        type(booking, "CB", "30");
        click(booking, "sbOK");
    });
    click(agenda, "acNuevaCita");
    const int cita = appointmentAt(today, "10:00");
    ASSERT_GT(cita, 0);
    const int patient = value("select pacregistre from s_citacions where citregistre = :c", {{"c", cita}}).toInt();
    // The columns of a row come back joined by bars. Names typed in small letters are stored in
    // capitals, the mobile keeps its spaces, and the final 1 is the consent given with checkSMS.
    EXPECT_EQ(texts("select pacnom, paccognom1, pactelefon2, aviso_sms from s_pacients where pacregistre = :p",
                    {{"p", patient}}),
              QStringList{"EVA|NUEVA|600 12 34 56|1"});
    // Selects the appointment just booked in that slot, so that sbLlegado acts on it.
    clickSlot(agenda, "10:00");
    click(agenda, "sbLlegado");
    EXPECT_EQ(value("select citestat from s_citacions where citregistre = :c", {{"c", cita}}).toString(), "1");
    agenda.close();
    settle();

    // The dentist gives her a history number, and records a filling of two surfaces of a molar on the odontogram.
    auto& workspace = menu<TFGestio_Visites>("Novavisita");
    // The question must be expected before the appointment is opened. Answering it gives the
    // patient the number that is checked below and used later to book her again.
    expectQuestion("asignar Nº de Historia", Answer::Yes);
    openFromTheDay(
        workspace,
        value("select prfnomcomplert from s_professionals where prfregistre = :p", {{"p", professional}}).toString(),
        today, cita);
    click(workspace, "sbOkPac");
    ASSERT_TRUE(workspace.openVisit());
    const int history = value("select pachistorian from s_pacients where pacregistre = :p", {{"p", patient}}).toInt();
    EXPECT_GT(history, 0);

    auto& odontogram = find<chart::Odontogram>(workspace, "IOdontograma");
    click(workspace, "SBNew");
    enter(workspace, "ETractament", "obc");
    // The tooth is picked on the odontogram's tab while the new line is being edited; the surfaces
    // are then picked back on the visit's tab, before SBOk stores the line.
    click(workspace, "TABOdontograma");
    clickAt(odontogram, odontogram.positionOf(chart::odontogramCell(46).center()));
    click(workspace, "TSVisitaActual");
    for (const int surface : {5, 6})
        click(find<chart::SurfacePicker>(workspace, "PSuperficies"), QString("sb%1").arg(surface));
    click(workspace, "SBOk");
    const int visit = value("select visregistre from visites where citregistre = :c", {{"c", cita}}).toInt();
    // The five flags stand for surfaces 2, 4, 5, 6 and 8 in that order, so picking 5 and 6 gives
    // 00110.
    EXPECT_EQ(texts("select texte, trvobt2 || trvobt4 || trvobt5 || trvobt6 || trvobt8, import_total "
                    "from visites_tractaments where visregistre = :v",
                    {{"v", visit}}),
              QStringList{"OBTURACIÓN COMPUESTA de pieza 46|00110|60"});
    click(workspace, "TABOdontograma");
    EXPECT_TRUE(std::ranges::any_of(odontogram.pictures(), [](const chart::LaidPicture& laid) {
        return laid.tooth == 46;
    })) << "the filling is drawn on the molar";
    screenshot(*main, "journey-first-day-filling");
    // The dialog is left without entering anything; the next appointment is booked from the agenda
    // further on.
    onDialog("FPropera", [](QDialog& next) { click(next, "SBSortir"); });
    click(workspace, "SBOkVisita");
    workspace.close();
    settle();

    // The front desk charges the visit with an invoice, paid in part, and prints it; the rest is collected later.
    auto& desk = menu<TFGestio_Economica>("ActionFacturacio");
    takeFromTheDay(desk, cita);
    ASSERT_TRUE(isEnabled(desk, "sbProcesar")) << "the visit that the dentist finished is ready to be charged";
    find<QCheckBox>(desk, "CBFactura").setChecked(true);
    type(desk, "eCobrado", "20");
    // The text is taken inside the handler, while the preview exists. The cast to a reference
    // throws if the dialog is of another class.
    onDialog("frxPreview", [this](QDialog& preview) {
        printed = Printed{dynamic_cast<report::PreviewWindow&>(preview).view().document()}.text();
    });
    click(desk, "sbProcesar");
    verifyDialogsSeen();
    // The visit holds the id of its charge, so the join also shows that processing linked the two.
    const db::Row charge = db.selectRow("select c.carregistre, c.fraregistre, c.codi, c.total, c.pendent_cobrar "
                                        "from visites v join carregs c on c.carregistre = v.carregistre "
                                        "where v.visregistre = :v",
                                        {{"v", visit}});
    ASSERT_GT(charge["fraregistre"].toInt(), 0);
    EXPECT_EQ(charge["total"].toDecimal(), 60);
    EXPECT_EQ(charge["pendent_cobrar"].toDecimal(), 40);
    EXPECT_THAT(printed.toStdString(), testing::HasSubstr(charge["codi"].toString().toStdString()));
    EXPECT_THAT(printed.toStdString(), testing::HasSubstr("NUEVA"));
    EXPECT_THAT(printed.toStdString(), testing::HasSubstr("CLÍNICA DENTAL DEL PARQUE, S.L."));
    EXPECT_THAT(printed.toStdString(), testing::HasSubstr("NIF B12345678"));

    click(desk, "tsCobros");
    // Makes the charge the current row of the grid, which is the one that sbCobro collects.
    ASSERT_TRUE(find<TDadesGrid>(desk, "DadesGrid4").dataSet()->locate("CARREGISTRE", charge["carregistre"]));
    onDialog("FCobrosPagos", [](QDialog& collection) {
        // The 60 of the charge less the 20 already paid, written with a decimal comma.
        EXPECT_EQ(textOf(collection, "eImporteCobrar"), "40,00");
        type(collection, "eImporte", "40");
        click(collection, "abOK");
    });
    click(desk, "sbCobro");
    verifyDialogsSeen();
    EXPECT_EQ(
        value("select pendent_cobrar from carregs where carregistre = :c", {{"c", charge["carregistre"]}}).toDecimal(),
        0);
    screenshot(*main, "journey-first-day-paid");
    desk.close();
    settle();

    // She is booked again for the day of the first notice, and the notices are switched on.
    const int daysAhead = value("select sms_1er_avis from parametres where terminal = 1").toInt();
    // Puts the appointment exactly as many days ahead as the first notice is sent: with a setting
    // of 2, a booking for the day after tomorrow is due for its notice today.
    const QDate next = today.addDays(daysAhead);
    auto& again = menu<TFCitacions>("ActionCitacions");
    again.SituaData(next);
    again.Refresca();
    bookAt(again, "11:00", QString::number(history), "30");
    const int reminded = appointmentAt(next, "11:00");
    ASSERT_GT(reminded, 0);
    again.close();
    settle();

    // The sender runs as a separate process, so it learns the address of the test's gateway from
    // the settings in the database.
    db.execute("update parametres set sms_domini = :url where terminal = 1", {{"url", gateway.url("/sms/")}});
    changeSettings("tsSMS", [](QWidget& settings) { click(settings, "cSmsActiu"); });
    quitProgram();

    // Started again inside the sending hours, the program starts the sender, whose reminder reaches the gateway.
    const auto isSender = [](const os::Launch& launch) { return QFileInfo(launch.target).baseName() == "brisa"; };
    // The base name leaves out folder and extension, so the check does not depend on where the
    // program is installed.
    EXPECT_TRUE(std::ranges::none_of(launches, isSender)) << "the sender ran before the notices were on";
    // The start hour counts as inside and the end hour as outside: at ten o'clock, 10 to 20 passes
    // and 8 to 10 does not.
    const db::Row hours = db.selectRow("select sms_hora_inici, sms_hora_fi from parametres where terminal = 1");
    ASSERT_TRUE(hours[0].toInt() <= Clock::time().hour() && Clock::time().hour() < hours[1].toInt());
    // Leaves just the launches of the second start for the search below.
    launches.clear();
    expectLogin("SUPERVISOR", password);
    startProgram();
    // The iterator points into launches, which must stay unchanged until brisa.start has used the
    // target and arguments.
    const auto sender = std::ranges::find_if(launches, isSender);
    ASSERT_NE(sender, launches.end()) << "the program did not start the sender";
    QProcess brisa;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The fixed time of Clock lives in this process, so the sender is given the same moment
    // through its environment.
    environment.insert("AMBRELA_TEST_CLOCK", Clock::now().toString(Qt::ISODate));
    brisa.setProcessEnvironment(environment);
    brisa.setWorkingDirectory(os::installationDir());
    brisa.setProcessChannelMode(QProcess::ForwardedChannels);
    brisa.start(sender->target, sender->arguments);
    // Blocks this thread for up to a minute, so the gateway has to answer meanwhile without the
    // help of this thread's event loop.
    ASSERT_TRUE(brisa.waitForFinished(60'000)) << "the sender did not end";
    // A single request: today's appointment at ten sends nothing, although its patient accepts
    // notices.
    ASSERT_EQ(gateway.requests().size(), 1);
    const support::HttpRequest request = gateway.requests()[0];
    // The stored number, 600 12 34 56, is sent without its spaces.
    EXPECT_EQ(request.field("tel"), "600123456");
    const QString message = QString::fromLatin1(request.field("msg"));
    EXPECT_THAT(message.toStdString(), testing::HasSubstr(next.toString("dd/MM/yyyy").toStdString()));
    EXPECT_THAT(message.toStdString(), testing::HasSubstr("11:00"));
    // One message is on record, and it belongs to the second booking.
    EXPECT_EQ(texts("select citregistre, estado from s_mensajessms"), QStringList{QString("%1|2").arg(reminded)});

    EXPECT_THAT(brokenInvariants(db), testing::IsEmpty());
    quitProgram();
}

}  // namespace
