#include "platform/db/Engine.h"

#include "platform/base/Files.h"
#include "platform/os/Installation.h"

#include <QDir>

#include <mutex>

namespace db {

void makeEngineFolder(const QString& folder, const QString& configuration)
{
    QDir().mkpath(folder + "/lock");
    for (const QString name : {"plugins", "intl", "firebird.msg", "plugins.conf"})
        QFile::link(FIREBIRD_SYSTEM_DIR "/" + name, folder + u'/' + name);
    const QString path = folder + "/firebird.conf";
    if (!QFile::exists(path) || readFile(path) != configuration.toUtf8())
        writeFile(path, configuration.toUtf8());
}

void useInstallationEngine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QString installation = QDir(os::installationDir()).canonicalPath();
        const QString folder = installation + "/firebird";
        makeEngineFolder(folder, QString("# Written by the programs as they start.\n"
                                         "ServerMode = Classic\n"
                                         "Providers = Remote, Engine12\n"
                                         "DefaultDbCachePages = 4096\n"
                                         "TempCacheLimit = 64M\n"
                                         "ConnectionTimeout = 15\n"
                                         "DatabaseAccess = Restrict %1\n")
                                     .arg(installation));
        qputenv("FIREBIRD", QFile::encodeName(folder));
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder + "/lock"));
    });
}

bool isRemote(const QString& database)
{
    // A colon in second place belongs to a drive letter.
    return !database.startsWith(u'/') && database.indexOf(u':') > 1;
}

}  // namespace db
