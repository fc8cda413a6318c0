#include "Store.h"
#include "listings/ULlistats.h"
#include "patients/signatures/UFFirmaElec.h"
#include "patients/signatures/UFPrint_Signatura.h"
#include "patients/signatures/UFVidSigner.h"
#include "platform/imaging/PdfStamp.h"
#include "platform/os/Settings.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "support/Database.h"
#include "support/Listings.h"
#include "support/Tools.h"
#include "support/Ui.h"

#include "controls/grid/DadesGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

using testing::HasSubstr;

class Signatures : public StoreTest {
protected:
    Signatures()
    {
        // The service alone, which the dialog then chooses.
        db.execute("update s_se_dispositius set inactiu = iif(tipus = 'VIDSIGNER', 0, 1)");
        db.execute("update s_pacients set pacnif = '12345678Z', pdcregistre = 0 where pacregistre = :id",
                   {{"id", patient}});
        db.execute("insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms, dni) "
                   "values (7, 'SOL', 'ELENA', 'SOLER', '87654321X')");
    }

    /// Opens the dialog for a new document, drives it, and returns what it answered, with the request's key.
    std::pair<bool, int> sign(patients::SignatureDocument document, std::function<void(QDialog&)> drive)
    {
        document.pdf = document.pdf.isEmpty() ? pdf() : document.pdf;
        onDialog("FFirmaElec", std::move(drive));
        int request = 0;
        const bool handed = patients::signDocument(document, &request);
        return {handed, request};
    }

    patients::SignatureDocument consent()
    {
        return {"Consentimiento LOPD",
                patients::Signant::Kind::Patient,
                7,
                patient,
                {},
                [](db::Connection& db, int request) {
                    db.execute("update s_pacients set paclopd = '1', sdoregistre = :request", {{"request", request}});
                }};
    }

    int count(const QString& table) { return db.selectValue("select count(*) from " + table).toInt(); }
};

TEST_F(Signatures, AConsentGoesToTheServiceWithItsSignersAndTheCallersLink)
{
    installProgram("penloft");
    const auto [handed, request] = sign(consent(), [](QDialog& dialog) {
        // The patient signs first, as the consent says; a witness signs second.
        EXPECT_EQ(textOf(dialog, "eNombre1"), "GARCÍA LÓPEZ, ANA");
        EXPECT_EQ(textOf(dialog, "eNumero1"), "12345678Z");
        EXPECT_EQ(dialog.findChild<QComboBox*>("cbDocumento1")->currentText(), "NIF");
        EXPECT_TRUE(isEnabled(dialog, "bFirmar"));
        EXPECT_FALSE(isEnabled(dialog, "bVerDocumento"));
        choose(dialog, "cbNumeroFirmas", "Dos");
        EXPECT_FALSE(isEnabled(dialog, "bFirmar"));
        choose(dialog, "cbTipo2", "Otros");
        EXPECT_FALSE(dialog.findChild<QLineEdit*>("eNombre2")->isReadOnly());
        EXPECT_FALSE(dialog.findChild<QToolButton*>("bBuscar2")->isVisibleTo(&dialog));
        EXPECT_TRUE(dialog.findChild<QToolButton*>("bBuscar1")->isVisibleTo(&dialog));
        type(dialog, "eNombre2", "  JUAN TESTIGO ");
        choose(dialog, "cbDocumento2", "PASAPORTE");
        EXPECT_FALSE(isEnabled(dialog, "bFirmar"));
        type(dialog, "eNumero2", "X123");
        EXPECT_TRUE(isEnabled(dialog, "bFirmar"));
        click(dialog, "bFirmar");
    });
    ASSERT_TRUE(handed);
    const db::Row row = db.selectRow("select pacregistre, sedregistre, signatures, document, estat, enviat_usr "
                                     "from s_se_documents where sdoregistre = :id",
                                     {{"id", request}});
    EXPECT_EQ(row["PACREGISTRE"].toInt(), patient);
    EXPECT_EQ(row["SEDREGISTRE"].toInt(), 1);
    EXPECT_EQ(row["SIGNATURES"].toInt(), 2);
    EXPECT_EQ(row["DOCUMENT"].toString(), "Consentimiento LOPD");
    EXPECT_TRUE(row["ESTAT"].isNull());
    EXPECT_EQ(row["ENVIAT_USR"].toInt(), FValors.Usuari);
    QStringList signers;
    for (const db::Row& signer : db.select("select tipus, id, nom, document, numero, pos_x from s_se_signants "
                                           "where sdoregistre = :id order by signant",
                                           {{"id", request}}))
        signers << QStringList{signer[0].toString(), signer[1].toString(), signer[2].toString(),
                               signer[3].toString(), signer[4].toString(), signer[5].toString()}
                       .join('|');
    EXPECT_EQ(signers, QStringList({"Paciente|H-1234|GARCÍA LÓPEZ, ANA|NIF|12345678Z|10",
                                    "Otros||JUAN TESTIGO|PASAPORTE|X123|105"}));
    EXPECT_EQ(db.selectValue("select paclopd || '/' || sdoregistre from s_pacients").toString(),
              "1/" + QString::number(request));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].arguments, QStringList{QString::number(request)});
}

TEST_F(Signatures, AReportStartsWithItsProfessional)
{
    installProgram("penloft");
    patients::SignatureDocument report = consent();
    report.firstSigner = patients::Signant::Kind::Doctor;
    report.link = {};
    const auto [handed, request] = sign(report, [](QDialog& dialog) {
        EXPECT_THAT(textOf(dialog, "eNombre1").toStdString(), testing::HasSubstr("SOLER"));
        EXPECT_EQ(textOf(dialog, "eNumero1"), "87654321X");
        // The professional's document is the list's second kind.
        EXPECT_EQ(dialog.findChild<QComboBox*>("cbDocumento1")->currentIndex(), 1);
        click(dialog, "bFirmar");
    });
    ASSERT_TRUE(handed);
    EXPECT_EQ(db.selectValue("select id from s_se_signants where sdoregistre = :id", {{"id", request}}).toString(),
              "P-SOL");
}

TEST_F(Signatures, WithoutTheCompanionTheRequestIsAFailureThatSaysWhy)
{
    expectMessage("No está instalado el programa");
    const auto [handed, request] = sign(consent(), [](QDialog& dialog) { click(dialog, "bFirmar"); });
    EXPECT_FALSE(handed);
    EXPECT_TRUE(launches.empty());
    const db::Row row = db.selectRow("select estat, error from s_se_documents");
    EXPECT_EQ(row["ESTAT"].toInt(), 5);
    EXPECT_THAT(row["ERROR"].toString().toStdString(), testing::HasSubstr("No está instalado"));
}

TEST_F(Signatures, AFailingLinkLeavesNothingAndKeepsTheDialogOpen)
{
    installProgram("penloft");
    patients::SignatureDocument document = consent();
    document.link = [](db::Connection& db, int) { db.execute("update s_pacients set no_such_column = 1"); };
    const int documents = count("documents");
    expectMessage("");
    const auto [handed, request] = sign(document, [](QDialog& dialog) {
        click(dialog, "bFirmar");
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "bCancelar");
    });
    EXPECT_FALSE(handed);
    EXPECT_EQ(count("s_se_documents"), 0);
    EXPECT_EQ(count("s_se_signants"), 0);
    EXPECT_EQ(count("documents"), documents);
    EXPECT_TRUE(launches.empty());
}

TEST_F(Signatures, AnExistingRequestIsShownReadOnlyWithItsState)
{
    installProgram("penloft");
    const auto [handed, request] = sign(consent(), [](QDialog& dialog) { click(dialog, "bFirmar"); });
    ASSERT_TRUE(handed);
    db.execute("update s_se_documents set estat = 2");
    TFFirmaElec dialog;
    int key = request;
    int shownPatient = patient;
    onDialog("FFirmaElec", [](QDialog& shown) {
        EXPECT_EQ(textOf(shown, "lEstat"), "Estado del documento Firmado");
        EXPECT_TRUE(isEnabled(shown, "bVerDocumento"));
        EXPECT_FALSE(isShown(shown, "bFirmar"));
        EXPECT_EQ(textOf(shown, "eNombre1"), "GARCÍA LÓPEZ, ANA");
        EXPECT_FALSE(shown.findChild<QLineEdit*>("eNumero1")->isEnabledTo(&shown));
        click(shown, "bCancelar");
    });
    EXPECT_FALSE(dialog.Mostrar(key, shownPatient, {}));
}

/// Three pages; the second has the marks of `signers` signers, small and white as a consent has them.
QByteArray marked(int signers)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 0; page < 3; ++page) {
        if (page > 0)
            writer.newPage();
        painter.setPen(Qt::black);
        painter.setFont(QFont("Liberation Sans", 10));
        painter.drawText(72, 72, QString("Consentimiento, página %1").arg(page + 1));
        if (page != 1)
            continue;
        painter.setPen(Qt::white);
        painter.setFont(QFont("Liberation Sans", 4));
        for (int signer = 1; signer <= signers; ++signer)
            painter.drawText(72 + 220 * (signer - 1), 500, QString("!!signature%1!!").arg(signer));
    }
    painter.end();
    return bytes;
}

QString imagesOf(const QByteArray& pdf)
{
    return pdfPicturePages(pdf).join(',');
}

TEST(SignatureStamps, EachSignerSignsOnHisMarkAndAMissingMarkSaysWhose)
{
    const QList<patients::Signant> two{{patients::Signant::Kind::Patient, "1234", "GARCÍA LÓPEZ, ANA", "NIF", "1"},
                                       {patients::Signant::Kind::Tutor, "77", "LÓPEZ, MARTA", "NIF", "2"}};
    QImage signature(500, 200, QImage::Format_RGB32);
    signature.fill(Qt::white);
    const QList<QImage> signatures{signature, signature};
    const QByteArray stamped = patients::stampSignatures(marked(2), two, signatures);
    EXPECT_EQ(imagesOf(stamped), "2,2");

    try {
        patients::stampSignatures(marked(1), two, signatures);
        ADD_FAILURE() << "a signer without a mark was let through";
    } catch (const Error& error) {
        EXPECT_THAT(error.message().toStdString(), HasSubstr("LÓPEZ, MARTA"));
    }
}

class Consent : public Signatures {
protected:
    Consent()
    {
        db.execute("update s_pacients set pac_te_historia = '1' where pacregistre = :id", {{"id", patient}});
        db.execute("update s_empreses set empnom = 'CLÍNICA DENTAL SOL', empraosocial = 'CLÍNICA DENTAL SOL', "
                   "empnif = 'B12345678', activa = 1");
    }

    void show()
    {
        TFPrint_Signatura consent;
        consent.Pacient = patient;
        consent.Seccio = "PACIENTES";
        EXPECT_TRUE(consent.Mostrar());
    }
};

TEST_F(Consent, WithoutElectronicSignatureItPrintsAtOnceAlsoWithoutATutor)
{
    ASSERT_GT(count("s_empreses"), 0);
    onDialog("frxPreview", [](QDialog& preview) {
        const QString text = Printed{static_cast<report::PreviewWindow&>(preview).view().document()}.text();
        EXPECT_THAT(text.toStdString(), HasSubstr("GARCÍA LÓPEZ, ANA"));
        EXPECT_THAT(text.toStdString(), HasSubstr("CLÍNICA DENTAL SOL"));
        EXPECT_THAT(text.toStdString(), testing::Not(HasSubstr("El tutor")));
    });
    show();
}

TEST_F(Consent, AChildAndTheTutorAreSentForSignatureAndThePatientIsMarked)
{
    installProgram("penloft");
    db.execute("update s_empreses set fe_activa = 1");
    const int tutor = db.call("insert into s_pacients (pacregistre, pachistorian, pacnom, paccognoms, pacnomcomplert, "
                              "pacnif, pdcregistre) values (next value for c_pacients, 77, 'MARTA', 'LÓPEZ', "
                              "'LÓPEZ, MARTA', '11111111H', 0) returning pacregistre")[0]
                          .toInt();
    db.execute("update s_pacients set pactutor = :tutor where pacregistre = :id", {{"tutor", tutor}, {"id", patient}});
    onDialog("FPrint_Signatura", [](QDialog& dialog) { click(dialog, "bFirmar"); });
    onDialog("FFirmaElec", [](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "eNombre1"), "GARCÍA LÓPEZ, ANA");
        choose(dialog, "cbNumeroFirmas", "Dos");
        choose(dialog, "cbTipo2", "Tutor");
        // The lookup lists the patient's own tutors.
        onDialog("FConsultes", [](QDialog& lookup) {
            auto& grid = find<TDadesGrid>(lookup, "DBG");
            EXPECT_EQ(grid.model()->rowCount(), 1);
            press(Qt::Key_Return);
        });
        click(dialog, "bBuscar2");
        EXPECT_EQ(textOf(dialog, "eNombre2"), "LÓPEZ, MARTA");
        EXPECT_EQ(textOf(dialog, "eNumero2"), "11111111H");
        click(dialog, "bFirmar");
    });
    show();
    EXPECT_EQ(db.selectValue("select list(id, ',') from (select id from s_se_signants order by signant)").toString(),
              "H-1234,T-77");
    const db::Row row = db.selectRow("select s.sdoregistre, s.document, s.pdf_final from s_se_documents s");
    ASSERT_TRUE(row);
    EXPECT_EQ(row["DOCUMENT"].toString(), "Firma eléctronica Consentimiento");
    const QByteArray pdf = row["PDF_FINAL"].toBytes();
    // The marks are where the patient and the tutor sign.
    EXPECT_EQ(imaging::findPdfText(pdf, "!!signature1!!").size(), 1);
    EXPECT_EQ(imaging::findPdfText(pdf, "!!signature2!!").size(), 1);
    EXPECT_EQ(db.selectValue("select paclopd || '/' || sdoregistre from s_pacients where pacregistre = :id",
                             {{"id", patient}})
                  .toString(),
              "1/" + row["SDOREGISTRE"].toString());
    EXPECT_EQ(audited("PACIENTES", "FIRMAR CONSENTIMIENTO"), 1);
    Q_UNUSED(tutor);
}

TEST_F(Consent, TheServiceIsOfferedWhileACompanySignsElectronically)
{
    const auto offered = [this] {
        return db.selectValue("select inactiu from s_se_dispositius where tipus = 'VIDSIGNER'").toInt() == 0;
    };
    db.execute("update s_empreses set fe_activa = 1");
    EXPECT_TRUE(offered());
    db.execute("update s_empreses set activa = 0");
    EXPECT_FALSE(offered());
    db.execute("update s_empreses set activa = 1");
    EXPECT_TRUE(offered());
    db.execute("update s_empreses set fe_activa = 0");
    EXPECT_FALSE(offered());
}

class SignatureScreenshots : public Consent {};

TEST_F(SignatureScreenshots, TheRequestAndTheConsent)
{
    installProgram("penloft");
    db.execute("update s_empreses set fe_activa = 1, empadreca = 'C/ Mayor, 12', emppoblacio = 'Girona', "
               "emptelefon1 = '972 000 111'");
    sign(consent(), [](QDialog& dialog) {
        choose(dialog, "cbNumeroFirmas", "Dos");
        choose(dialog, "cbTipo2", "Otros");
        type(dialog, "eNombre2", "PÉREZ MARTÍN, JUAN");
        choose(dialog, "cbDocumento2", "NIF");
        type(dialog, "eNumero2", "44556677K");
        screenshot(dialog, "FFirmaElec");
    });
    const Printed printed =
        printListing(1110, listings::masterOf(1110, FValors.Idioma).replace(":pacient", QString::number(patient)));
    EXPECT_THAT(printed.text().toStdString(), HasSubstr("CLÍNICA DENTAL SOL"));
    if (const QString folder = qEnvironmentVariable("AMBRELA_SCREENSHOTS"); !folder.isEmpty())
        printed.savePng(folder + "/consent-1110", 1);
}

TEST_F(Consent, TheAccountIsStoredEncipheredAndSwitchesTheServiceOn)
{
    const int company = db.selectValue("select first 1 empregistre from s_empreses order by empregistre").toInt();
    TFVidSigner account;
    account.Empresa = company;
    onDialog("FVidSigner", [](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "lEmpresa"), "CLÍNICA DENTAL SOL");
        EXPECT_EQ(dialog.findChild<QLineEdit*>("ePassword")->echoMode(), QLineEdit::Password);
        type(dialog, "eUsuario", "sol1");
        type(dialog, "ePassword", "clave-larga");
        EXPECT_FALSE(isEnabled(dialog, "bAceptar")) << "a user of four characters";
        type(dialog, "eUsuario", "sol01");
        type(dialog, "ePassword", "abc");
        EXPECT_FALSE(isEnabled(dialog, "bAceptar")) << "a password of three characters";
        type(dialog, "ePassword", " s3creta ");
        EXPECT_TRUE(isEnabled(dialog, "bAceptar"));
        dialog.findChild<QCheckBox*>("chActiva")->setChecked(true);
        click(dialog, "bAceptar");
    });
    EXPECT_TRUE(account.Mostrar());
    const db::Row row =
        db.selectRow("select fe_user, fe_pass, fe_activa from s_empreses where empregistre = :id", {{"id", company}});
    EXPECT_EQ(row["FE_USER"].toString(), "sol01");
    EXPECT_NE(row["FE_PASS"].toString(), "s3creta");
    EXPECT_EQ(os::decryptSecret(row["FE_PASS"].toString()), "s3creta");
    EXPECT_EQ(row["FE_ACTIVA"].toInt(), 1);
    EXPECT_EQ(db.selectValue("select inactiu from s_se_dispositius where tipus = 'VIDSIGNER'").toInt(), 0);

    // Shown again, it reads back what was typed; "Test" starts a poll.
    TFVidSigner again;
    again.Empresa = company;
    installProgram("penloft");
    onDialog("FVidSigner", [](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>("ePassword")->text(), "s3creta");
        click(dialog, "bTest");
        click(dialog, "bCancelar");
    });
    EXPECT_FALSE(again.Mostrar());
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].arguments, QStringList{"0"});
}

}  // namespace
