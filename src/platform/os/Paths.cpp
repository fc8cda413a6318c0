#include "platform/os/Paths.h"

#include "platform/base/Error.h"
#include "platform/os/Installation.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

QString existingSpelling(const QDir& folder, const QString& name)
{
    if (folder.exists(name))
        return name;
    for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

}  // namespace

QString nativePath(const QString& path)
{
    const QString absolute = QDir(installationDir()).absoluteFilePath(QString(path).replace('\\', '/'));
    QString resolved = "/";
    for (const QString& part : QDir::cleanPath(absolute).split('/', Qt::SkipEmptyParts))
        resolved = QDir(resolved).filePath(existingSpelling(resolved, part));
    return resolved;
}

QString programPath(const QString& program)
{
    const QString asWritten = nativePath(program);
    if (!program.endsWith(".exe", Qt::CaseInsensitive) || QFileInfo::exists(asWritten))
        return asWritten;
    const QFileInfo file(nativePath(program.chopped(4)));
    return file.exists() ? file.filePath() : file.dir().filePath(file.fileName().toLower());
}

bool programExists(const QString& program)
{
    const QFileInfo file(programPath(program));
    return file.isFile() && file.isExecutable();
}

QString temporaryDir()
{
    const QByteArray installation = QCryptographicHash::hash(installationDir().toUtf8(), QCryptographicHash::Sha256);
    const QString path =
        QString("%1/ambrela-%2-%3").arg(QDir::tempPath()).arg(getuid()).arg(installation.toHex().left(12));
    mkdir(QFile::encodeName(path), S_IRWXU);

    // Its name can be guessed, so somebody else may have made it first.
    const QFileInfo folder(path);
    if (!folder.isDir() || folder.isSymLink() || folder.ownerId() != getuid())
        throw Error(QCoreApplication::translate("os", "No se puede usar la carpeta temporal %1").arg(path));
    return path;
}

QString temporaryFile(const QString& name)
{
    const QString file = QString(name).replace('\\', '/').section('/', -1);
    return temporaryDir() + '/' + (file.count('.') == file.size() ? "_" : file);
}

}  // namespace os
