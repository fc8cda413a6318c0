/*
 * Replaces the password of the logged-in user, who must give the current one unless the change is
 * forced through CanviObligat. The checks in change run in order and stop at the first failure,
 * which leaves the dialog open for another try. When all pass, the password is stored, the session
 * and the audit are brought up to date, and the dialog is accepted.
 */
#include "admin/login/UCambio_PasswordNOU.h"

#include "admin/login/Accounts.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QLineEdit>

using namespace forms;

// The login window uses this field too, so a password of the greatest length that can be set here,
// 60 characters, can also be typed there.
QLineEdit* admin::passwordEdit(const QString& name)
{
    auto* edit = named(name, new QLineEdit);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(60);
    edit->setMinimumWidth(240);
    return edit;
}

TFCambio_PasswordNOU::TFCambio_PasswordNOU(QWidget* owner)
    : Dialog("FCambio_PasswordNOU", tr("Cambio clave de acceso"), owner), m_current(admin::passwordEdit("EActual")),
      m_new(admin::passwordEdit("ENueva")), m_confirmation(admin::passwordEdit("EConfirmar"))
{
    setProperty("helpContext", 9050);
    m_confirmation->setProperty("keepsEnter", true);
    Column{
        heading(tr("Elija una nueva clave para %1").arg(FValors.NomUsuari)),
        Grid{
            {label(tr("Clave de acceso actual"), "LActual"), grow(m_current)},
            {tr("Nueva clave de acceso"), m_new},
            {tr("Confirmar clave"), m_confirmation},
        },
        note(tr("Para mayor seguridad, se recomienda el uso intercalado de mayúsculas, minúsculas y números")),
        Buttons{acceptButton("BAceptar", tr("Aceptar"), [this] { change(); }),
                rejectButton("BCancelar", tr("Cancelar"))},
    }
        .attachTo(this, 16);
}

bool TFCambio_PasswordNOU::CanviObligat()
{
    // Set before the dialog runs, because change reads it to skip the check of the current
    // password, whose field is hidden.
    CanviForcat = true;
    findChild<QLabel*>("LActual")->hide();
    m_current->hide();
    m_new->setFocus();
    return run();
}

void TFCambio_PasswordNOU::change()
{
    db::Connection& db = DMArxius.FIBDades();
    // Read again at each attempt, so the check uses the password now stored. A user who is no
    // longer found is refused even when the change is forced.
    const auto account = admin::Account::find(db, FValors.NomUsuari);
    const QString password = m_new->text();
    if (!account || (!CanviForcat && !account->accepts(m_current->text())))
        return refuse(*m_current, tr("Clave actual incorrecta"));
    if (password.trimmed().isEmpty())
        return refuse(*m_new, tr("Introduzca una nueva clave"));
    if (password != m_confirmation->text())
        return refuse(*m_confirmation, tr("Confirmación de clave incorrecta"));
    // Spaces at the ends do not count towards the minimum, although the password is stored with
    // them: with a minimum of 6, four letters and two trailing spaces are refused.
    if (password.trimmed().size() < FValors.MinCaractersClau)
        return refuse(*m_new, tr("El número mínimo de caracteres es de %1 digitos").arg(FValors.MinCaractersClau));
    // Needs the typed text itself, so it comes before setPassword, which would add the new
    // password to the history.
    if (admin::wasUsedRecently(db, *account, password)) {
        Missatge(Msg::NotAllowed, {}, tr("La nueva clave ha de ser distinta a las 3 últimas utilizadas"));
        m_new->clear();
        m_confirmation->clear();
        return m_new->setFocus();
    }

    // The session keeps the stored form that setPassword returns, not the typed text. The state
    // Own ends the duty to change it and makes case count from now on.
    FValors.ClauUsuari = admin::setPassword(db, account->id, password, core::PasswordState::Own);
    GravaAuditoria(NoUser, "Cambio clave de acceso", "cambio efectuado", "Usuario: " + account->name);
    Missatge(Msg::Attention, {}, tr("La clave ha sido actualizada"));
    accept();
}

void TFCambio_PasswordNOU::refuse(QLineEdit& field, const QString& reason)
{
    Missatge(Msg::Attention, {}, reason);
    field.setFocus();
    // The text stays but is selected, so that typing replaces it.
    field.selectAll();
}

void TFCambio_PasswordNOU::formClose()
{
    core::auditExit(*this);
}
