#pragma once

// Acting on real windows as a person would. Components are found by their object name, in any case, frames included.
// What a person could not do (click a disabled button, type in a hidden field) fails the test.

#include "platform/base/Error.h"
#include "support/Printers.h"

#include <QAction>
#include <QDialog>
#include <gmock/gmock.h>

class QTreeWidget;

/// Throws when there is no such component.
QObject& findObject(const QObject& window, const QString& name, const QMetaObject& type = QObject::staticMetaObject);

template <typename T = QWidget>
T& find(const QObject& window, const QString& name)
{
    return dynamic_cast<T&>(findObject(window, name, T::staticMetaObject));
}

/// Shows the window, makes it the active one and lets it settle.
void showWindow(QWidget& window);
/// Handles the pending events, deletions included.
void settle();
/// Handles events until the condition holds; false after the time-out.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 10'000);

/// Goes to the component's page and gives it the focus.
QWidget& focus(const QObject& window, const QString& name);
/// Replaces a field's text, key by key. The focus stays in the field.
void type(const QObject& window, const QString& name, const QString& text);
/// The same, followed by Tab.
void enter(const QObject& window, const QString& name, const QString& text);
/// Types into whatever has the focus.
void typeKeys(const QString& text);
/// Presses a key in whatever has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
/// Clicks a button or a check box, triggers an action, or selects a tab page.
void click(const QObject& window, const QString& name);
void clickAt(QWidget& widget, QPoint position, Qt::MouseButton button = Qt::LeftButton);
void doubleClickAt(QWidget& widget, QPoint position);
/// Picks the entry of a drop-down or a list that has this text.
void choose(const QObject& window, const QString& name, const QString& entry);

/// The main menu's entry of that name, such as "AGestorDocumental" for the action "AGestorDocumental1". Throws when
/// the window has none, or hides it.
QAction& menuEntry(const QObject& window, const QString& name);

/// Makes current the first item of the tree, at any depth, whose first column says `text`; false when it has none.
bool selectItem(QTreeWidget& tree, const QString& text);

/// What a field, a label or a button shows.
QString textOf(const QObject& window, const QString& name);
bool isEnabled(const QObject& window, const QString& name);
/// Whether the user can get to see it, by choosing its page if need be. False when it does not exist.
bool isShown(const QObject& window, const QString& name);

/// Queues what to do in the next modal dialog, which must have that object name (any, when empty). A dialog still open
/// afterwards is dismissed. One that nobody expected fails the test, and so does one that never opens.
void onDialog(const QString& name, std::function<void(QDialog&)> drive);

/// While on, a modal dialog that nobody expected is dismissed and its name kept in dismissedDialogs(), instead of
/// failing the test: for tests that open everything there is. `look` is given each such dialog before it goes.
void dismissUnexpectedDialogs(bool on, std::function<void(QDialog&)> look = {});
QStringList& dismissedDialogs();

/// Answers the next file dialog, which must be named "FileDialog", with that path.
void answerFileDialog(const QString& path);

/// Checks that the window fits a 1280 x 720 screen. With AMBRELA_SCREENSHOTS naming a folder, it also saves
/// <name>.png there; scripts/screenshots runs the test suites whose names contain "Screenshots".
void screenshot(QWidget& window, const QString& name);

/// Starts watching for modal dialogs.
void startDialogWatch();
/// Fails the test if dialogs are still expected, and forgets them.
void verifyDialogsSeen();
