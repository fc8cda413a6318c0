#include "app/window/UPrincipal.h"

#include "admin/login/UCambio_PasswordNOU.h"
#include "admin/login/UPasswordNS.h"
#include "app/window/Companions.h"
#include "app/window/Help.h"
#include "app/window/StatusBar.h"
#include "app/window/Workspace.h"
#include "core/messages/Missatges.h"
#include "core/routines/System.h"
#include "core/session/Auditoria.h"
#include "core/session/Session.h"
#include "core/session/TemporaryFiles.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/db/Connection.h"
#include "platform/forms/Theme.h"
#include "platform/os/Paths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>

TFPrincipal::TFPrincipal()
    : m_db(DMArxius.FIBDades()), m_workspace(new app::Workspace), m_status(new app::StatusBar([this] { CanviUsr(); })),
      m_companions(new app::Companions(m_db, this))
{
    setObjectName("FPrincipal");
    QApplication::setWindowIcon(forms::icon(":/app/icon.svg"));
    setCentralWidget(m_workspace);
    setStatusBar(m_status);
    resize(1280, 720);

    FValors.useSessionSwitches();
    FValors.TitolPrograma = "Ambrela - Rev. " + InfoVersio("FileVersion");
    CargaParametres();
    buildMenu();
    if (!FValors.MarcaAigua.trimmed().isEmpty())
        m_workspace->setPicture(QPixmap(os::nativePath(FValors.MarcaAigua.trimmed())), FValors.ColorFons);
}

TFPrincipal::~TFPrincipal()
{
    // The module windows may still call on this one as they go.
    delete m_workspace;
    forms::markDestroyed(this);
    FValors.MenuPrincipal = nullptr;
}

void TFPrincipal::buildMenu()
{
    app::Commands commands = app::wireModules();
    commands.provide("ASalir", [this] { close(); });
    if (!FValors.UrlAjuda.isEmpty())
        commands.provide("AHelp", [] { app::AppHelp(app::activeHelpContext()); });
    m_menu.emplace(*menuBar(), commands);
    FormSeguridad1.emplace(this, m_menu->protection());
    FValors.MenuPrincipal = menuBar();

    if (QAction* help = action("AHelp")) {
        help->setShortcut(Qt::Key_F1);
        help->setShortcutContext(Qt::ApplicationShortcut);
    }
}

void TFPrincipal::CargaParametres()
{
    FValors.CargaParametres(m_db);
    m_companions->CargaParametres();
    setWindowTitle(QString("Ambrela - %1 - Rev. %2").arg(FValors.NomClinica, InfoVersio("FileVersion")));
}

bool TFPrincipal::FormShow()
{
    if (!isRegisteredVersion()) {
        Missatge(Msg::Error, strmsg(1086), strmsg(1087));
        return false;
    }
    core::CompruebaMaquina(m_db);
    if (!PasswordAMBRELANOU())
        return false;
    forms::guarded([this] { m_companions->start(); });
    return true;
}

bool TFPrincipal::isRegisteredVersion()
{
    const db::Value registered = m_db.selectValue("select version from ut_program where upper(name) = 'AMBRELA.EXE'");
    return registered.toString() == VersioCompacta(InfoVersio("FileVersion"));
}

bool TFPrincipal::PasswordAMBRELANOU()
{
    TFPasswordNS login(this);
    if (!login.run() || (login.CanviClauObligat && !TFCambio_PasswordNOU(this).CanviObligat()))
        return false;
    core::beginSession(m_db);
    m_sessionUser = FValors.Usuari;
    m_status->ShowUsr();
    FormSeguridad1->RestauraPropiedades();
    m_toolbars.CargaBarra(m_db, FValors.Usuari);
    return true;
}

void TFPrincipal::CanviUsr()
{
    if (!m_workspace->subWindowList().isEmpty())
        return m_status->showMessage(tr("Cierre las ventanas abiertas para cambiar de usuario"), 5000);
    m_toolbars.save(m_db);

    // A login that stops halfway may have left one user's name with another's rights.
    bool loggedIn = false;
    forms::guarded([&] { loggedIn = PasswordAMBRELANOU(); });
    m_mustEnd = !loggedIn;
    if (m_mustEnd)
        close();
}

void TFPrincipal::closeEvent(QCloseEvent* event)
{
    event->setAccepted(runClosingSteps());
}

void TFPrincipal::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    m_toolbars.flow();
}

bool TFPrincipal::formCloseQuery()
{
    return !m_sessionUser || m_mustEnd || (PreguntaDefecteNo(strmsg(1177)) && m_workspace->closeWindows());
}

void TFPrincipal::formClose()
{
    const std::optional<int> user = std::exchange(m_sessionUser, std::nullopt);
    core::deleteTemporaryFiles(std::exchange(DMArxius.FitxersTemporals, {}));
    if (user) {
        m_toolbars.save(m_db);
        GravaAuditoria(*user, "Salir del programa", "Salida correcta");
    }
}

void TFPrincipal::showModuleWindow(QWidget* window)
{
    m_workspace->showWindow(window, FValors.CentrarFormularis);
}

void TFPrincipal::showLastRefresh(const QString& text)
{
    m_status->showLastRefresh(text);
}

void TFPrincipal::TimerSMSTimer()
{
    m_companions->TimerSMSTimer();
}
