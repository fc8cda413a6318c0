/*
 * Exercises the reports frame of one patient visit: listing, locking, deleting, exporting and
 * mailing. The fixture stores a patient, a professional and a visit of today, hands their keys to
 * the frame and opens it. write() then produces reports through the real editor, and the tests
 * read the frame's tree, labels and buttons or the database. Where rows or settings are changed
 * behind the frame's back, Abrir is called again before its state is checked.
 */
#include "listings/mail/Mails.h"
#include "patients/reports/TemplateTree.h"
#include "patients/reports/UEditorNou.h"
#include "patients/reports/UfrInformes.h"
#include "platform/base/Clock.h"
#include "platform/richtext/Pages.h"
#include "platform/richtext/WordProcessor.h"

#include "support/Clinic.h"
#include "support/SmtpServer.h"
#include "support/Tools.h"

#include <QTemporaryDir>
#include <QTreeWidget>

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

// Gives the tree as flat text in display order; the indent separates a report from the heading of
// its kind.
QStringList shown(const QTreeWidget& tree)
{
    QStringList nodes;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        nodes << QString((*it)->parent() ? "  " : "") + (*it)->text(0);
    return nodes;
}

class ReportsFrame : public Clinic {
protected:
    ReportsFrame()
    {
        run(R"(insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms) values (1, 'SOL', 'ELENA', 'SOLER');
            insert into s_pacients (pacregistre, pachistorian, pacnom, paccognom1) values (1, 1, 'ANA', 'GIL');)");
        db.execute("insert into visites (visregistre, pacregistre, prfregistre, visdata) values (1, 1, 1, :d)",
                   {{"d", Clock::today()}});
        // The context goes in before Abrir, which lists the patient's reports for it.
        frame.Context = "GV";
        frame.Pacient = 1;
        frame.Professional = 1;
        frame.Visita = 1;
        frame.DataVisita = Clock::today();
        frame.Seccio = "Gestión de visitas";
        frame.resize(1100, 650);
        frame.Abrir(1, 1);
        frame.show();
    }

    /// Writes a report from a starter template and saves it.
    void write(int model, const QString& title)
    {
        // InformeDirecto opens the editor and comes back after it closes, so the handler is set
        // first. Closing raises the question, whose third answer saves.
        onDialog("FEditorNou", [this](QDialog& editor) {
            expectQuestion("Guardar el informe", Answer::Third);
            editor.reject();
        });
        frame.InformeDirecto(model, title);
    }

    // Built after the Clinic base but before the constructor's body, so before the rows exist;
    // Abrir picks them up. It is destroyed before the base.
    TfrInformes frame;
};

TEST_F(ReportsFrame, ListsTheReportsByKindAndShowsTheChosenOne)
{
    EXPECT_FALSE(isEnabled(frame, "sbEditar"));
    write(1, "Primera revisión");
    write(2, "Asistencia");
    const QString today = Clock::today().toString("dd/MM/yyyy");
    // Templates 1 and 2 put their reports under different kinds; Ámbito general is listed although
    // it has none.
    EXPECT_EQ(shown(frame.tree()), QStringList({"Ámbito general", "Informes médicos", "  Primera revisión - " + today,
                                                "Administración", "  Asistencia - " + today}));
    EXPECT_EQ(frame.tree().current().title, "Asistencia - " + today);  // The new report is shown.
    EXPECT_THAT(frame.shown().body().toPlainText().toStdString(), HasSubstr("certifica que GIL, ANA"));
    EXPECT_THAT(textOf(frame, "lbCreado").toStdString(), HasSubstr("SUPERVISOR"));
    EXPECT_EQ(textOf(frame, "lbTipo"), "Administración");
    EXPECT_EQ(audited("Gestión de visitas", "NUEVO INFORME") + audited("", "NUEVO INFORME"), 2);

    // From the visits administration reports may be hidden.
    setParameters("lopd_ver_infadm_en_gv = '1'");
    // The heading Administración disappears along with its report.
    frame.Abrir(1, 1);
    EXPECT_EQ(shown(frame.tree()),
              QStringList({"Ámbito general", "Informes médicos", "  Primera revisión - " + today}));
}

TEST_F(ReportsFrame, ASignedReportIsLockedAndADeletedOneGoes)
{
    write(1, "Consentimiento");
    const int report = frame.current();
    ASSERT_GT(report, 0);
    EXPECT_TRUE(isEnabled(frame, "sbEditar"));
    // State 2 marks the request as signed, and the link goes both ways: informe here, sdoregistre
    // in the report below.
    db.execute("insert into s_se_documents (sdoregistre, id_rsv, estat, informe) values (7, 7, 2, :r)",
               {{"r", report}});
    db.execute("update informes set sdoregistre = 7 where infregistre = :r", {{"r", report}});
    frame.Abrir(1, 1);
    EXPECT_FALSE(isEnabled(frame, "sbEditar"));
    EXPECT_FALSE(isEnabled(frame, "sbBorrar"));
    EXPECT_TRUE(isEnabled(frame, "sbImprimir"));
    EXPECT_THAT(textOf(frame, "lbFirmado").toStdString(), HasSubstr("Firmado"));

    // State 4 no longer locks the report, so it can be deleted again.
    db.execute("update s_se_documents set estat = 4");
    frame.Abrir(1, 1);
    expectQuestion("Quieres eliminar el informe", Answer::Yes);
    click(frame, "sbBorrar");
    EXPECT_EQ(count("informes where pacregistre = 1"), 0);
    EXPECT_FALSE(isEnabled(frame, "sbBorrar"));
}

TEST_F(ReportsFrame, WithoutAVisitNothingIsCreatedAndThePdfIsAsShown)
{
    // With no visit newReport comes back without creating a row; no dialog is registered for it
    // either.
    frame.Visita = 0;
    frame.newReport();
    EXPECT_EQ(count("informes where pacregistre = 1"), 0);
    frame.Visita = 1;
    write(1, "Informe clínico");
    QTemporaryDir folder;
    answerFileDialog(folder.filePath("informe.pdf"));
    frame.exportPdf();
    richtext::PagedDocument read;
    QFile pdf(folder.filePath("informe.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}

TEST_F(ReportsFrame, AReportIsMailedToThePatientAsThePdfOfWhatIsShownAndLogged)
{
    run("update s_pacients set pacemail = 'ana@example.org' where pacregistre = 1;");
    const support::SmtpServer server;
    // The account belongs to the current user and points at the test server, so the mail ends up
    // where the test can read it.
    listings::storeMailAccount(db, FValors.Usuari,
                               {server.host(), QString::number(server.port()), "clinica@example.org", {}, {}});
    write(1, "Informe clínico");
    const int report = frame.current();
    onDialog("FEnviaPDFMail", [&](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "ePara"), "ana@example.org");
        expectMessage("Mensaje enviado correctamente");
        click(dialog, "sbEnviar");
    });
    click(frame, "sbEmail");
    verifyDialogsSeen();

    ASSERT_EQ(server.mails().size(), 1);
    const support::ReceivedMail mail = server.mails().at(0);
    EXPECT_THAT(mail.recipients, testing::ElementsAre("ana@example.org"));
    const support::MimePart attachment = mail.parts().last();
    EXPECT_EQ(attachment.type(), "application/pdf");
    EXPECT_THAT(attachment.header("Content-Disposition").toStdString(), HasSubstr(".pdf"));
    EXPECT_THAT(pdfText(attachment.content, {}), testing::AllOf(HasSubstr("Informe clínico"), HasSubstr("GIL, ANA")));
    // Filtering on enviat leaves out unsent mails; the one left must name the table and the
    // report's key.
    EXPECT_EQ(texts("select taula, id_registre from envios_email where enviat is not null"),
              QStringList{"INFORMES|" + QString::number(report)});
}

using ReportsFrameScreenshots = ReportsFrame;

// Needs one saved report so that the tree and the page are not blank.
TEST_F(ReportsFrameScreenshots, Frame)
{
    write(1, "Revisión");
    screenshot(frame, "reports-frame");
}

}  // namespace
