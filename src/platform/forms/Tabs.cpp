/*
 * Puts the user's page changes to a question before they happen. An event filter takes clicks,
 * arrow keys, mnemonics and the wheel from the tab bar before it can switch by itself, and
 * keyPressEvent() handles Ctrl+Tab. What they ask for ends in requestPage(), which consults
 * canChange before switching.
 */
#include "platform/forms/Tabs.h"

#include "platform/forms/Guard.h"

#include <QKeyEvent>
#include <QTabBar>

namespace forms {

Tabs::Tabs(const QString& name, QWidget* parent) : QTabWidget(parent)
{
    setObjectName(name);
    tabBar()->installEventFilter(this);
    on(this, &QTabWidget::currentChanged, this, [this] {
        // The first page becomes current while the count is still 1, which is not reported.
        if (count() > 1)
            pageChanged();
    });
}

QWidget* Tabs::addPage(const QString& name, const QString& title, QWidget* page)
{
    if (!name.isEmpty())
        page->setObjectName(name);
    addTab(page, title);
    return page;
}

bool Tabs::allows(QWidget* page)
{
    // Starts as a refusal unless there is nothing to ask, so a canChange that throws keeps the
    // current page.
    bool allowed = !canChange || page == currentWidget();
    if (!allowed)
        guarded([&] { allowed = canChange(page); });
    return allowed;
}

bool Tabs::requestPage(QWidget* page)
{
    const int index = indexOf(page);
    if (index < 0 || !isTabVisible(index) || !isTabEnabled(index) || !allows(page))
        return false;
    setCurrentIndex(index);
    return true;
}

void Tabs::step(int direction)
{
    for (int steps = 1; steps < count(); ++steps) {
        // Adding count() keeps the sum positive: from tab 0 of 3, one step back is (0 + 3 - 1) % 3
        // = 2.
        const int index = (currentIndex() + count() + direction * steps) % count();
        if (isTabVisible(index) && isTabEnabled(index)) {
            // Only the nearest usable tab is tried; a refusal does not lead on to the next.
            requestPage(widget(index));
            return;
        }
    }
}

void Tabs::keyPressEvent(QKeyEvent* event)
{
    // Shift+Tab arrives as Key_Backtab.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && event->modifiers().testFlag(Qt::ControlModifier))
        step(event->key() == Qt::Key_Tab ? 1 : -1);
    else
        event->ignore();
}

bool Tabs::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != tabBar())
        return QTabWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Beside the tabs tabAt() gives -1, hence a null page, which requestPage() turns down.
        if (auto* click = static_cast<QMouseEvent*>(event); click->button() == Qt::LeftButton)
            requestPage(widget(tabBar()->tabAt(click->position().toPoint())));
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Left && key != Qt::Key_Right)
            return false;
        step(key == Qt::Key_Right ? 1 : -1);
        return true;
    }
    case QEvent::Shortcut:
        for (int index = 0; index < count(); ++index)
            if (QKeySequence::mnemonic(tabText(index)) == static_cast<QShortcutEvent*>(event)->key())
                requestPage(widget(index));
        return true;
    case QEvent::Wheel: return true;
    default: return false;
    }
}

QTabWidget* tabsOf(const QWidget* page)
{
    // QTabWidget keeps its pages in an inner stack, so the tabs are the page's grandparent.
    auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr);
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

void reveal(QWidget* widget)
{
    // Nested tabs are switched from the innermost outwards, without asking canChange. The focus
    // comes last, when the pages around the widget are in front.
    for (QWidget* page = widget; page; page = page->parentWidget())
        if (QTabWidget* tabs = tabsOf(page); tabs && tabs->isTabVisible(tabs->indexOf(page)))
            tabs->setCurrentWidget(page);
    widget->setFocus();
}

}  // namespace forms
