#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace core {

/// Makes sure that this computer has its row of settings.
void CompruebaMaquina(db::Connection& db);

/// Makes that user the one who is logged in, for FValors and the rights.
void adoptUser(db::Connection& db, int user);

/// Starts the logged-in user's work: tells the database who it is, and loads the rights.
void beginSession(db::Connection& db);

}  // namespace core
