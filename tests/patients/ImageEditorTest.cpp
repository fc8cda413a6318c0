#include "patients/images/Main.h"
#include "platform/imaging/PictureView.h"
#include "platform/imaging/Processing.h"
#include "support/Clinic.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <cmath>

namespace {

class ImageEditor : public Clinic {
public:
    ImageEditor()
    {
        QImage grey(200, 200, QImage::Format_RGB32);
        grey.fill(Qt::gray);
        editor.setPicture(grey);
        editor.view().setZoom(100);
        editor.show();
        settle();
    }

    /// The mouse on a pixel of the picture.
    void mouse(QEvent::Type type, QPoint pixel, Qt::MouseButtons held = Qt::LeftButton)
    {
        QWidget* viewport = editor.view().viewport();
        const QPointF at = editor.view().viewportPointOf(pixel);
        QMouseEvent event(type, at, viewport->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
        QCoreApplication::sendEvent(viewport, &event);
    }
    void drag(QPoint from, QPoint to)
    {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    QColor at(int x, int y) const { return editor.picture().pixelColor(x, y); }

    TMainForm editor{{}, false};
};

TEST_F(ImageEditor, CuttingKeepsToTheShapeSelected)
{
    editor.view().setBackground(Qt::white);
    const auto dragged = [](ImageEditor& t) { t.drag({20, 20}, {120, 120}); };
    const auto clicked = [](ImageEditor& t) {
        for (QPoint corner : {QPoint(20, 20), QPoint(120, 20)}) {
            t.mouse(QEvent::MouseButtonPress, corner);
            t.mouse(QEvent::MouseButtonRelease, corner, {});
        }
        t.mouse(QEvent::MouseButtonPress, {20, 120});
        t.mouse(QEvent::MouseButtonDblClick, {20, 120});
    };
    const struct {
        const char* button;
        std::function<void(ImageEditor&)> select;
        QRect holding;
        QPoint inside, outside;
    } shapes[] = {
        {"SBSelRectangle", dragged, {20, 20, 101, 101}, {22, 22}, {130, 60}},
        {"SBSelCercle", dragged, {20, 20, 101, 101}, {70, 70}, {24, 24}},
        {"SBSelPoligon", clicked, {20, 20, 100, 100}, {30, 30}, {110, 110}},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.button);
        click(editor, shape.button);
        shape.select(*this);
        // Within a pixel of the corners dragged or clicked, whatever the shape's rounding.
        EXPECT_TRUE(shape.holding.adjusted(-1, -1, 1, 1).contains(editor.selection()) &&
                    editor.selection().contains(shape.holding.adjusted(1, 1, -1, -1)))
            << "the rectangle that holds the shape";
        click(editor, "MITallar");
        EXPECT_EQ(at(shape.inside.x(), shape.inside.y()), QColor(Qt::white));
        EXPECT_EQ(at(shape.outside.x(), shape.outside.y()), QColor(Qt::gray));
        click(editor, "MIDesfer");
        EXPECT_EQ(at(shape.inside.x(), shape.inside.y()), QColor(Qt::gray));
    }
}

TEST_F(ImageEditor, PastingIntoACircleFillsOnlyTheCircle)
{
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QApplication::clipboard()->setImage(red);
    click(editor, "SBSelCercle");
    drag({0, 0}, {100, 100});
    click(editor, "MIEnganxarRect");
    EXPECT_EQ(at(50, 50), QColor(Qt::red));
    EXPECT_EQ(at(3, 3), QColor(Qt::gray)) << "the corner of the rectangle lies outside the circle";
    EXPECT_EQ(at(150, 150), QColor(Qt::gray));
}

TEST_F(ImageEditor, APolygonOfTwoCornersSelectsNothing)
{
    click(editor, "SBSelPoligon");
    mouse(QEvent::MouseButtonPress, {10, 10});
    mouse(QEvent::MouseButtonPress, {50, 50});
    mouse(QEvent::MouseButtonDblClick, {50, 50});
    EXPECT_TRUE(editor.selection().isEmpty());
    EXPECT_TRUE(editor.selectionPath().isEmpty());
}

TEST_F(ImageEditor, TheGrabModeMovesThePictureAndTheZoomModeZoomsAboutThePointClicked)
{
    QImage large(2400, 1800, QImage::Format_RGB32);
    large.fill(Qt::gray);
    editor.setPicture(large);
    imaging::PictureView& view = editor.view();
    view.setZoom(100);
    settle();
    QScrollBar& across = *view.horizontalScrollBar();
    QScrollBar& down = *view.verticalScrollBar();
    ASSERT_GT(across.maximum(), 200);

    click(editor, "SBCoger");
    drag({300, 300}, {200, 250});
    EXPECT_EQ(QPoint(across.value(), down.value()), QPoint(100, 50)) << "the picture follows the hand";
    EXPECT_TRUE(editor.selection().isEmpty()) << "grabbing selects nothing";

    click(editor, "SBZoomRatoli");
    const QPoint pixel{400, 300};
    const QPointF at = view.viewportPointOf(pixel);
    const auto press = [&](Qt::MouseButton button) {
        QMouseEvent event(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), button, button, {});
        QCoreApplication::sendEvent(view.viewport(), &event);
        QMouseEvent release(QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at), button, {}, {});
        QCoreApplication::sendEvent(view.viewport(), &release);
    };
    press(Qt::LeftButton);
    EXPECT_EQ(view.zoom(), 200);
    EXPECT_EQ(view.pixelAt(at.toPoint()), pixel) << "the pixel clicked stays under the mouse";
    EXPECT_EQ(find<QSlider>(editor, "TBZoom").value(), 200) << "the zoom bar follows";
    press(Qt::RightButton);
    EXPECT_EQ(view.zoom(), 100);
    EXPECT_EQ(view.pixelAt(at.toPoint()), pixel);

    QSignalSpy menus(&view, &QWidget::customContextMenuRequested);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at.toPoint(), view.viewport()->mapToGlobal(at.toPoint()));
    QCoreApplication::sendEvent(view.viewport(), &menu);
    EXPECT_EQ(menus.count(), 0) << "no menu while zooming";
}

/// Chooses the zoom's filter and its delay in "Zoom...", checking that the dialog starts at the view's.
void chooseZoomFilter(TMainForm& editor, const QString& filter, bool delayed)
{
    onDialog("fZProp", [&](QDialog& dialog) {
        EXPECT_EQ(find<QComboBox>(dialog, "CBFiltro").currentIndex(), int(editor.view().zoomFilter()));
        EXPECT_EQ(find<QCheckBox>(dialog, "CBRetardar").isChecked(), editor.view().filterDelayed());
        choose(dialog, "CBFiltro", filter);
        if (find<QCheckBox>(dialog, "CBRetardar").isChecked() != delayed)
            click(dialog, "CBRetardar");
        click(dialog, "SBOk");
    });
    click(editor, "MIZoom");
}

/// The largest difference of a channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {16, 8, 0})
                largest = std::max(largest,
                                   std::abs(int(a.pixel(x, y) >> shift & 0xff) - int(b.pixel(x, y) >> shift & 0xff)));
    return largest;
}

/// The picture enlarged by the painter's quick smoothing, which stands in for a filter until the zoom rests.
QImage quicklySmoothed(const QImage& picture, QSize size)
{
    QImage result(size, QImage::Format_RGB32);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(result.rect(), picture);
    return result;
}

TEST_F(ImageEditor, TheZoomFilterIsAppliedAtOnceOrWhenTheZoomRests)
{
    // A chequerboard of single pixels, which each kernel enlarges in its own way.
    QImage board(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            board.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    editor.setPicture(board);
    const QSize size = board.size() * 10;
    const QImage nearest = board.scaled(size);
    const QImage quick = quicklySmoothed(board, size);
    const auto resampled = [&](const char* filter) {
        return imaging::resample(board, size, imaging::Filter(imaging::filterNames().indexOf(filter)));
    };
    const struct {
        const char* filter;
        bool delayed;
        QImage atOnce;
        QImage atRest;
    } cases[] = {
        {"Bell", false, resampled("Bell"), resampled("Bell")},
        {"Mitchell", true, quick, resampled("Mitchell")},
        {"None", true, nearest, nearest},
        {"Lanczos3", true, quick, resampled("Lanczos3")},
        {"None", false, nearest, nearest},
        {"BSpline", false, resampled("BSpline"), resampled("BSpline")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + (c.delayed ? ", delayed" : ""));
        chooseZoomFilter(editor, c.filter, c.delayed);
        editor.view().setZoom(900);
        editor.view().setZoom(1000);
        EXPECT_LE(largestDifference(editor.view().canvas()->grab().toImage(), c.atOnce), 1);
        QTest::qWait(2 * imaging::PictureView::filterDelay());
        EXPECT_LE(largestDifference(editor.view().canvas()->grab().toImage(), c.atRest), 1);
    }
    // Each kernel gives a picture of its own, or the cases above could not tell them apart.
    for (const char* filter : {"Bell", "Mitchell", "Lanczos3", "BSpline"})
        EXPECT_GT(largestDifference(resampled(filter), quick), 20) << filter;
}

TEST_F(ImageEditor, AfterScrollingFarTheRestingViewIsThePictureResampledWhole)
{
    // Too large a canvas to resample whole, so only the part in sight is: it must match the whole picture resampled.
    QImage waves(260, 180, QImage::Format_RGB32);
    for (int y = 0; y < waves.height(); ++y)
        for (int x = 0; x < waves.width(); ++x)
            waves.setPixel(x, y,
                           qRgb(128 + int(100 * std::sin(x * 1.9)), 128 + int(100 * std::cos(y * 0.4)),
                                128 + int(100 * std::sin((x + y) * 0.3))));
    editor.setPicture(waves);
    chooseZoomFilter(editor, "Lanczos3", true);
    imaging::PictureView& view = editor.view();
    view.setZoom(1000);
    QTest::qWait(2 * imaging::PictureView::filterDelay());
    QScrollBar& across = *view.horizontalScrollBar();
    QScrollBar& down = *view.verticalScrollBar();
    across.setValue(across.maximum());
    down.setValue(down.maximum());
    const QPoint corner = view.canvas()->mapFrom(view.viewport(), QPoint(0, 0));
    const QRect inSight(corner, view.viewport()->size());
    ASSERT_GT(corner.x(), 1000);

    const QImage quick = quicklySmoothed(waves, waves.size() * 10).copy(inSight);
    EXPECT_LE(largestDifference(view.viewport()->grab().toImage(), quick), 4) << "at once, the quick smoothing";
    QTest::qWait(2 * imaging::PictureView::filterDelay());
    const QImage whole = imaging::resample(waves, waves.size() * 10, imaging::Filter::Lanczos3).copy(inSight);
    const QImage rested = view.viewport()->grab().toImage();
    EXPECT_LE(largestDifference(rested, whole), 2);
    EXPECT_GT(largestDifference(rested, quick), 20) << "filtered";
}

}  // namespace
