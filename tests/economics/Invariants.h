#pragma once

#include <QStringList>

namespace db {
class Connection;
}

/// The ledger's rules that the database breaks, each with a key of a row that breaks it.
QStringList brokenInvariants(db::Connection& db);
