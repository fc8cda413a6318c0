#pragma once

#include "platform/db/Connection.h"

namespace db {

/// Receives each line that the backup service prints.
using BackupProgress = std::function<void(const QString& line)>;

/// Backs the database up into `file`, a path on the database's own machine. Throws db::Error when the service fails.
void backUp(const Login& login, const QString& file, const BackupProgress& progress = {});
/// Makes the database of `login`, which must not exist, from a backup.
void restore(const QString& file, const Login& login, const BackupProgress& progress = {});

}  // namespace db
