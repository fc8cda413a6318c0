#pragma once

#include "core/security/Passwords.h"

#include <optional>

namespace db {
class Connection;
}

namespace admin {

/// The clinic's rules for logging in; 0 switches a rule off.
struct LoginPolicy {
    int blockAfter = 0;  ///< wrong passwords
    int expiryMonths = 0;

    static LoginPolicy load(db::Connection& db);

    int attemptLimit() const { return blockAfter > 0 ? blockAfter : 4; }
};

struct Account {
    int id = 0;
    QString name;
    QString mail;
    int level = 0;
    QString storedPassword;
    core::PasswordState state = core::PasswordState::Old;

    /// Nothing when no user has that name.
    static std::optional<Account> find(db::Connection& db, const QString& name);

    /// The password that a typed text stands for: the states that were set in capitals ignore case.
    QString spelt(const QString& typed) const;
    bool accepts(const QString& typed) const;
    bool mustChangePassword() const;
};

inline const QString FirstUserName = "SUPERVISOR";

/// The first user's password, a setting of the installation.
QString ClauInicial();

/// Gives a clinic without users its first: an administrator who must change the initial password.
void createFirstUser(db::Connection& db);

/// Replaces with hashes what the user still has stored in the old coding, the history included.
void rehashOldPasswords(db::Connection& db, const Account& account, const QString& typed);

/// The days that the password still lasts, starting the count if it has not been; nothing when passwords last for ever.
std::optional<int> daysToExpiry(db::Connection& db, int user);

/// Whether the password may not be set because it is one of the last three. Only when passwords expire.
bool wasUsedRecently(db::Connection& db, const Account& account, const QString& password);

/// Stores a new password and, when passwords expire, the history, in one transaction. Returns it as stored.
QString setPassword(db::Connection& db, int user, const QString& password, core::PasswordState state);

}  // namespace admin
