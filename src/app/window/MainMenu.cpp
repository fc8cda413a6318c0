/*
 * Builds the main menu from the layout, leaving out entries that no command provides. One
 * recursive pass creates the actions, indexes them by name and returns the matching tree of
 * components for the rights, so the menu and the rights describe the same entries.
 */
#include "app/window/MainMenu.h"

#include "app/window/MenuLayout.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Theme.h"

#include <QCoreApplication>
#include <QMenuBar>

namespace app {

namespace {

bool isProvided(const MenuEntry& entry, const Commands& commands)
{
    // A submenu counts as provided when at least one entry at any depth below it has a command, so
    // empty submenus do not appear.
    return commands.command(entry.name) ||
           std::ranges::any_of(entry.children, [&](const MenuEntry& child) { return isProvided(child, commands); });
}

}  // namespace

MainMenu::MainMenu(QMenuBar& bar, const Commands& commands)
    : m_window(bar.window()), m_protection("TFPrincipal", "Menú principal", fill(bar, menuLayout(), commands))
{
}

std::vector<rights::Component> MainMenu::fill(QWidget& menu, const std::vector<MenuEntry>& entries,
                                              const Commands& commands)
{
    std::vector<rights::Component> components;
    for (const MenuEntry& entry : entries) {
        if (entry.isSeparator()) {
            // The cast holds only inside a submenu; a separator at the top level would reach a
            // QMenuBar.
            static_cast<QMenu&>(menu).addSeparator();
        } else if (isProvided(entry, commands)) {
            QMenu* submenu = addEntry(menu, entry, commands)->menu();
            components.push_back(rights::control(entry.item(), QString(entry.caption).remove('&')));
            if (submenu)
                components.back().children = fill(*submenu, entry.children, commands);
        }
    }
    return components;
}

QAction* MainMenu::addEntry(QWidget& menu, const MenuEntry& entry, const Commands& commands)
{
    const QString caption = QCoreApplication::translate("app", entry.caption);
    auto* action = new QAction(caption, m_window);
    action->setObjectName(entry.item());
    action->setProperty("tag", entry.tag);
    // A menu bar would show the icon instead of the caption.
    if (!entry.icon.isEmpty() && qobject_cast<QMenu*>(&menu))
        action->setIcon(forms::icon(entry.icon));
    if (entry.children.empty()) {
        action->setStatusTip(QString(caption).remove('&'));
        // The command exists here: isProvided accepts a childless entry only if it has one.
        forms::on(action, &QAction::triggered, m_window, commands.command(entry.name));
    } else {
        action->setMenu(new QMenu(m_window));
    }
    menu.addAction(action);
    m_actions.insert(entry.name, action);
    return action;
}

}  // namespace app
