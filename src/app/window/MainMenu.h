#pragma once

#include "app/wiring/Wiring.h"
#include "core/security/ProtectedForm.h"

#include <QHash>

class QMenuBar;

namespace app {

struct MenuEntry;

/// Fills a menu bar with the entries that the commands provide.
class MainMenu {
public:
    MainMenu(QMenuBar& bar, const Commands& commands);

    /// Null when nothing provides it.
    QAction* action(const QString& name) const { return m_actions.value(name); }

    /// The menu's entries, as the rights know them.
    const rights::ProtectedForm& protection() const { return m_protection; }

private:
    std::vector<rights::Component> fill(QWidget& menu, const std::vector<MenuEntry>& entries, const Commands& commands);
    QAction* addEntry(QWidget& menu, const MenuEntry& entry, const Commands& commands);

    QWidget* m_window;
    QHash<QString, QAction*> m_actions;
    rights::ProtectedForm m_protection;
};

}  // namespace app
