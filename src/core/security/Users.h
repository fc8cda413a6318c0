#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace db {
class Connection;
}

/// What S_USUARIS_P keeps of a user, enciphered with a key made from the user's name.
struct EstatUsuari {
    bool blocked = false;
    QDate lastChange;
    std::array<QString, 3> passwords;  ///< as stored, oldest first; the last is the current one

    /// Whether the password is one of the three.
    bool remembers(const QString& password, int level) const;

    /// Records a change, made today, to this stored password.
    void push(const QString& stored);

    QString enciphered(const QString& userName) const;

    /// Nothing when the text is not a state enciphered for that name.
    static std::optional<EstatUsuari> deciphered(const QString& text, const QString& userName);
};

namespace core {

/// The user's state; nothing when there is none that can be read.
std::optional<EstatUsuari> storedUserState(db::Connection& db, int user);

/// The stored state, or a fresh one dated today that holds the current password.
EstatUsuari userState(db::Connection& db, int user);

void storeUserState(db::Connection& db, int user, const EstatUsuari& state);

/// Blocks or unblocks a user: the mark in the state, and USRACTIU.
void setUserBlocked(db::Connection& db, int user, bool blocked);

/// Renames a user in one transaction, keeping the block, the password history and the rights.
void renameUser(db::Connection& db, int user, const QString& name);

/// After the row has been given its new name, re-keys what was kept under the old one: the state and the rights.
void rekeyRenamedUser(db::Connection& db, int user, const QString& oldName);

/// The encoded menu mask, allowing everything, of a new user of that level.
QString fullMenuMask(int level);

/// The quick-button palette of a new user.
QString emptyPalette();

bool isAdministrator(db::Connection& db, int user);

/// Whether the logged-in user is an administrator; anybody else is told that only they may enter.
bool requireAdministrator();

}  // namespace core
