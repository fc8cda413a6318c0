/*
 * Tests signing on a pad at the workstation, from the pen's strokes to the stamped PDF in the
 * patient's folder. Some tests go through the dialogs, with handlers nested as the windows are;
 * others call requestSignature and storePadSignature directly to check failures, rollback and two
 * workstations at once. A document to be signed on the pad needs a text mark such as
 * !!signature1!! for each signer, which says where that picture goes. The fixture prepares the
 * patient, a tutor, the clinic and the active device.
 */
#include "patients/signatures/SignaturePad.h"
#include "Store.h"
#include "controls/grid/DadesGrid.h"
#include "core/windows/ModuleWindows.h"
#include "listings/ULlistats.h"
#include "patients/signatures/UFFirmaElec.h"
#include "patients/signatures/UFFirmaElecTopaz.h"
#include "patients/signatures/UFPrint_Signatura.h"
#include "patients/store/Archive.h"
#include "patients/store/UFGestorDocumental.h"
#include "patients/store/UfVisorPDF.h"
#include "patients/store/UfrImatges.h"
#include "platform/imaging/PdfStamp.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "support/Listings.h"
#include "support/Signing.h"
#include "support/Tools.h"
#include "support/Ui.h"

#include <QApplication>
#include <QComboBox>
#include <QPdfDocument>
#include <QTabBar>
#include <QTabletEvent>
#include <QTest>

#include <QThread>

namespace {

using testing::HasSubstr;
using Kind = patients::Signant::Kind;

/// A PDF whose last page has the marks of `signers` signers, small and white.
QByteArray marked(int signers)
{
    // At 72 dots to the inch a unit is one point, so the marks of signers 1 and 2 start at 72 and
    // 292, both 500 down the second page.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setFont(QFont("Liberation Sans", 10));
    painter.drawText(72, 72, "Autorización de tratamiento");
    writer.newPage();
    painter.drawText(72, 72, "Firmas");
    painter.setPen(Qt::white);
    painter.setFont(QFont("Liberation Sans", 4));
    for (int signer = 1; signer <= signers; ++signer)
        painter.drawText(72 + 220 * (signer - 1), 500, QString("!!signature%1!!").arg(signer));
    // The end of the PDF is written when the painter ends, so the bytes are complete only after
    // this.
    painter.end();
    return bytes;
}

class SignaturePadTest : public StoreTest {
protected:
    SignaturePadTest()
    {
        // Only the TOPAZ devices stay active, so the choice of device does not depend on what the
        // store came with.
        db.execute("update s_se_dispositius set inactiu = iif(tipus = 'TOPAZ', 0, 1)");
        db.execute("update s_pacients set pacnif = '12345678Z', pdcregistre = 0, pac_te_historia = '1' "
                   "where pacregistre = :id",
                   {{"id", patient}});
        db.execute("update s_empreses set empnom = 'CLÍNICA DENTAL SOL', empraosocial = 'CLÍNICA DENTAL SOL', "
                   "empnif = 'B12345678', activa = 1");
        tutor = db.call("insert into s_pacients (pacregistre, pachistorian, pacnom, paccognoms, pacnomcomplert, "
                        "pacnif, pdcregistre) values (next value for c_pacients, 77, 'MARTA', 'LÓPEZ', "
                        "'LÓPEZ, MARTA', '11111111H', 0) returning pacregistre")[0]
                    .toInt();
    }

    // Builds a request on device 2 for the patient alone or for patient and tutor, as resize cuts
    // the list to `signers`. The names do not follow `forPatient`, and the marks in `pdf` should
    // match the number of signers unless a test wants a refusal.
    patients::SignatureRequest request(int forPatient, const QByteArray& pdf, int signers = 2)
    {
        patients::SignatureRequest made{forPatient, 2, FValors.Usuari, "Consentimiento", pdf, {}};
        made.signants = {{Kind::Patient, "1234", "GARCÍA LÓPEZ, ANA", "NIF", "12345678Z"},
                         {Kind::Tutor, "77", "LÓPEZ, MARTA", "NIF", "11111111H"}};
        made.signants.resize(signers);
        return made;
    }
    // Makes `count` equal pictures of one slanting line on white. The painter is a temporary that
    // ends with its statement, so the picture is finished before it is copied into the list.
    static QList<QImage> signatures(int count = 2)
    {
        QImage signature(500, 200, QImage::Format_RGB32);
        signature.fill(Qt::white);
        QPainter(&signature).drawLine(20, 150, 480, 60);
        return QList<QImage>(count, signature);
    }

    // Adds up the rows of the four tables that signing writes to. The same sum before and after
    // means that no row was left behind; a changed row would not show.
    int tables()
    {
        return count("s_se_documents") + count("s_se_signants") + count("documents") + count("imatges_miniatures");
    }

    int tutor = 0;
};

TEST_F(SignaturePadTest, AChildsConsentIsSignedByTheChildAndTheTutorAndFiledReadOnly)
{
    db.execute("update s_empreses set fe_activa = 1");  // the service is offered too: the pad is chosen
    db.execute("update s_pacients set pactutor = :tutor where pacregistre = :id", {{"tutor", tutor}, {"id", patient}});
    // Each window opens from inside the one before, so each handler registers the next one just
    // before the click that opens it. The two outer ones must be in place before Mostrar, and the
    // database is read only after it has returned.
    onDialog("FPrint_Signatura", [](QDialog& dialog) { click(dialog, "bFirmar"); });
    onDialog("FFirmaElec", [](QDialog& dialog) {
        choose(dialog, "cbNumeroFirmas", "Dos");
        choose(dialog, "cbTipo2", "Tutor");
        // Return accepts the row that the lookup proposes, and the pad later has to show this
        // tutor's name.
        onDialog("FConsultes", [](QDialog&) { press(Qt::Key_Return); });
        click(dialog, "bBuscar2");
        EXPECT_FALSE(isEnabled(dialog, "bFirmar")) << "no device chosen among two";
        choose(dialog, "cbDispositivo", "Tableta de firma");
        onDialog("FFirmaElecTopaz", [](QDialog& pad) {
            EXPECT_EQ(textOf(pad, "lTitulo"), "Documento - Firma eléctronica Consentimiento");
            EXPECT_EQ(textOf(pad, "lNombre2"), "LÓPEZ, MARTA");
            EXPECT_EQ(textOf(pad, "lTipo2"), "Tutor");
            EXPECT_FALSE(isShown(pad, "Firma3"));
            click(pad, "bIniciar1");
            EXPECT_FALSE(isEnabled(pad, "bIniciar1"));
            drawSignature(pad, "Firma1");
            EXPECT_FALSE(find<SignaturePad>(pad, "Firma1").isEmpty());
            EXPECT_TRUE(find<SignaturePad>(pad, "Firma2").isEmpty()) << "it draws only while capturing";
            // The second pad has not been started yet, so this stroke must leave it empty even
            // though the first pad is in use.
            drawSignature(pad, "Firma2");
            EXPECT_TRUE(find<SignaturePad>(pad, "Firma2").isEmpty());
            click(pad, "bAceptar1");
            click(pad, "bIniciar2");
            drawSignature(pad, "Firma2");
            click(pad, "bAceptar2");
            EXPECT_TRUE(isEnabled(pad, "bFirmar"));
            // The tutor signs again.
            click(pad, "bRepetir2");
            // Repeating wipes the picture and takes back the right to finish, until the pad is
            // started, signed and accepted once more.
            EXPECT_FALSE(isEnabled(pad, "bFirmar"));
            EXPECT_TRUE(find<SignaturePad>(pad, "Firma2").isEmpty());
            click(pad, "bIniciar2");
            drawSignature(pad, "Firma2");
            click(pad, "bAceptar2");
            click(pad, "bFirmar");
        });
        click(dialog, "bFirmar");
    });
    TFPrint_Signatura consent;
    consent.Pacient = patient;
    consent.Seccio = "PACIENTES";
    consent.Mostrar();

    const db::Row row = db.selectRow("select sdoregistre, docregistre, minregistre, estat, signatures, sedregistre, "
                                     "pdf_final from s_se_documents");
    ASSERT_TRUE(row);
    EXPECT_EQ(row["ESTAT"].toInt(), 2);
    EXPECT_EQ(row["SIGNATURES"].toInt(), 2);
    EXPECT_EQ(row["SEDREGISTRE"].toInt(), 2);
    // Each id is a letter for the kind of signer, H for the patient and T for the tutor, then a
    // number; 77 is the tutor's pachistorian. The order is that of signing.
    EXPECT_EQ(value("select list(id, ',') from (select id from s_se_signants order by signant)").toString(),
              "H-1234,T-77");
    // The patient has to be flagged as having consented and to point at this very request.
    EXPECT_EQ(value("select paclopd || '/' || sdoregistre from s_pacients where pacregistre = :id", {{"id", patient}})
                  .toString(),
              "1/" + row["SDOREGISTRE"].toString());
    EXPECT_EQ(audited("PACIENTES", "FIRMAR CONSENTIMIENTO"), 1);

    // The stamped consent keeps its text, and has both pictures on the page of the marks.
    const QByteArray pdf = row["PDF_FINAL"].toBytes();
    EXPECT_EQ(runToolOn(pdf, "qpdf", {"--check", "%f"}).exitCode, 0);
    const QList<imaging::PdfPlace> marks = imaging::findPdfText(pdf, "!!signature1!!");
    ASSERT_EQ(marks.size(), 1);
    // Pages are counted from 0 in the marks and from 1 in the list of pictures, so a mark on page
    // index 1 means "2" is expected, once for each signer.
    const QString page = QString::number(marks[0].page + 1);
    EXPECT_EQ(pdfPicturePages(pdf), QStringList({page, page}));
    EXPECT_THAT(pdfText(pdf, {}), testing::AllOf(HasSubstr("GARCÍA LÓPEZ, ANA"), HasSubstr("CLÍNICA DENTAL SOL")));

    // Filed in the patient's folder of signed documents, which is only looked at.
    const db::Row item = db.selectRow("select m.imgnom, m.docregistre, m.sistema, m.claregistre, f.imgnom folder, "
                                      "f.sistema folder_sistema, r.pare root_pare from imatges_miniatures m "
                                      "join imatges_miniatures f on f.minregistre = m.pare "
                                      "join imatges_miniatures r on r.minregistre = f.pare "
                                      "where m.minregistre = :item",
                                      {{"item", row["MINREGISTRE"]}});
    // The joins climb from the filed item to its folder and then to the folder's parent, so a
    // broken link on the way gives no row and the test stops here.
    ASSERT_TRUE(item);
    EXPECT_EQ(item["IMGNOM"].toString(), "Firma eléctronica Consentimiento.pdf");
    EXPECT_EQ(item["DOCREGISTRE"].toInt(), row["DOCREGISTRE"].toInt());
    EXPECT_EQ(item["SISTEMA"].toInt(), 1);
    EXPECT_EQ(item["CLAREGISTRE"].toInt(), -1);
    EXPECT_EQ(item["FOLDER"].toString(), "Documentos firmados");
    EXPECT_EQ(item["FOLDER_SISTEMA"].toInt(), 1);
    // The folder of signed documents hangs directly from the top of the tree, where pare is 0.
    EXPECT_EQ(item["ROOT_PARE"].toInt(), 0);
    auto& manager = *ObrirFormulari<TFGestorDocumental>();
    manager.MostraPacient(patient);
    showWindow(manager);
    ASSERT_TRUE(manager.store().showItem(row["MINREGISTRE"].toInt()));
    EXPECT_TRUE(manager.store().NomesLectura);
    manager.close();
}

TEST_F(SignaturePadTest, AnAdultsConsentWithoutATutorPrintsTheirNamesAndTheClinics)
{
    db.execute("update s_empreses set fe_activa = 1");
    onDialog("FPrint_Signatura", [](QDialog& dialog) {
        // The preview opens from the click on bImprimir, so its handler is registered first. The
        // cast relies on the dialog named frxPreview being a PreviewWindow.
        onDialog("frxPreview", [](QDialog& preview) {
            const QString text = Printed{static_cast<report::PreviewWindow&>(preview).view().document()}.text();
            EXPECT_THAT(text.toStdString(), HasSubstr("GARCÍA LÓPEZ, ANA"));
        });
        click(dialog, "bImprimir");
    });
    TFPrint_Signatura consent;
    consent.Pacient = patient;
    consent.Seccio = "PACIENTES";
    consent.Mostrar();
    // Printing the consent on paper must not leave a request behind.
    EXPECT_EQ(count("s_se_documents"), 0);

    QByteArray pdf;
    // The same listing is made again straight into a PDF, to check the names and that the
    // patient's mark is there once.
    ASSERT_TRUE(LlistatPDFStream("1110", nullptr,
                                 listings::masterOf(1110, FValors.Idioma).replace(":pacient", QString::number(patient)),
                                 pdf, FValors.Idioma));
    EXPECT_THAT(pdfText(pdf, {}), testing::AllOf(HasSubstr("GARCÍA LÓPEZ, ANA"), HasSubstr("CLÍNICA DENTAL SOL")));
    EXPECT_EQ(imaging::findPdfText(pdf, "!!signature1!!").size(), 1);
}

TEST_F(SignaturePadTest, TheConsentNamesTheControllerByItsLegalNameAndTheClinicsNifWhenTheCompanyHasNone)
{
    // The trade name set by the fixture stays as it was, so finding "DENTAL SOL, S.L." shows that
    // the legal name was used. With a null empnif the number has to come from nif_clinica.
    db.execute("update s_empreses set empraosocial = 'DENTAL SOL, S.L.', empnif = null where sistema = 1");
    db.execute("update parametres set nif_clinica = 'B87654321' where terminal = 1");
    QByteArray pdf;
    ASSERT_TRUE(LlistatPDFStream("1110", nullptr,
                                 listings::masterOf(1110, FValors.Idioma).replace(":pacient", QString::number(patient)),
                                 pdf, FValors.Idioma));
    // The phrase may be broken over lines in the PDF, so runs of white space are reduced to single
    // blanks before the search.
    EXPECT_THAT(QString::fromStdString(pdfText(pdf, {})).simplified().toStdString(),
                HasSubstr("DENTAL SOL, S.L., con NIF B87654321"));
}

TEST_F(SignaturePadTest, CancellingThePadWritesNothing)
{
    const int before = tables();
    onDialog("FFirmaElec", [](QDialog& dialog) {
        onDialog("FFirmaElecTopaz", [](QDialog& pad) {
            click(pad, "bIniciar1");
            drawSignature(pad, "Firma1");
            click(pad, "bAceptar1");
            click(pad, "bCancelar");
        });
        click(dialog, "bFirmar");
        // Cancelling the pad closes only the pad; the dialog behind it needs a cancel of its own
        // before signDocument returns false.
        EXPECT_TRUE(dialog.isVisible()) << "the request can still be signed";
        click(dialog, "bCancelar");
    });
    int key = 0;
    EXPECT_FALSE(patients::signDocument({"Presupuesto", Kind::Patient, 0, tutor, marked(1), {}}, &key));
    EXPECT_EQ(key, 0);
    EXPECT_EQ(tables(), before);
}

TEST_F(SignaturePadTest, QueuingAndStoringAreAllOrNothing)
{
    // The callback receives the connection that the signing works on, so the change to the patient
    // is kept or undone together with the request.
    const auto link = [this](db::Connection& connection, int request) {
        connection.execute("update s_pacients set paclopd = '1', sdoregistre = :request where pacregistre = :id",
                           {{"request", request}, {"id", patient}});
    };
    installProgram("penloft");
    // Queuing accepts pdf(), which has no marks; storing a signature from the pad refuses the same
    // document, so the next step uses marked(2).
    expectAllOrNothing(program(), [&] { patients::requestSignature(program(), request(patient, pdf()), link); });
    EXPECT_EQ(count("s_se_documents where estat is null"), 1);
    EXPECT_EQ(launches.size(), 1u);

    expectAllOrNothing(
        program(), [&] { patients::storePadSignature(program(), request(patient, marked(2)), signatures(), link); });
    EXPECT_EQ(count("s_se_documents where estat = 2"), 1);
    // The two rows are the folder and the signed document in it.
    EXPECT_EQ(count("imatges_miniatures where sistema = 1"), 2);
    // The patient must end up pointing at the newer request, the one signed on the pad, and no
    // longer at the queued one.
    EXPECT_EQ(count("s_pacients where paclopd = '1' and sdoregistre = (select max(sdoregistre) from s_se_documents)"),
              1);
}

TEST_F(SignaturePadTest, ADocumentThatCannotTakeTheSignaturesSaysWhyAndStoresNothing)
{
    // No pages at all: a catalogue with an empty page tree.
    const QByteArray empty = "%PDF-1.4\n1 0 obj <</Type /Catalog /Pages 2 0 R>> endobj\n"
                             "2 0 obj <</Type /Pages /Kids [] /Count 0>> endobj\n"
                             "trailer <</Root 1 0 R /Size 3>>\n%%EOF\n";
    // Each message names the first signer whose mark is missing: the patient when there are none,
    // the tutor when only the first is there. Cutting the file to 400 bytes loses its end, where a
    // PDF keeps its cross-reference table and trailer.
    const struct {
        const char* what;
        QByteArray pdf;
        const char* message;
    } cases[] = {
        {"without marks", pdf(), "lugar de la firma de GARCÍA LÓPEZ, ANA"},
        {"with the first signer's mark only", marked(1), "lugar de la firma de LÓPEZ, MARTA"},
        {"damaged", marked(2).left(400), "dañado"},
        {"not a PDF", "GIF89a", "no es un documento PDF"},
        {"of no pages", empty, "PDF"},
    };
    const int before = tables();
    // Storing must throw for each document. One that is stored is reported by its name, and the
    // loop goes on, so a single run shows every failing case.
    for (const auto& [what, bytes, message] : cases) {
        try {
            patients::storePadSignature(program(), request(patient, bytes), signatures());
            ADD_FAILURE() << what << ": stored";
        } catch (const Error& error) {
            EXPECT_THAT(error.message().toStdString(), HasSubstr(message)) << what;
        }
        EXPECT_EQ(tables(), before) << what;
    }

    // The pad says so before anybody signs, and the request stays to be mended.
    expectMessage("lugar de la firma de GARCÍA LÓPEZ, ANA");
    // The refusal comes on the click on bFirmar, and no handler for the pad is registered because
    // it must not open. The dialog is still there to be cancelled.
    onDialog("FFirmaElec", [](QDialog& dialog) {
        click(dialog, "bFirmar");
        click(dialog, "bCancelar");
    });
    EXPECT_FALSE(patients::signDocument({"Consentimiento", Kind::Patient, 0, patient, pdf(), {}}));
    EXPECT_EQ(tables(), before);
}

TEST_F(SignaturePadTest, TwoWorkstationsSigningForOnePatientShareOneFolder)
{
    // This workstation has made the folder, and not yet committed, when the other signs.
    std::optional<db::Transaction> first(std::in_place, db);
    // The folder's key is kept to check at the end that both documents went into this folder and
    // not into a second one.
    const int folder = db.selectValue("select minregistre from genera_carpeta_se(:id)", {{"id", patient}}).toInt();
    int other = 0;
    QString failure;
    // The other signing needs a thread of its own: if it waits for the folder on this one, the
    // commit below would never be reached. Errors are caught inside the thread, since an exception
    // that leaves it would end the program.
    std::unique_ptr<QThread> second(QThread::create([&] {
        try {
            other = patients::storePadSignature(program(), request(patient, marked(1), 1), signatures(1));
        } catch (const Error& error) {
            failure = error.message();
        }
    }));
    second->start();
    // The pause gives the other signing time to reach the folder while it is still uncommitted.
    QThread::msleep(300);
    first->commit();
    first.reset();
    // `other` and `failure` are written by the thread, so they may be read only after this wait.
    second->wait();
    EXPECT_EQ(failure, "");
    patients::storePadSignature(db, request(patient, marked(1), 1), signatures(1));

    EXPECT_GT(other, 0);
    // One folder, one root and two documents, the thread's and the one stored after it, both
    // inside the folder made first.
    EXPECT_EQ(count("imatges_miniatures where tipus = -1 and sistema = 1"), 1);
    EXPECT_EQ(count("imatges_miniatures where pare = 0"), 1);
    EXPECT_EQ(count("imatges_miniatures where tipus = 1 and pare = :folder", {{"folder", folder}}), 2);
}

class SignaturePadScreenshots : public SignaturePadTest {};

TEST_F(SignaturePadScreenshots, ThePadWithTwoSigners)
{
    // The second signature is drawn but not accepted, so the picture shows both stages. As bFirmar
    // is never pressed, Mostrar has to return false.
    onDialog("FFirmaElecTopaz", [](QDialog& pad) {
        click(pad, "bIniciar1");
        drawSignature(pad, "Firma1");
        click(pad, "bAceptar1");
        click(pad, "bIniciar2");
        drawSignature(pad, "Firma2");
        screenshot(pad, "FFirmaElecTopaz");
    });
    TFFirmaElecTopaz pad;
    int stored = 0;
    patients::SignatureRequest made = request(patient, marked(2));
    made.title = "Consentimiento informado de protección de datos";
    EXPECT_FALSE(pad.Mostrar(made, {}, stored));
}

/// The black pixels of a picture.
int inkOf(const QImage& picture)
{
    // A pixel counts when its grey is under 128, so the pale edges of a smoothed line are left
    // out.
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += qGray(picture.pixel(x, y)) < 128;
    return ink;
}

/// A stroke of the tablet's pen across the pad, at that pressure.
void penStroke(SignaturePad& pad, qreal pressure)
{
    // Sends one tablet event straight to the pad, handled before the call returns. A release
    // carries no button, as the pen has left the surface by then.
    const auto send = [&](QEvent::Type type, QPointF at, qreal force) {
        QTabletEvent event(type, QPointingDevice::primaryPointingDevice(), at, pad.mapToGlobal(at), force, 0, 0, 0, 0,
                           0, {}, type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton,
                           type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
        QApplication::sendEvent(&pad, &event);
    };
    const qreal y = pad.height() / 2.0;
    send(QEvent::TabletPress, {pad.width() * 0.2, y}, pressure);
    // Ten moves of 6 % of the width take the pen from 20 % to 80 %; on a pad 500 wide that is from
    // 100 to 400 in steps of 30.
    for (int step = 1; step <= 10; ++step)
        send(QEvent::TabletMove, {pad.width() * (0.2 + step * 0.06), y}, pressure);
    send(QEvent::TabletRelease, {pad.width() * 0.8, y}, 0);
}

// This is a plain TEST without the store's fixture, as the pad is tried as a widget alone. The
// same stroke is drawn before capturing, then lightly, then firmly.
TEST(SignaturePadInput, TheTabletsPenDrawsAsWideAsItPressesAndOnlyWhileCapturing)
{
    SignaturePad pad("Firma1");
    pad.resize(500, 200);
    pad.show();
    penStroke(pad, 0.9);
    EXPECT_TRUE(pad.isEmpty());

    pad.setCapturing(true);
    penStroke(pad, 0.1);
    ASSERT_FALSE(pad.isEmpty());
    // The light picture has to be taken before clear, which empties the pad for the firm stroke.
    const QImage light = pad.picture();
    EXPECT_EQ(light.size(), QSize(500, 200));
    pad.clear();
    penStroke(pad, 0.9);
    const QImage firm = pad.picture();
    EXPECT_GT(inkOf(firm), 2 * inkOf(light));
    // Black on white, and nothing outside the stroke's band.
    EXPECT_EQ(firm.pixelColor(5, 5), QColor(Qt::white));
    // The stroke runs at half the height, y 100, from x 100 to 400, so this point lies in the
    // middle of it and must be fully black.
    EXPECT_EQ(qGray(firm.pixel(250, 100)), 0);
}

TEST_F(SignaturePadTest, AnArchivedSignedDocumentIsShownFromTheArchive)
{
    const int signedKey = patients::storePadSignature(program(), request(patient, marked(1), 1), signatures(1));
    const int document =
        value("select docregistre from s_se_documents where sdoregistre = :id", {{"id", signedKey}}).toInt();
    // After the move the content is no longer in the documents table, so the viewer can get it
    // only from the archive.
    ASSERT_TRUE(patients::store::moveToArchive(program(), archive(), patients::store::Content::Document, document, 0));
    EXPECT_EQ(count("documents where docregistre = :id", {{"id", document}}), 0);
    TFFirmaElec shown;
    int key = signedKey;
    int shownPatient = patient;
    onDialog("FFirmaElec", [](QDialog& dialog) { click(dialog, "bVerDocumento"); });
    // Looking at the document and leaving is not signing, so Mostrar returns false.
    EXPECT_FALSE(shown.Mostrar(key, shownPatient, {}));
    TfVisorPDF& viewer = TfVisorPDF::open();
    EXPECT_EQ(viewer.tabs().count(), 1);
    // marked() makes two pages, so this count shows that the signed document itself was opened.
    EXPECT_EQ(viewer.document().pageCount(), 2);
    viewer.close();
}

}  // namespace
