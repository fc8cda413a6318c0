#pragma once

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <functional>

/// Plain widgets in a line each. `name` is the established component name, `icon` one for forms::icon(), and a
/// handler may throw.
namespace forms {

using Handler = std::function<void()>;

QPushButton* button(const QString& name, const QString& text, const QString& icon, Handler handler);
/// The dialog's main button. The handler stores the work and calls accept(); without one it just accepts.
QPushButton* acceptButton(const QString& name, const QString& text, Handler handler = {});
/// Closes the window as Escape does.
QPushButton* rejectButton(const QString& name, const QString& text);
/// A flat button with an icon only, and the text as its hint.
QToolButton* toolButton(const QString& name, const QString& hint, const QString& icon, Handler handler);
/// A flat button that shows and follows an action.
QToolButton* toolButton(QAction* action, Qt::ToolButtonStyle style = Qt::ToolButtonTextBesideIcon);

/// A command for menus, toolbars and buttons. Its shortcut works while the focus is inside `owner`.
QAction* action(QWidget* owner, const QString& name, const QString& text, const QString& icon, Handler handler,
                const QKeySequence& shortcut = {});
/// A null action is a separator.
QToolBar* toolBar(const QList<QAction*>& actions, Qt::ToolButtonStyle style = Qt::ToolButtonTextBesideIcon);
QMenu* menu(QWidget* owner, const QList<QAction*>& actions);
void setContextMenu(QWidget* widget, const QList<QAction*>& actions);

/// Plain text, never markup.
QLabel* label(const QString& text = {}, const QString& name = {});
/// One line of plain text that ends in "…" where it doesn't fit, with the whole text as its hint then.
QLabel* elidingLabel(const QString& text = {}, const QString& name = {});
/// Bold and a little larger.
QLabel* heading(const QString& text = {}, const QString& name = {});
/// Grey and wrapping, for explanations.
QLabel* note(const QString& text = {}, const QString& name = {});
void setTextColour(QWidget* widget, const QColor& colour);

}  // namespace forms
