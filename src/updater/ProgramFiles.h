#pragma once

#include "updater/Package.h"

#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

/// The program files that the database holds in UT_PROGRAM, and their writing to each workstation.
namespace updater {

/// The folder that a RUTA names. On Linux the Windows folders are the program folder.
QString targetFolder(const QString& ruta);
/// The file of a stored name in that folder: "AMBRELA.EXE" is the program `ambrela`.
QString targetFile(const QString& folder, const QString& name);

/// A program file of a package, as its INI and its signed list describe it.
struct PackageFile {
    const ManifestEntry* entry;
    QByteArray data;
};

/// The program files that the package's INI lists, read from `folder` and checked against the signed list. The INI
/// must agree with the list on each file's RUTA and COMPRIMIDO. Throws Error. Without an INI there are none.
std::vector<PackageFile> readPackageFiles(const Manifest& manifest, const QString& folder);

/// Replaces the stored program files with these, and marks the package applied, in one transaction.
void storePackage(db::Connection& db, const Manifest& manifest, const std::vector<PackageFile>& files,
                  const std::function<void(int percent)>& progress);

struct Deployment {
    int rows = 0;
    bool failed = false;
    /// The highest version written.
    QString version;
};

/// Writes the files of the rows newer than the installed version, in version order, after checking each against its
/// signed list. A row that is not signed, or whose data does not match, is not written and counts as a failure.
Deployment deployProgramFiles(db::Connection& db, const QString& installedVersion, const QByteArray& publicKey,
                              const std::function<void(const QString&)>& log);

}  // namespace updater
