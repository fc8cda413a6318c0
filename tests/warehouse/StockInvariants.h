#pragma once

#include <QStringList>

namespace db {
class Connection;
}

/// The stock's rules that the database breaks, each with a key of a row that breaks it.
QStringList brokenStockInvariants(db::Connection& db);
