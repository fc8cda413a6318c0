#include "patients/signatures/UFVidSigner.h"

#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "patients/signatures/SignatureQueue.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/os/Settings.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

constexpr int shortestUser = 5;
constexpr int shortestPassword = 4;

}  // namespace

void patients::saveSignatureAccount(db::Connection& db, int company, const QString& user, const QString& password,
                                    bool active)
{
    db.execute("update s_empreses set fe_user = :user, fe_pass = :secret, fe_activa = :active "
               "where empregistre = :company",
               {{"user", user.trimmed()},
                {"secret", os::encryptSecret(password.trimmed())},
                {"active", active ? 1 : 0},
                {"company", company}});
}

TFVidSigner::TFVidSigner(QWidget* parent)
    : Dialog("FVidSigner", tr("Control de usuario VidSigner"), parent), m_company(forms::heading({}, "lEmpresa")),
      m_user(new QLineEdit), m_password(new QLineEdit), m_active(new QCheckBox(tr("Firma activada"))),
      m_accept(forms::acceptButton("bAceptar", tr("Aceptar"), [this] { save(); }))
{
    m_user->setObjectName("eUsuario");
    m_user->setMaxLength(250);
    m_password->setObjectName("ePassword");
    m_password->setMaxLength(250);
    m_password->setEchoMode(QLineEdit::Password);
    m_active->setObjectName("chActiva");
    forms::Column{
        m_company,
        forms::Grid{{forms::label(tr("Usuario VidSigner")), m_user},
                    {forms::label(tr("Contraseña Vidsigner")), m_password}},
        m_active,
        forms::Buttons{forms::button("bTest", tr("Test"), "network-connect", [] { patients::pollSignatures(); }),
                       m_accept, forms::rejectButton("bCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
    setMinimumWidth(420);
    connect(m_user, &QLineEdit::textChanged, this, &TFVidSigner::updateAccept);
    connect(m_password, &QLineEdit::textChanged, this, &TFVidSigner::updateAccept);
}

void TFVidSigner::updateAccept()
{
    m_accept->setEnabled(m_user->text().trimmed().size() >= shortestUser &&
                         m_password->text().trimmed().size() >= shortestPassword);
}

bool TFVidSigner::Mostrar()
{
    const db::Row row = DMArxius.FIBDades().selectRow("select empnom, fe_user, fe_pass, fe_activa from s_empreses "
                                                      "where empregistre = :company",
                                                      {{"company", Empresa}});
    if (!row)
        return false;
    m_company->setText(row["EMPNOM"].toString().trimmed());
    m_user->setText(row["FE_USER"].toString().trimmed());
    try {
        m_password->setText(os::decryptSecret(row["FE_PASS"].toString()));
    } catch (const Error&) {
        // Enciphered by another installation: it has to be typed again.
        m_password->clear();
    }
    m_active->setChecked(row["FE_ACTIVA"].toInt() == 1);
    updateAccept();
    return run();
}

void TFVidSigner::save()
{
    if (!m_accept->isEnabled())
        return;
    try {
        patients::saveSignatureAccount(DMArxius.FIBDades(), Empresa, m_user->text(), m_password->text(),
                                       m_active->isChecked());
    } catch (const Error& error) {
        Missatge(Msg::Error, tr("Error"), error.message());
        return;
    }
    accept();
}
