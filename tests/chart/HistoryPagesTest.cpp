#include "chart/history/ProvidedPages.h"
#include "chart/history/UFPCHist.h"
#include "chart/workspace/ChartPages.h"
#include "chart/workspace/UGestio_Visites.h"
#include "core/windows/ModuleWindows.h"
#include "patients/images/UFImagen.h"
#include "patients/store/ItemModel.h"
#include "patients/store/UfrImatges.h"
#include "patients/summary/UfrResumHC.h"
#include "platform/report/preview/PreviewView.h"
#include "questionnaires/filling/UfrZezozudadaruz.h"
#include "support/Clinic.h"

#include <QApplication>
#include <QListView>
#include <QTabWidget>

using namespace chart;

namespace {

/// The history of the sample's regular, patient 100, with every page the program provides to it.
class HistoryPages : public SampleClinic {
protected:
    HistoryPages()
    {
        visitPageMakers() = chartPages();
        historyPageMakers() = {courseHistoryPage(), reportsHistoryPage(), questionnairesHistoryPage(),
                               imagesHistoryPage()};
    }
    ~HistoryPages() override
    {
        visitPageMakers().clear();
        historyPageMakers().clear();
    }

    /// The workspace on the history, with the patient of that key found and loaded.
    TFGestio_Visites& load(int patient)
    {
        auto& workspace = *ObrirFormulari<TFGestio_Visites>();
        workspace.SBCitesClick();
        workspace.SBHistClick();
        find(workspace, "EPacientHist");
        enter(workspace, "EPacientHist", historyOf(patient));
        click(workspace, "BMostrar");
        EXPECT_EQ(find<TFPCHist>(workspace, "FPCHist").EstatHist, "VERDE");
        return workspace;
    }

    QString historyOf(int patient)
    {
        return value("select pachistorian from s_pacients where pacregistre = :p", {{"p", patient}}).toString();
    }

    static QTabWidget& pages(TFGestio_Visites& workspace) { return find<QTabWidget>(workspace, "PCHist"); }
    static QString shownPage(TFGestio_Visites& workspace) { return pages(workspace).currentWidget()->objectName(); }
    static TfrZezozudadaruz& questionnaires(TFGestio_Visites& workspace)
    {
        return find<TfrZezozudadaruz>(workspace, "frZezozudadaruz1");
    }
    static TfrImatges& store(TFGestio_Visites& workspace) { return find<TfrImatges>(workspace, "frImatgesHist"); }

    /// The keys of the store's cells, in the grid's order.
    static QList<int> cells(const TfrImatges& store)
    {
        const auto& model = dynamic_cast<const patients::store::ItemModel&>(*store.grid().model());
        QList<int> keys;
        for (int row = 0; row < model.size(); ++row)
            keys << model.at(row).key;
        return keys;
    }
    /// The filled questionnaires that the frame's tree lists, as "number/model".
    static QStringList listed(TfrZezozudadaruz& frame)
    {
        QStringList instances;
        data::Query& tree = frame.tree();
        if (!tree.isOpen())
            return instances;
        for (int row = 0; row < tree.recordCount(); ++row)
            if (const data::Record record = tree.at(row); record["PADRE"].toInt() > 0)
                instances << record["ID_ENCUESTA"].toString() + "/" + record["ID_CUESTIONARI"].toString();
        return instances;
    }
    QStringList filledOf(int patient)
    {
        return texts("select id_encuesta || '/' || id_cuestionari from cs_encuestas where pacregistre = :p "
                     "order by 1",
                     {{"p", patient}});
    }
    /// The items of a folder that the grid shows: everything in it but the trash, and the folder's own entry.
    QList<int> itemsOf(int patient, int folder)
    {
        QList<int> keys;
        for (const QString& key :
             texts("select minregistre from imatges_miniatures where pacregistre = :p and paperera <> 1 and "
                   "(pare = :f or (minregistre = :f and pare <> 0))",
                   {{"p", patient}, {"f", folder}}))
            keys << key.toInt();
        std::ranges::sort(keys);
        return keys;
    }
    int folderNamed(int patient, const QString& name)
    {
        return value("select minregistre from imatges_miniatures where pacregistre = :p and tipus = -1 and imgnom = :n",
                     {{"p", patient}, {"n", name}})
            .toInt();
    }

    static void courseClicks(TFGestio_Visites& workspace, const QString& tag)
    {
        emit find<TfrResumHC>(workspace, "frResumHC1").preview().objectClicked({}, 0, tag);
        settle();
    }
};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QList<int> sorted(QList<int> list)
{
    std::ranges::sort(list);
    return list;
}

}  // namespace

TEST_F(HistoryPages, TheEightPagesStandInTheirOrder)
{
    TFGestio_Visites& workspace = load(100);
    QStringList names, titles;
    for (int page = 0; page < pages(workspace).count(); ++page) {
        names << pages(workspace).widget(page)->objectName();
        titles << pages(workspace).tabText(page);
    }
    EXPECT_EQ(names, (QStringList{"TabSheet1", "TabSheet4", "TABPerio_Hist", "TabIndex_Hist", "TSInformes", "TabSheet2",
                                  "tsImatges", "TabSheet3"}));
    EXPECT_EQ(titles[5], " Zezozudadaruz de Salud");
    EXPECT_EQ(titles[6], " Imágenes y documentos");
}

TEST_F(HistoryPages, TheRegularsQuestionnairesAreListedAndShownButNoneCanBeCreatedChangedOrDeleted)
{
    TFGestio_Visites& workspace = load(100);
    click(workspace, "TabSheet2");
    TfrZezozudadaruz& frame = questionnaires(workspace);
    ASSERT_EQ(sorted(listed(frame)), sorted(filledOf(100)));
    EXPECT_EQ(listed(frame).size(), 60);
    EXPECT_FALSE(frame.page().isVisible()) << "the page opens with no questionnaire chosen";

    // An anamnesis, with its pictures and drawing, chosen in the tree.
    const int anamnesis = value("select max(id_encuesta) from cs_encuestas where pacregistre = 100 and "
                                "id_cuestionari = 3")
                              .toInt();
    ASSERT_TRUE(frame.tree().locate({{"ID_CUESTIONARI", 3}, {"ID_ENCUESTA", anamnesis}}));
    settle();
    EXPECT_TRUE(frame.page().isVisible());
    EXPECT_EQ(frame.page().instance(), anamnesis);
    EXPECT_EQ(frame.page().modelId(), 3);
    EXPECT_TRUE(isEnabled(frame, "SBImpEnc"));
    for (const char* command : {"sbNuevaEnc", "sbModificaEnc", "sbBorraEnc", "SBDuplicacue"})
        EXPECT_FALSE(isEnabled(frame, command)) << command;
    // Reading only takes writing away: a questionnaire that is not locked is still signed and mailed from here.
    for (const char* command : {"sbFirmar", "sbMail"})
        EXPECT_TRUE(isShown(frame, command) && isEnabled(frame, command)) << command;
    for (const char* command : {"sbGrabaCue", "sbCancelaCue"})
        EXPECT_FALSE(isShown(frame, command)) << command;
    // Not even a direct opening fills one in.
    frame.CuestionarioDirecto(1);
    EXPECT_FALSE(frame.isEditing());
    screenshot(workspace, "chart-history-questionnaires");

    // Looking at another page and back starts again with none chosen.
    click(workspace, "tsImatges");
    click(workspace, "TabSheet2");
    EXPECT_FALSE(frame.page().isVisible());
    EXPECT_EQ(count("cs_encuestas where pacregistre = 100"), 60);
}

TEST_F(HistoryPages, TheRegularsPicturesAndDocumentsCanBeLookedAtButNotChanged)
{
    const int items = count("imatges_miniatures where pacregistre = 100");
    TFGestio_Visites& workspace = load(100);
    click(workspace, "tsImatges");
    TfrImatges& pictures = store(workspace);
    const int root = value("select minregistre from imatges_miniatures where pacregistre = 100 and pare = 0").toInt();
    EXPECT_EQ(pictures.Pacient, 100);
    EXPECT_EQ(pictures.Carpeta, root);
    EXPECT_EQ(sorted(cells(pictures)), itemsOf(100, root));
    EXPECT_EQ(cells(pictures).size(), 4);

    // In a folder of pictures, one chosen: it can be enlarged, printed and exported, and nothing else.
    const int folder = folderNamed(100, "Radiografías");
    pictures.Carpeta = folder;
    pictures.Refrescar();
    EXPECT_EQ(sorted(cells(pictures)), itemsOf(100, folder));
    const int image = value("select first 1 minregistre from imatges_miniatures where pare = :f and tipus = 0 "
                            "order by imgdata desc",
                            {{"f", folder}})
                          .toInt();
    ASSERT_TRUE(pictures.selectKey(image));
    settle();
    const QStringList changes{"SBNovaCarpeta", "SBEditCarpeta",    "SBEsborraCarpeta", "SBPaperera", "SBImportarPdf",
                              "SBEsborrarPdf", "SBImportar_Img",   "SBNova_Img",       "SBEdit_Img", "SBEsborrar_Img",
                              "SBVideo",       "SBImportarAltres", "SBEsborrarAltres", "SBEnllacos"};
    for (const QString& command : changes)
        EXPECT_FALSE(isEnabled(pictures, command)) << command.toStdString();
    for (const char* command : {"SBAmpliar_Img", "SBImprimir_Img", "SBExportar_Img", "SBFiltre"})
        EXPECT_TRUE(isEnabled(pictures, command)) << command;
    EXPECT_FALSE(pictures.grid().dragEnabled());
    screenshot(workspace, "chart-history-images");

    // Activating a picture (a double click, or Enter) enlarges it rather than opening the editor.
    emit pictures.grid().activated(pictures.grid().currentIndex());
    settle();
    TFImagen* enlarged = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* viewer = qobject_cast<TFImagen*>(window); viewer && viewer->isVisible())
            enlarged = viewer;
    ASSERT_NE(enlarged, nullptr);
    enlarged->close();

    // A document can be looked at, and not deleted.
    pictures.Carpeta = folderNamed(100, "Consentimientos");
    pictures.Refrescar();
    const int consent = value("select first 1 minregistre from imatges_miniatures where pare = :f and tipus = 1",
                              {{"f", pictures.Carpeta}})
                            .toInt();
    ASSERT_TRUE(pictures.selectKey(consent));
    EXPECT_TRUE(isEnabled(pictures, "SBVeurePdf"));
    EXPECT_FALSE(isEnabled(pictures, "SBEsborrarPdf"));
    EXPECT_EQ(count("imatges_miniatures where pacregistre = 100"), items);
    EXPECT_EQ(count("imatges_miniatures where pacregistre = 100 and paperera <> 0"), 0);
}

TEST_F(HistoryPages, AnotherPatientFoundEmptiesBothPagesUntilLoaded)
{
    TFGestio_Visites& workspace = load(100);
    click(workspace, "TabSheet2");
    TfrZezozudadaruz& frame = questionnaires(workspace);
    ASSERT_TRUE(
        frame.tree().locate({{"ID_CUESTIONARI", 1},
                             {"ID_ENCUESTA", value("select max(id_encuesta) from cs_encuestas where pacregistre = 100 "
                                                   "and id_cuestionari = 1")}}));
    settle();
    ASSERT_TRUE(frame.page().isVisible());
    TfrImatges& pictures = store(workspace);
    ASSERT_FALSE(cells(pictures).isEmpty());

    // Another patient with filled questionnaires and items of the store too; which ones have them depends on the day
    // the sample was made.
    const int other = value("select min(e.pacregistre) from cs_encuestas e where e.pacregistre <> 100 and exists "
                            "(select 1 from imatges_miniatures m where m.pacregistre = e.pacregistre and m.pare <> 0)")
                          .toInt();
    ASSERT_FALSE(filledOf(other).isEmpty());
    enter(workspace, "EPacientHist", historyOf(other));
    EXPECT_EQ(find<TFPCHist>(workspace, "FPCHist").EstatHist, "ROJO");
    EXPECT_TRUE(listed(frame).isEmpty());
    EXPECT_FALSE(frame.page().isVisible());
    EXPECT_TRUE(cells(pictures).isEmpty());
    pages(workspace).setCurrentWidget(&find(workspace, "tsImatges"));
    EXPECT_EQ(shownPage(workspace), "TabSheet2") << "no page changes before the patient is loaded";

    click(workspace, "BMostrar");
    EXPECT_EQ(sorted(listed(frame)), sorted(filledOf(other)));
    click(workspace, "tsImatges");
    const int root =
        value("select minregistre from imatges_miniatures where pacregistre = :p and pare = 0", {{"p", other}}).toInt();
    EXPECT_EQ(pictures.Pacient, other);
    EXPECT_EQ(sorted(cells(pictures)), itemsOf(other, root));
    EXPECT_FALSE(cells(pictures).isEmpty());

    // And the regular again, read afresh.
    enter(workspace, "EPacientHist", historyOf(100));
    click(workspace, "BMostrar");
    click(workspace, "TabSheet2");
    EXPECT_EQ(listed(frame).size(), 60);
}

TEST_F(HistoryPages, TheCoursesClicksBringTheQuestionnaireOrThePictureForwardSelected)
{
    TFGestio_Visites& workspace = load(100);
    click(workspace, "TabSheet4");
    const int folder = folderNamed(100, "Ortodoncia");
    const int picture =
        value("select first 1 minregistre from imatges_miniatures where pare = :f and tipus = 0 order by imgdata",
              {{"f", folder}})
            .toInt();
    courseClicks(workspace, "IMATGES," + QString::number(picture));
    ASSERT_EQ(shownPage(workspace), "tsImatges");
    TfrImatges& pictures = store(workspace);
    EXPECT_EQ(pictures.Carpeta, folder);
    ASSERT_TRUE(pictures.current());
    EXPECT_EQ(pictures.current()->key, picture);
    EXPECT_FALSE(isEnabled(pictures, "SBEdit_Img"));

    click(workspace, "TabSheet4");
    const db::Row filled = db.selectRow("select first 1 id_encuesta, id_cuestionari from cs_encuestas "
                                        "where pacregistre = 100 and id_cuestionari = 2 order by fecha");
    courseClicks(workspace, QString("CS_ENCUESTAS,%1,%2").arg(filled[0].toInt()).arg(filled[1].toInt()));
    ASSERT_EQ(shownPage(workspace), "TabSheet2");
    TfrZezozudadaruz& frame = questionnaires(workspace);
    EXPECT_TRUE(frame.page().isVisible());
    EXPECT_EQ(frame.page().instance(), filled[0].toInt());
    EXPECT_EQ(frame.page().modelId(), filled[1].toInt());
    EXPECT_EQ(frame.tree()["ID_ENCUESTA"].toInt(), filled[0].toInt());
    screenshot(workspace, "chart-history-questionnaire-from-course");

    // A picture of another patient's is not shown: the store stays in the root.
    const int foreign =
        value("select first 1 minregistre from imatges_miniatures where pacregistre <> 100 and tipus = 0").toInt();
    pictures.Carpeta = 0;
    pictures.Refrescar();
    click(workspace, "TabSheet4");
    courseClicks(workspace, "IMATGES," + QString::number(foreign));
    EXPECT_EQ(pictures.Carpeta,
              value("select minregistre from imatges_miniatures where pacregistre = 100 and pare = 0").toInt());
}
