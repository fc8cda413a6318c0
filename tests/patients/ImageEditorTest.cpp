#include "patients/images/Main.h"
#include "platform/imaging/PictureView.h"
#include "support/Clinic.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>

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

}  // namespace
