#include "core/windows/MainWindow.h"

#include "core/security/AppDBSeguridad.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"

#include <QWidget>

namespace core {

namespace {
MainWindow* current = nullptr;
}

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
