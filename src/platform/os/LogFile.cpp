#include "platform/os/LogFile.h"

#include "platform/base/Error.h"
#include "platform/os/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStringList>

namespace os {

LogFile::LogFile(const QString& path) : m_path(nativePath(path)) {}

void LogFile::append(const QString& line) const
{
    append(QStringList{line});
}

void LogFile::append(const QStringList& lines) const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw Error(QObject::tr("No se puede escribir en %1: %2").arg(m_path, file.errorString()));
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + "\r\n";
    if (file.write(text) != text.size() || !file.flush())
        throw Error(QObject::tr("No se puede escribir en %1: %2").arg(m_path, file.errorString()));
}

}  // namespace os
