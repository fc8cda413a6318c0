/*
 * Drives the questionnaire windows over the sample database and saves pictures of them. The tests
 * hold no expectations of their own; they fail when a step on the way does, such as finding a
 * widget. Windows opened through Mostrar are handled in a callback given to onDialog beforehand,
 * while the frame and the statistics window are shown and operated directly. The model pages are
 * built from stored rows without any window around them.
 */
#include "Fixtures.h"
#include "platform/base/Clock.h"
#include "questionnaires/chooser/UEscogeForm.h"
#include "questionnaires/drawing/UCuestionarioDibujar.h"
#include "questionnaires/drawing/UEscogeImagenPac.h"
#include "questionnaires/filling/UfrZezozudadaruz.h"
#include "questionnaires/formulas/Formulas.h"
#include "questionnaires/items/Factory.h"
#include "questionnaires/items/PictureItems.h"
#include "questionnaires/items/TextItems.h"
#include "questionnaires/items/Values.h"
#include "questionnaires/statistics/UExportarZezozudadaruz.h"
#include "support/Database.h"
#include "support/Ui.h"

#include <QDialog>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <QTreeWidget>

using namespace questionnaires;
using namespace questionnaires::testing;

using QuestionnaireScreenshots = SampleDatabaseTest;

TEST_F(QuestionnaireScreenshots, TheChooserAndTheSampleModelsPages)
{
    // Registered before Mostrar is called, because the handler works on the form while Mostrar is
    // showing it.
    onDialog("FEscogeForm", [&](QDialog& dialog) {
        auto& tree = find<QTreeWidget>(dialog, "dxDBTreeView2");
        // MatchRecursive also searches below the top level, and the text must match exactly. With
        // no match, value(0) gives null and no row becomes current, where indexing the empty list
        // would be invalid.
        tree.setCurrentItem(tree.findItems("Anamnesis", Qt::MatchRecursive).value(0));
        screenshot(dialog, "questionnaire-chooser");
        click(dialog, "dxButton2");
    });
    int model = 0;
    TFEscogeForm(db, 0).Mostrar("EX", model);

    // Only the first entry has to spell out std::pair; the others take its type. The name serves
    // just for the picture's file name.
    for (const auto& [id, name] : {std::pair{1, "health"}, {2, "consent"}, {3, "anamnesis"}}) {
        TablePage page(id, 0);
        page.surface()->setFont(defaultQuestionnaireFont());
        page.surface()->setAutoFillBackground(true);
        page.surface()->setPalette(QPalette(Qt::white));
        for (const db::Row& row : db.select("select id_campo, nombre, tipo_control, propiedades, contenedor "
                                            "from cs_cuestionaris_campos where id_cuestionari = :m order by id_campo",
                                            {{"m", id}}))
            page.add(createItem({.questionnaire = id,
                                 .field = row["ID_CAMPO"].toInt(),
                                 .className = row["TIPO_CONTROL"].toString(),
                                 .name = row["NOMBRE"].toString(),
                                 .text = row["PROPIEDADES"].toBytes(),
                                 .container = row["CONTENEDOR"].toString()},
                                {.options = &db}, page));
        // Created once the page has all its items, and set to watch them before any text is
        // entered, so that the values below arrive as changes to watched items.
        FormulaEngine engine(page, db);
        for (Item* item : page.items())
            engine.watch(*item);
        // A page without Peso gives null here and is photographed as built. One that has it must
        // also have the other three fields, which are used unchecked. Peso is set last, when the
        // others already hold their values.
        if (auto* weight = dynamic_cast<CuadroTexto*>(page.itemNamed("Peso"))) {
            dynamic_cast<CuadroTexto&>(*page.itemNamed("PesoInicial")).setText("92");
            dynamic_cast<CuadroTexto&>(*page.itemNamed("PesoObjetivo")).setText("75");
            dynamic_cast<CuadroTexto&>(*page.itemNamed("Talla")).setText("178");
            weight->setText("86,5");
        }
        // Three pages of 1040 pixels. The full height lets the scroll bar reach 2080, the start of
        // the third page; on a shorter surface the value would be cut to the bar's maximum.
        page.surface()->setFixedSize(730, 1040 * 3);
        // Stops at the first page that starts below the last item. With items down to 1500,
        // offsets 0 and 1040 are shown and 2080 is not, which gives pictures 1 and 2.
        for (int shown = 0; shown < 3 && shown * 1040 < page.surface()->childrenRect().bottom(); ++shown) {
            QScrollArea view;
            view.setWidget(page.surface());
            view.resize(760, 720);
            view.verticalScrollBar()->setValue(shown * 1040);
            screenshot(view, QString("questionnaire-%1-%2").arg(name).arg(shown + 1));
            // A scroll area deletes its widget when destroyed. Taking the surface back keeps it
            // alive for the next round and for the page.
            view.takeWidget();
        }
    }
}

TEST_F(QuestionnaireScreenshots, TheFrameWithAFilledQuestionnaire)
{
    TfrZezozudadaruz frame(db, {.user = 1});
    // The frame is put on a visit before model 3 is opened in it.
    openOnVisit(frame, {1280, 720});
    frame.CuestionarioDirecto(3);
    for (const auto& [name, text] : {std::pair{"PesoInicial", "92"},
                                     {"Peso", "86,5"},
                                     {"PesoObjetivo", "75"},
                                     {"Talla", "178"},
                                     {"Desde2", "2019"},
                                     {"Desde30", "infancia"}})
        type(frame, name, text);
    for (const char* condition : {"Cond2", "Cond30"})
        find<CuadroMarca>(frame, condition).setChecked(true);
    // Taken before sbGrabaCue is clicked; the second picture shows the same answers after the
    // click.
    screenshot(frame, "questionnaire-frame-editing");
    click(frame, "sbGrabaCue");
    screenshot(frame, "questionnaire-frame");
}

TEST_F(QuestionnaireScreenshots, TheFrameInIconModeWithMarks)
{
    TfrZezozudadaruz frame(db, {.user = 1});
    openOnVisit(frame, {1280, 720});
    frame.CuestionarioDirecto(3);
    auto& teeth = find<ImagenMultiCheck>(frame, "Dientes");
    // Scrolls the item into view with a vertical margin of 200 pixels, before the click that is
    // aimed at it.
    frame.page().ensureWidgetVisible(&teeth, 0, 200);
    clickAt(teeth, {40, 40});
    // The first mark comes from a mouse click, the rest straight from the items' own method; on an
    // Imagen it is called with a position alone.
    teeth.AnyadirMarca(60, 50, 1);
    teeth.AnyadirMarca(120, 60, 2);
    find<Imagen>(frame, "ZonasDolor").AnyadirMarca(100, 80);
    screenshot(frame, "questionnaire-frame-icons");
}

TEST_F(QuestionnaireScreenshots, TheStatisticsExport)
{
    const int statistic = createStatistic(db, 3, "Exportar Anamnesis");
    TFExportarZezozudadaruz window(db, 1);
    showWindow(window);
    window.showStatistic(statistic);
    // The order matters: the items are clicked between sbEdit and sbOkC, and the picture is taken
    // once sbOkC has been clicked.
    click(window, "sbEdit");
    for (const char* name : {"Peso", "lbPeso", "Talla", "lbTalla", "IMC", "Cond1"})
        clickAt(find(window, name), {4, 4});
    click(window, "sbOkC");
    screenshot(window, "questionnaire-statistics");
}

TEST_F(QuestionnaireScreenshots, TheDrawingWindow)
{
    QImage face(300, 320, QImage::Format_RGB32);
    face.fill(Qt::white);
    {
        // The inner block ends the painter before the image is turned into a Picture.
        QPainter painter(&face);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(QRect(40, 20, 220, 280));
        painter.drawEllipse(QRect(95, 110, 40, 20));
        painter.drawEllipse(QRect(165, 110, 40, 20));
        painter.drawLine(150, 140, 140, 200);
    }
    Picture picture = Picture::fromImage(face);
    Picture base = picture;
    // Positions are in the pixels of the 300 by 320 face. The Distance object runs from x 95 to
    // 205 at one height, so it spans 110 pixels. The arrow starts at (150, 215), the point clicked
    // later.
    const std::vector<VectorObject> drawn{
        {.kind = VectorObject::Kind::Arrow, .points = {QPointF(150, 215), QPointF(250, 300)}, .pen = QPen(Qt::red, 2)},
        {.kind = VectorObject::Kind::Ellipse,
         .points = {QPointF(120, 200), QPointF(180, 240)},
         .pen = QPen(Qt::blue, 2)},
        {.kind = VectorObject::Kind::Distance, .points = {QPointF(95, 90), QPointF(205, 90)}},
        {.kind = VectorObject::Kind::Text,
         .points = {QPointF(180, 290), QPointF(280, 310)},
         .pen = QPen(Qt::NoPen),
         .text = "Dolor al masticar",
         .font = QFont("Liberation Sans", 10),
         .textColor = Qt::red}};
    QByteArray objects = writeVectors(drawn);
    TFCuestionarioDibujar window(db);
    onDialog("FCuestionarioDibujar", [&](QDialog&) {
        // The scale multiplies the view's current one: from an unscaled view, the face would take
        // up 540 by 576 pixels.
        window.view().scale(1.8, 1.8);
        click(window, "sbSimbols");
        screenshot(window, "questionnaire-drawing");
        click(window, "sbZoomMas");
        // A graphics view gets its mouse events through the viewport. mapFromScene applies the
        // current zoom and scroll position, so the click lands on the arrow's start whatever
        // sbZoomMas did to the scale.
        QTest::mouseClick(window.view().viewport(), Qt::LeftButton, {}, window.view().mapFromScene(QPointF(150, 215)));
        screenshot(window, "questionnaire-drawing-zoom");
    });
    window.Mostrar(picture, base, objects);
}

TEST_F(QuestionnaireScreenshots, ThePhotoChooser)
{
    const QStringList descriptions{"Sonrisa frontal", "Lateral derecha", "Oclusal superior", "Panorámica"};
    // Gives patient 1, the one passed to Mostrar below, four pictures an hour apart. For n = 2 the
    // row has id 9102, time 11:00, the third description and number 3.
    for (int n = 0; n < descriptions.size(); ++n)
        db.execute("insert into imatges (imgregistre, pacregistre, imgdata, imgdescripcio, imgnum) "
                   "values (:id, 1, :moment, :description, :number)",
                   {{"id", 9100 + n},
                    {"moment", QDateTime(Clock::today(), QTime(9 + n, 0))},
                    {"description", descriptions[n]},
                    {"number", n + 1}});
    const QList<QColor> colours{QColor("#e8b4a0"), QColor("#90a4ae"), QColor("#f5f5dc"), QColor("#455a64")};
    // Makes a plain picture in place of a stored one, its colour found from the id: 9102 gives
    // index 2. Only ids 9100 to 9103 have a colour, so another description needs another colour
    // too.
    TFEscogeImagenPac chooser(db, [&](int image) { return pictureFile(640, 480, "jpeg", colours[image - 9100]); });
    TImagePaciente photo({});
    onDialog("FEscogeImagenPac", [&](QDialog& dialog) {
        screenshot(dialog, "questionnaire-photo-chooser");
        // Closes the chooser without a choice, so that Mostrar can return.
        dialog.reject();
    });
    chooser.Mostrar(photo, 1);
}
