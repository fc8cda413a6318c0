#include "app/window/UPrincipal.h"
#include "patients/export/UExportHC.h"
#include "questionnaires/filling/Instances.h"
#include "questionnaires/filling/Page.h"
#include "support/Clinic.h"
#include "support/LoggingIn.h"
#include "support/Tools.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QTemporaryDir>

namespace {

class ExportWiring : public Clinic {
protected:
    ExportWiring() : Clinic(Contents::SmallSample, Start::BeforeLogin) {}

    std::optional<TFPrincipal> window;
};

}  // namespace

TEST_F(ExportWiring, TheMenusExportWritesTheQuestionnairesAsTheyWereFilledIn)
{
    // A health questionnaire filled in for a patient, as the visits save it, with the page's own answers.
    const db::Row filled =
        db.selectRow("select first 1 pacregistre, pachistorian from s_pacients where pachistorian > 0 and inactiu = 0 "
                     "order by pachistorian");
    questionnaires::QuestionnairePage page(db);
    page.setPatient(filled["pacregistre"].toInt());
    page.loadModel(1, QDateTime::currentDateTime());
    questionnaires::saveQuestionnaire(
        db, {.model = 1, .patient = filled["pacregistre"].toInt(), .date = QDateTime::currentDateTime()},
        page.answers());
    expectLogin("SUPERVISOR", "muestra");
    showWindow(window.emplace());
    ASSERT_TRUE(window->FormShow());
    QTemporaryDir destination;
    onDialog("FExportHC", [&](QDialog& exporting) {
        EXPECT_TRUE(isShown(exporting, "chProtocolos"));
        enter(exporting, "EPacient", filled["pachistorian"].toString());
        onDialog("FileDialog", [&](QDialog& dialog) {
            dynamic_cast<QFileDialog&>(dialog).setDirectory(destination.path());
            dialog.accept();
        });
        click(exporting, "sbDestino");
        for (const char* kind : {"chFiliacion", "chCurso", "chInformes", "chImagenes", "chDocumentos"})
            click(exporting, kind);
        click(exporting, "BExportar");
    });
    expectQuestion("exportar los datos seleccionados", Answer::Yes);
    expectMessage("finalizado correctamente");
    click(*window, "AExportaHC1");
    QStringList written;
    for (QDirIterator it(destination.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        written << it.next();
    ASSERT_FALSE(written.isEmpty());
    for (const QString& file : written) {
        EXPECT_THAT(file.toStdString(), testing::HasSubstr("/Protocolos/"));
        EXPECT_TRUE(file.endsWith(".pdf"));
        EXPECT_EQ(runTool("pdfinfo", {file}).exitCode, 0) << file.toStdString();
        EXPECT_THAT(toolSays("pdftotext", {file, "-"}), testing::HasSubstr("Hipertensión arterial"));
    }
}
