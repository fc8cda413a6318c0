#include "WidgetPage.h"
#include "support/Ui.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace design {
namespace {

class Surface : public testing::Test {
protected:
    Surface()
    {
        name = page.field("eNombre", {16, 16, 120, 24});
        age = page.field("eEdad", {16, 56, 60, 24});
        box = page.group("gbDatos", {200, 16, 240, 160});
        inner = page.field("eDentro", {10, 30, 100, 24}, box);
        showWindow(page.scroll);
        page.layer->setFocus();
    }

    QWidget& layer() { return *page.layer; }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&layer(), key, modifiers); }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(&layer(), Qt::LeftButton, modifiers, from);
        QTest::mouseMove(&layer(), (from + to) / 2);
        QTest::mouseMove(&layer(), to);
        QTest::mouseRelease(&layer(), Qt::LeftButton, modifiers, to);
    }
    Selection selected(std::set<size_t> items, int container = 0) { return {container, items}; }

    WidgetPage page;
    QLineEdit *name, *age, *inner;
    QGroupBox* box;
};

TEST_F(Surface, TakesEveryPressAndKeyWhileDesigningAndNoneInATrial)
{
    clickAt(layer(), {30, 28});
    EXPECT_EQ(page.selection(), selected({0}));
    EXPECT_FALSE(name->hasFocus()) << "the field under the layer saw the press";
    typeKeys("ab");
    EXPECT_EQ(name->text(), "");

    // Whatever gives a field the focus while designing, the layer takes it back.
    name->setFocus();
    EXPECT_TRUE(layer().hasFocus());

    // A field added later lies under the layer too.
    QLineEdit* later = page.field("eTarde", {16, 300, 100, 24});
    settle();
    clickAt(layer(), {30, 310});
    EXPECT_EQ(page.selection(), selected({3}));
    EXPECT_FALSE(later->hasFocus());

    page.layer->setTrial(true);
    EXPECT_FALSE(layer().isVisible());
    clickAt(*name, {10, 10});
    typeKeys("ab");
    EXPECT_EQ(name->text(), "ab");
    page.layer->setTrial(false);
    EXPECT_TRUE(layer().isVisible());
    EXPECT_TRUE(layer().hasFocus());
}

TEST_F(Surface, PressesPickObjectsAndTheLassoCatchesThoseItTouches)
{
    clickAt(layer(), {30, 28});
    QTest::mouseClick(&layer(), Qt::LeftButton, Qt::ShiftModifier, {30, 68});
    EXPECT_EQ(page.selection(), selected({0, 1}));
    QTest::mouseClick(&layer(), Qt::LeftButton, Qt::ControlModifier, {30, 28});
    EXPECT_EQ(page.selection(), selected({1}));

    // Inside a group box, its field; on the box's own ground, the box.
    clickAt(layer(), {220, 56});
    EXPECT_EQ(page.selection(), selected({0}, 1));
    clickAt(layer(), {400, 150});
    EXPECT_EQ(page.selection(), selected({2}));

    drag({5, 5}, {40, 70});
    EXPECT_EQ(page.selection(), selected({0, 1}));
    drag({400, 150}, {240, 60}, Qt::ControlModifier);
    EXPECT_EQ(page.selection(), selected({0}, 1)) << "with Ctrl, the lasso inside the group box";
    drag({5, 500}, {6, 520});
    EXPECT_EQ(page.selection(), selected({}));
}

TEST_F(Surface, DragsMoveAndHandlesSizeAsOneStepEach)
{
    clickAt(layer(), {30, 28});
    drag({30, 28}, {70, 48});
    EXPECT_EQ(name->geometry(), QRect(56, 36, 120, 24));
    const QPoint corner = name->geometry().bottomRight() + QPoint(1, 1);
    drag(corner, corner + QPoint(20, 6));
    EXPECT_EQ(name->geometry(), QRect(56, 36, 140, 30));
    const QPoint left(name->geometry().left(), name->geometry().center().y());
    drag(left, left + QPoint(200, 0));
    EXPECT_EQ(name->geometry().width(), 0) << "an edge stops at the opposite one";

    page.undo();
    EXPECT_EQ(name->geometry(), QRect(56, 36, 140, 30));
    page.undo();
    EXPECT_EQ(name->geometry(), QRect(56, 36, 120, 24));
    page.undo();
    EXPECT_EQ(name->geometry(), QRect(16, 16, 120, 24));
    EXPECT_FALSE(page.canUndo());
    page.redo();
    EXPECT_EQ(name->geometry(), QRect(56, 36, 120, 24));
}

TEST_F(Surface, GoingBackSelectsOnlyWhatStillExists)
{
    // A step recorded after an object came keeps it selected; with the object gone again, going back to that step
    // selects what is left, and the page draws it.
    const Snapshot before = page.capture();
    QLineEdit* added = page.field("eNuevo", {16, 96, 60, 24});
    page.select(selected({1, 3}));
    page.record(before);
    page.remove(added);
    page.undo();
    EXPECT_EQ(page.selection(), selected({1}));
    EXPECT_EQ(page.selectedRects(), std::vector<QRectF>{QRectF(age->geometry())});
    page.layer->repaint();
}

TEST_F(Surface, LockedObjectsResistDragsKeysAndAlignment)
{
    page.locked = {"eNombre"};
    clickAt(layer(), {30, 28});
    drag({30, 28}, {80, 80});
    key(Qt::Key_Right);
    key(Qt::Key_Down, Qt::ShiftModifier);
    page.alignToGrid();
    EXPECT_EQ(name->geometry(), QRect(16, 16, 120, 24));
    EXPECT_FALSE(page.canUndo()) << "nothing moved, so there is nothing to undo";

    // Aligned with another, the locked one stays and the other follows it.
    age->move(21, 59);
    QTest::mouseClick(&layer(), Qt::LeftButton, Qt::ShiftModifier, {30, 68});
    page.align(Alignment::Left);
    EXPECT_EQ(age->x(), 16);
    page.alignToGrid();
    EXPECT_EQ(age->pos(), QPoint(16, 56));
    EXPECT_EQ(name->pos(), QPoint(16, 16));
}

TEST_F(Surface, KeysMoveSizeAndWalkTheObjects)
{
    age->move(17, 59);
    clickAt(layer(), {30, 68});
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QRect after;
    };
    const Case cases[] = {
        {Qt::Key_Right, {}, {18, 59, 60, 24}},
        {Qt::Key_Up, {}, {18, 58, 60, 24}},
        {Qt::Key_Right, Qt::ControlModifier, {24, 58, 60, 24}},
        {Qt::Key_Left, Qt::ControlModifier, {16, 58, 60, 24}},
        {Qt::Key_Left, Qt::ControlModifier, {8, 58, 60, 24}},
        {Qt::Key_Down, Qt::ControlModifier, {8, 64, 60, 24}},
        {Qt::Key_Right, Qt::ShiftModifier, {8, 64, 61, 24}},
        {Qt::Key_Up, Qt::ShiftModifier, {8, 64, 61, 23}},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, {8, 64, 64, 23}},
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, {8, 64, 64, 24}},
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, {8, 64, 64, 32}},
    };
    for (const Case& step : cases) {
        key(step.key, step.modifiers);
        EXPECT_EQ(age->geometry(), step.after) << QTest::toString(QKeySequence(step.key | step.modifiers));
    }
    // A run of one key is one step; each other key, or the same with other modifiers, is another.
    page.undo();
    EXPECT_EQ(age->geometry(), QRect(8, 64, 64, 23));
    page.undo();
    EXPECT_EQ(age->geometry(), QRect(8, 64, 61, 23));

    key(Qt::Key_Tab);
    EXPECT_EQ(page.selection(), selected({2}));
    key(Qt::Key_Tab);
    EXPECT_EQ(page.selection(), selected({0})) << "round again";
    key(Qt::Key_Backtab);
    EXPECT_EQ(page.selection(), selected({2}));
    EXPECT_TRUE(layer().hasFocus()) << "Tab stays on the page";
    QLineEdit outside(&page.scroll);
    outside.setObjectName("eFuera");
    outside.show();
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(outside.hasFocus()) << "Ctrl+Tab leaves the page, past its fields";
    layer().setFocus();

    clickAt(layer(), {220, 56});
    key(Qt::Key_Escape);
    EXPECT_EQ(page.selection(), selected({2})) << "the group box that holds it";
    key(Qt::Key_Escape);
    EXPECT_EQ(page.selection(), selected({}));
    key(Qt::Key_Escape);
    EXPECT_EQ(page.selection(), Selection{});
}

TEST_F(Surface, EnterTheMenuKeyAndShiftF10AskForTheEditorAndTheMenu)
{
    QSignalSpy edits(page.layer, &design::Surface::editRequested), menus(page.layer, &design::Surface::menuRequested);
    key(Qt::Key_Return);
    EXPECT_EQ(edits.count(), 0) << "nothing to edit";
    clickAt(layer(), {30, 28});
    key(Qt::Key_Return);
    doubleClickAt(layer(), {30, 28});
    EXPECT_EQ(edits.count(), 2);
    key(Qt::Key_Menu);
    key(Qt::Key_F10, Qt::ShiftModifier);
    key(Qt::Key_F10);
    ASSERT_EQ(menus.count(), 2);
    EXPECT_EQ(menus[0][0].toPoint(), layer().mapToGlobal(QRectF(name->geometry()).center().toPoint()));
    clickAt(layer(), {30, 68}, Qt::RightButton);
    EXPECT_EQ(page.selection(), selected({1})) << "the right button picks what it is on";
    ASSERT_EQ(menus.count(), 3);
    EXPECT_EQ(menus[2][0].toPoint(), layer().mapToGlobal(QPoint(30, 68)));
}

TEST_F(Surface, PlacingAsksForAnObjectInTheContainerPressed)
{
    QSignalSpy places(page.layer, &design::Surface::placeRequested);
    page.layer->setPlacing(true);
    clickAt(layer(), {230, 100});
    ASSERT_EQ(places.count(), 1);
    EXPECT_EQ(places[0][0].toInt(), 1);
    EXPECT_EQ(places[0][1].toPointF(), QPointF(30, 84));
    EXPECT_FALSE(page.layer->isPlacing()) << "one press places one object";
    EXPECT_EQ(page.selection(), Selection{}) << "the press selected nothing";
}

TEST_F(Surface, DraggingToTheEdgeScrollsAndPositionsStayThePages)
{
    clickAt(layer(), {30, 28});
    QTest::mousePress(&layer(), Qt::LeftButton, {}, {30, 28});
    QScrollBar* down = page.scroll.verticalScrollBar();
    for (int y = 40; y <= 400; y += 40)
        QTest::mouseMove(&layer(), {30, y});
    EXPECT_GT(down->value(), 0) << "the field reached the foot of the view";
    QTest::mouseRelease(&layer(), Qt::LeftButton, {}, {30, 400});
    EXPECT_EQ(name->y(), 16 + 372) << "where it was dropped on the page, however far it scrolled";
    EXPECT_EQ(page.layer->visibleCorner(0), QPointF(0, down->value()));
}

TEST_F(Surface, AChangeThatFailsLeavesTheObjectsWhereTheyWere)
{
    clickAt(layer(), {30, 28});
    page.failing = true;
    EXPECT_THROW(page.nudge({5, 5}, false), std::runtime_error);
    EXPECT_EQ(name->geometry(), QRect(16, 16, 120, 24));
    EXPECT_FALSE(page.canUndo());
    EXPECT_EQ(page.selection(), selected({0}));
}

using SurfaceScreenshots = Surface;

TEST_F(SurfaceScreenshots, GridFramesAndHandlesOverLiveFields)
{
    name->setText("Ana");
    page.locked = {"eEdad"};
    page.select(selected({0, 1}));
    screenshot(page.scroll, "design-layer");
}

}  // namespace
}  // namespace design
