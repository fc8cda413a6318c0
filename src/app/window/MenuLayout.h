#pragma once

#include <QString>

#include <vector>

namespace app {

/// An entry of the main menu: a command, a submenu, or (without a name) a separator.
struct MenuEntry {
    QString name;  ///< the action's name, or the submenu's
    const char* caption = "";
    QString icon;
    int tag = 0;       ///< its place in the menu masks; -1 also keeps it off the toolbars
    QString itemName;  ///< how the rights address it, when not as the name followed by "1"
    std::vector<MenuEntry> children;

    bool isSeparator() const { return name.isEmpty(); }
    QString item() const { return itemName.isEmpty() ? name + '1' : itemName; }
};

/// The whole menu, including the entries that nothing provides.
const std::vector<MenuEntry>& menuLayout();

}  // namespace app
