/*
 * Logs in to the sample clinic, opens the history of visits from the main menu and checks what it
 * shows and prints for one patient. The patient's history number and the expected print are read
 * from the database, so the window is compared with stored data. Selecting a visit in the tree
 * brings up the odontogram, then the print preview's PDF is read back as text, and last another
 * tab is opened. The login, the preview and the closing question are announced before the step
 * that raises them.
 */
#include "app/window/UPrincipal.h"
#include "chart/history/UFPCHist.h"
#include "chart/odontogram/Odontogram.h"
#include "chart/workspace/UGestio_Visites.h"
#include "core/windows/ModuleWindows.h"
#include "platform/base/Files.h"
#include "platform/report/preview/PreviewView.h"
#include "support/Clinic.h"
#include "support/Listings.h"
#include "support/LoggingIn.h"
#include "support/MainWindow.h"

#include <QTabWidget>
#include <QTreeWidget>

namespace {

/// The sample clinic's main window, from which the history of visits is opened.
class HistoryJourney : public Clinic {
protected:
    HistoryJourney() : Clinic(Contents::SmallSample, Start::BeforeLogin) {}

    // Empty until the test fills it, so that the window is built after the login has been
    // announced.
    std::optional<TFPrincipal> main;
};

}  // namespace

TEST_F(HistoryJourney, TheMainMenusHistoryFindsTheRegularByHistoryNumberAndShowsADentalVisitsDay)
{
    expectLogin("SUPERVISOR", "muestra");
    ASSERT_TRUE(startMainWindow(main.emplace()));
    click(*main, "AHistoricVis1");
    auto* workspace = FormulariObert<TFGestio_Visites>();
    ASSERT_NE(workspace, nullptr);
    EXPECT_TRUE(isShown(*workspace, "IHist"));
    enter(*workspace, "EPacientHist", value("select pachistorian from s_pacients where pacregistre = 100").toString());
    click(*workspace, "BMostrar");
    auto& tree = find<QTreeWidget>(*workspace, "dxDBTreeView2");
    ASSERT_GT(tree.topLevelItemCount(), 0);
    QTreeWidgetItem* dental = nullptr;
    // Walks the nodes at every depth and stops at the first whose user data is 1; without one,
    // dental stays null and the next assertion ends the test.
    for (QTreeWidgetItemIterator node(&tree); *node && !dental; ++node)
        if ((*node)->data(0, Qt::UserRole).toInt() == 1)
            dental = *node;
    ASSERT_NE(dental, nullptr);
    tree.setCurrentItem(dental);
    settle();
    EXPECT_TRUE(isShown(*workspace, "IOdonto_hist"));
    EXPECT_FALSE(find<chart::Odontogram>(*workspace, "IOdonto_hist").pictures().empty());
    // The printed history, as pdftotext reads it: the patient, and the day, remarks and a treatment of a visit.
    const db::Row last =
        db.selectRow("select first 1 v.visdata, cast(v.visobservacions as varchar(200)), l.texte, p.pacnomcomplert "
                     "from visites v join visites_tractaments l on l.visregistre = v.visregistre "
                     "join s_pacients p on p.pacregistre = v.pacregistre where v.pacregistre = 100 "
                     "and char_length(v.visobservacions) between 5 and 40 "
                     "order by v.visdata desc, v.visregistre desc, l.trvregistre");
    // An empty remark would be found in whatever text is printed, and its check below would prove
    // nothing.
    ASSERT_FALSE(last[1].toString().isEmpty());
    std::string printed;
    // The handler fills printed, so the text is compared only after the click and
    // verifyDialogsSeen().
    onDialog("frxPreview", [&printed](QDialog& preview) {
        printed = pdfText(Printed{find<report::PreviewView>(preview, "Preview").document()}.pdf());
        preview.reject();
    });
    click(*workspace, "dxImprimir");
    verifyDialogsSeen();
    EXPECT_THAT(printed, testing::AllOf(testing::HasSubstr(last[3].toString().toStdString()),
                                        testing::HasSubstr(last[0].toDate().toString("dd/MM/yyyy").toStdString()),
                                        testing::HasSubstr(last[1].toString().toStdString()),
                                        testing::HasSubstr(last[2].toString().toStdString())));

    auto& pages = find<QTabWidget>(*workspace, "PCHist");
    // The page is found by name, so the order of the tabs does not matter.
    pages.setCurrentWidget(&find<QWidget>(*workspace, "TABPerio_Hist"));
    EXPECT_EQ(pages.currentWidget()->objectName(), "TABPerio_Hist");
    workspace->close();
    settle();
    expectQuestion("Quiere salir de AMBRELA ?", Answer::Yes);
    main->close();
}
