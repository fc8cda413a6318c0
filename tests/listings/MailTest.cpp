/*
 * Drives the mail window against a test SMTP server, then compares what the server received with
 * the rows logged in envios_email. The fixture prepares the patient, the professionals' addresses
 * and the window. A test arranges an account where it needs one, registers with onDialog what to
 * do in the window, and calls Mostrar or one of its siblings, whose result tells whether the mail
 * went out. The order matters: the handler is registered before the call that opens the dialog,
 * and an expected message or question before the click that raises it.
 */
#include "core/security/Passwords.h"
#include "core/session/Storage.h"
#include "listings/mail/UEnviaPDFMail.h"
#include "platform/base/Text.h"
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/Rtf.h"
#include "support/Clinic.h"
#include "support/SmtpServer.h"
#include "support/Ui.h"

using namespace listings;
using testing::HasSubstr;

namespace {

// GoogleTest builds a new fixture for each test, so a Plantilla or Pacient that one test changes
// does not reach the next.
class Mail : public SampleClinic {
protected:
    Mail()
    {
        run("update s_pacients set pacnom = 'ANA', paccognom1 = 'GIL', paccognom2 = '', pacemail = 'ana@example.org', "
            "pacidioma = 0 where pacregistre = 1;"
            "update s_professionals set prfemail = 'prf' || prfregistre || '@example.org' where prfregistre > 0;");
        window.Pacient = 1;
        window.Professional = 1;
        window.Taula = "INFORMES";
        // Comes back in the log row that the first test expects, "INFORMES|77|...".
        window.Registre = 77;
        window.Plantilla = DocumentMail;
    }

    void useServer(const support::SmtpServer& server)
    {
        // The password holds a comma and a space on purpose: storage that split its fields at
        // commas without quoting them would cut it short.
        storeMailAccount(
            db, 0, {server.host(), QString::number(server.port()), "clinica@example.org", "clinica", "s3, creto"});
    }

    QString body() { return find<QTextEdit>(window, "reCos").toPlainText(); }

    TFEnviaPDFMail window;
};

using MailScreenshots = Mail;

}  // namespace

TEST_F(Mail, ADocumentGoesOutWithItsPictureAndIsLogged)
{
    const support::SmtpServer server({support::Tls::Trusted, "clinica", "s3, creto"});
    onDialog("FEnviaPDFMail", [&](QDialog& dialog) {
        // This test types its account into the window instead of calling useServer, so the
        // settings form and its saving are covered too.
        click(dialog, "sbConfigurar");
        type(dialog, "eHost", server.host());
        type(dialog, "ePort", QString::number(server.port()));
        type(dialog, "eCorreu", "clinica@example.org");
        type(dialog, "eUsuari", "clinica");
        type(dialog, "eClau", "s3, creto");
        click(dialog, "sbGuardarDades");

        // The address is still incomplete, so sending must be disabled. The keys typed next
        // continue in the same field and end up as two recipients split at the semicolon.
        type(dialog, "ePara", "ana@example");
        EXPECT_FALSE(isEnabled(dialog, "sbEnviar"));
        typeKeys(".org; luis@example.org");
        QBuffer bitmap;
        QImage(4, 4, QImage::Format_RGB32).save(&bitmap, "BMP");
        find<richtext::RichEdit>(dialog, "reCos").insertPicture(bitmap.data());
        expectMessage("Mensaje enviado correctamente");
        click(dialog, "sbEnviar");
    });
    // A fatal assertion, because at(0) below needs at least one mail in the list.
    ASSERT_TRUE(window.Mostrar("Informe", "%PDF-1.4"));

    const support::ReceivedMail mail = server.mails().at(0);
    EXPECT_THAT(mail.recipients, testing::ElementsAre("ana@example.org", "luis@example.org"));
    // The picture went in as a bitmap and leaves as image1.jpg. The html refers to it by cid, so
    // the Content-ID of its part has to be the same name or the reader would show no picture.
    EXPECT_THAT(mail.html().toStdString(),
                testing::AllOf(HasSubstr("Estimado/a GIL, ANA"), HasSubstr("cid:image1.jpg")));
    // Also fatal, since the parts are indexed next: the html, the picture and the PDF.
    ASSERT_EQ(mail.parts().size(), 3);
    EXPECT_EQ(mail.parts()[1].header("Content-ID"), "<image1.jpg>");
    EXPECT_EQ(mail.parts()[2].type(), "application/pdf");
    EXPECT_EQ(mail.parts()[2].content, "%PDF-1.4");
    // The attachment is named after the title given to Mostrar: "Informe" becomes "Informe.pdf".
    EXPECT_EQ(
        texts(
            "select taula, id_registre, assumpte, adjunts from envios_email where enviat is not null and ccopia is null"),
        QStringList{"INFORMES|77|Informe|Informe.pdf"});
    // Looks for the end of the password only, so that it would be found however the comma before
    // it had been written.
    EXPECT_FALSE(core::storedText(db, "HostMail_0")->contains("creto"));
}

TEST_F(Mail, ARefusedMailIsReportedAndNotLoggedAsSent)
{
    const support::SmtpServer server({.refuseMail = true});
    useServer(server);
    window.Plantilla = BudgetMail;
    onDialog("FEnviaPDFMail", [&](QDialog& dialog) {
        EXPECT_TRUE(body().startsWith("Benvolgut/da GIL, ANA"));
        expectMessage("127.0.0.1");
        click(dialog, "sbEnviar");
    });
    EXPECT_FALSE(window.MostrarPpto("Pressupost", "%PDF"));
    // Counts without a condition on enviat: a refused mail leaves no row at all, not even an
    // unsent one.
    EXPECT_EQ(count("envios_email"), 0);
}

TEST_F(Mail, APictureThatCannotBeReadSendsNothing)
{
    const support::SmtpServer server;
    useServer(server);
    onDialog("FEnviaPDFMail", [&](QDialog& dialog) {
        type(dialog, "ePara", "ana@example.org");
        // Inserted as html, the picture is only an address with no data behind it, unlike one from
        // insertPicture, and so fails when the mail is put together.
        find<richtext::RichEdit>(dialog, "reCos").textCursor().insertHtml("<img src=\"http://example.org/logo.wmf\">");
        expectMessage("Unknown graphic format");
        click(dialog, "sbEnviar");
        dialog.close();
    });
    EXPECT_FALSE(window.Mostrar("Informe", "%PDF"));
    EXPECT_TRUE(server.mails().isEmpty());
    EXPECT_EQ(count("envios_email where enviat is not null"), 0);
}

TEST_F(Mail, ATemplateIsSavedInTheChosenLanguageAndTheMailLoggedOnce)
{
    const support::SmtpServer server({.tls = support::Tls::Trusted});
    useServer(server);
    onDialog("FEnviaPDFMail", [&](QDialog& dialog) {
        // Empties the body first so that the saved template holds nothing but the marker that
        // mnPaciente inserts.
        find<QTextEdit>(dialog, "reCos").setPlainText({});
        click(dialog, "mnPaciente");
        expectQuestion("como plantilla", Answer::Yes);
        click(dialog, "mnIdioma0");
        // Saving the template has already logged an unsent row. Sending must complete that row and
        // not add a second, hence the single "1" at the end.
        EXPECT_EQ(count("envios_email where enviat is null"), 1);
        expectMessage("enviado");
        click(dialog, "sbEnviar");
    });
    EXPECT_TRUE(window.Mostrar("Informe", "%PDF"));
    EXPECT_EQ(richtext::toPlainText(mailTemplate(db, DocumentMail, 0)), "[PACIENTE]");
    EXPECT_EQ(texts("select iif(enviat is null, 0, 1) from envios_email"), QStringList{"1"});
}

TEST_F(Mail, ANoticeQuotesItsOwnAppointment)
{
    // Rows -5 and -6 are of the same tipus but differ in date, time and reason, so a notice that
    // quoted the wrong row would show it. Row -7 serves the moved notice further down.
    run(R"(insert into s_citacions_ocults (tipus, cita_nova, citregistre, citdata, cithora, motiu, pacnomcomplert)
           values (1, 0, -5, date '2030-03-04', '09:30', 'Gripe', 'PROVISIONAL, PEP');
           insert into s_citacions_ocults (tipus, cita_nova, citregistre, citdata, cithora, motiu)
           values (1, 0, -6, date '2030-07-08', '18:00', 'De otro paciente');
           insert into s_citacions_ocults (tipus, cita_nova, citregistre, citdata, cithora, motiu)
           values (3, -7, -7, date '2030-05-06', '11:15', 'Viaje');)");
    // With this patient number the name in the body has to come from the appointment's own row,
    // "PROVISIONAL, PEP".
    window.Pacient = 999'999;
    window.Plantilla = CancelledMail;
    window.TipusAvis = CancelledNotice;
    onDialog("FEnviaPDFMail", [&](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "eAsunto"), "Notificación cancelación cita");
        EXPECT_THAT(body().toStdString(), testing::AllOf(HasSubstr("PROVISIONAL, PEP"),
                                                         HasSubstr("04/03/2030, a las 09:30"), HasSubstr("Gripe")));
        EXPECT_FALSE(isShown(dialog, "sbPlantilla"));
    });
    // False because the handler only looks and sends nothing.
    EXPECT_FALSE(window.MostrarTextPla(-5));

    // With 2 as the last value both professionals are addressed, prf2 first. With 1 there the two
    // are the same person, and the address appears once.
    const MailParticulars move = noticeParticulars(db, {MovedNotice, 0, -7, 1, 1, 2});
    EXPECT_EQ(move.recipients, "prf2@example.org,prf1@example.org");
    EXPECT_EQ(move.markers["[MOTIVOTXT]"], "Viaje");
    EXPECT_EQ(noticeParticulars(db, {MovedNotice, 0, -7, 1, 1, 1}).recipients, "prf1@example.org");
}

TEST_F(Mail, AnAccountInTheOldScrambledFormIsStillRead)
{
    // Scrambled with 7, the number of the account it is stored under. \xF1 is ñ in Windows-1252,
    // and the escape ends there because "o" is no hexadecimal digit.
    core::storeText(db, "HostMail_7",
                    fromWindows1252(Encripta("smtp.example.org,25,a@example.org,ana,\"a\xF1o 1\",SI", 7)));
    const MailAccount account = mailAccountOf(db, 7);
    EXPECT_EQ(account.host, "smtp.example.org");
    EXPECT_EQ(account.password, "año 1");
    EXPECT_TRUE(account.authenticates);
}

TEST_F(MailScreenshots, Window)
{
    onDialog("FEnviaPDFMail", [](QDialog& dialog) {
        click(dialog, "sbConfigurar");
        screenshot(dialog, "mail");
    });
    window.Mostrar("Informe de alta", "%PDF");
}
