#pragma once

#include <QString>

namespace os {

/// The folder that holds the programs, their INI files and the embedded engine: the running program's own.
QString installationDir();
/// For tests and the set-up tool, which work on an installation other than the one they run from.
void setInstallationDir(const QString& path);
/// The owner-only file with the installation's key and passwords.
QString settingsPath();

}  // namespace os
