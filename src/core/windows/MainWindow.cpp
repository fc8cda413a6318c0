#include "core/windows/MainWindow.h"

#include "core/security/AppDBSeguridad.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace core {

namespace {

MainWindow* current = nullptr;

/// The submenu's entry that holds the action; null for an entry of the menu bar.
QAction* holderOf(const QAction& action)
{
    for (QObject* place : action.associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(place)) {
            for (QAction* entry : action.parent()->findChildren<QAction*>())
                if (entry->menu() == menu)
                    return entry;
        }
    }
    return nullptr;
}

}  // namespace

MainWindow::MainWindow()
{
    current = this;
}

MainWindow::~MainWindow()
{
    current = nullptr;
}

void showInMainWindow(QWidget* window)
{
    if (current)
        current->showModuleWindow(window);
    else
        window->show();
}

QAction* mainAction(const QString& name)
{
    return current ? current->action(name) : nullptr;
}

bool mainMenuAllows(const QString& item)
{
    return AppDBSeguridad1.allows("TFPrincipal", item);
}

bool mainMenuReaches(const QString& name)
{
    if (!current)
        return true;
    const QAction* action = current->action(name);
    for (; action; action = holderOf(*action))
        if (!action->isVisible() || !action->isEnabled())
            return false;
    return current->action(name) != nullptr;
}

void showLastRefresh(const QString& text)
{
    if (current)
        current->showLastRefresh(text);
}

void reloadSettings()
{
    if (current)
        current->CargaParametres();
    else
        FValors.CargaParametres(DMArxius.FIBDades());
}

void startSmsSender()
{
    if (current)
        current->TimerSMSTimer();
}

}  // namespace core
