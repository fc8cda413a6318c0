#pragma once

#include <QString>

class QAction;
class QWidget;

/// How the modules reach the main window. Each function does the harmless thing when there is none.
namespace core {

class MainWindow {
public:
    MainWindow();
    virtual ~MainWindow();

    virtual void showModuleWindow(QWidget* window) = 0;
    virtual QAction* action(const QString& name) const = 0;
    virtual void showLastRefresh(const QString& text) = 0;
    virtual void CargaParametres() = 0;
    virtual void TimerSMSTimer() = 0;
};

/// Shows a window inside the main window, which takes it over; without one, by itself.
void showInMainWindow(QWidget* window);

/// An action of the main menu, such as "ActionFacturacio"; null when nothing provides it.
QAction* mainAction(const QString& name);

/// Whether the user's rights allow an item of the main menu, such as "Novavisita1".
bool mainMenuAllows(const QString& item);

/// Whether the user can reach a command of the main menu, such as "ActionPacients": false when the rights hide or
/// disable it or a submenu that holds it, or when nothing provides it. True where there is no main window.
bool mainMenuReaches(const QString& name);

/// Writes the status bar's last panel.
void showLastRefresh(const QString& text);

/// Makes the session follow the settings just saved.
void reloadSettings();

/// Starts the SMS sender now, if the settings and the hour allow it.
void startSmsSender();

}  // namespace core
