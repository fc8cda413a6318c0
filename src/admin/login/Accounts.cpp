/*
 * Reads and writes what the login knows about a user: the policy, the account row, the stored
 * password with its state, and the password history. Account::find takes a snapshot of the row;
 * accepts checks typed text against it, and rehashOldPasswords then relies on that same text. The
 * history is stored apart from the password column, so the functions that change both do it in one
 * transaction. When expiryMonths is 0 or less, expiry, the check for reuse and the recording of
 * history are all off.
 */
#include "admin/login/Accounts.h"

#include "core/routines/Dates.h"
#include "core/security/Users.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/os/Settings.h"

namespace admin {

using core::PasswordState;

LoginPolicy LoginPolicy::load(db::Connection& db)
{
    const db::Row row = db.selectRow("select lopd_bloqueo, lopd_caducidad from parametres where terminal = 1");
    return {row["lopd_bloqueo"].toInt(), row["lopd_caducidad"].toInt()};
}

// Rows with a negative usrregistre are left out, while number 0, which createFirstUser gives, is
// found. The name is cut to 100 characters so that it fits the cast.
std::optional<Account> Account::find(db::Connection& db, const QString& name)
{
    // The cast lets a name longer than the column be looked for.
    const db::Row row =
        db.selectRow("select * from s_usuaris where usrregistre >= 0 and usrnom = cast(:name as varchar(100))",
                     {{"name", name.trimmed().left(100)}});
    if (!row)
        return std::nullopt;
    return Account{.id = row["usrregistre"].toInt(),
                   .name = row["usrnom"].toString().trimmed(),
                   .mail = row["usr_mail"].toString().trimmed(),
                   .level = row["usrnivell"].toInt(),
                   .storedPassword = row["usrclau"].toString(),
                   .state = PasswordState(row["usrcorreu"].toInt())};
}

QString Account::spelt(const QString& typed) const
{
    // In state Reset, a typed "abc1" becomes "ABC1", which fits the capitals that createFirstUser
    // hashes; in state Own or Provisional the same text stays as it is and its case counts.
    return state == PasswordState::Old || state == PasswordState::Reset ? typed.toUpper() : typed;
}

bool Account::accepts(const QString& typed) const
{
    return core::passwordMatches(spelt(typed), storedPassword, level);
}

bool Account::mustChangePassword() const
{
    return state == PasswordState::Provisional || state == PasswordState::Reset;
}

QString ClauInicial()
{
    return os::requiredSetting("passwords", "ClauInicial");
}

void createFirstUser(db::Connection& db)
{
    // A row numbered -1 does not count as a user, so a table that holds nothing else still gets
    // its first one.
    if (db.exists("select 1 from s_usuaris where usrregistre <> -1"))
        return;
    constexpr int level = 1;
    // Reset goes with the hash of the capitals: spelt raises the typed text to match it, and
    // mustChangePassword becomes true.
    db.execute("insert into s_usuaris (usrregistre, usrnom, usrnivell, usrclau, usrcorreu, usrgrup, usraccessos, "
               "usrpaleta, pefregistre) values (0, :name, :level, :password, :state, 1, :mask, :palette, "
               "(select min(pefregistre) from s_usuaris_perfils))",
               {{"name", FirstUserName},
                {"level", level},
                {"password", core::hashPassword(ClauInicial().toUpper())},
                {"state", PasswordState::Reset},
                {"mask", core::fullMenuMask(level)},
                {"palette", core::emptyPalette()}});
}

// The typed text must already have passed accepts, because it is hashed here as the user's
// password without another check.
void rehashOldPasswords(db::Connection& db, const Account& account, const QString& typed)
{
    if (core::isPasswordHash(account.storedPassword))
        return;
    db::Transaction transaction(db);
    // The text is hashed as spelt gives it, since accepts applies spelt again at the next login.
    // The state is left alone for the same reason.
    db.execute("update s_usuaris set usrclau = :password where usrregistre = :id",
               {{"password", core::hashPassword(account.spelt(typed))}, {"id", account.id}});
    if (auto state = core::storedUserState(db, account.id)) {
        for (QString& stored : state->passwords) {
            if (!stored.isEmpty() && !core::isPasswordHash(stored))
                stored = core::hashPassword(DescodificaClau(stored, account.level));
        }
        core::storeUserState(db, account.id, *state);
    }
    transaction.commit();
}

std::optional<int> daysToExpiry(db::Connection& db, int user)
{
    const int months = LoginPolicy::load(db).expiryMonths;
    if (months <= 0)
        return std::nullopt;
    const EstatUsuari state = core::userState(db, user);
    // Storing the state fixes lastChange, so that later calls count from the same day.
    if (!core::storedUserState(db, user))
        core::storeUserState(db, user, state);
    // With 3 months and a last change on 10 January the limit is 10 April: 5 April gives 5, and 12
    // April gives -2. Zero or less means expired to the caller.
    return int(Clock::today().daysTo(SumaMesos(months, state.lastChange)));
}

bool wasUsedRecently(db::Connection& db, const Account& account, const QString& password)
{
    return LoginPolicy::load(db).expiryMonths > 0 && core::userState(db, account.id).remembers(password, account.level);
}

QString setPassword(db::Connection& db, int user, const QString& password, PasswordState state)
{
    const QString stored = core::hashPassword(password);
    db::Transaction transaction(db);
    if (LoginPolicy::load(db).expiryMonths > 0) {
        EstatUsuari history = core::userState(db, user);
        history.push(stored);
        core::storeUserState(db, user, history);
    }
    // Password and state change together because spelt chooses by the state whether to raise typed
    // text to capitals; the new password under an old Reset state could fail to match.
    db.execute("update s_usuaris set usrclau = :password, usrcorreu = :state where usrregistre = :id",
               {{"password", stored}, {"state", state}, {"id", user}});
    transaction.commit();
    return stored;
}

}  // namespace admin
