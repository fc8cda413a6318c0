#include "setup/NewClinic.h"

#include "platform/base/Files.h"
#include "platform/base/IniFile.h"
#include "platform/os/Installation.h"
#include "setup/Schema.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QScopeGuard>

namespace setup {

namespace {

QString randomKey()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

void copyPrograms(const QString& from, const QDir& to)
{
    for (const QFileInfo& program : QDir(from).entryInfoList(QDir::Files | QDir::Executable))
        if (program.fileName() != "ambrela-setup" && !QFile::copy(program.filePath(), to.filePath(program.fileName())))
            throw Error("Cannot copy " + program.filePath());
}

void createDatabase(const db::Login& login, const ClinicOptions& options)
{
    db::Connection db;
    db.create(login);
    db.close();
    db::Connection::setForcedWrites(login, false);  // nothing can be lost yet, and loading is many times quicker
    db.open(login);
    loadSchema(db, options.sqlDir);
    if (options.samplePatients > 0)
        loadSample(db, options.sqlDir, options.samplePatients);
    db.close();
    db::Connection::setForcedWrites(login, true);
}

/// Makes the archive of old pictures and documents beside the clinic's database, and leads the clinic to it.
void createArchive(const db::Login& clinic, const ClinicOptions& options)
{
    const db::Login archive{archiveDatabaseOf(clinic.database), clinic.user, clinic.password};
    db::Connection db;
    db.create(archive);
    loadArchiveSchema(db, options.sqlDir);
    db::Connection clinicDb(clinic);
    if (options.samplePatients > 0)
        moveArchivedContent(clinicDb, db);
    clinicDb.execute("update parametres_generals set valor_text = :path where acronim = 'RUTA_HID'",
                     {{"path", archive.database}});
}

}  // namespace

void moveArchivedContent(db::Connection& clinic, db::Connection& archive)
{
    // The archive holds the content first, so that it is in one of the two databases at every step.
    {
        db::Transaction copy(archive);
        for (const db::Row& image : clinic.select("select i.imgregistre, i.imgdata, i.imgdescripcio, m.pacregistre, "
                                                  "i.imagen, i.claregistre from imatges i "
                                                  "join imatges_miniatures m on m.imgregistre = i.imgregistre "
                                                  "where m.historic = 1"))
            archive.execute("insert into imatges (imgregistre, imgdata, imgdescripcio, pacregistre, imagen, "
                            "claregistre) values (:key, :date, :description, :patient, :picture, :classification)",
                            {{"key", image[0]},
                             {"date", image[1]},
                             {"description", image[2]},
                             {"patient", image[3]},
                             {"picture", image[4]},
                             {"classification", image[5]}});
        for (const db::Row& document : clinic.select("select d.docregistre, m.pacregistre, d.document from documents d "
                                                     "join imatges_miniatures m on m.docregistre = d.docregistre "
                                                     "where m.historic = 1"))
            archive.execute("insert into documents (docregistre, pacregistre, document) "
                            "values (:key, :patient, :document)",
                            {{"key", document[0]}, {"patient", document[1]}, {"document", document[2]}});
        copy.commit();
    }
    db::Transaction transaction(clinic);
    clinic.execute("delete from imatges i where exists(select 1 from imatges_miniatures m "
                   "where m.imgregistre = i.imgregistre and m.historic = 1)");
    clinic.execute("delete from documents d where exists(select 1 from imatges_miniatures m "
                   "where m.docregistre = d.docregistre and m.historic = 1)");
    transaction.commit();
}

QString archiveDatabaseOf(const QString& clinic)
{
    const qsizetype folder = std::max(clinic.lastIndexOf(u'/'), clinic.lastIndexOf(u'\\'));
    // A server's alias names no folder: the archive gets an alias beside it.
    if (folder < 0)
        return clinic.contains(u':') ? clinic + "-archive" : "archive.fdb";
    return clinic.left(folder + 1) + "archive.fdb";
}

void writeInstallationFiles(const QString& dir, const db::Login& login)
{
    for (const QFileInfo& source : QDir(":/setup").entryInfoList(QDir::Files))
        writeFile(QDir(dir).filePath(source.fileName()),
                  readFile(source.filePath()).replace("@DATABASE@", login.database.toUtf8()));
    IniFile settings(QDir(dir).filePath("settings.ini"));
    QFile::setPermissions(settings.path(), QFile::ReadOwner | QFile::WriteOwner);
    settings.setValue("installation", "key", randomKey());
    settings.setValue("database", "user", login.user);
    settings.setValue("database", "ClauBD", login.password);
}

void createClinic(const ClinicOptions& options)
{
    QDir dir(QFileInfo(options.dir).absoluteFilePath());
    const bool existed = dir.exists();
    if (existed && !dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        throw Error(dir.path() + " is not empty: nothing was changed.");
    if (!dir.mkpath("."))
        throw Error("Cannot create " + dir.path());
    dir.setPath(dir.canonicalPath());
    auto undo = qScopeGuard([&] {
        dir.removeRecursively();
        if (existed)
            dir.mkpath(".");
    });

    os::setInstallationDir(dir.path());
    db::Login login = options.server;
    if (login.database.isEmpty())
        login = {.database = dir.filePath("clinic.fdb"), .password = randomKey().left(20)};
    writeInstallationFiles(dir.path(), login);
    if (!options.programDir.isEmpty())
        copyPrograms(options.programDir, dir);
    createDatabase(login, options);
    if (QDir(options.sqlDir).exists("archive")) {
        createArchive(login, options);
        IniFile(dir.filePath("ambrela.ini")).setValue("APLICACION", "HISTORIC", "SI");
    }
    undo.dismiss();
}

}  // namespace setup
