#include "app/window/UPrincipal.h"
#include "chart/history/UFPCHist.h"
#include "chart/odontogram/Odontogram.h"
#include "chart/workspace/UGestio_Visites.h"
#include "core/windows/ModuleWindows.h"
#include "support/Clinic.h"
#include "support/LoggingIn.h"

#include <QTabWidget>
#include <QTreeWidget>

namespace {

/// The sample clinic's main window, from which the history of visits is opened.
class HistoryJourney : public Clinic {
protected:
    HistoryJourney() : Clinic(Contents::SmallSample, Start::BeforeLogin) {}

    std::optional<TFPrincipal> main;
};

}  // namespace

TEST_F(HistoryJourney, TheMainMenusHistoryFindsTheRegularByHistoryNumberAndShowsADentalVisitsDay)
{
    expectLogin("SUPERVISOR", "muestra");
    main.emplace();
    main->resize(1280, 720);
    showWindow(*main);
    ASSERT_TRUE(main->FormShow());
    click(*main, "AHistoricVis1");
    auto* workspace = FormulariObert<TFGestio_Visites>();
    ASSERT_NE(workspace, nullptr);
    EXPECT_TRUE(isShown(*workspace, "IHist"));
    enter(*workspace, "EPacientHist", value("select pachistorian from s_pacients where pacregistre = 100").toString());
    click(*workspace, "BMostrar");
    auto& tree = find<QTreeWidget>(*workspace, "dxDBTreeView2");
    ASSERT_GT(tree.topLevelItemCount(), 0);
    QTreeWidgetItem* dental = nullptr;
    for (QTreeWidgetItemIterator node(&tree); *node && !dental; ++node)
        if ((*node)->data(0, Qt::UserRole).toInt() == 1)
            dental = *node;
    ASSERT_NE(dental, nullptr);
    tree.setCurrentItem(dental);
    settle();
    EXPECT_TRUE(isShown(*workspace, "IOdonto_hist"));
    EXPECT_FALSE(find<chart::Odontogram>(*workspace, "IOdonto_hist").pictures().empty());
    auto& pages = find<QTabWidget>(*workspace, "PCHist");
    pages.setCurrentWidget(&find<QWidget>(*workspace, "TABPerio_Hist"));
    EXPECT_EQ(pages.currentWidget()->objectName(), "TABPerio_Hist");
    workspace->close();
    settle();
    expectQuestion("Quiere salir de AMBRELA ?", Answer::Yes);
    main->close();
}
