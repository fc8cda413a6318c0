#pragma once

#include <QString>

namespace db {

/// Makes `folder` a Firebird root: links to the system's engine, and a firebird.conf with the given lines.
void makeEngineFolder(const QString& folder, const QString& configuration);

/// Points this process at the installation's own Firebird folder, making or mending it first. Processes that opened
/// one embedded database with different lock folders would lose rows, so the environment is never trusted.
/// Every connection calls it; only the first call has an effect.
void useInstallationEngine();

/// Whether the connection string names a server ("host:path", "host/port:path", "inet://...") and not a local file.
bool isRemote(const QString& database);

}  // namespace db
