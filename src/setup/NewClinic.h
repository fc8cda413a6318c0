#pragma once

#include "platform/db/Connection.h"

namespace setup {

struct ClinicOptions {
    QString dir;
    QString sqlDir;
    /// Where the programs are copied from; empty for none.
    QString programDir;
    /// A database on a server; when it names none, the database is clinic.fdb in the folder.
    db::Login server;
    /// Patients of the made-up clinic; 0 for an empty one.
    int samplePatients = 0;
};

/// Makes an installation folder, its database and the archive beside it. Refuses a folder that is not empty; a failure
/// leaves it as it was.
void createClinic(const ClinicOptions& options);

/// The archive of old pictures and documents that goes with a clinic's database: archive.fdb in the same folder,
/// on the same server.
QString archiveDatabaseOf(const QString& clinic);

/// Moves the pictures and documents of the items that the sample marks archived into the archive, whose items keep
/// only their thumbnails in the clinic.
void moveArchivedContent(db::Connection& clinic, db::Connection& archive);

/// Writes the INI file and the owner-only settings, with a new installation key, that lead the programs to `login`.
void writeInstallationFiles(const QString& dir, const db::Login& login);

}  // namespace setup
