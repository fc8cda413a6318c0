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

/// Makes an installation folder and its database. Refuses a folder that is not empty; a failure leaves it as it was.
void createClinic(const ClinicOptions& options);

/// Writes the INI file and the owner-only settings, with a new installation key, that lead the programs to `login`.
void writeInstallationFiles(const QString& dir, const db::Login& login);

}  // namespace setup
