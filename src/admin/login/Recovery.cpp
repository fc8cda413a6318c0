/*
 * Gives a user who has lost the password a generated one by mail. The server comes from
 * mailAccount and the text from mailText, each with a default when nothing is stored. The new
 * password is written only after sendMail has returned, so an error thrown earlier leaves the old
 * one in force.
 */
#include "admin/login/Recovery.h"

#include "core/session/Auditoria.h"
#include "core/session/Storage.h"
#include "core/session/UFValors.h"
#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "platform/net/Smtp.h"
#include "platform/os/Settings.h"

#include <QCoreApplication>

namespace admin {

namespace {

// The stored mail text has to contain this word, because the password reaches the user by
// replacing it.
const QString passwordMarker = "nuevaclaveprovisional";

QString tr(const char* text)
{
    return QCoreApplication::translate("admin", text);
}

QString defaultAccount(const QString& key)
{
    return os::setting("CompteRecuperacio", key);
}

/// The clinic's stored account: host, sender, password, "SI" and port. The installation's is stored on first use,
/// but its password stays in the settings file.
net::SmtpAccount mailAccount(db::Connection& db)
{
    QStringList items = splitCommaText(core::storedText(db, "MASTER_HOST").value_or(""));
    if (items.isEmpty()) {
        items = {defaultAccount("host"), defaultAccount("sender"), "", "SI", defaultAccount("port")};
        // Checked before storing, since an account stored without a host would be taken as the
        // clinic's own on later calls.
        if (items[0].isEmpty())
            throw Error(
                tr("No hay una cuenta de correo para recuperar claves. Contacta con el administrador del programa."));
        core::storeText(db, "MASTER_HOST", joinCommaText(items));
    }
    // An empty third item marks the installation's account, whose password is read from the
    // settings each time. Both sources hold it encrypted.
    const QString password = items.value(2).isEmpty() ? defaultAccount("password") : items[2];
    return {items[0], items.value(4).toInt(), items.value(1), os::decryptSecret(password)};
}

QString mailText(db::Connection& db)
{
    // For language 3 the order is MASTER_MAIL_3, then MASTER_MAIL_1, then the short text below.
    for (const int language : {FValors.Idioma, 1}) {
        if (const auto text = core::storedText(db, "MASTER_MAIL_" + QString::number(language)))
            return *text;
    }
    return tr("Clave %1").arg(passwordMarker);
}

}  // namespace

void mailProvisionalPassword(db::Connection& db, const Account& account)
{
    const net::SmtpAccount server = mailAccount(db);
    const QString password = GeneraClau(8);
    // Checked before mailing, so that no refused password is ever sent out.
    if (wasUsedRecently(db, account, password))
        throw Error(tr("La nueva clave ha de ser distinta a las 3 últimas utilizadas"));

    net::sendMail(server, {.fromName = "AMBRELA",
                           .fromAddress = server.user,
                           .to = {account.mail},
                           .subject = tr("Servicio de recuperación de clave"),
                           .html = mailText(db).replace(passwordMarker, password)});
    // The Provisional state makes the next login ask for a password of the user's own.
    setPassword(db, account.id, password, core::PasswordState::Provisional);
    GravaAuditoria(NoUser, "Recuperación clave de acceso", "nueva clave generada", "Usuario: " + account.name);
}

}  // namespace admin
