/*
 * Operates windows as a user would: finds a component by name, brings its tab page forward, gives
 * it the focus and sends it keys or clicks, with pending events processed along the way. Modal
 * dialogs are answered from a queue: a test registers a handler before the action that opens the
 * dialog, and an application-wide event filter runs it once the dialog shows. The queue, the
 * dismissing switch and the list of activated windows are file-level state, so verifyDialogsSeen()
 * must run at the end of a test to keep its leftovers from the next.
 */
#include "support/Ui.h"

#include "core/windows/FormTexts.h"
#include "platform/forms/Components.h"
#include "platform/forms/Form.h"
#include "platform/forms/Tabs.h"

#include <QFileDialog>
#include <QListWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <deque>

namespace {

// A dialog that a test awaits. An empty name accepts whichever dialog comes next; otherwise the
// object name must match, in any case.
struct ExpectedDialog {
    QString name;
    std::function<void(QDialog&)> drive;
};
std::deque<ExpectedDialog> expectedDialogs;

QString describe(const QDialog& dialog)
{
    QStringList texts{dialog.objectName(), dialog.windowTitle()};
    for (const QLabel* label : dialog.findChildren<QLabel*>().mid(0, 6))
        texts << label->text();
    return texts.join(" | ");
}

/// The windows that have been active, the latest last. Without a window manager, nothing goes back to them.
QList<QPointer<QWidget>> activated;

void activate(QWidget& widget)
{
    // Removing before appending keeps one entry per window, with the latest at the end.
    activated.removeAll(widget.window());
    activated << widget.window();
    if (QApplication::activeWindow() == widget.window())
        return;
    widget.window()->activateWindow();
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(widget.window());
}

bool dismissing = false;
std::function<void(QDialog&)> beforeDismissing;

// Answers one open dialog. The queue goes first; dismissing applies only once it is empty.
// Exceptions are turned into test failures here, because this runs from a timer and must not throw
// through Qt's event loop.
void driveDialog(QDialog& dialog)
{
    const QPointer<QDialog> alive(&dialog);
    const QString name = expectedDialogs.empty() ? QString() : expectedDialogs.front().name;
    if (expectedDialogs.empty() && dismissing) {
        dismissedDialogs() << dialog.objectName();
        if (beforeDismissing) {
            try {
                activate(dialog);
                beforeDismissing(dialog);
            } catch (const std::exception& error) {
                ADD_FAILURE() << "In dialog " << dialog.objectName().toStdString() << ": " << error.what();
            }
        }
    } else if (expectedDialogs.empty() ||
               (!name.isEmpty() && name.compare(dialog.objectName(), Qt::CaseInsensitive) != 0)) {
        // The queue is left untouched, so the awaited dialog may still come; if it does not,
        // verifyDialogsSeen() reports it.
        ADD_FAILURE() << "Unexpected dialog: " << describe(dialog);
    } else {
        // Taken off the queue before it runs, because the handler may itself open a dialog, which
        // must find the next entry in front.
        const auto drive = std::move(expectedDialogs.front().drive);
        expectedDialogs.pop_front();
        try {
            activate(dialog);
            drive(dialog);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "In dialog " << name << ": " << error.what();
        }
    }
    // A dialog left open would keep its exec() from returning and the test would hang. The handler
    // may have deleted it, hence `alive`.
    if (alive && dialog.isVisible())
        dialog.reject();
    if (alive && dialog.isVisible())
        dialog.hide();  // it refused to close
}

class DialogWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Spontaneous show events come from the window system, as when a window is restored, and
        // do not mean a new opening. Shared names matter because components are looked up by name.
        if (event->type() == QEvent::Show && !event->spontaneous() &&
            (qobject_cast<forms::Form*>(watched) || qobject_cast<QDialog*>(watched))) {
            if (const QStringList shared = sharedComponentNames(*static_cast<QWidget*>(watched)); !shared.isEmpty())
                ADD_FAILURE() << watched->objectName() << " has components that share a name: " << shared.join(", ");
        }
        auto* dialog = event->type() == QEvent::Show ? qobject_cast<QDialog*>(watched) : nullptr;
        if (dialog && dialog->testAttribute(Qt::WA_ShowModal) && !event->spontaneous() &&
            !qobject_cast<QProgressDialog*>(dialog) && !dialog->property("showsProgress").toBool()) {
            // The show event arrives before exec() has started its loop, so the answer waits for
            // the next turn of events. With `dialog` as context, the timer is dropped if the
            // dialog is destroyed first.
            QTimer::singleShot(0, dialog, [dialog] {
                if (dialog->isVisible())
                    driveDialog(*dialog);
            });
        }
        return false;
    }
};

// Follows focus proxies to the widget that really takes the keys, such as the editor inside a
// compound field.
QWidget& innermost(QWidget& widget)
{
    return widget.focusProxy() ? innermost(*widget.focusProxy()) : widget;
}

/// Selects the pages around the widget, outermost first, and checks that it can be used.
void reach(QWidget& widget)
{
    QWidgetList pages;
    // Starts at the widget itself, so that naming a tab page selects it, and stops at the window.
    for (QWidget* page = &widget; page; page = page->isWindow() ? nullptr : page->parentWidget())
        if (forms::tabsOf(page))
            pages.prepend(page);
    for (QWidget* page : pages) {
        if (auto* tabs = qobject_cast<forms::Tabs*>(forms::tabsOf(page)))
            tabs->requestPage(page);
        else
            forms::tabsOf(page)->setCurrentWidget(page);
    }
    if (!widget.window()->isVisible())
        showWindow(*widget.window());
    activate(widget);
    // Checked only now, since a widget on an unselected page does not count as visible until its
    // page is chosen.
    if (!widget.isVisible() || !widget.isEnabled())
        throw Error(widget.objectName() + (widget.isVisible() ? " is disabled" : " cannot be seen"));
}

QWidget& focused()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? *popup->focusWidget() : *popup;
    // Dropping closed and hidden windows leaves the latest one still on screen at the end. If
    // window A opened B and B has closed, the next key goes to A.
    activated.removeIf([](const QPointer<QWidget>& window) { return !window || !window->isVisible(); });
    const QWidget* active = QApplication::activeWindow();
    if ((!active || !active->isVisible() || active->windowType() == Qt::Popup) && !activated.isEmpty())
        activate(*activated.last());
    QWidget* widget = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!widget)
        throw Error("Nothing has the focus");
    return *widget;
}

QObject* search(const QObject& window, const QString& name, const QMetaObject& type)
{
    // Names repeat between the frames of one window; the one in sight is meant.
    QObject* found = nullptr;
    for (QObject* child : window.findChildren<QObject*>()) {
        if (child->objectName().compare(name, Qt::CaseInsensitive) != 0 || !type.cast(child))
            continue;
        // A visible widget wins at once; otherwise the first match is returned, be it a hidden
        // widget or an object that is no widget, such as an action.
        if (child->isWidgetType() && static_cast<QWidget*>(child)->isVisible())
            return child;
        found = found ? found : child;
    }
    return found;
}

}  // namespace

QObject& findObject(const QObject& window, const QString& name, const QMetaObject& type)
{
    if (QObject* found = search(window, name, type))
        return *found;
    throw Error(QString("%1 has no %2 named %3").arg(window.objectName(), type.className(), name));
}

void showWindow(QWidget& window)
{
    window.show();
    activate(window);
    settle();
}

void settle()
{
    QCoreApplication::processEvents();
    // processEvents() leaves deleteLater() requests pending, so they are delivered explicitly; the
    // second pass handles what the deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    // Keeps processing events while it waits, and returns false if the time runs out first.
    return QTest::qWaitFor(condition, milliseconds);
}

QWidget& focus(const QObject& window, const QString& name)
{
    QWidget& widget = find(window, name);
    reach(widget);
    widget.setFocus(Qt::TabFocusReason);
    settle();
    return innermost(widget);
}

void type(const QObject& window, const QString& name, const QString& text)
{
    QWidget& editor = focus(window, name);
    if (!editor.hasFocus())
        throw Error(name + " did not get the focus");
    // Selecting the old text makes the first key replace it. Calling by name suits line edits,
    // text edits and spin boxes alike.
    QMetaObject::invokeMethod(&editor, "selectAll");
    // With no key to replace the selection, it has to be deleted.
    if (text.isEmpty())
        press(Qt::Key_Delete);
    typeKeys(text);
}

void enter(const QObject& window, const QString& name, const QString& text)
{
    type(window, name, text);
    // Leaving the field triggers what the window does on loss of focus; type() alone stays in it.
    press(Qt::Key_Tab);
}

void typeKeys(const QString& text)
{
    for (const QChar c : text) {
        const auto key = c == u'\n' ? Qt::Key_Return : Qt::Key(c.toUpper().unicode());
        // The focus is looked up again for each character, because a key may move it or open a
        // popup. For "a" the key is Key_A and the text "a"; a line break is sent as Return.
        QTest::sendKeyEvent(QTest::Click, &focused(), key, c == u'\n' ? QString("\r") : QString(c), Qt::NoModifier);
    }
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&focused(), key, modifiers);
    settle();
}

void click(const QObject& window, const QString& name)
{
    QObject& target = findObject(window, name);
    if (auto* action = qobject_cast<QAction*>(&target)) {
        // trigger() needs no menu or button on screen, so an action the user could not reach is
        // rejected here.
        if (!action->isEnabled() || !action->isVisible())
            throw Error(name + " cannot be used");
        action->trigger();
        return settle();
    }
    auto& widget = dynamic_cast<QWidget&>(target);
    reach(widget);
    // A tab page was already selected by reach(), so nothing is left to click.
    if (forms::tabsOf(&widget))
        return settle();
    auto* button = qobject_cast<QAbstractButton*>(&innermost(widget));
    if (!button)
        return clickAt(widget, widget.rect().center());
    const QPointer<QAbstractButton> alive(button);
    // click() does not move the focus as a mouse press would. Moving it first lets the previous
    // field react to being left, which may destroy this button.
    if (button->focusPolicy() & Qt::ClickFocus) {
        button->setFocus(Qt::MouseFocusReason);
        settle();
    }
    if (alive)
        button->click();
    settle();
}

void clickAt(QWidget& widget, QPoint position, Qt::MouseButton button)
{
    reach(widget);
    QTest::mouseClick(&widget, button, {}, position);
    settle();
}

void doubleClickAt(QWidget& widget, QPoint position)
{
    // The single click comes first and settles, so changes it causes are complete before the
    // double click.
    clickAt(widget, position);
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, position);
    settle();
}

void choose(const QObject& window, const QString& name, const QString& entry)
{
    QWidget& widget = focus(window, name);
    if (auto* items = qobject_cast<QListWidget*>(&widget)) {
        // MatchFixedString compares the whole text without regard to case: "color" finds "Color",
        // but "Col" does not.
        const QList<QListWidgetItem*> found = items->findItems(entry, Qt::MatchFixedString);
        if (found.isEmpty())
            throw Error(name + " has no entry " + entry);
        items->setCurrentItem(found[0]);
        return settle();
    }
    auto& list = dynamic_cast<QComboBox&>(widget);
    const int index = list.findText(entry, Qt::MatchFixedString);
    if (index < 0)
        throw Error(name + " has no entry " + entry);
    list.setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // it is emitted by hand.
    emit list.activated(index);
    settle();
}

QAction& menuEntry(const QObject& window, const QString& name)
{
    // Menu actions carry a "1" after the entry's name: "Agenda" looks for "Agenda1". Unlike
    // search(), this respects case.
    auto* action = window.findChild<QAction*>(name + "1");
    if (!action || !action->isVisible())
        throw Error("The menu has no entry " + name);
    return *action;
}

bool selectItem(QTreeWidget& tree, const QString& text)
{
    // Visits the tree depth first and takes the first match in column 0; without one, the current
    // item stays as it was.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->text(0) == text) {
            tree.setCurrentItem(*it);
            return true;
        }
    return false;
}

QString textOf(const QObject& window, const QString& name)
{
    QObject* source = &findObject(window, name);
    if (auto* widget = qobject_cast<QWidget*>(source))
        source = &innermost(*widget);
    // The first property the object has decides: plainText for text edits, currentText for combo
    // boxes, text for labels and buttons, title for group boxes. An empty text still counts as an
    // answer.
    for (const char* property : {"plainText", "currentText", "text", "title"})
        if (const QVariant text = source->property(property); text.isValid())
            return text.toString();
    throw Error(name + " shows no text");
}

bool isEnabled(const QObject& window, const QString& name)
{
    // Read as a property so that it serves actions as well as widgets; an object without it counts
    // as disabled.
    return findObject(window, name).property("enabled").toBool();
}

bool isShown(const QObject& window, const QString& name)
{
    const QObject* object = search(window, name, QObject::staticMetaObject);
    // An absent object counts as not shown, which is why this uses search() rather than the
    // throwing findObject().
    if (!object || !object->isWidgetType())
        return object && object->property("visible").toBool();
    // One parent below the window with "Visible" off is enough for false; the window itself is not
    // asked.
    for (; object && object != &window; object = object->parent())
        if (!forms::componentProperty(object, "Visible").toBool())
            return false;
    return true;
}

void onDialog(const QString& name, std::function<void(QDialog&)> drive)
{
    // Handlers are used in the order they were registered, so register them in the order the
    // dialogs will open.
    expectedDialogs.push_back({name, std::move(drive)});
}

void answerFileDialog(const QString& path)
{
    onDialog("FileDialog", [path](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.setDirectory(QFileInfo(path).path());
        files.findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(path).fileName());
        // accept() is protected in QFileDialog but public in QDialog; being virtual, it still runs
        // the file dialog's version.
        static_cast<QDialog&>(files).accept();
    });
}

void screenshot(QWidget& window, const QString& name)
{
    if (!window.isVisible())
        showWindow(window);
    settle();
    // Takes the larger of each dimension: a hint of 1300 x 500 and a minimum of 800 x 600 need
    // 1300 x 600, which fails on width. The check runs even when no picture is saved.
    const QSize needed = window.minimumSizeHint().expandedTo(window.minimumSize());
    EXPECT_LE(needed.width(), 1280) << name;
    EXPECT_LE(needed.height(), 720) << name;
    if (const QString dir = qEnvironmentVariable("AMBRELA_SCREENSHOTS"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        EXPECT_TRUE(window.grab().save(QDir(dir).filePath(name + ".png"))) << name;
    }
}

void dismissUnexpectedDialogs(bool on, std::function<void(QDialog&)> look)
{
    dismissing = on;
    beforeDismissing = on ? std::move(look) : nullptr;
    // Cleared when switching off too, so read the names before that.
    dismissedDialogs().clear();
}

QStringList& dismissedDialogs()
{
    static QStringList names;
    return names;
}

void startDialogWatch()
{
    // The application owns the filter. Install it once, after the application exists; a second one
    // would answer each dialog twice.
    qApp->installEventFilter(new DialogWatch(qApp));
}

void verifyDialogsSeen()
{
    dismissing = false;
    beforeDismissing = nullptr;
    // The exchange empties the queue, so unmet expectations are reported once and do not reach the
    // next test.
    for (const ExpectedDialog& expected : std::exchange(expectedDialogs, {}))
        ADD_FAILURE() << "This dialog never opened: " << expected.name;
}
