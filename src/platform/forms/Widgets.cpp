/*
 * Makes the buttons, actions, bars, menus and labels of the windows, with one look and one
 * treatment of failures: handlers passed in are connected through on(). The more specific makers
 * build on button() and label() and then adjust the result. Tool bars and menus are filled by the
 * same helper, in which a null action stands for a separator. Buttons, labels and bars come
 * without a parent, while actions and menus belong to the owner they are given.
 */
#include "platform/forms/Widgets.h"

#include "platform/forms/Components.h"
#include "platform/forms/Form.h"
#include "platform/forms/Theme.h"

#include <QActionEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>

namespace forms {

namespace {

// Shortens its text only while painting, so text() stays whole and a wider label shows more again.
// The tool tip is managed here too: one set from outside is replaced at the next paint.
class ElidingLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect room = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
        const QString hint = shown == text() ? QString() : text();
        // Setting a tool tip sends the widget an event, so it is done only on a change and not at
        // every paint.
        if (toolTip() != hint)
            setToolTip(hint);
    }
};

/// A bar inside a window, whose buttons take Tab as the window's other buttons do: Qt's own bars leave them to the
/// mouse, expecting a menu to offer the same commands.
class ToolBar : public QToolBar {
protected:
    void actionEvent(QActionEvent* event) override
    {
        // The base class creates the button for the action, so it must run before the button is
        // looked up. A separator gives no QToolButton and is passed over.
        QToolBar::actionEvent(event);
        if (event->type() != QEvent::ActionAdded)
            return;
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(event->action())))
            button->setFocusPolicy(Qt::TabFocus);
    }
};

void addActions(QWidget* widget, const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        if (!action) {
            action = new QAction(widget);
            action->setSeparator(true);
        }
        widget->addAction(action);
    }
}

}  // namespace

QPushButton* button(const QString& name, const QString& text, const QString& icon, Handler handler)
{
    auto* button = named(name, new QPushButton(forms::icon(icon), text));
    // Inside a dialog Qt makes push buttons auto-default, and Enter could then press whichever has
    // the focus.
    button->setAutoDefault(false);
    if (handler)
        on(button, &QPushButton::clicked, button, std::move(handler));
    return button;
}

QPushButton* acceptButton(const QString& name, const QString& text, Handler handler)
{
    // Must be read before the handler is moved away below.
    const bool plain = !handler;
    QPushButton* accept = button(name, text, "dialog-ok-apply", std::move(handler));
    accept->setAutoDefault(true);
    accept->setDefault(true);
    if (plain) {
        on(accept, &QPushButton::clicked, accept, [accept] {
            // The window is looked up at the click, since the button has no parent when it is
            // made. A caller's own handler takes the place of this one, and then has to accept the
            // dialog itself.
            if (auto* dialog = qobject_cast<QDialog*>(windowOf(accept)))
                dialog->accept();
        });
    }
    return accept;
}

QPushButton* rejectButton(const QString& name, const QString& text)
{
    QPushButton* reject = button(name, text, "dialog-cancel", {});
    // Enter presses it only while it has the focus: it must never become a dialog's default button.
    QObject::connect(qApp, &QApplication::focusChanged, reject,
                     [reject](QWidget*, QWidget* focused) { reject->setAutoDefault(focused == reject); });
    reject->setProperty("cancels", true);  // a field left for this button keeps its complaints to itself
    // Uses close(), so that the window's own handling of closing takes part.
    on(reject, &QPushButton::clicked, reject, [reject] { windowOf(reject)->close(); });
    return reject;
}

QToolButton* toolButton(const QString& name, const QString& hint, const QString& icon, Handler handler)
{
    auto* button = named(name, new QToolButton);
    button->setIcon(forms::icon(icon));
    button->setIconSize({22, 22});
    // An icon-only button falls back on its text when the icon is null.
    button->setText(hint);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    if (handler)
        on(button, &QToolButton::clicked, button, std::move(handler));
    return button;
}

QToolButton* toolButton(QAction* action, Qt::ToolButtonStyle style)
{
    auto* button = new QToolButton;
    button->setDefaultAction(action);
    button->setToolButtonStyle(style);
    button->setIconSize({22, 22});
    button->setAutoRaise(true);
    // QToolButton does not follow its action's visibility by itself. Only hiding is done at once:
    // the button has no parent yet, and showing it would open it as a window of its own.
    if (!action->isVisible())
        button->hide();
    QObject::connect(action, &QAction::visibleChanged, button, [=] { button->setVisible(action->isVisible()); });
    return button;
}

QAction* action(QWidget* owner, const QString& name, const QString& text, const QString& icon, Handler handler,
                const QKeySequence& shortcut)
{
    auto* action = named(name, new QAction(forms::icon(icon), text, owner));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The shortcut works while the focus is in the owner or its children, and only because the
        // action is also added to the owner. Without a shortcut the owner is merely its parent.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        owner->addAction(action);
    }
    if (handler)
        on(action, &QAction::triggered, owner, std::move(handler));
    return action;
}

QToolBar* toolBar(const QList<QAction*>& actions, Qt::ToolButtonStyle style)
{
    // Our own class has to be in place before the actions are added, since it sets each button's
    // focus policy as its action arrives.
    auto* bar = new ToolBar;
    bar->setToolButtonStyle(style);
    bar->setIconSize({22, 22});
    addActions(bar, actions);
    return bar;
}

QMenu* menu(QWidget* owner, const QList<QAction*>& actions)
{
    auto* menu = new QMenu(owner);
    addActions(menu, actions);
    return menu;
}

void setContextMenu(QWidget* widget, const QList<QAction*>& actions)
{
    QMenu* popup = menu(widget, actions);
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, popup, [=](QPoint position) {
        // Scroll areas report the position in their viewport's coordinates, other widgets in their
        // own.
        const auto* area = qobject_cast<QAbstractScrollArea*>(widget);
        popup->popup((area ? area->viewport() : widget)->mapToGlobal(position));
    });
}

QLabel* label(const QString& text, const QString& name)
{
    auto* label = named(name, new QLabel(text));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* elidingLabel(const QString& text, const QString& name)
{
    auto* label = named(name, new ElidingLabel(text));
    label->setTextFormat(Qt::PlainText);
    // Ignored lets the layout make the label narrower than its text, so a long text cannot widen
    // the window; this minimum keeps it from vanishing.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(u'…') * 4);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QLabel* heading(const QString& text, const QString& name)
{
    QLabel* heading = label(text, name);
    // Starting from the label's own font keeps the family and changes only weight and size.
    QFont font = heading->font();
    font.setBold(true);
    font.setPixelSize(15);
    heading->setFont(font);
    return heading;
}

QLabel* note(const QString& text, const QString& name)
{
    QLabel* note = label(text, name);
    note->setWordWrap(true);
    setTextColour(note, colours::mutedText);
    return note;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    // The disabled group is left out, so a disabled widget keeps its usual greyed text.
    // foregroundRole() picks the colour that the widget really draws with, which differs between
    // labels and buttons.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, widget->foregroundRole(), colour);
    widget->setPalette(palette);
}

}  // namespace forms
