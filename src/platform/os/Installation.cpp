#include "platform/os/Installation.h"

#include <QCoreApplication>

namespace os {

namespace {
QString replacedDir;
}

QString installationDir()
{
    return replacedDir.isEmpty() ? QCoreApplication::applicationDirPath() : replacedDir;
}

void setInstallationDir(const QString& path)
{
    replacedDir = path;
}

QString settingsPath()
{
    return installationDir() + "/settings.ini";
}

}  // namespace os
