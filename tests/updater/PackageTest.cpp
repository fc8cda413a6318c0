#include "updater/Package.h"
#include "Installation.h"
#include "platform/base/Files.h"
#include "updater/UActualizador.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace updater;

TEST(ProgramArchives, AreExtractedInsideTheirFolderOnly)
{
    const QTemporaryDir folder;
    const QString target = folder.filePath("target");
    QDir().mkpath(target);

    writeArchive(folder.filePath("good.zip"), {{"informes/", ""}, {"informes/a.txt", "a"}, {"b.txt", "b"}});
    extractArchive(folder.filePath("good.zip"), target);
    EXPECT_EQ(readFile(target + "/informes/a.txt"), "a");
    EXPECT_EQ(readFile(target + "/b.txt"), "b");

    const std::vector<std::pair<QString, QByteArray>> refused[] = {
        {{"../fuera.txt", "x"}},
        {{"informes/../../fuera.txt", "x"}},
        {{"/tmp/fuera.txt", "x"}},
        {{"enlace", "->/etc/passwd"}},
    };
    for (const auto& entries : refused) {
        writeArchive(folder.filePath("bad.zip"), entries);
        EXPECT_THROW(extractArchive(folder.filePath("bad.zip"), target), Error) << entries[0].first.toStdString();
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("fuera.txt")));
    EXPECT_FALSE(QFileInfo::exists(target + "/enlace"));
}

TEST(PackageNames, MustBePlainFileNames)
{
    for (const QString name : {"AMBRELA.EXE", "01-tabla.sql", "update_100001.ini"})
        EXPECT_TRUE(isPlainName(name)) << name.toStdString();
    for (const QString name : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd", "C:x"})
        EXPECT_FALSE(isPlainName(name)) << name.toStdString();
}

TEST(PackageManifests, AreRefusedUnlessSignedByTheInstallationsKey)
{
    const QTemporaryDir folder;
    const PackageFiles files{{"leeme.txt", "notas"}};
    const QString package = makePackage("100001", files, folder.filePath("update_100001.zip"));
    const QByteArray key = QByteArray::fromHex(publicKey());
    const Manifest manifest = verifyPackage(package, key);
    EXPECT_EQ(manifest.version, "100001");
    ASSERT_EQ(manifest.entries.size(), 1u);
    EXPECT_EQ(manifest.entries[0].sha256, sha256("notas"));

    // The same list, altered by one character, or signed by another key.
    QByteArray altered = manifest.text;
    altered.replace("100001", "100002");
    EXPECT_THROW(verifyManifest(altered, manifest.signature, key), Error);
    QByteArray otherKey = key;
    otherKey[0] = char(otherKey[0] ^ 1);
    EXPECT_THROW(verifyManifest(manifest.text, manifest.signature, otherKey), Error);

    // An entry that the list does not name.
    const QString extra = folder.filePath("extra.zip");
    QFile::copy(package, extra);
    writeFile(folder.filePath("otro.txt"), "x");
    QProcess zip;
    zip.start("zip", {"-j", "-q", extra, folder.filePath("otro.txt")});
    ASSERT_TRUE(zip.waitForFinished() && zip.exitCode() == 0);
    EXPECT_THROW(verifyPackage(extra, key), Error);
}

TEST(PackageScript, RefusesVersionsThatLaunchersWouldCompareWronglyAndFoldersThatAreNotFlat)
{
    const QTemporaryDir folder;
    QDir().mkpath(folder.filePath("in/sub"));
    writeFile(folder.filePath("in/leeme.txt"), "x");
    QString output;
    const QString key = folder.filePath("missing.pem");
    for (const QString version : {"1.0.0.1", "10001", "1000010"}) {
        EXPECT_EQ(runPackageScript({key, version, folder.filePath("in"), folder.filePath("p.zip")}, &output), 1);
        EXPECT_THAT(output.toStdString(), testing::HasSubstr("six digits"));
    }
    EXPECT_EQ(runPackageScript({packageKeyPath(), "100001", folder.filePath("in"), folder.filePath("p.zip")}, &output),
              1);
    EXPECT_THAT(output.toStdString(), testing::HasSubstr("sub is not a plain file"));
    EXPECT_THROW(makePackage("100001", {{"update_100001.ini", packageIni({"FALTA.EXE"})}}), Error);
}

TEST(BackupNames, ComeFromTheConnectionStringAndNeverRepeat)
{
    const QDateTime moment(QDate(2026, 5, 4), QTime(9, 30, 15));
    struct Case {
        QString connection, server, database, file;
    };
    const Case cases[] = {
        {"/srv/Clinica/Datos.FDB", "", "/srv/Clinica/Datos.FDB", "/srv/Clinica/Datos_100001_20260504_093015.gbk"},
        {"C:\\Clinica\\datos.fdb", "", "C:\\Clinica\\datos.fdb", "C:\\Clinica\\datos_100001_20260504_093015.gbk"},
        {"servidor:/srv/datos.fdb", "servidor", "/srv/datos.fdb", "/srv/datos_100001_20260504_093015.gbk"},
        {"10.0.0.2/3051:D:\\Datos\\clinica.fdb", "10.0.0.2/3051", "D:\\Datos\\clinica.fdb",
         "D:\\Datos\\clinica_100001_20260504_093015.gbk"},
        {"/srv/v1.2/datos", "", "/srv/v1.2/datos", "/srv/v1.2/datos_100001_20260504_093015.gbk"},
    };
    for (const Case& test : cases) {
        const auto names = TFActualizador::NombresBackup(test.connection, "100001", moment);
        EXPECT_EQ(names.server, test.server) << test.connection.toStdString();
        EXPECT_EQ(names.database, test.database) << test.connection.toStdString();
        EXPECT_EQ(names.file, test.file) << test.connection.toStdString();
    }
}
