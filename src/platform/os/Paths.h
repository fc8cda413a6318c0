#pragma once

#include <QString>

namespace os {

/// The absolute path that a name written for Windows stands for. Backslashes are separators, a relative name starts
/// at the installation's folder, and each part takes the spelling of an existing file that differs only in case.
QString nativePath(const QString& path);

/// The file of a program named as on Windows: "Brisa.exe" is `brisa` in the installation's folder.
QString programPath(const QString& program);

bool programExists(const QString& program);

/// The one folder for this user's temporary files, private to the user and created on demand.
QString temporaryDir();

/// The path of a file directly inside temporaryDir(); any folder in `name` is dropped.
QString temporaryFile(const QString& name);

}  // namespace os
