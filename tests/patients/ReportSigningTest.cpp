/*
 * Drives the signing of a medical report from the reports frame, once as a remote request and once
 * on the signature pad. The fixture files report 80 with a signature mark in its text and points
 * the global requestSignature hook at signWithDialog. Each test registers its dialog handlers,
 * clicks sbFirmar and reads the resulting s_se_documents row, to which the report is linked
 * through sdoregistre. The frame is then opened again with Abrir to see that editing and signing
 * are disabled.
 */
#include "Store.h"
#include "patients/reports/Signing.h"
#include "patients/reports/UfrInformes.h"
#include "patients/signatures/SignaturePad.h"
#include "platform/imaging/PdfStamp.h"
#include "support/Tools.h"

#include <QTest>

namespace {

/// A medical report of the patient's, by Elena Soler, whose identity document the request needs.
class ReportSigning : public StoreTest {
protected:
    ReportSigning()
    {
        db.execute("update s_se_dispositius set inactiu = 0 where tipus = 'VIDSIGNER'");
        db.execute("update s_pacients set pacnif = '12345678Z' where pacregistre = :id", {{"id", patient}});
        db.execute("insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms, dni) "
                   "values (7, 'SOL', 'ELENA', 'SOLER', '87654321X')");
        // The mark !!signature1!! travels with the text into the PDF, where the pad test looks it
        // up again.
        db.execute("insert into informes (infregistre, pacregistre, prfregistre, inftitulo, informe, inftipodocumento) "
                   "values (80, :p, 7, 'Consentimiento de implante', :t, 1)",
                   {{"p", patient}, {"t", R"({\rtf1\ansi Firma del paciente: !!signature1!!\par})"}});
        patients::reports::requestSignature = patients::reports::signWithDialog;
    }
    // The hook is global, so it would otherwise stay set for tests of other fixtures in the same
    // process.
    ~ReportSigning() override { patients::reports::requestSignature = nullptr; }
};

}  // namespace

TEST_F(ReportSigning, TheRequestIsLinkedToTheReportWhichIsLockedOnceSigned)
{
    installProgram("penloft");
    TfrInformes frame;
    frame.resize(1100, 650);
    frame.Abrir(patient, 1);
    ASSERT_EQ(frame.current(), 80);
    ASSERT_TRUE(isShown(frame, "sbFirmar"));
    onDialog("FFirmaElec", [](QDialog& dialog) {
        EXPECT_THAT(textOf(dialog, "eNombre1").toStdString(), testing::HasSubstr("SOLER"));
        choose(dialog, "cbDispositivo", "Firma a distancia");
        click(dialog, "bFirmar");
    });
    click(frame, "sbFirmar");
    // A report without a request reads as 0 here, so a positive number proves the link.
    const int request = value("select sdoregistre from informes where infregistre = 80").toInt();
    EXPECT_GT(request, 0);
    EXPECT_EQ(value("select document from s_se_documents where sdoregistre = :r", {{"r", request}}).toString(),
              "Consentimiento de implante");

    // Plays the part of the remote signer: state 2 is written by hand and the frame reopened to
    // load it.
    db.execute("update s_se_documents set estat = 2 where sdoregistre = :r", {{"r", request}});
    frame.Abrir(patient, 1);
    EXPECT_FALSE(isEnabled(frame, "sbEditar"));
    EXPECT_FALSE(isEnabled(frame, "sbFirmar"));
}

TEST_F(ReportSigning, SignedOnThePadByTheProfessionalTheReportIsFiledStampedAndLocked)
{
    // Leaves TOPAZ as the one active device type, undoing the constructor's choice.
    db.execute("update s_se_dispositius set inactiu = iif(tipus = 'TOPAZ', 0, 1)");
    TfrInformes frame;
    frame.resize(1100, 650);
    frame.Abrir(patient, 1);
    ASSERT_EQ(frame.current(), 80);
    onDialog("FFirmaElec", [](QDialog& dialog) {
        choose(dialog, "cbNumeroFirmas", "Una");
        choose(dialog, "cbDispositivo", "Tableta de firma");
        EXPECT_THAT(textOf(dialog, "eNombre1").toStdString(), testing::HasSubstr("SOLER"));
        // Nested because the pad opens from bFirmar in the outer dialog, so its handler must exist
        // before that click.
        onDialog("FFirmaElecTopaz", [](QDialog& pad) {
            click(pad, "bIniciar1");
            // The professional signs with the mouse in two strokes, as on the tablet.
            auto& area = find<SignaturePad>(pad, "Firma1");
            for (int stroke = 0; stroke < 2; ++stroke) {
                // For an area 300 wide the strokes start at 60 and 160.
                const int left = area.width() / 5 + stroke * area.width() / 3;
                QTest::mousePress(&area, Qt::LeftButton, {}, QPoint(left, area.height() / 2));
                // With a width of 300 and a height of 120, the pointer advances 10 a step and
                // swings between heights 40 and 80.
                for (int step = 1; step <= 8; ++step)
                    QTest::mouseMove(&area, QPoint(left + step * area.width() / 30,
                                                   area.height() / 2 + (step % 2 ? -1 : 1) * area.height() / 6));
                QTest::mouseRelease(&area, Qt::LeftButton, {}, QPoint(left + area.width() / 4, area.height() / 2));
            }
            click(pad, "bAceptar1");
            click(pad, "bFirmar");
        });
        click(dialog, "bFirmar");
    });
    click(frame, "sbFirmar");
    verifyDialogsSeen();

    const db::Row request = db.selectRow("select d.sdoregistre, d.estat, d.pdf_final, d.document from s_se_documents d "
                                         "join informes i on i.sdoregistre = d.sdoregistre where i.infregistre = 80");
    ASSERT_TRUE(request);
    EXPECT_EQ(request["ESTAT"].toInt(), 2) << "signed";
    EXPECT_EQ(request["DOCUMENT"].toString(), "Consentimiento de implante");
    const QByteArray pdf = request["PDF_FINAL"].toBytes();
    ASSERT_EQ(imaging::findPdfText(pdf, "!!signature1!!").size(), 1) << "the mark stays, under the signature";
    EXPECT_EQ(pdfPictures(pdf).size(), 1) << "the signature's picture";
    // Adds both sections, so the entry may be under either but must be single.
    EXPECT_EQ(audited("", "FIRMAR INFORME") + audited("Gestión de visitas", "FIRMAR INFORME"), 1);

    frame.Abrir(patient, 1);
    EXPECT_FALSE(isEnabled(frame, "sbEditar"));
    EXPECT_FALSE(isEnabled(frame, "sbFirmar"));
    EXPECT_THAT(textOf(frame, "lbFirmado").toStdString(), testing::HasSubstr("Firmado"));
}
