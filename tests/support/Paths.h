#pragma once

#include <QString>

/// A file of the checkout, such as "db/core/users.sql".
QString sourcePath(const QString& relative = {});
/// A file of the build folder, such as "clinics/empty.fdb".
QString buildPath(const QString& relative = {});
/// A program of this build, such as "brisa".
QString builtProgram(const QString& name);
