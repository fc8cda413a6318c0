/*
 * Gives the process one Firebird root inside the installation and decides which database files the
 * embedded engine may open. useInstallationEngine builds that folder from engineConfiguration and
 * makeEngineFolder, then points the environment at it. ownEmbeddedFile resolves a path and throws
 * if the file breaks the rule of one lock folder per file, while isRemote tells server strings
 * from local paths.
 */
#include "platform/db/Engine.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/os/Installation.h"

#include <QCoreApplication>
#include <QDir>

#include <mutex>
#include <sys/stat.h>

namespace db {

void makeEngineFolder(const QString& folder, const QString& configuration)
{
    QDir().mkpath(folder + "/lock");
    // QFile::link fails where the name already exists, so a later run keeps the links there are
    // and adds the missing ones.
    for (const QString name : {"plugins", "intl", "firebird.msg", "plugins.conf"})
        QFile::link(FIREBIRD_SYSTEM_DIR "/" + name, folder + u'/' + name);
    const QString path = folder + "/firebird.conf";
    if (!QFile::exists(path) || readFile(path) != configuration.toUtf8())
        writeFile(path, configuration.toUtf8());
}

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Engine", text);
}

/// Whether the folder holds an installation: its engine, or the settings that its programs would make one from.
bool isInstallation(const QDir& folder)
{
    return folder.exists("firebird/firebird.conf") || folder.exists("settings.ini");
}

}  // namespace

QString engineConfiguration(const QString& installation)
{
    return QString("# Written by the programs as they start.\n"
                   "ServerMode = Classic\n"
                   "Providers = Remote, Engine12\n"
                   "DefaultDbCachePages = 4096\n"
                   "TempCacheLimit = 64M\n"
                   "ConnectionTimeout = 15\n"
                   "DatabaseAccess = Restrict %1\n")
        .arg(installation);
}

void useInstallationEngine()
{
    // If the setup throws, the flag stays unset and the next call tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        const QString installation = QDir(os::installationDir()).canonicalPath();
        const QString folder = installation + "/firebird";
        makeEngineFolder(folder, engineConfiguration(installation));
        qputenv("FIREBIRD", QFile::encodeName(folder));
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder + "/lock"));
    });
}

QString ownEmbeddedFile(const QString& database, bool creating)
{
    const QString installation = QDir(os::installationDir()).canonicalPath();
    const QFileInfo given(database);
    // canonicalFilePath is empty for a file that does not exist, so when creating, only the folder
    // is resolved and the name is added to it.
    const QString path =
        creating ? QDir(given.absoluteDir().canonicalPath()).filePath(given.fileName()) : given.canonicalFilePath();
    if (!QDir::isAbsolutePath(path))
        return database;  // missing, or in a missing folder: the engine says so
    const QString folder = QFileInfo(path).path();
    // The slash keeps /opt/app2/x.fdb from passing as part of /opt/app.
    if (!path.startsWith(installation + u'/'))
        throw Error(
            tr("La base de datos %1 no está en la carpeta de la instalación (%2).").arg(database, installation));
    // For /opt/app/a/b/x.fdb in /opt/app this looks at /opt/app/a/b, then /opt/app/a, and stops
    // before the installation itself.
    for (QDir above(folder); above.path() != installation && above.path().size() > installation.size(); above.cdUp()) {
        if (isInstallation(above))
            throw Error(tr("La base de datos %1 es de la instalación de %2: ábrala con los programas de esa carpeta.")
                            .arg(database, above.path()));
    }
    struct stat status {};
    // Symbolic links are already resolved in the path; hard links show only in this count.
    if (!creating && stat(QFile::encodeName(path).constData(), &status) == 0 && status.st_nlink > 1)
        throw Error(
            tr("La base de datos %1 tiene otros nombres (enlaces) en el disco, y no se abre: debe tener un solo nombre.")
                .arg(database));
    return path;
}

// "server:path" has its colon at 6 and is remote; "C:/x.fdb" has it at 1, and a plain name gives
// -1, so both are local.
bool isRemote(const QString& database)
{
    // A colon in second place belongs to a drive letter.
    return !database.startsWith(u'/') && database.indexOf(u':') > 1;
}

}  // namespace db
