#include "chart/history/HistoryPages.h"
#include "chart/history/UFPCHist.h"
#include "chart/odontogram/Odontogram.h"
#include "chart/odontogram/ToothStates.h"
#include "chart/perio/PerioCharts.h"
#include "chart/workspace/ChartPages.h"
#include "chart/workspace/UGestio_Visites.h"
#include "chart/workspace/VisitPages.h"
#include "core/windows/ModuleWindows.h"
#include "patients/visits/UfrVisitasPac.h"
#include "platform/report/preview/PreviewView.h"
#include "support/Clinic.h"
#include "support/Grids.h"
#include "support/Listings.h"

#include <QDir>
#include <QFile>

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

using namespace chart;

namespace {

/// The visit workspace on the sample clinic, looking at the history of the regular, who has had 500 visits.
class History : public SampleClinic {
protected:
    History()
    {
        chart::visitPageMakers() = chart::chartPages();
        regular = value("select pachistorian from s_pacients where pacregistre = 100").toString();
    }
    ~History() override { chart::visitPageMakers().clear(); }

    TFGestio_Visites& open()
    {
        auto& workspace = *ObrirFormulari<TFGestio_Visites>();
        workspace.SBCitesClick();
        return workspace;
    }

    static TFPCHist& history(TFGestio_Visites& workspace) { return find<TFPCHist>(workspace, "FPCHist"); }
    static QTreeWidget& tree(TFGestio_Visites& workspace) { return find<QTreeWidget>(workspace, "dxDBTreeView2"); }

    static bool tabShown(TFGestio_Visites& workspace, const QString& page)
    {
        auto& pages = find<QTabWidget>(workspace, "PCHist");
        return pages.isTabVisible(pages.indexOf(&find<QWidget>(workspace, page)));
    }

    /// Chooses the node of a visit in the tree.
    static void chooseVisit(TFGestio_Visites& workspace, int visit)
    {
        for (QTreeWidgetItemIterator node(&tree(workspace)); *node; ++node)
            if ((*node)->data(0, Qt::UserRole + 3).toInt() == visit && (*node)->data(0, Qt::UserRole).toInt() > 0) {
                tree(workspace).setCurrentItem(*node);
                return;
            }
        ADD_FAILURE() << "no node for visit " << visit;
    }

    QString regular;
};

}  // namespace

TEST_F(History, TheRegularsHistoryShowsEachVisitAsItWas)
{
    // A dental visit of the regular's, and a crown done on the next day, which its odontogram must not show.
    const db::Row dental = db.selectRow(
        "select first 1 v.visregistre, v.visdata, cast(v.visobservacions as varchar(200)), c.cithora from visites v "
        "join s_citacions c on c.citregistre = v.citregistre and c.modregistre = 1 where v.pacregistre = 100 "
        "and not exists(select 1 from visites w where w.pacregistre = 100 and w.visdata = v.visdata + 1) "
        "order by v.visdata desc");
    const QDate day = dental[1].toDate();
    run(QString("insert into visites (visregistre, pacregistre, prfregistre, visdata) values (900000, 100, "
                "(select prfregistre from visites where visregistre = %1), '%2');"
                "insert into visites_tractaments (visregistre, pacregistre, prfregistre, traregistre, peca1) "
                "values (900000, 100, (select prfregistre from visites where visregistre = %1), "
                "(select traregistre from tractaments where tracodi = 'CZR'), 11);"
                "insert into situacio_bucal (sitregistre, pacregistre, traregistre, sitpeca, texte) "
                "values (900000, 100, (select traregistre from tractaments where tracodi = 'EXS'), 48, 'EXODONCIA');")
            .arg(dental[0].toInt())
            .arg(day.addDays(1).toString("yyyy-MM-dd")));
    const int other = value("select first 1 v.visregistre from visites v join s_citacions c on c.citregistre = "
                            "v.citregistre and c.modregistre <> 1 where v.pacregistre = 100")
                          .toInt();
    ASSERT_NE(other, 0) << "the regular has visits of another speciality";

    TFGestio_Visites& workspace = open();
    workspace.SBHistClick();
    enter(workspace, "EPacientHist", regular);
    EXPECT_TRUE(isShown(workspace, "BMostrar"));
    auto& pages = find<QTabWidget>(workspace, "PCHist");
    pages.setCurrentIndex(pages.count() - 1);
    EXPECT_EQ(pages.currentIndex(), 0) << "no page changes before the patient is loaded";

    click(workspace, "BMostrar");
    EXPECT_FALSE(isShown(workspace, "BMostrar"));
    EXPECT_EQ(history(workspace).EstatHist, "VERDE");
    const int years =
        value("select count(distinct extract(year from visdata)) from visites where pacregistre = 100").toInt();
    EXPECT_EQ(tree(workspace).topLevelItemCount(), years);
    int visits = 0;
    for (int year = 0; year < tree(workspace).topLevelItemCount(); ++year)
        visits += tree(workspace).topLevelItem(year)->childCount();
    EXPECT_EQ(visits, count("visites where pacregistre = 100"));
    EXPECT_GE(visits, 500);
    EXPECT_TRUE(isShown(workspace, "SBSituacioBucal"));
    EXPECT_EQ(find<TDadesGrid>(workspace, "GPerio_Hist").dataSet()->recordCount(),
              count("periodoncia where pacregistre = 100"));
    EXPECT_GE(count("periodoncia where pacregistre = 100"), 5);
    EXPECT_FALSE(find<PerioChart>(workspace, "IPizarra_Hist").depths().empty());

    chooseVisit(workspace, dental[0].toInt());
    EXPECT_TRUE(tabShown(workspace, "TABPerio_Hist"));
    EXPECT_TRUE(tabShown(workspace, "TabIndex_Hist"));
    EXPECT_TRUE(isShown(workspace, "IOdonto_hist"));
    EXPECT_EQ(find<QPlainTextEdit>(workspace, "DBMemo1").toPlainText(), dental[2].toString());
    // The hint gives the day and the appointment's hour on a clock of twelve hours, with the Spanish marks.
    const QTime hour = QTime::fromString(dental[3].toString(), "hh:mm");
    ASSERT_TRUE(hour.isValid()) << dental[3].toString().toStdString();
    EXPECT_THAT(tree(workspace).currentItem()->toolTip(0).toStdString(),
                testing::EndsWith(QString("\n%1 %2:%3 %4")
                                      .arg(day.toString("dd.MM.yyyy"))
                                      .arg((hour.hour() + 11) % 12 + 1, 2, 10, QChar('0'))
                                      .arg(hour.minute(), 2, 10, QChar('0'))
                                      .arg(hour.hour() < 12 ? u"a.\u00a0m." : u"p.\u00a0m.")
                                      .toStdString()));
    const auto& odontogram = find<Odontogram>(workspace, "IOdonto_hist");
    EXPECT_EQ(odontogram.pictures(), situationAt(db, 100, day));
    screenshot(workspace, "chart-history-visit");
    EXPECT_NE(situationAt(db, 100, day.addDays(1)), situationAt(db, 100, day));

    chooseVisit(workspace, other);
    EXPECT_FALSE(tabShown(workspace, "TABPerio_Hist"));
    EXPECT_FALSE(tabShown(workspace, "TabIndex_Hist"));
    EXPECT_FALSE(isShown(workspace, "IOdonto_hist"));
    EXPECT_FALSE(isShown(workspace, "SBSituacioBucal"));

    chooseVisit(workspace, dental[0].toInt());
    click(workspace, "SBSituacioBucal");
    EXPECT_TRUE(isShown(workspace, "PSup_Situacio_Hist"));
    EXPECT_FALSE(isEnabled(workspace, "dxDBTreeView2"));
    EXPECT_EQ(columnTexts(workspace, "dxDBGrid1", "TEXTE"), QStringList{"EXODONCIA"});
    EXPECT_EQ(odontogram.pictures(), situationAt(db, 100, InitialSituation));
    screenshot(workspace, "chart-history-initial-situation");
    click(workspace, "dxButton3");
    EXPECT_TRUE(isShown(workspace, "PSup_Visites_Hist"));
    EXPECT_FALSE(isShown(workspace, "IOdonto_hist"));
    EXPECT_TRUE(isEnabled(workspace, "dxDBTreeView2"));

    chooseVisit(workspace, dental[0].toInt());
    pages.setCurrentWidget(&find<QWidget>(workspace, "TABPerio_Hist"));
    screenshot(workspace, "chart-history-periodontics");
    pages.setCurrentWidget(&find<QWidget>(workspace, "TabIndex_Hist"));
    screenshot(workspace, "chart-history-plaque");
    pages.setCurrentWidget(&find<QWidget>(workspace, "TabSheet3"));
    const auto& visitsDone = find<TfrVisitasPac>(workspace, "frVisitasPac1");
    EXPECT_EQ(visitsDone.Pacient, 100);
    EXPECT_EQ(visitsDone.Modul, -1);
    EXPECT_FALSE(visitsDone.AmbPreus);

    // Another patient: nothing shows, and no page opens, until the patient is loaded.
    pages.setCurrentIndex(0);
    enter(workspace, "EPacientHist", "1");
    EXPECT_EQ(history(workspace).EstatHist, "ROJO");
    EXPECT_EQ(tree(workspace).topLevelItemCount(), 0);
    EXPECT_FALSE(tabShown(workspace, "TABPerio_Hist"));
    EXPECT_TRUE(find<QPlainTextEdit>(workspace, "DBMemo1").toPlainText().isEmpty());
    pages.setCurrentWidget(&find<QWidget>(workspace, "TabSheet3"));
    EXPECT_EQ(pages.currentIndex(), 0);
}

TEST_F(History, TheOpenVisitsHistoryIsItsPatientsAndLeavesItsPeriodontalChartAsItWas)
{
    const int cita = value("select first 1 c.citregistre from s_citacions c join s_pacients p on p.pacregistre = "
                           "c.pacregistre where c.citdata = current_date and c.citestat = '0' and c.citacumulada = '0' "
                           "and c.modregistre = 1 and p.pac_historia_visible <> 0 "
                           "and not exists(select 1 from visites v where v.citregistre = c.citregistre) "
                           "order by c.cithora")
                         .toInt();
    run(QString("update s_citacions set pacregistre = 100 where citregistre = %1;").arg(cita));
    TFGestio_Visites& workspace = open();
    workspace.SBGenera_VisitaClick(cita);
    ASSERT_TRUE(workspace.openVisit());
    const auto& current = find<PerioChart>(workspace, "IPizarra_Act");
    // A page of the chart reads the patient's records once it is chosen.
    EXPECT_TRUE(current.depths().empty());
    click(workspace, "TABPerio_Act");
    const std::map<int, QString> shown = current.depths();
    ASSERT_FALSE(shown.empty());

    click(workspace, "SBHist");
    EXPECT_EQ(textOf(workspace, "EPacientHist"), regular);
    EXPECT_EQ(history(workspace).PacientHist, 100);
    EXPECT_EQ(history(workspace).EstatHist, "VERDE");
    EXPECT_FALSE(find<PerioChart>(workspace, "IPizarra_Hist").depths().empty());

    click(workspace, "SBActual");
    EXPECT_EQ(current.depths(), shown);
    workspace.SBCancelVisitaClick();
}

TEST_F(History, TheHistoryButtonFollowsItsRight)
{
    denyRight("TFPrincipal", "AHistoricVis1", "enabled");
    EXPECT_FALSE(isEnabled(open(), "SBHist"));
}

TEST_F(History, ThePrintedHistoryListsEachVisitWithItsRemarksAndTreatments)
{
    TFGestio_Visites& workspace = open();
    workspace.SBHistClick();
    enter(workspace, "EPacientHist", regular);
    click(workspace, "BMostrar");
    ASSERT_TRUE(isShown(workspace, "dxImprimir"));
    const db::Row last =
        db.selectRow("select first 1 v.visdata, cast(v.visobservacions as varchar(200)), l.texte from visites v "
                     "join visites_tractaments l on l.visregistre = v.visregistre where v.pacregistre = 100 "
                     "order by v.visdata desc, v.visregistre desc, l.trvregistre");
    QString text;
    onDialog("frxPreview", [&](QDialog& preview) {
        const Printed printed{find<report::PreviewView>(preview, "Preview").document()};
        text = printed.text();
        if (const QString dir = qEnvironmentVariable("AMBRELA_SCREENSHOTS"); !dir.isEmpty()) {
            QFile pdf(QDir(dir).filePath("chart-history-printed.pdf"));
            ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
            pdf.write(printed.pdf());
        }
        preview.reject();
    });
    click(workspace, "dxImprimir");
    EXPECT_TRUE(text.contains("QUINTANA SANZ, JAVIER")) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(last[0].toDate().toString("dd/MM/yyyy")));
    EXPECT_TRUE(text.contains(last[1].toString()));
    EXPECT_TRUE(text.contains(last[2].toString()));
    EXPECT_TRUE(text.contains("FISIOTERAPIA"));
}

namespace {

/// A page provided to the history, which counts what it is told.
class CoursePage : public HistoryPage {
public:
    void showPatient(int patient, const QString& name) override { shown << QString("%1 %2").arg(patient).arg(name); }
    void patientChanged() override { shown << "changed"; }
    QStringList shown;
};

}  // namespace

TEST_F(History, AProvidedPageIsToldOfEachPatientAndTheClinicalCourseOpensFirstWhenTheClinicAsks)
{
    setParameters("curso_clinico = 1");
    CoursePage* course = nullptr;
    historyPageMakers().push_back({"TabSheet4", "Curso clínico", 1, [&] { return course = new CoursePage; }});
    TFGestio_Visites& workspace = open();
    historyPageMakers().clear();
    ASSERT_NE(course, nullptr);
    auto& pages = find<QTabWidget>(workspace, "PCHist");
    EXPECT_EQ(pages.indexOf(course), 1);
    EXPECT_EQ(pages.indexOf(&find<QWidget>(workspace, "TABPerio_Hist")), 2);

    // The day list's chosen patient is the one shown.
    const db::Row today = db.selectRow(
        "select first 1 c.citregistre, f.prfnomcomplert from s_citacions c join s_pacients p on p.pacregistre = "
        "c.pacregistre join s_professionals f on f.prfregistre = c.prfregistre where c.citdata = current_date "
        "and c.citacumulada = '0' and p.pachistorian > 0 order by c.cithora");
    const int cita = today[0].toInt();
    choose(workspace, "CB", today[1].toString());
    settle();
    ASSERT_TRUE(find<TDadesGrid>(workspace, "DadesGrid3").dataSet()->locate("CITREGISTRE", cita));
    const db::Row patient = db.selectRow("select p.pacregistre, p.pacnomcomplert from s_citacions c join s_pacients p "
                                         "on p.pacregistre = c.pacregistre where c.citregistre = :c",
                                         {{"c", cita}});
    workspace.SBHistClick();
    EXPECT_EQ(pages.currentWidget(), course);
    EXPECT_EQ(course->shown,
              (QStringList{"changed", QString("%1 %2").arg(patient[0].toInt()).arg(patient[1].toString())}));
}

TEST_F(History, AVisitOfAnotherSpecialityHidesTheHistorysDentalPages)
{
    const int cita = value("select first 1 c.citregistre from s_citacions c join s_pacients p on p.pacregistre = "
                           "c.pacregistre where c.citdata = current_date and c.citestat = '0' and c.citacumulada = '0' "
                           "and c.modregistre <> 1 and p.pac_historia_visible <> 0 "
                           "and not exists(select 1 from visites v where v.citregistre = c.citregistre) "
                           "and not exists(select 1 from visites_tractaments l where l.pacregistre = c.pacregistre "
                           "and l.tancat = '0') order by c.cithora")
                         .toInt();
    ASSERT_NE(cita, 0);
    TFGestio_Visites& workspace = open();
    workspace.SBHistClick();
    enter(workspace, "EPacientHist", regular);
    click(workspace, "BMostrar");
    chooseVisit(workspace, value("select first 1 v.visregistre from visites v join s_citacions c on c.citregistre = "
                                 "v.citregistre and c.modregistre = 1 where v.pacregistre = 100")
                               .toInt());
    ASSERT_TRUE(tabShown(workspace, "TABPerio_Hist"));
    workspace.SBGenera_VisitaClick(cita);
    ASSERT_TRUE(workspace.openVisit());
    EXPECT_FALSE(tabShown(workspace, "TABPerio_Hist"));
    EXPECT_FALSE(tabShown(workspace, "TabIndex_Hist"));
    EXPECT_FALSE(isShown(workspace, "SBSituacioBucal"));
    workspace.SBCancelVisitaClick();
}
