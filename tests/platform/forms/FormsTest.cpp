#include "platform/data/MemTable.h"
#include "platform/forms/Components.h"
#include "platform/forms/DataTree.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"
#include "support/Ui.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>

namespace {

using namespace forms;

class Asking : public Dialog {
public:
    Asking() : Dialog("FAsking", "Datos")
    {
        auto* frame = new Frame("frInner");
        Row{named("eInner", new QLineEdit)}.attachTo(frame);
        Column{
            withPages(tabs, {{"tsOne", "Uno", Column{Group{"Nombre", Grid{{QString("Nombre"), name}}}, stretch()}},
                             {"tsTwo", "Dos", frame}}),
            Buttons{acceptButton("bOk", "Grabar", [this] { save(); }), rejectButton("bCancel", "Cancelar")},
        }
            .attachTo(this);
    }

    Tabs* tabs = new Tabs;
    QLineEdit* name = named("eName", new QLineEdit);
    int closed = 0;

private:
    void save()
    {
        if (name->text().isEmpty())
            throw Error("Falta el nombre");
        accept();
    }
    bool formCloseQuery() override { return name->text() != "stay"; }
    void formClose() override { ++closed; }
};

TEST(Dialog, AFailingHandlerIsReportedAndClosingCanBeRefused)
{
    Asking dialog;
    onDialog("FAsking", [](QDialog& open) {
        onDialog("", [](QDialog& box) { EXPECT_EQ(dynamic_cast<QMessageBox&>(box).text(), "Falta el nombre"); });
        click(open, "bOk");
        type(open, "eName", "stay");
        click(open, "bCancel");
        EXPECT_TRUE(open.isVisible());
        type(open, "eName", "Muñoz");
        screenshot(open, "dialog");
        press(Qt::Key_Return);
    });
    EXPECT_TRUE(dialog.run());
    EXPECT_EQ(dialog.name->text(), "Muñoz");
    EXPECT_EQ(dialog.closed, 1);
}

TEST(Components, AreFoundAndSetIgnoringCaseButNotInsideFrames)
{
    Asking dialog;
    EXPECT_EQ(findComponent(&dialog, "eInner"), nullptr);
    EXPECT_TRUE(setComponentProperty(findComponent(&dialog, "ENAME"), "Readonly", true));
    EXPECT_TRUE(dialog.name->isReadOnly());
    EXPECT_EQ(componentProperty(dialog.name, "visible"), true);
    EXPECT_FALSE(setComponentProperty(dialog.name, "Edicion", false));
    EXPECT_TRUE(setComponentProperty(findComponent(&dialog, "tstwo"), "tabvisible", false));
    EXPECT_FALSE(isShown(dialog, "eInner"));
}

TEST(Tabs, AChangeOfPageCanBeVetoed)
{
    Asking dialog;
    showWindow(dialog);
    bool allowed = false;
    dialog.tabs->canChange = [&](QWidget*) { return allowed; };
    clickAt(*dialog.tabs->tabBar(), dialog.tabs->tabBar()->tabRect(1).center());
    focus(dialog, "eName");
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.tabs->currentIndex(), 0);
    allowed = true;
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.tabs->currentIndex(), 1);
}

TEST(DataTree, FollowsTheCursorAndSurvivesACycle)
{
    data::MemTable table({{"ID", db::Kind::Integer}, {"PARENT", db::Kind::Integer}, {"TEXT"}});
    table.setRows({{2, 1, "child"}, {1, 0, "root"}, {3, 4, "a"}, {4, 3, "b"}});
    DataTree tree("tree", table, "ID", "PARENT", "TEXT");
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.currentItem()->parent(), tree.itemOf(1));
    tree.setCurrentItem(tree.itemOf(4));
    EXPECT_EQ(table["TEXT"], "b");
    table.edit();
    table.set("PARENT", 2);
    table.post();
    EXPECT_EQ(tree.currentItem()->parent(), tree.itemOf(2));
}

// A title bar's buttons made anew for each window would each leave new names in Qt's pixmap cache, for good.
TEST(Theme, EveryTitleBarHasTheSameButtons)
{
    for (const auto button :
         {QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarNormalButton}) {
        const QIcon first = QApplication::style()->standardIcon(button);
        EXPECT_FALSE(first.isNull());
        EXPECT_EQ(QApplication::style()->standardIcon(button).cacheKey(), first.cacheKey());
    }
}

// Fusion names the pixmaps of buttons, arrows and headers by their palette, and Qt's pixmap cache keeps every name it
// was given: a palette of each widget's own would leave new names behind with every window.
TEST(Theme, WidgetsThatSetNoColoursShareTheThemesPalette)
{
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), colours::window);
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), colours::accent);
    EXPECT_EQ(QApplication::palette().color(QPalette::Disabled, QPalette::Text), QColor(0x8A, 0x94, 0xA0));
    for (int window = 0; window < 2; ++window) {
        QWidget shown;
        auto* button = new QPushButton("Grabar", new QWidget(&shown));
        shown.show();
        EXPECT_EQ(button->palette().cacheKey(), QApplication::palette().cacheKey());
        EXPECT_EQ(button->palette().color(QPalette::ButtonText), colours::text);
    }
}

}  // namespace
