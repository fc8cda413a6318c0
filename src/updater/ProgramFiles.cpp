#include "updater/ProgramFiles.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/db/Connection.h"
#include "platform/os/Installation.h"
#include "platform/os/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <map>

namespace updater {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("updater", text);
}

struct IniSection {
    QString name;
    QStringList entries;
};

/// The sections of an INI file in file order, each with its entries as written.
std::vector<IniSection> readSections(const QString& path)
{
    std::vector<IniSection> sections;
    for (const QString& raw : QString::fromUtf8(readFile(path)).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']'))
            sections.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
        else if (!sections.empty())
            sections.back().entries << line;
    }
    return sections;
}

}  // namespace

QString targetFolder(const QString& ruta)
{
    const QString folder = ruta.trimmed();
    if (folder.isEmpty() || folder.compare("windir", Qt::CaseInsensitive) == 0 ||
        folder.compare("sysdir", Qt::CaseInsensitive) == 0)
        return os::installationDir();
    return os::nativePath(folder);
}

QString targetFile(const QString& folder, const QString& name)
{
    return os::programPath(QDir(folder).filePath(name));
}

std::vector<PackageFile> readPackageFiles(const Manifest& manifest, const QString& folder)
{
    const QString ini = QDir(folder).filePath("update_" + manifest.version + ".ini");
    if (!manifest.find(QFileInfo(ini).fileName()))
        return {};
    std::vector<PackageFile> files;
    for (const IniSection& section : readSections(ini)) {
        const ManifestEntry* entry = manifest.find(section.name);
        if (!entry)
            throw Error(tr("El fichero %1 no figura en la lista firmada del paquete").arg(section.name));
        // Read by position: the first entry is RUTA=..., the second COMPRIMIDO=<one character>.
        const QString ruta = section.entries.value(0).mid(5);
        const QString comprimido = section.entries.value(1).mid(11, 1);
        if (ruta != entry->ruta || (comprimido == "1") != entry->comprimido)
            throw Error(tr("El INI del paquete no coincide con su lista firmada en %1").arg(section.name));
        const QByteArray data = readFile(QDir(folder).filePath(entry->name));
        if (data.size() != entry->size || sha256(data) != entry->sha256)
            throw Error(tr("El fichero %1 del paquete ha cambiado").arg(entry->name));
        files.push_back({entry, data});
    }
    return files;
}

void storePackage(db::Connection& db, const Manifest& manifest, const std::vector<PackageFile>& files,
                  const std::function<void(int percent)>& progress)
{
    db::Transaction transaction(db);
    if (!files.empty()) {
        db.execute("delete from ut_program");
        progress(10);
        int done = 0;
        for (const PackageFile& file : files) {
            db.execute("insert into ut_program (name, data, version, ruta, comprimido, manifest, firma) "
                       "values (:name, :data, :version, :ruta, :comprimido, :manifest, :firma)",
                       {{"name", file.entry->name},
                        {"data", file.data},
                        {"version", manifest.version},
                        {"ruta", file.entry->ruta},
                        {"comprimido", file.entry->comprimido ? 1 : 0},
                        {"manifest", QString::fromUtf8(manifest.text)},
                        {"firma", manifest.signature}});
            ++done;
            progress(std::max(10, int(std::lround((done * 100.0 / files.size() + 10) / 1.1))));
        }
    }
    db.execute("update ut_orvo set actualizando = 0, act_pendiente = 0, version = :version where master = 1",
               {{"version", manifest.version}});
    transaction.commit();
}

Deployment deployProgramFiles(db::Connection& db, const QString& installedVersion, const QByteArray& publicKey,
                              const std::function<void(const QString&)>& log)
{
    Deployment deployment;
    std::map<QByteArray, Manifest> verified;
    const db::Rows rows = db.select("select id, name, data, comprimido, ruta, version, manifest, firma from ut_program "
                                    "where version > :installed order by version, id",
                                    {{"installed", installedVersion}});
    for (const db::Row& row : rows) {
        ++deployment.rows;
        deployment.version = row["VERSION"].toString();
        const QString name = row["NAME"].toString();
        const QByteArray data = row["DATA"].toBytes();
        if (data.isEmpty()) {
            log(tr(":  %1 no tiene datos y no se escribe").arg(name));
            continue;
        }
        try {
            if (!isPlainName(name))
                throw Error(tr("el nombre no es el de un fichero"));
            const QByteArray text = row["MANIFEST"].toBytes();
            auto found = verified.find(text);
            if (found == verified.end())
                found = verified.emplace(text, verifyManifest(text, row["FIRMA"].toBytes(), publicKey)).first;
            const Manifest& manifest = found->second;
            const ManifestEntry* entry = manifest.find(name);
            if (!entry || manifest.version != deployment.version || entry->ruta != row["RUTA"].toString() ||
                entry->comprimido != (row["COMPRIMIDO"].toInt() == 1) || entry->size != data.size() ||
                entry->sha256 != sha256(data)) {
                throw Error(tr("no coincide con su lista firmada"));
            }
            const QString folder = targetFolder(entry->ruta);
            QDir().mkpath(folder);
            const QString file = targetFile(folder, name);
            replaceFile(file, data, entry->mode);
            if (entry->comprimido)
                extractArchive(file, folder);
        } catch (const std::exception& error) {
            deployment.failed = true;
            log(tr(":  No se ha escrito %1: %2").arg(name, QString::fromUtf8(error.what())));
        }
    }
    return deployment;
}

}  // namespace updater
