#include "listings/mail/AccountPanel.h"

#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

using namespace forms;

namespace listings {

AccountPanel::AccountPanel()
    : Panel("pConfiguracio"), m_host(named("eHost", new QLineEdit)), m_port(named("ePort", new QLineEdit)),
      m_address(named("eCorreu", new QLineEdit)), m_user(named("eUsuari", new QLineEdit)),
      m_password(named("eClau", new QLineEdit)),
      m_authenticates(named("chAutentica", new QCheckBox(tr("Requiere autenticación"))))
{
    m_port->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,5}"), m_port));
    m_port->setMaximumWidth(charactersWide(m_port, 10));
    m_password->setEchoMode(QLineEdit::Password);
    Group{tr("Cuenta de correo"),
          Column{
              Grid{{tr("Host"), grow(m_host), tr("Puerto"), m_port},
                   {tr("Correo"), m_address, stretch(), m_authenticates},
                   {tr("Usuario"), m_user, tr("Clave"), grow(m_password)}},
              Buttons{button("sbGuardarDades", tr("Guardar datos"), "document-save", [this] { save(); }),
                      button("sbCancelarDades", tr("Cancelar cambios"), "dialog-cancel", [this] { emit cancelled(); })},
          }}
        .attachTo(this);
}

void AccountPanel::edit(const MailAccount& account)
{
    m_host->setText(account.host);
    m_port->setText(account.port);
    m_address->setText(account.address);
    m_user->setText(account.user);
    m_password->setText(account.password);
    m_authenticates->setChecked(account.authenticates);
    show();
    m_host->setFocus();
}

void AccountPanel::save()
{
    storeMailAccount(DMArxius.FIBDades(), FValors.Usuari,
                     {m_host->text().trimmed(), m_port->text(), m_address->text().trimmed(), m_user->text().trimmed(),
                      m_password->text(), m_authenticates->isChecked()});
    emit saved();
}

}  // namespace listings
