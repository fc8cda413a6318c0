/*
 * Takes the login dialog through right and wrong passwords, blocking, expiry, forced changes and
 * recovery by mail. Most tests queue the messages and dialogs they expect and then run the modal
 * login, whose result says whether the user got in. The fixture fixes the date and gives ANA a
 * password and a mail address, and the helpers cover a whole login, a change or a recovery.
 * Results are confirmed in the user table, the audit log and the stored password state.
 */
#include "admin/login/UCambio_PasswordNOU.h"
#include "admin/login/UPasswordNS.h"
#include "core/security/Users.h"
#include "core/session/Storage.h"
#include "platform/base/Clock.h"
#include "platform/base/IniFile.h"
#include "platform/os/Installation.h"
#include "support/Clinic.h"
#include "support/LoggingIn.h"
#include "support/SmtpServer.h"

using core::PasswordState;

class Login : public Clinic {
protected:
    Login()
    {
        Clock::set(QDateTime({2024, 1, 15}, {9, 0}));
        admin::setPassword(db, ana, "Primera1", PasswordState::Own);
        db.execute("update s_usuaris set usr_mail = 'ana@clinic.example' where usrnom = 'ANA'");
    }

    // Runs the login with a function that works inside it, for tests needing several attempts in
    // one dialog.
    static bool inLogin(const std::function<void(QDialog&)>& drive)
    {
        onDialog("FPasswordNS", drive);
        return TFPasswordNS().run();
    }

    static bool logIn(const QString& password, const QString& user = "ANA")
    {
        expectLogin(user, password);
        return TFPasswordNS().run();
    }

    // The wrong password differs from the right one only in its first letter's case, so each use
    // also shows that case counts.
    void mistype(QDialog& login, int times)
    {
        for (int i = 0; i < times; ++i) {
            expectMessage("Clave incorrecta");
            tryLogin(login, "ANA", "primera1");
        }
    }

    /// True when the change was made.
    bool change(const QString& current, const QString& password, const QString& message = "ha sido actualizada")
    {
        expectMessage(message);
        onDialog("FCambio_PasswordNOU", [=](QDialog& dialog) {
            type(dialog, "EActual", current);
            tryNewPassword(dialog, password);
        });
        return TFCambio_PasswordNOU().run();
    }

    // One mistake comes first because the recovery button is hidden until then. Recovery ends the
    // login without letting the user in, whatever the outcome.
    void recover(const QString& outcome)
    {
        EXPECT_FALSE(inLogin([&](QDialog& login) {
            mistype(login, 1);
            expectQuestion("Quieres recuperar", Answer::Yes);
            expectMessage(outcome);
            click(login, "bRecupera");
        }));
    }

    // Writes the recovery account to the program's ini file, so it has to be called before the
    // recovery that reads it.
    static void useMailServer(const support::SmtpServer& server)
    {
        IniFile settings(os::settingsPath());
        settings.setValue("CompteRecuperacio", "host", server.host());
        settings.setValue("CompteRecuperacio", "port", QString::number(server.port()));
        settings.setValue("CompteRecuperacio", "sender", "claves@clinic.example");
        settings.setValue("CompteRecuperacio", "password", "secreta");
    }

    // Initialised before the constructor body, which already needs the number to set the password.
    const int ana = addUser("ANA");
};

TEST_F(Login, WorksFromTheKeyboardAlone)
{
    // The name is typed in lower case and still finds ANA; the password keeps its exact case.
    EXPECT_TRUE(inLogin([](QDialog&) { typeKeys("ana\nPrimera1\n"); }));
    EXPECT_EQ(FValors.Usuari, ana);
}

TEST_F(Login, AnUnknownNameEndsItAndTheTemplateIsNoUser)
{
    run("update s_usuaris set usrnom = 'MOLDE' where usrregistre = -1;");
    // The first name must reach the query as plain text despite its quotes. The second exists, but
    // only as row -1, and is refused with the same message as an unknown user.
    for (const QString name : {"X' OR '1'='1 --", "MOLDE"}) {
        expectMessage("Usuario inexistente");
        EXPECT_FALSE(logIn("x", name));
        EXPECT_EQ(audited("Acceso al programa", "Error usuario (" + name + ")"), 1);
    }
}

TEST_F(Login, FourWrongPasswordsEndItWithoutBlocking)
{
    EXPECT_FALSE(inLogin([&](QDialog& login) {
        EXPECT_FALSE(isShown(login, "bRecupera"));
        mistype(login, 3);
        EXPECT_EQ(textOf(login, "lIntents"), "1 intentos restantes");
        expectMessage("Clave incorrecta");
        expectMessage("Número de intentos excedidos");
        // The fourth attempt, made of blanks, counts like the others: 4 allowed less 3 used left
        // 1, and this one closes the dialog.
        tryLogin(login, "ANA", "   ");
        EXPECT_FALSE(login.isVisible());
    }));
    // Nobody is logged in yet, so the attempts are audited under -1, numbered from 0.
    EXPECT_EQ(texts("select resultat from s_auditoria where usrregistre = -1 order by registre"),
              (QStringList{"intento 0", "intento 1", "intento 2", "intento 3"}));
    EXPECT_TRUE(logIn("Primera1"));
}

TEST_F(Login, TheLimitBlocksTheUserUntilUnblocked)
{
    // With a limit of 2 the second mistake blocks the user, before the four attempts run out.
    setParameters("lopd_bloqueo = 2");
    EXPECT_FALSE(inLogin([&](QDialog& login) {
        mistype(login, 1);
        expectMessage("Clave incorrecta");
        expectMessage("se bloquea el usuario");
        tryLogin(login, "ANA", "otra");
    }));
    EXPECT_EQ(value("select usractiu from s_usuaris where usrnom = 'ANA'"), "0");

    // The block must follow the user to a new name and outlast the limit being switched off; only
    // the explicit unblocking lifts it.
    core::renameUser(db, ana, "EVA");
    setParameters("lopd_bloqueo = 0");
    expectMessage("Usuario BLOQUEADO");
    EXPECT_FALSE(logIn("Primera1", "EVA"));
    core::setUserBlocked(db, ana, false);
    EXPECT_TRUE(logIn("Primera1", "EVA"));
}

TEST_F(Login, ADatabaseErrorIsShownAndCostsNoAttempt)
{
    EXPECT_TRUE(inLogin([&](QDialog& login) {
        DMArxius.FIBDades().failStatement(1);
        expectMessage("");
        tryLogin(login, "ANA", "Primera1");
        // The counter label appears with the first wrong password, so its absence shows that the
        // failure was not counted.
        EXPECT_FALSE(isShown(login, "lIntents"));
        // The entries are still in place, so accepting again is enough to log in.
        click(login, "BAceptar");
    }));
}

TEST_F(Login, AnOldPasswordIgnoresCaseAndIsRehashedWithItsHistory)
{
    const QString old = CodificaClau("VIEJA", 1);
    db.execute("update s_usuaris set usrclau = :old, usrcorreu = null where usrnom = 'ANA'", {{"old", old}});
    // The history holds an earlier password and the current one, both in the old encoding, to see
    // that the first login converts the history too.
    core::storeUserState(db, ana, {false, Clock::today(), {"", CodificaClau("ANTIGUA", 1), old}});
    EXPECT_TRUE(logIn("vieja"));
    EXPECT_TRUE(core::isPasswordHash(value("select usrclau from s_usuaris where usrnom = 'ANA'").toString()));
    const EstatUsuari state = core::userState(db, ana);
    EXPECT_TRUE(core::isPasswordHash(state.passwords[1]) && state.remembers("ANTIGUA", 1));
    // The conversion must not make the password case sensitive: other spellings still work, here
    // and as the current password of a change.
    EXPECT_TRUE(logIn("Vieja"));
    EXPECT_TRUE(change("vieja", "Segunda2"));
}

TEST_F(Login, PasswordsExpireAfterTenDaysOfWarnings)
{
    // Three months from 15 January is 15 April. On 4 April 11 days are left and nothing is said;
    // on 5 April 10 are left and the warning starts.
    setParameters("lopd_caducidad = 3");
    const auto on = [](QDate day) { Clock::set(QDateTime(day, {9, 0})); };
    EXPECT_TRUE(logIn("Primera1"));
    on({2024, 4, 4});
    EXPECT_TRUE(logIn("Primera1"));
    on({2024, 4, 5});
    expectQuestion("caducará en 10 días", Answer::No);
    EXPECT_TRUE(logIn("Primera1"));

    on({2024, 4, 15});
    EXPECT_TRUE(inLogin([&](QDialog& login) {
        // First the user cancels the forced change and stays in the login. The second attempt
        // makes the change, and the last line enters with the new password.
        expectMessage("ha caducado");
        onDialog("FCambio_PasswordNOU", [](QDialog& dialog) { click(dialog, "BCancelar"); });
        tryLogin(login, "ANA", "Primera1");
        expectMessage("ha caducado");
        expectMessage("ha sido actualizada");
        onDialog("FCambio_PasswordNOU", [](QDialog& dialog) {
            type(dialog, "EActual", "Primera1");
            tryNewPassword(dialog, "Segunda2");
        });
        tryLogin(login, "ANA", "Primera1");
        tryLogin(login, "ANA", "Segunda2");
    }));
}

TEST_F(Login, AChangeIsCheckedAndRemembersThreePasswords)
{
    logInAs(ana);
    EXPECT_FALSE(change("otra", "Segunda2", "Clave actual incorrecta"));
    EXPECT_FALSE(change("Primera1", "       ", "Introduzca una nueva clave"));
    // Blanks at the ends do not count: 7 characters are typed, but only 5 remain, fewer than the 6
    // required.
    EXPECT_FALSE(change("Primera1", " corta ", "es de 6 digitos"));
    EXPECT_TRUE(change("Primera1", "Primera1")) << "without expiry there is no history";

    setParameters("lopd_caducidad = 3");
    const QString longest(60, 'x');
    EXPECT_TRUE(change("Primera1", longest));
    EXPECT_TRUE(change(longest, "Tercera3"));
    // The last three are Primera1, the long one and Tercera3. After Cuarta44 the oldest drops out,
    // so Primera1 is accepted again.
    EXPECT_FALSE(change("Tercera3", "Primera1", "distinta a las 3 últimas"));
    EXPECT_TRUE(change("Tercera3", "Cuarta44"));
    EXPECT_TRUE(change("Cuarta44", "Primera1"));
    // A failure part way must not leave a new password without its matching state.
    expectAllOrNothing(db, [&] { admin::setPassword(db, ana, "Quinta55", PasswordState::Own); });
}

TEST_F(Login, RecoveryMailsAProvisionalPassword)
{
    const support::SmtpServer server(
        {.tls = support::Tls::Trusted, .user = "claves@clinic.example", .password = "secreta"});
    useMailServer(server);
    setParameters("idioma = 3");
    recover("Se ha enviado una clave provisional");

    ASSERT_EQ(server.mails().size(), 1);
    const support::ReceivedMail mail = server.mails().first();
    EXPECT_TRUE(mail.encrypted);
    EXPECT_EQ(mail.recipients, QByteArrayList{"ana@clinic.example"});
    // The mail settings are kept in the database as well, where the account's password must not be
    // readable.
    EXPECT_FALSE(core::storedText(db, "MASTER_HOST")->contains("secreta"));

    TFPasswordNS login;
    // The provisional password is the 8 characters in bold in the mail; entering with it must
    // oblige the user to choose another.
    expectLogin("ANA", QRegularExpression("<b>([A-Za-z0-9]{8})</b>").match(mail.html()).captured(1));
    EXPECT_TRUE(login.run() && login.CanviClauObligat);
}

TEST_F(Login, AFailedRecoveryLeavesThePasswordAsItWas)
{
    recover("No hay una cuenta de correo");
    // One server refuses the mail, the other shows a certificate that is not trusted. In both
    // cases the new password must not take effect, since nobody received it.
    for (const support::SmtpOptions& options :
         {support::SmtpOptions{.refuseMail = true}, {.tls = support::Tls::Untrusted}}) {
        const support::SmtpServer server(options);
        useMailServer(server);
        // Drops the stored copy of the mail settings, so that this round uses the server just
        // written to the ini file.
        run("delete from s_usuaris_storage where clau = 'MASTER_HOST';");
        recover("");
        EXPECT_TRUE(server.mails().isEmpty());
    }
    EXPECT_EQ(audited("Recuperación clave de acceso", "nueva clave generada"), 0);
    EXPECT_TRUE(logIn("Primera1"));
}

TEST_F(Login, TheHiddenKeyWorksOnlyForDevelopers)
{
    admin::setPassword(db, 0, admin::ClauInicial(), PasswordState::Own);
    const auto pressHiddenKey = [](QDialog&) { press(Qt::Key_S, Qt::AltModifier); };
    EXPECT_FALSE(inLogin(pressHiddenKey));
    FValors.Desenvolupament = "TRUE";
    EXPECT_TRUE(inLogin(pressHiddenKey));
}
