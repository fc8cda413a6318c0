#include "core/security/Users.h"

#include "core/messages/Missatges.h"
#include "core/routines/Dates.h"
#include "core/security/Passwords.h"
#include "core/security/RightsRows.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"

#include <QCryptographicHash>

#include <nettle/cast128.h>
#include <nettle/cfb.h>

namespace {

constexpr int menuPlaces = 150;

/// CAST-128 in 8-bit feedback mode, keyed by the name's SHA-1; the initial vector is an enciphered block of zeros.
QByteArray withCipher(QByteArray bytes, const QString& userName, decltype(&cfb8_encrypt) direction)
{
    const QByteArray digest = QCryptographicHash::hash(toWindows1252(userName.trimmed()), QCryptographicHash::Sha1);
    cast128_ctx context;
    cast128_set_key(&context, reinterpret_cast<const uint8_t*>(digest.data()));
    uint8_t vector[CAST128_BLOCK_SIZE]{};
    cast128_encrypt(&context, sizeof vector, vector, vector);

    nettle_cipher_func* encipherBlock = [](const void* key, size_t size, uint8_t* target, const uint8_t* source) {
        cast128_encrypt(static_cast<const cast128_ctx*>(key), size, target, source);
    };
    QByteArray result(bytes.size(), '\0');
    direction(&context, encipherBlock, sizeof vector, vector, bytes.size(), reinterpret_cast<uint8_t*>(result.data()),
              reinterpret_cast<const uint8_t*>(bytes.data()));
    return result;
}

QString userColumn(db::Connection& db, int user, const QString& column)
{
    return db.selectRow("select usrnom, usrclau from s_usuaris where usrregistre = :id", {{"id", user}})[column]
        .toString();
}

}  // namespace

bool EstatUsuari::remembers(const QString& password, int level) const
{
    return std::ranges::any_of(passwords,
                               [&](const QString& stored) { return core::passwordMatches(password, stored, level); });
}

void EstatUsuari::push(const QString& stored)
{
    lastChange = Clock::today();
    passwords = {passwords[1], passwords[2], stored};
}

QString EstatUsuari::enciphered(const QString& userName) const
{
    const QString list =
        joinCommaText({blocked ? "1" : "0", DataAAAAMMDD(lastChange), passwords[0], passwords[1], passwords[2]});
    return QString::fromLatin1(withCipher(toWindows1252(list), userName, cfb8_encrypt).toBase64());
}

std::optional<EstatUsuari> EstatUsuari::deciphered(const QString& text, const QString& userName)
{
    const QByteArray bytes = withCipher(QByteArray::fromBase64(text.toLatin1()), userName, cfb8_decrypt);
    const QStringList items = splitCommaText(fromWindows1252(bytes));
    const QDate date = QDate::fromString(items.value(1), "yyyyMMdd");
    if (!date.isValid())
        return std::nullopt;
    return EstatUsuari{items[0] == "1", date, {items.value(2), items.value(3), items.value(4)}};
}

namespace core {

std::optional<EstatUsuari> storedUserState(db::Connection& db, int user)
{
    const db::Row row = db.selectRow("select p.usrclau, u.usrnom from s_usuaris_p p "
                                     "join s_usuaris u on u.usrregistre = p.usrregistre where p.usrregistre = :id",
                                     {{"id", user}});
    return EstatUsuari::deciphered(row["usrclau"].toString(), row["usrnom"].toString());
}

EstatUsuari userState(db::Connection& db, int user)
{
    if (const auto stored = storedUserState(db, user))
        return *stored;
    return {false, Clock::today(), {"", "", userColumn(db, user, "usrclau")}};
}

void storeUserState(db::Connection& db, int user, const EstatUsuari& state)
{
    db.execute("update or insert into s_usuaris_p (usrregistre, usrclau) values (:id, :state)",
               {{"id", user}, {"state", state.enciphered(userColumn(db, user, "usrnom"))}});
}

void setUserBlocked(db::Connection& db, int user, bool blocked)
{
    db::Transaction transaction(db);
    db.execute("update s_usuaris set usractiu = :active where usrregistre = :id", {{"active", !blocked}, {"id", user}});
    EstatUsuari state = userState(db, user);
    state.blocked = blocked;
    storeUserState(db, user, state);
    transaction.commit();
}

void renameUser(db::Connection& db, int user, const QString& name)
{
    db::Transaction transaction(db);
    const QString oldName = userColumn(db, user, "usrnom").trimmed();
    if (oldName == name.trimmed())
        return;
    db.execute("update s_usuaris set usrnom = :name where usrregistre = :id", {{"name", name.trimmed()}, {"id", user}});
    rekeyRenamedUser(db, user, oldName);
    transaction.commit();
}

void rekeyRenamedUser(db::Connection& db, int user, const QString& oldName)
{
    const QString name = userColumn(db, user, "usrnom").trimmed();
    if (name == oldName.trimmed())
        return;
    const QString stored =
        db.selectValue("select usrclau from s_usuaris_p where usrregistre = :id", {{"id", user}}).toString();
    if (const auto state = EstatUsuari::deciphered(stored, oldName.trimmed()))
        storeUserState(db, user, *state);
    rights::copyRights(db, oldName.trimmed(), name);
    rights::deleteRights(db, oldName.trimmed());
    if (user == FValors.Usuari)
        FValors.NomUsuari = name;
}

QString fullMenuMask(int level)
{
    return CodificaClau(QString(menuPlaces, '1'), level);
}

QString emptyPalette()
{
    return QString("00,").repeated(menuPlaces);
}

bool isAdministrator(db::Connection& db, int user)
{
    return db.exists("select 1 from s_usuaris where usrregistre = :id and usrgrup = 1", {{"id", user}});
}

bool requireAdministrator()
{
    if (isAdministrator(DMArxius.FIBDades(), FValors.Usuari))
        return true;
    Missatge(Msg::Error, strmsgt(1), strmsg(1042));
    return false;
}

}  // namespace core
