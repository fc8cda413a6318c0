#include "app/window/MenuLayout.h"
#include "app/window/UPrincipal.h"
#include "controls/labelled/Labelled.h"
#include "controls/lookup/Navigator.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "support/Clinic.h"
#include "support/HttpServer.h"
#include "support/LoggingIn.h"
#include "support/Pages.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <set>

// Whether a person without a mouse can work every window that the menu opens: each input takes Tab, or answers a
// key, or is worked through the control that holds it.

namespace {

/// Entries that end the session or the program rather than open something.
const QStringList leaving{"ASalir", "ACambioUsuario"};

/// Whether the widget takes the user's input, so that a keyboard must be able to get to it.
bool takesInput(const QWidget& widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget))
        return !line->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget))
        return !spin->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(&widget))
        return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&widget))
        return !text->isReadOnly();
    if (qobject_cast<const QScrollBar*>(&widget))
        return false;  // the view scrolls with the keys
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget) ||
           qobject_cast<const QTabBar*>(&widget);
}

/// Parts that Qt puts inside its own widgets, worked through them.
bool isQtsOwnPart(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    return widget.objectName().startsWith("qt_") || qobject_cast<const QTabBar*>(parent) ||
           qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent) ||
           qobject_cast<const QMdiSubWindow*>(parent) || qobject_cast<const QCalendarWidget*>(parent);
}

bool takesTab(const QWidget& widget)
{
    const QWidget* target = &widget;
    while (target->focusProxy())
        target = target->focusProxy();
    // A disabled widget takes Tab once enabled.
    return (target->focusPolicy() & Qt::TabFocus) && target->isVisible();
}

/// Whether the action can be had without the mouse: by its shortcut, from a menu, or from the context menu of a
/// widget that takes the focus.
bool isKeyed(const QAction& action)
{
    if (!action.shortcuts().isEmpty())
        return true;
    for (QObject* holder : action.associatedObjects()) {
        if (qobject_cast<QMenu*>(holder))
            return true;
        if (auto* widget = qobject_cast<QWidget*>(holder);
            widget && widget->contextMenuPolicy() == Qt::ActionsContextMenu && takesTab(*widget))
            return true;
    }
    return false;
}

/// How a person without a mouse gets to the widget; empty when there is no way.
QString wayTo(const QWidget& widget, const QWidget& window)
{
    if (takesTab(widget))
        return "Tab";
    // Of a group of buttons that exclude each other only the checked one takes Tab; the arrows move among them.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget); button && button->isCheckable()) {
        const QList<QAbstractButton*> group =
            button->group() && button->group()->exclusive() ? button->group()->buttons()
            : button->autoExclusive() && button->parentWidget()
                ? button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)
                : QList<QAbstractButton*>{};
        if (std::ranges::any_of(group, [](const QAbstractButton* one) { return takesTab(*one); }))
            return "arrows";
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        if (!button->shortcut().isEmpty())
            return button->shortcut().toString();
        if (const auto* tool = qobject_cast<const QToolButton*>(button); tool && tool->defaultAction()) {
            const QAction& action = *tool->defaultAction();
            if (isKeyed(action))
                return "action";
            // The main window's bars stand for the entries of its menu, whose names they take after "mb".
            const auto* entry = action.objectName().startsWith("mb")
                                    ? window.findChild<const QAction*>(action.objectName().mid(2))
                                    : nullptr;
            if (entry && isKeyed(*entry))
                return "menu";
        }
    }
    if (qobject_cast<const QTabBar*>(&widget) && qobject_cast<const QTabWidget*>(widget.parentWidget()))
        return "Ctrl+Tab";
    // The parts of a compound control are worked through the control: a navigator bar's buttons with the arrows,
    // a list's cell editors from the list, a field's buttons with its keys.
    for (const QWidget* above = widget.parentWidget(); above && above != &window; above = above->parentWidget()) {
        if ((qobject_cast<const QAbstractItemView*>(above) || qobject_cast<const controls::Navigator*>(above)) &&
            takesTab(*above))
            return "through " + QString(above->metaObject()->className());
    }
    if (const auto* field = qobject_cast<const controls::Labelled*>(widget.parentWidget());
        field && takesTab(*field) && qobject_cast<const QToolButton*>(&widget)) {
        const QList<QKeySequence> keys = field->keysOf(static_cast<const QToolButton*>(&widget));
        return keys.isEmpty() ? QString() : keys.first().toString();
    }
    return {};
}

/// Whether a text field types Tab, so that the focus cannot leave it with the keyboard. A page of a document takes it
/// as a document's tab stop.
bool keepsTab(const QWidget& widget)
{
    if (const auto* text = qobject_cast<const QTextEdit*>(&widget))
        return !text->tabChangesFocus() && widget.objectName() != "PageEdit";
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&widget))
        return !text->tabChangesFocus();
    return false;
}

/// Whether a field shows its value only: it is tinted and skipped by Tab.
bool isShownOnly(const QWidget& widget)
{
    for (const QWidget* above = widget.parentWidget(); above; above = above->parentWidget())
        if (const auto* field = qobject_cast<const controls::Labelled*>(above); field && !field->isEditable())
            return true;
    return false;
}

QString describe(const QWidget& widget)
{
    QString text = widget.metaObject()->className() + QString(" ") + widget.objectName() + " in " +
                   widget.parentWidget()->metaObject()->className() + " " + widget.parentWidget()->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        text += " \"" + (button->text().isEmpty() ? button->toolTip() : button->text()) + '"';
    return text;
}

class Keyboard : public Clinic {
protected:
    Keyboard() : Clinic(Contents::SmallSample, Start::BeforeLogin)
    {
        readyForEveryWindow(db, web.url("/"));
        FValors.Historic = true;
        expectLogin("SUPERVISOR", "muestra");
        window.emplace();
        showWindow(*window);
        EXPECT_TRUE(window->FormShow());
        showWindow(*window);  // the login has been the active window
    }

    ~Keyboard() override
    {
        FValors.Historic = false;
        core::setMessageHandler([this](core::MessageRequest& request) { return answer(request); });
        expectQuestion("Quiere salir de AMBRELA ?", Answer::Yes);
        window->close();
    }

    /// Checks what the window shows now.
    void checkShown(QWidget& where, const QString& path)
    {
        for (QWidget* widget : where.findChildren<QWidget*>()) {
            // Buttons and text fields are looked at even while disabled, for the time that they are enabled.
            const bool lookedAtDisabled = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QTextEdit*>(widget) ||
                                          qobject_cast<QPlainTextEdit*>(widget);
            if (!widget->isVisible() || (!widget->isEnabled() && !lookedAtDisabled) || !takesInput(*widget) ||
                isQtsOwnPart(*widget) || isShownOnly(*widget))
                continue;
            if (wayTo(*widget, *where.window()).isEmpty())
                faults.insert(path + ": " + describe(*widget));
            else if (keepsTab(*widget))
                faults.insert(path + ": Tab does not leave " + describe(*widget));
        }
        for (QAbstractItemView* view : where.findChildren<QAbstractItemView*>())
            checkArrows(*view, path);
    }

    void checkArrows(QAbstractItemView& view, const QString& path)
    {
        if (!view.isVisible() || !view.isEnabled() || !takesTab(view) || !view.model() ||
            view.model()->rowCount(view.rootIndex()) < 2 || !checkedViews.insert(&view).second)
            return;
        view.setFocus(Qt::TabFocusReason);
        settle();
        // The current row may be the last one.
        const QModelIndex before = view.currentIndex();
        QTest::keyClick(&view, Qt::Key_Down);
        settle();
        if (view.currentIndex() == before) {
            QTest::keyClick(&view, Qt::Key_Up);
            settle();
        }
        if (view.currentIndex() == before)
            faults.insert(path + ": the arrows do not move in " + describe(view));
        ++movedIn;
    }

    void checkWindow(QWidget& window, const QString& path)
    {
        checkShown(window, path);
        visitPages(window, [&](QWidget& page, const QString& where) { checkShown(page, where); });
    }

    void checkDialog(QDialog& dialog)
    {
        checkWindow(dialog, dialog.objectName());
        const QPointer<QDialog> alive(&dialog);
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == &dialog ? focused : &dialog, Qt::Key_Escape);
        settle();
        if (alive && dialog.isVisible())
            faults.insert(dialog.objectName() + ": Escape does not close it");
    }

    std::optional<TFPrincipal> window;
    std::set<QString> faults;
    std::set<const QAbstractItemView*> checkedViews;
    int movedIn = 0;
    support::HttpServer web{[this](const support::HttpRequest& request) {
        if (request.method == "POST")
            return support::HttpResponse{.body = "{\"url\": \"" + web.url("/manual").toUtf8() + "\"}"};
        return support::HttpResponse{.body = "<html><body>Ambrela</body></html>"};
    }};
};

/// For an entry, the component of what it opens, and the key that opens a dialog from there.
const std::map<QString, std::pair<QString, Qt::Key>> keyedDialogs{
    {"ActionCitacions", {"DBG1_1", Qt::Key_Insert}},
    {"AlistasEspera", {"sbAnyadir", Qt::Key_Space}},
};

/// Opens every entry of the menu and, on every page of what opens, finds what takes input but cannot be had without a
/// mouse; moves with the arrows in each list; and closes each dialog with Escape.
TEST_F(Keyboard, EveryWindowWorksWithoutAMouse)
{
    QStringList opened;
    // Going to the front desk's billing opens the appointment that the day list stands on, which may be one that the
    // patient missed.
    core::setMessageHandler([this](core::MessageRequest& request) {
        return request.text.plain().contains("-NO PRESENTADA-") ? int(SecondButton) : answer(request);
    });
    checkShown(*window, window->objectName());
    const std::function<void(const app::MenuEntry&)> visit = [&](const app::MenuEntry& entry) {
        std::ranges::for_each(entry.children, visit);
        if (entry.isSeparator() || !entry.children.empty() || leaving.contains(entry.name))
            return;
        auto* action = window->findChild<QAction*>(entry.item());
        if (!action || !action->isVisible() || !action->isEnabled())
            return;
        SCOPED_TRACE(entry.name.toStdString());
        dismissUnexpectedDialogs(true, [&](QDialog& dialog) { checkDialog(dialog); });
        action->trigger();
        settle();
        opened << entry.name;
        for (const QPointer<QWidget> other : core::openWindows()) {
            if (other && other != &*window && other->isVisible())
                checkWindow(*other, other->objectName());
        }
        // The dialogs that a window opens with a key, looked at in turn.
        if (const auto keyed = keyedDialogs.find(entry.name); keyed != keyedDialogs.end()) {
            const auto& [component, key] = keyed->second;
            const auto windows = core::openWindows();
            const auto opener = std::ranges::find_if(windows, [&](const QWidget* other) {
                return other != &*window && other->isVisible() && other->findChild<QWidget*>(component);
            });
            ASSERT_NE(opener, windows.end()) << component.toStdString();
            const qsizetype before = dismissedDialogs().size();
            focus(**opener, component);
            press(key);
            EXPECT_GT(dismissedDialogs().size(), before) << "no dialog";
        }
        for (QWidget* other : core::openWindows()) {
            if (other != &*window && other->isVisible())
                other->close();
        }
        settle();
    };
    std::ranges::for_each(app::menuLayout(), visit);
    dismissUnexpectedDialogs(false);
    EXPECT_GT(opened.size(), 40);
    std::cerr << opened.size() << " entries, " << movedIn << " lists\n";
    EXPECT_GT(movedIn, 50);
    EXPECT_TRUE(faults.empty()) << "Without a mouse:\n"
                                << QStringList(faults.begin(), faults.end()).join('\n').toStdString();
}

/// Alt alone goes to the menu bar, and Alt with each menu's own letter opens it.
TEST_F(Keyboard, TheMenuIsReachedWithAlt)
{
    QMenuBar& bar = *window->menuBar();
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : &*window;
    QTest::keyPress(focused, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(focused, Qt::Key_Alt, Qt::AltModifier);
    settle();
    EXPECT_NE(bar.activeAction(), nullptr) << "Alt alone does not go to the menu bar";
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &bar, Qt::Key_Escape);
    settle();

    QSet<QKeySequence> letters;
    for (QAction* entry : bar.actions()) {
        if (!entry->isVisible() || !entry->menu())
            continue;
        SCOPED_TRACE(entry->text().toStdString());
        const QKeySequence mnemonic = QKeySequence::mnemonic(entry->text());
        ASSERT_FALSE(mnemonic.isEmpty()) << "no letter of its own";
        EXPECT_FALSE(letters.contains(mnemonic)) << "a letter that another menu has";
        letters << mnemonic;
        QTest::keySequence(focused, mnemonic);
        settle();
        EXPECT_EQ(QApplication::activePopupWidget(), entry->menu()) << mnemonic.toString().toStdString();
        while (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            settle();
        }
    }
    EXPECT_GT(letters.size(), 8);
}

}  // namespace
