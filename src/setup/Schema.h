#pragma once

#include "platform/db/Connection.h"

namespace setup {

/// Fills an empty database from the .sql files under `sqlDir`, its sample/ and archive/ folders excepted. Statements
/// run by kind, and those that fail are tried again after the others, so files may refer to each other in any order. In
/// first rows, load_file('name') stands for the bytes of a file beside the script, and :program_version for the build's
/// compact version. Throws Error naming every statement that could not be run.
void loadSchema(db::Connection& db, const QString& sqlDir);

/// Fills an empty database from the .sql files under `sqlDir`/archive: the archive of old pictures and documents.
void loadArchiveSchema(db::Connection& db, const QString& sqlDir);

/// Runs the scripts of `sqlDir`/sample in name order, making up a clinic with that many patients.
void loadSample(db::Connection& db, const QString& sqlDir, int patients);

}  // namespace setup
