#pragma once

#include <QString>

namespace db {

/// Makes `folder` a Firebird root: links to the system's engine, and a firebird.conf with the given lines.
void makeEngineFolder(const QString& folder, const QString& configuration);

/// The firebird.conf of the installation in this folder.
QString engineConfiguration(const QString& installation);

/// Points this process at the installation's own Firebird folder, making or mending it first. Processes that opened
/// one embedded database with different lock folders would lose rows, so the environment is never trusted.
/// Every connection calls it; only the first call has an effect.
void useInstallationEngine();

/// The file that the embedded engine is to open or create for this path, resolved. Every process on one file must
/// share one lock folder, the one of its installation's engine, so a file is refused that lies outside this
/// installation, inside another one within it, or that has other names (hard links), through which another
/// installation could reach it.
QString ownEmbeddedFile(const QString& database, bool creating = false);

/// Whether the connection string names a server ("host:path", "host/port:path", "inet://...") and not a local file.
bool isRemote(const QString& database);

}  // namespace db
