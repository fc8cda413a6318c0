/*
 * Parses the command line into one ClinicOptions value, then either has a whole installation
 * folder created or, with --template, makes a database file alone. Wrong arguments end with the
 * help text and code 2; an Error from either path is printed to stderr and ends with code 1.
 * makeTemplate builds in a temporary folder and renames the finished file over the target as its
 * last step, so a build that throws earlier leaves the existing target as it was.
 */
#include "platform/os/Installation.h"
#include "setup/NewClinic.h"
#include "setup/Schema.h"

#include <QCommandLineParser>
#include <QTemporaryDir>

#include <iostream>

namespace {

int patientsOf(const QString& sample)
{
    static const QHash<QString, int> sizes{{"", 0}, {"small", 1'000}, {"large", 100'000}};
    // The test has to come first: operator[] on a const QHash answers a missing key with 0, so a
    // misspelt size would otherwise pass for no patients.
    if (!sizes.contains(sample))
        throw Error("The sample is either small or large.");
    return sizes[sample];
}

/// Where a sample's template keeps the archive of its old pictures and documents: small-archive.fdb beside small.fdb.
QString archiveTemplateOf(const QString& file)
{
    // The extra 1 removes the dot: "large.fdb" has a suffix of 3, loses 4 characters and becomes
    // "large" before the new ending. The name must therefore have an extension.
    return file.chopped(QFileInfo(file).suffix().size() + 1) + "-archive.fdb";
}

/// Makes a database file for the tests to copy: the schema, or the sample on top of an existing schema, with the
/// archive that goes with it.
void makeTemplate(const QString& file, const QString& base, bool archive, const setup::ClinicOptions& options)
{
    // The folder is made beside the target, which keeps the later rename a move within the same
    // directory tree. Its destructor deletes whatever is left in it, also after a throw.
    const QTemporaryDir dir(file + ".XXXXXX");
    os::setInstallationDir(dir.path());
    const db::Login login{QDir(dir.path()).canonicalPath() + "/clinic.fdb"};
    db::Connection db;
    if (base.isEmpty()) {
        db.create(login);
        db.close();
        db::Connection::setForcedWrites(login, false);
        db.open(login);
        if (archive)
            setup::loadArchiveSchema(db, options.sqlDir);
        else
            setup::loadSchema(db, options.sqlDir);
    } else {
        // The sample goes into a copy, so the base file stays empty and can serve for another
        // template.
        QFile::copy(base, login.database);
        db.open(login);
        setup::loadSample(db, options.sqlDir, options.samplePatients);
        const db::Login archiveLogin{QDir(dir.path()).canonicalPath() + "/archive.fdb"};
        db::Connection archiveDb;
        archiveDb.create(archiveLogin);
        archiveDb.close();
        db::Connection::setForcedWrites(archiveLogin, false);
        archiveDb.open(archiveLogin);
        setup::loadArchiveSchema(archiveDb, options.sqlDir);
        // Needs both connections open, the sample loaded and the archive's tables in place.
        setup::moveArchivedContent(db, archiveDb);
        archiveDb.close();
        // QFile::rename does not replace an existing file, so the old one is removed first. The
        // archive goes before the clinic: if it cannot be written, the clinic's template is not
        // touched.
        QFile::remove(archiveTemplateOf(file));
        if (!QFile::rename(archiveLogin.database, archiveTemplateOf(file)))
            throw Error("Cannot write " + archiveTemplateOf(file));
    }
    db.close();
    QFile::remove(file);
    if (!QFile::rename(login.database, file))
        throw Error("Cannot write " + file);
}

}  // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Makes a clinic's installation folder and its database.");
    parser.addHelpOption();
    parser.addPositionalArgument("target", "The installation folder; with --template, a database file.");
    parser.addOptions({
        {"sql", "The folder of the database's sources.", "dir"},
        {"sample", "Fill the clinic with made-up data.", "small|large"},
        {"server", "Create the database on a server, as ISC_USER (SYSDBA) with ISC_PASSWORD.", "connection"},
        {"template", "Make only a database file, without forced writes, for the tests to copy."},
        {"base", "With --template and --sample: the empty clinic's file.", "file"},
        {"archive", "With --template: the archive of old pictures and documents instead of the clinic."},
    });
    parser.process(application);
    if (parser.positionalArguments().size() != 1 || !parser.isSet("sql"))
        parser.showHelp(2);

    // The options are built inside the try because patientsOf throws on an unknown sample.
    try {
        const setup::ClinicOptions options{
            .dir = parser.positionalArguments().first(),
            .sqlDir = QDir::cleanPath(parser.value("sql")),
            .programDir = QCoreApplication::applicationDirPath(),
            .server = {parser.value("server"), qEnvironmentVariable("ISC_USER", "SYSDBA"),
                       qEnvironmentVariable("ISC_PASSWORD")},
            .samplePatients = patientsOf(parser.value("sample")),
        };
        // A template takes only the target, sqlDir and, with --base, the number of patients from
        // the options; --server has no effect on it.
        if (parser.isSet("template"))
            makeTemplate(options.dir, parser.value("base"), parser.isSet("archive"), options);
        else
            setup::createClinic(options);
        return 0;
    } catch (const Error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
