#include "support/SignatureService.h"
#include "Store.h"
#include "core/windows/ModuleWindows.h"
#include "patients/signatures/UFFirmaElec.h"
#include "patients/signatures/USignatures.h"
#include "patients/store/UfVisorPDF.h"

#include <QPdfDocument>
#include <QProcess>
#include <QTabBar>

namespace {

using Kind = patients::Signant::Kind;

class SignatureService : public StoreTest {
protected:
    SignatureService() : service(pdf(2))
    {
        installProgram("penloft");
        const auto set = [this](const char* acronym, const QString& text) {
            db.execute("update parametres_generals set valor_text = :text where acronim = :acronym",
                       {{"text", text}, {"acronym", acronym}});
        };
        set("VIDSIGNER_API_URL", service.url());
        set("VIDSIGNER_API_VERSIO", "v2.0");
        set("VIDUSER", "clinica");
        set("VIDPASS", "s3creta");
        db.execute("update s_se_dispositius set inactiu = iif(tipus = 'VIDSIGNER', 0, 1)");
        db.execute("update s_pacients set pacnif = '12345678Z', pdcregistre = 0 where pacregistre = :id",
                   {{"id", patient}});
    }

    /// Runs, to its end, the one program that the main program started, which must be the companion.
    void runCompanion(const QStringList& arguments)
    {
        support::runSigningCompanion(launches, arguments, QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    }

    /// Has the patient sign a consent through the dialog; returns the request.
    int sendConsent(const QString& title)
    {
        onDialog("FFirmaElec", [](QDialog& dialog) { click(dialog, "bFirmar"); });
        int request = 0;
        patients::signDocument({title, Kind::Patient, 0, patient, pdf(), {}}, &request);
        return request;
    }

    static QString listed(TFSignatures& window, const QString& filter)
    {
        click(window, filter);
        QStringList titles;
        for (const data::Record row : window.TSignatures)
            titles << row["DOCUMENT"].toString();
        return titles.join(',');
    }

    support::SignatureService service;
};

TEST_F(SignatureService, RequestsGoOutComeBackSignedOrRejectedAndAreDeleted)
{
    const int consent = sendConsent("Consentimiento");
    runCompanion({QString::number(consent)});
    TFSignatures& window = *ObrirFormulari<TFSignatures>();
    showWindow(window);
    EXPECT_EQ(listed(window, "rgDocumentos0"), "Consentimiento");

    service.setStatus("HASH-1", "Signed");
    click(window, "bActualizar");
    runCompanion({"0"});
    EXPECT_EQ(listed(window, "rgDocumentos2"), "Consentimiento");
    EXPECT_EQ(listed(window, "rgDocumentos0"), "");

    // The signed document is the service's.
    TFFirmaElec shown;
    int key = consent;
    int shownPatient = patient;
    onDialog("FFirmaElec", [](QDialog& dialog) { click(dialog, "bVerDocumento"); });
    EXPECT_FALSE(shown.Mostrar(key, shownPatient, {}));
    TfVisorPDF& viewer = TfVisorPDF::open();
    EXPECT_EQ(viewer.tabs().count(), 1);
    EXPECT_EQ(viewer.document().pageCount(), 2);
    viewer.close();

    // Another is rejected, sent again and deleted.
    const int budget = sendConsent("Presupuesto");
    runCompanion({QString::number(budget)});
    service.setStatus("HASH-2", "Rejected");
    click(window, "bActualizar");
    runCompanion({"0"});
    EXPECT_EQ(listed(window, "rgDocumentos1"), "Presupuesto");
    expectQuestion("volver a enviar", Answer::Yes);
    click(window, "bReenviar");
    runCompanion({QString::number(budget), "reenviar"});
    EXPECT_EQ(listed(window, "rgDocumentos0"), "Presupuesto");
    expectQuestion("PENDIENTES", Answer::Yes);
    expectMessage("marcado para borrar");
    click(window, "bEliminar");
    ASSERT_EQ(launches.size(), 2u);
    launches.pop_back();  // the poll that follows, which finds nothing to ask about
    runCompanion({QString::number(budget), "esborrar"});
    EXPECT_EQ(listed(window, "rgDocumentos3"), "Presupuesto");
    EXPECT_EQ(service.count("deleteDoc"), 1);
    EXPECT_EQ(listed(window, "rgDocumentos5"), "Presupuesto,Consentimiento");

    // Without the companion a new request fails and says why, and it goes here alone.
    QFile::remove(os::installationDir() + "/penloft");
    expectMessage("No está instalado");
    sendConsent("Informe");
    EXPECT_EQ(listed(window, "rgDocumentos4"), "Informe");
    EXPECT_THAT(textOf(window, "lHash").toStdString(), testing::HasSubstr("No está instalado"));
    expectQuestion("Quieres borrar este documento ?", Answer::Yes);
    click(window, "bEliminar");
    EXPECT_EQ(listed(window, "rgDocumentos4"), "");
    EXPECT_TRUE(launches.empty());
    window.close();
}

}  // namespace
