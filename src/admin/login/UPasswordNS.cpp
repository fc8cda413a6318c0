/*
 * Decides whether a user may enter, and gives the answer as the result of the dialog.
 * BAceptarClick leads the way: it finds the account, checks the block and the password, replaces
 * old codings, makes the user the session's, checks expiry, applies the menu rights and accepts.
 * The session must adopt the user before the expiry check, because that check and the dialog for
 * changing the password take the user from FValors. Wrong passwords are counted in Intents against
 * the policy that formShow loads, and the first one also brings up the button for recovery by
 * mail.
 */
#include "admin/login/UPasswordNS.h"

#include "admin/login/Recovery.h"
#include "admin/login/UCambio_PasswordNOU.h"
#include "core/messages/Missatges.h"
#include "core/security/MenuMasks.h"
#include "core/security/Users.h"
#include "core/session/Auditoria.h"
#include "core/session/Session.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Progress.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QValidator>

using namespace forms;

namespace {

const QString auditSection = "Acceso al programa";
// The warning starts at this many days: with 11 left the login goes on in silence, with 10 the
// user is asked.
constexpr int warningDays = 10;

// Rewrites the text in place and accepts whatever it gets, so the field shows capitals while the
// user types.
class Capitals : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int&) const override
    {
        text = text.toUpper();
        return Acceptable;
    }
};

}  // namespace

TFPasswordNS::TFPasswordNS(QWidget* owner)
    : Dialog("FPasswordNS", tr("Acceso Usuarios"), owner), m_db(DMArxius.FIBDades()),
      m_user(named("Edit1", new QLineEdit)), m_password(admin::passwordEdit("Edit2")),
      m_attemptsLeft(label({}, "lIntents")),
      m_recover(button("bRecupera", tr("Recuperar clave de acceso"), "mail-send", [this] { bRecuperaClick(); }))
{
    m_user->setValidator(new Capitals(this));
    m_password->setProperty("keepsEnter", true);
    setTextColour(m_attemptsLeft, colours::danger);
    auto* logo = new QLabel;
    logo->setPixmap(windowIcon().pixmap(48));

    Column{
        Row{logo, space(4), grow(Column{heading(tr("Validación de usuario")), note(FValors.TitolPrograma)})},
        rule(),
        Grid{{tr("Usuario"), grow(m_user)}, {tr("Clave de acceso"), m_password}},
        Row{m_attemptsLeft, stretch(), m_recover},
        Buttons{acceptButton("BAceptar", tr("Aceptar"), [this] { BAceptarClick(); }),
                rejectButton("BCancelar", tr("Cancelar"))},
    }
        .attachTo(this, 16);
    // Ties the window to the size its layout asks for, so it grows when the hidden label and
    // button appear after a wrong password.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_attemptsLeft->hide();
    m_recover->hide();
    if (!FValors.Desenvolupament.isEmpty())
        action(
            m_user, "AccesDirecte", {}, {}, [this] { logInAsDeveloper(); }, Qt::ALT | Qt::Key_S);
}

void TFPasswordNS::formShow()
{
    // Comes before any login can be tried, so that an empty user table already has an account to
    // enter with. It does nothing once there is a user.
    admin::createFirstUser(m_db);
    m_policy = admin::LoginPolicy::load(m_db);
    m_user->setFocus();
}

void TFPasswordNS::BAceptarClick()
{
    const QString name = m_user->text().trimmed();
    if (name.isEmpty())
        return m_user->setFocus();
    const auto account = admin::Account::find(m_db, name);
    if (!account) {
        GravaAuditoria(NoUser, auditSection, "Error usuario (" + name + ")", QString("intento %1").arg(Intents));
        Missatge(Msg::NotAllowed, strmsgt(1), tr("Usuario inexistente"));
        // An unknown name ends the login at once, without using up an attempt.
        return reject();
    }
    // ComprovarClau has by then told the user why and, where no attempt is left, closed the
    // window.
    if (!ComprovarClau(*account))
        return;

    admin::rehashOldPasswords(m_db, *account, m_password->text());
    core::adoptUser(m_db, account->id);
    // False means that the password ran out or that the user chose to change it. The window stays
    // open with the field empty, and the next attempt goes through all the checks again with the
    // password then in force.
    if (!ControlFecha()) {
        m_password->clear();
        return m_password->setFocus();
    }
    if (FValors.MenuPrincipal && !FValors.UsaSeguretat) {
        AplicaPermisosMenu(*FValors.MenuPrincipal);
        CarregaBotonsUsuari();
    }
    core::audit(auditSection, "Acceso correcto", name);
    // The account was read before ControlFecha, but a change of password made there returns above,
    // so the state in it still holds.
    CanviClauObligat = account->mustChangePassword();
    accept();
}

bool TFPasswordNS::ComprovarClau(const admin::Account& account)
{
    // Looked at before the password, so a blocked user is turned away even with the right one.
    if (core::userState(m_db, account.id).blocked) {
        GravaAuditoria(NoUser, auditSection, "USUARIO BLOQUEADO", "Usuario " + account.name);
        Missatge(Msg::NotAllowed, {},
                 MessageText::markup(tr("Usuario <b>BLOQUEADO</b>, contacte con el administrador del sistema")));
        reject();
        return false;
    }
    if (account.accepts(m_password->text()))
        return true;
    refuseWrongPassword(account);
    return false;
}

void TFPasswordNS::refuseWrongPassword(const admin::Account& account)
{
    // Everything is stored before a box is shown, so that killing the program then does not escape the block.
    GravaAuditoria(NoUser, auditSection, "Error clave (" + account.name + ")", QString("intento %1").arg(Intents++));
    // Intents has just been raised above. With blockAfter at 3, the first wrong password leaves 3
    // - 1 = 2, and the third leaves 0 and blocks the user. With blockAfter at 0 the limit is 4,
    // and the fourth closes the window but blocks nobody.
    const int left = m_policy.attemptLimit() - Intents;
    const bool blocks = left <= 0 && m_policy.blockAfter > 0;
    if (blocks) {
        core::setUserBlocked(m_db, account.id, true);
        GravaAuditoria(NoUser, auditSection, "INTENTOS EXCEDIDOS", "Se bloquea " + account.name);
    }

    Missatge(Msg::Error, {}, tr("Clave incorrecta"));
    if (left <= 0) {
        Missatge(Msg::Error, {},
                 blocks ? tr("Número de intentos excedidos, se bloquea el usuario")
                        : tr("Número de intentos excedidos"));
        return reject();
    }
    m_attemptsLeft->setText(tr("%1 intentos restantes").arg(left));
    m_attemptsLeft->show();
    m_recover->show();
    m_user->setFocus();
}

// Returns true when the login may go on: passwords do not expire, more than warningDays are left,
// or the user chose to continue. From 10 days down to 1 there is a choice; at 0 or below there is
// none.
bool TFPasswordNS::ControlFecha()
{
    const std::optional<int> days = admin::daysToExpiry(m_db, FValors.Usuari);
    if (!days || *days > warningDays)
        return true;
    if (*days <= 0) {
        Missatge(Msg::NotAllowed, strmsgt(1), tr("Su contraseña ha caducado, debe introducir una nueva"));
    } else if (Missatge(Msg::Question, strmsgt(1), tr("Su contraseña caducará en %1 días").arg(*days),
                        tr("Modificar,Continuar")) != FirstButton) {
        return true;
    }
    // The result is not looked at, because the user has to log in again whether or not the
    // password was changed.
    TFCambio_PasswordNOU(this).exec();
    return false;
}

void TFPasswordNS::bRecuperaClick()
{
    const auto account = admin::Account::find(m_db, m_user->text());
    // An unknown name and a user without a mail address get the same message.
    if (!account || account->mail.isEmpty()) {
        Missatge(
            Msg::NotAllowed, {},
            MessageText::markup(tr("No dispones de un correo electrónico válido para la recuperación de la clave de "
                                   "acceso.<br><br><b>Contacta con el administrador del programa.</b>")));
        return;
    }
    if (!PreguntaSiNo(tr("Quieres recuperar la clave de acceso?")))
        return;
    {
        // Lives in its own block so that the wait cursor is gone before the next message, and also
        // when the mailing throws.
        const WaitCursor waiting;
        admin::mailProvisionalPassword(m_db, *account);
    }
    Missatge(Msg::Attention, {},
             tr("Se ha enviado una clave provisional al correo electrónico indicado en tu ficha de usuario. Deberás "
                "modificarla una vez hayas accedido al programa."));
    reject();
}

// Takes the same path as a typed login, so it succeeds only while the first user still has the
// initial password; after that it counts as a wrong attempt.
void TFPasswordNS::logInAsDeveloper()
{
    m_user->setText(admin::FirstUserName);
    m_password->setText(admin::ClauInicial());
    BAceptarClick();
}
