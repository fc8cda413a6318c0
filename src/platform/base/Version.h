#pragma once

#include <QString>

/// The version of this build, as "major.minor.release.build".
QString programVersion();
/// The form in which the database stores a version: 5.3.1.7 gives "503107".
QString compactVersion(const QString& version = programVersion());
