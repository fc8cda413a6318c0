#pragma once

#include "core/windows/ModuleWindows.h"

#include <map>

namespace app {

/// What each action of the main menu does, by the names of MenuLayout.cpp. An action left out is not in the menu.
class Commands {
public:
    void provide(const QString& action, std::function<void()> command) { m_commands[action] = std::move(command); }

    /// The action opens, or raises, that module window.
    template <class Form>
    void opens(const QString& action)
    {
        provide(action, [] { ObrirFormulari<Form>(); });
    }

    /// Empty when the action is not provided.
    std::function<void()> command(const QString& action) const
    {
        return m_commands.contains(action) ? m_commands.at(action) : nullptr;
    }

private:
    std::map<QString, std::function<void()>> m_commands;
};

/// Whether the clinic has a professional; if not, says so. The agenda and the visits cannot open without one.
bool requireProfessional();

/// One function per module: it provides the module's actions, and connects it to the modules that it cannot include.
void wireAdmin(Commands& commands);
void wireAgenda(Commands& commands);
void wireChart(Commands& commands);
void wireCore(Commands& commands);
void wireEconomics(Commands& commands);
void wireListings(Commands& commands);
void wirePatients(Commands& commands);
void wireWarehouse(Commands& commands);

Commands wireModules();

}  // namespace app
