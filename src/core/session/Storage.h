#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

/// The small stores that every module uses.
namespace core {

/// The next key of a generator such as "C_CITACIONS".
int nextId(db::Connection& db, const QString& generator);

/// The text kept under a key of S_USUARIS_STORAGE.
std::optional<QString> storedText(db::Connection& db, const QString& key);
void storeText(db::Connection& db, const QString& key, const QString& text);

/// A user's option in S_USUARIS_CONFIG.
int userOption(db::Connection& db, int user, const QString& module, const QString& process, int fallback = 0);
void setUserOption(db::Connection& db, int user, const QString& module, const QString& process, int value);

/// The text of a row of PARAMETRES_GENERALS, trimmed; empty when there is none.
QString generalSetting(db::Connection& db, const QString& acronym);

/// The statement of that name in S_BLOCKS; empty when there is none.
QString storedBlock(db::Connection& db, const QString& name);

/// The statement of that module and kind in S_SQL; empty when there is none.
QString storedStatement(db::Connection& db, const QString& module, const QString& kind);

}  // namespace core
