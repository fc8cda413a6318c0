#pragma once

#include "app/window/MainMenu.h"
#include "app/window/Toolbars.h"
#include "core/security/FormSeguridad.h"
#include "core/windows/MainWindow.h"
#include "platform/forms/Form.h"

#include <QMainWindow>

namespace app {
class Companions;
class StatusBar;
class Workspace;
}  // namespace app

/// The main window. Making it loads the clinic's settings, so the database must be connected.
class TFPrincipal : public QMainWindow, public core::MainWindow, private forms::Steps {
    Q_OBJECT

public:
    TFPrincipal();
    ~TFPrincipal() override;

    /// Checks the program's version, logs a user in and starts the session. False when the program must end.
    bool FormShow();

    void showModuleWindow(QWidget* window) override;
    QAction* action(const QString& name) const override { return m_menu->action(name); }
    void showLastRefresh(const QString& text) override;
    void CargaParametres() override;
    void TimerSMSTimer() override;
    QMenu* createPopupMenu() override { return m_toolbars.createPopupMenu(); }

private:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool formCloseQuery() override;
    void formClose() override;

    void buildMenu();
    bool isRegisteredVersion();
    bool PasswordAMBRELANOU();
    void CanviUsr();

    db::Connection& m_db;
    app::Workspace* m_workspace;
    app::StatusBar* m_status;
    app::Companions* m_companions;
    app::Toolbars m_toolbars{*this};
    std::optional<app::MainMenu> m_menu;
    std::optional<TFormSeguridad> FormSeguridad1;
    std::optional<int> m_sessionUser;  // nothing until a login has been completed
    bool m_mustEnd = false;
};
