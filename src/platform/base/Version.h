#pragma once

#include <QString>

/// The version of this build, as "major.minor.release.build".
QString programVersion();
