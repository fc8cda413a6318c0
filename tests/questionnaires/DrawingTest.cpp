#include "Fixtures.h"
#include "core/messages/UConstOrvo.h"
#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "questionnaires/drawing/UCuestionarioDibujar.h"
#include "questionnaires/drawing/UEscogeImagenPac.h"
#include "questionnaires/drawing/Vectors.h"
#include "questionnaires/filling/Page.h"
#include "questionnaires/filling/UfrZezozudadaruz.h"
#include "questionnaires/items/ChartItem.h"
#include "questionnaires/items/PictureItems.h"
#include "support/Database.h"
#include "support/Ui.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTest>

using namespace questionnaires;
using namespace questionnaires::testing;
using Kind = VectorObject::Kind;

namespace {

/// Drags the pointer across the drawing window's picture, in the picture's pixels.
void drag(TFCuestionarioDibujar& window, QPointF from, QPointF to)
{
    QWidget* viewport = window.view().viewport();
    const QPoint start = window.view().mapFromScene(from);
    const QPoint end = window.view().mapFromScene(to);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    QTest::mouseMove(viewport, (start + end) / 2);
    QTest::mouseMove(viewport, end);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
}

QImage white(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

class Drawing : public SampleDatabaseTest {
protected:
    /// Opens the window on the pictures and lets `drive` draw; returns whether it saved.
    bool draw(Picture& picture, Picture& base, QByteArray& objects, std::function<void(TFCuestionarioDibujar&)> drive)
    {
        TFCuestionarioDibujar window(db);
        onDialog("FCuestionarioDibujar", [&](QDialog&) { drive(window); });
        return window.Mostrar(picture, base, objects);
    }
};

}  // namespace

TEST(DrawingObjects, AreWrittenAndReadBackAndBadOnesAreRefused)
{
    VectorObject line{.kind = Kind::Line, .points = {QPointF(1, 2), QPointF(30, 40)}, .pen = QPen(Qt::red, 3)};
    VectorObject text{.kind = Kind::Text,
                      .points = {QPointF(5, 5), QPointF(50, 20)},
                      .pen = QPen(Qt::NoPen),
                      .text = "Dolor",
                      .font = QFont("Liberation Sans", 12),
                      .textColor = Qt::blue,
                      .alignment = Qt::AlignHCenter};
    VectorObject symbol{.kind = Kind::Symbol, .points = {QPointF(0, 0), QPointF(20, 20)}, .symbol = pictureFile(4, 4)};
    const std::vector<VectorObject> read = readVectors(writeVectors({line, text, symbol}));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].points, line.points);
    EXPECT_EQ(read[0].pen.color(), QColor(Qt::red));
    EXPECT_EQ(read[1].text, "Dolor");
    EXPECT_EQ(read[1].alignment, int(Qt::AlignHCenter));
    EXPECT_EQ(read[2].symbol, symbol.symbol);
    EXPECT_TRUE(writeVectors({}).isEmpty());
    EXPECT_TRUE(readVectors({}).empty());

    const QByteArray notAPicture = QByteArray("hello").toBase64();
    for (const QByteArray& bad : {
             QByteArray("not json"),
             QByteArray(R"({"vectors":2,"objects":[]})"),
             QByteArray(R"({"vectors":1,"objects":[{"kind":"Blob","points":[[0,0],[1,1]]}]})"),
             QByteArray(R"({"vectors":1,"objects":[{"kind":"Line","points":[[0,0]]}]})"),
             QByteArray(R"({"vectors":1,"objects":[{"kind":"Line","points":[[0,0],[1e9,1]]}]})"),
             QByteArray(R"({"vectors":1,"objects":[{"kind":"Symbol","points":[[0,0],[1,1]],"symbol":")" + notAPicture +
                        "\"}]}"),
             QByteArray(R"({"vectors":1,"objects":[],"script":"x"})"),
         })
        EXPECT_THROW(readVectors(bad), Error) << bad.toStdString();
    EXPECT_EQ(distanceText(QLineF(0, 0, 96, 0), 96 / 25.4), "25,4 mm");
    EXPECT_EQ(angleText({QPointF(10, 0), QPointF(0, 0), QPointF(0, 10)}), "90,0°");
}

TEST_F(Drawing, ALineDrawnIsMergedIntoThePictureAndStaysAnObjectToMove)
{
    Picture picture = Picture::fromImage(white(200, 100));
    Picture base = picture;
    QByteArray objects;
    ASSERT_TRUE(draw(picture, base, objects, [](TFCuestionarioDibujar& window) {
        click(window, "sbLine");
        drag(window, {20, 50}, {180, 50});
        click(window, "sbBoxSolid");
        drag(window, {20, 70}, {40, 90});
        click(window, "sbSalir");
    }));
    const std::vector<VectorObject> drawn = readVectors(objects);
    ASSERT_EQ(drawn.size(), 2u);
    // Nothing chosen: a black solid line of width 1, and a black filling.
    EXPECT_EQ(drawn[0].kind, Kind::Line);
    EXPECT_EQ(drawn[0].pen.color(), QColor(Qt::black));
    EXPECT_EQ(drawn[0].pen.style(), Qt::SolidLine);
    EXPECT_EQ(drawn[0].pen.widthF(), 1);
    EXPECT_EQ(drawn[1].brush.color(), QColor(Qt::black));
    EXPECT_NEAR(drawn[0].points[1].x(), 180, 1.5);
    EXPECT_EQ(base.image().pixelColor(100, 50), QColor(Qt::white));
    EXPECT_LT(picture.image().pixelColor(100, 50).lightness(), 128);
    EXPECT_EQ(picture.image().pixelColor(30, 80), QColor(Qt::black));

    // Drawing again starts from the clean picture, with the objects still there to move and delete.
    QByteArray again = objects;
    ASSERT_TRUE(draw(picture, base, again, [](TFCuestionarioDibujar& window) {
        QList<QGraphicsItem*> items;
        for (QGraphicsItem* item : window.scene().items(Qt::AscendingOrder))
            if (dynamic_cast<DrawnObject*>(item))
                items << item;
        ASSERT_EQ(items.size(), 2);
        EXPECT_TRUE(items[0]->flags() & QGraphicsItem::ItemIsMovable);
        items[0]->setPos(0, -30);
        click(window, "sbBorra");
        EXPECT_EQ(window.objects().size(), 2u);
        items[1]->setSelected(true);
        click(window, "sbBorra");
        click(window, "sbSalir");
    }));
    const std::vector<VectorObject> moved = readVectors(again);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR(moved[0].points[0].y(), 20, 1.5);
    EXPECT_EQ(picture.image().pixelColor(100, 50), QColor(Qt::white));
}

TEST_F(Drawing, LeavingWithoutSavingOrSavingNothingChangesNothing)
{
    const Picture original = Picture::fromImage(white(60, 40));
    Picture picture = original;
    Picture base = original;
    QByteArray objects;
    EXPECT_FALSE(draw(picture, base, objects, [](TFCuestionarioDibujar& window) {
        click(window, "sbLine");
        drag(window, {5, 5}, {50, 30});
        click(window, "sbCancel");
    }));
    EXPECT_EQ(picture, original);
    EXPECT_TRUE(objects.isEmpty());
    EXPECT_TRUE(draw(picture, base, objects, [](TFCuestionarioDibujar& window) { click(window, "sbSalir"); }));
    EXPECT_EQ(picture, original);
    EXPECT_EQ(base, original);
    EXPECT_TRUE(objects.isEmpty());
}

TEST_F(Drawing, TheFrameDrawsOnThePictureItemByADoubleClick)
{
    TfrZezozudadaruz frame(db, {.user = 1});
    openOnVisit(frame);
    frame.CuestionarioDirecto(3);
    auto& face = find<ImagenSinMarca>(frame, "Cara");
    frame.page().ensureWidgetVisible(&face);
    const Picture clean = face.picture();
    onDialog("FCuestionarioDibujar", [](QDialog& dialog) {
        auto& window = dynamic_cast<TFCuestionarioDibujar&>(dialog);
        click(window, "sbMida");
        drag(window, {10, 10}, {106, 10});
        click(window, "sbSalir");
    });
    doubleClickAt(face, {20, 20});
    verifyDialogsSeen();
    const std::vector<VectorObject> drawn = readVectors(face.FVectores);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, Kind::Distance);
    EXPECT_EQ(face.Vacia, clean);
    EXPECT_FALSE(face.picture() == clean);
}

TEST_F(Drawing, ThePhotoChooserListsTheWholeLastDayAndRefusesAnUnreadableImage)
{
    const QDate today = Clock::today();
    for (const auto& [id, moment] :
         std::vector<std::pair<int, QDateTime>>{{9001, QDateTime(today, QTime(0, 0))},
                                                {9002, QDateTime(today, QTime(17, 45))},
                                                {9003, QDateTime(today.addDays(-1), QTime(12, 0))}})
        db.execute("insert into imatges (imgregistre, pacregistre, imgdata, imgdescripcio, imgnum) "
                   "values (:id, 1, :moment, 'Foto', :id)",
                   {{"id", id}, {"moment", moment}});
    const auto content = [](int image) {
        return image == 9002 ? QByteArray("not a picture") : pictureFile(2400, 1800, "jpeg");
    };
    TImagePaciente photo({});
    {
        TFEscogeImagenPac chooser(db, content);
        onDialog("FEscogeImagenPac", [&](QDialog&) {
            EXPECT_EQ(chooser.listed(), (QList<int>{9001, 9002}));
            chooser.choose(9001);
            click(chooser, "SBOK");
        });
        chooser.Mostrar(photo, 1);
    }
    EXPECT_EQ(photo.IdImagen, 9001);
    EXPECT_EQ(photo.picture().image().size(), QSize(1600, 1200));

    TFEscogeImagenPac chooser(db, content);
    onDialog("FEscogeImagenPac", [&](QDialog&) {
        chooser.choose(9002);
        click(chooser, "SBOK");
    });
    EXPECT_THROW(chooser.Mostrar(photo, 1), Error);
    EXPECT_EQ(photo.IdImagen, 9001);

    // A photograph stored as PNG, too large for the stored form as it is, is kept smaller.
    QImage noise(1600, 1600, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate() | 0xFF000000);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "png");
    ASSERT_GT(png.size(), Picture::maxBytes);
    const Picture kept = photoPicture(png, 9004);
    EXPECT_LE(kept.bytes().size(), Picture::maxBytes);
    EXPECT_EQ(kept.image().size(), QSize(1600, 1600));
}

TEST_F(Drawing, TheClinicsSymbolsArePlacedWhereTheyAreClicked)
{
    Picture picture = Picture::fromImage(white(100, 100));
    Picture base = picture;
    QByteArray objects;
    ASSERT_TRUE(draw(picture, base, objects, [](TFCuestionarioDibujar& window) {
        auto& strip = find<QListWidget>(window, "tbSimb");
        EXPECT_GE(strip.count(), 12);
        EXPECT_FALSE(strip.isVisible());
        click(window, "sbSimbols");
        EXPECT_TRUE(strip.isVisible());
        strip.setCurrentRow(4);
        QTest::mouseClick(window.view().viewport(), Qt::LeftButton, {}, window.view().mapFromScene(50, 50));
        click(window, "sbSalir");
    }));
    const std::vector<VectorObject> drawn = readVectors(objects);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, Kind::Symbol);
    EXPECT_EQ(drawn[0].points.boundingRect(), QRectF(40, 40, 20, 20));
    EXPECT_EQ(drawn[0].symbol, value("select simbol from cs_simbols where nom = 'Cruz'").toBytes());
    EXPECT_NE(picture.image().pixelColor(50, 50), QColor(Qt::white));
}

TEST_F(Drawing, TheSymbolsAreNamedInTheProgramsLanguage)
{
    dmMensajes.UpdateStrings();
    db.execute("insert into cs_simbols (nom, simbol, ordre) values ('Puente de Mar', :s, 13)",
               {{"s", value("select simbol from cs_simbols where nom = 'Cruz'")}});
    for (const int language : {0, 1}) {
        FValors.Idioma = language;
        Picture picture = Picture::fromImage(white(100, 100));
        Picture base = picture;
        QByteArray objects;
        QStringList names;
        draw(picture, base, objects, [&](TFCuestionarioDibujar& window) {
            auto& strip = find<QListWidget>(window, "tbSimb");
            for (int row = 0; row < strip.count(); ++row)
                names << strip.item(row)->toolTip();
            click(window, "sbCancel");
        });
        ASSERT_EQ(names.size(), 13);
        // A clinic's own symbol keeps its name in either language.
        if (language == 0)
            EXPECT_EQ(names.mid(0, 5),
                      (QStringList{"Fletxa amunt", "Fletxa avall", "Fletxa dreta", "Fletxa esq.", "Creu"}))
                << names.join(", ").toStdString();
        else
            EXPECT_EQ(names.mid(0, 5),
                      (QStringList{"Flecha arriba", "Flecha abajo", "Flecha dcha.", "Flecha izq.", "Cruz"}));
        EXPECT_EQ(names.last(), "Puente de Mar");
    }
    for (const db::Row& row : db.select("select nom from cs_simbols where ordre <= 12")) {
        FValors.Idioma = 0;
        EXPECT_TRUE(dmMensajes.translates(row["NOM"].toString())) << row["NOM"].toString().toStdString();
    }
    FValors.Idioma = 1;
}

TEST_F(Drawing, APhotoChosenInTheFrameIsSavedAndShowsThePlaceholderOnceItsImageIsGone)
{
    db.execute("insert into imatges (imgregistre, pacregistre, imgdata, imgdescripcio, imgnum) "
               "values (9201, 1, :today, 'Sonrisa', 1)",
               {{"today", QDateTime(Clock::today(), QTime(10, 0))}});
    TfrZezozudadaruz frame(db, {.user = 1, .imageContent = [](int) { return pictureFile(300, 200, "jpeg"); }});
    openOnVisit(frame);
    frame.CuestionarioDirecto(3);
    auto* photo = &find<TImagePaciente>(frame, "Foto");
    frame.page().ensureWidgetVisible(photo);
    onDialog("FEscogeImagenPac", [](QDialog& dialog) {
        auto& chooser = dynamic_cast<TFEscogeImagenPac&>(dialog);
        EXPECT_EQ(chooser.listed(), QList<int>{9201});
        click(chooser, "SBOK");
    });
    doubleClickAt(*photo, {20, 20});
    verifyDialogsSeen();
    EXPECT_EQ(photo->IdImagen, 9201);
    click(frame, "sbGrabaCue");
    const int instance = frame.tree()["ID_ENCUESTA"].toInt();
    EXPECT_EQ(value("select valor_integer from cs_encuestas_datos where id_cuestionari = 3 and nombre = 'Foto' "
                    "and id_encuesta = :i",
                    {{"i", instance}})
                  .toInt(),
              9201);
    photo = &find<TImagePaciente>(frame, "Foto");
    EXPECT_EQ(photo->picture().image().size(), QSize(300, 200));

    db.execute("delete from imatges where imgregistre = 9201");
    frame.page().loadInstance(3, instance);
    photo = &find<TImagePaciente>(frame, "Foto");
    EXPECT_EQ(photo->IdImagen, 0);
    EXPECT_TRUE(photo->picture().isNull());
}

TEST_F(Drawing, APhotoFillsItsFrameAndKeepsItsHintsOutOfSight)
{
    // Stored as the designer leaves them: the photo at its natural size, each with a hint of its own.
    run(R"(insert into cs_cuestionaris (id_cuestionari, descripcion, ancho, alto, numpaginas) values (9, 'Foto', 730, 1040, 1);
        insert into cs_cuestionaris_campos (id_cuestionari, id_campo, nombre, tipo_control, propiedades) values (9, 1, 'Foto', 'ImagenPaciente',
            '{"class":"ImagenPaciente","item":1,"name":"Foto","properties":{"Hint":"Sonrisa","Left":10,"Top":10,"Width":100,"Height":100}}');
        insert into cs_cuestionaris_campos (id_cuestionari, id_campo, nombre, tipo_control, propiedades) values (9, 2, 'Evolucion', 'Grafico',
            '{"class":"Grafico","item":1,"name":"Evolucion","properties":{"Hint":"Peso","Left":200,"Top":10,"Width":200,"Height":100}}');)");
    QuestionnairePage page(db);
    page.loadModel(9, QDateTime(QDate(2030, 5, 6), QTime(9, 30)));
    auto& photo = dynamic_cast<TImagePaciente&>(*page.itemNamed("Foto"));
    EXPECT_EQ(photo.Hint(), "Doble click para cargar la imagen de la Base de datos");
    EXPECT_TRUE(photo.Stretch && photo.Center && photo.Proportional);
    EXPECT_TRUE(photo.Enabled());
    auto& chart = dynamic_cast<Grafico&>(*page.itemNamed("Evolucion"));
    EXPECT_EQ(chart.Hint(), "Peso");
    for (Item* item : {static_cast<Item*>(&photo), static_cast<Item*>(&chart)}) {
        EXPECT_FALSE(item->ShowHint());
        EXPECT_TRUE(item->widget().toolTip().isEmpty()) << item->widget().objectName().toStdString();
    }
}

TEST_F(Drawing, PolylinesAnglesAndTextsAreDrawnByClicking)
{
    Picture picture = Picture::fromImage(white(300, 200));
    Picture base = picture;
    QByteArray objects;
    ASSERT_TRUE(draw(picture, base, objects, [](TFCuestionarioDibujar& window) {
        QWidget* viewport = window.view().viewport();
        const auto at = [&](double x, double y) { return window.view().mapFromScene(QPointF(x, y)); };
        click(window, "sbPoint");
        for (const QPoint point : {at(10, 10), at(60, 10), at(60, 60)}) {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
            QTest::mouseMove(viewport, point);
        }
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at(60, 60));
        click(window, "sbAngle");
        for (const QPoint point : {at(150, 20), at(150, 100), at(250, 100)}) {
            QTest::mouseMove(viewport, point);
            QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
        }
        click(window, "sbText");
        click(window, "sbTxtBold");
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at(20, 150));
        QTest::keyClicks(window.view().viewport()->focusWidget() ? window.view().viewport()->focusWidget()
                                                                 : &window.view(),
                         "Caries");
        click(window, "sbSalir");
    }));
    const std::vector<VectorObject> drawn = readVectors(objects);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].kind, Kind::Polyline);
    EXPECT_EQ(drawn[0].points.size(), 3);
    EXPECT_EQ(drawn[1].kind, Kind::Angle);
    EXPECT_EQ(angleText(drawn[1].points), "90,0°");
    EXPECT_EQ(drawn[2].kind, Kind::Text);
    EXPECT_EQ(drawn[2].text, "Caries");
    EXPECT_TRUE(drawn[2].font.bold());
}

TEST_F(Drawing, AZoomButtonIsAModeInWhichEachClickZoomsAboutThePointClicked)
{
    Picture picture = Picture::fromImage(white(800, 600));
    Picture base = picture;
    QByteArray objects;
    draw(picture, base, objects, [](TFCuestionarioDibujar& window) {
        QGraphicsView& view = window.view();
        const double start = view.transform().m11();
        const auto clickOn = [&](QPointF at) {
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(at));
        };
        click(window, "sbZoomMas");
        EXPECT_EQ(window.tool(), TFCuestionarioDibujar::Tool::ZoomIn);
        EXPECT_TRUE(find<QAbstractButton>(window, "sbZoomMas").isChecked());
        EXPECT_DOUBLE_EQ(view.transform().m11(), start);
        const QPoint pointer = view.mapFromScene(QPointF(600, 400));
        clickOn({600, 400});
        EXPECT_DOUBLE_EQ(view.transform().m11(), start * 2);
        EXPECT_LE((view.mapFromScene(QPointF(600, 400)) - pointer).manhattanLength(), 2);
        clickOn({600, 400});
        EXPECT_DOUBLE_EQ(view.transform().m11(), start * 4);

        click(window, "sbZoomMenos");
        EXPECT_FALSE(find<QAbstractButton>(window, "sbZoomMas").isChecked());
        clickOn({600, 400});
        EXPECT_DOUBLE_EQ(view.transform().m11(), start * 2);

        // The clicks that zoomed drew nothing; out of the mode a click zooms no more.
        EXPECT_TRUE(window.objects().empty());
        click(window, "sbLine");
        clickOn({300, 300});
        EXPECT_DOUBLE_EQ(view.transform().m11(), start * 2);
        click(window, "sbCancel");
    });
}
