/*
 * Resolves names against SOURCE_DIR, BUILD_DIR and PROGRAM_DIR; QDir::filePath() returns an
 * absolute name unchanged.
 */
#include "support/Paths.h"

#include <QDir>

QString sourcePath(const QString& relative)
{
    return QDir(SOURCE_DIR).filePath(relative);
}

QString buildPath(const QString& relative)
{
    return QDir(BUILD_DIR).filePath(relative);
}

QString builtProgram(const QString& name)
{
    return QDir(PROGRAM_DIR).filePath(name);
}
