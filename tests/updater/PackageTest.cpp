#include "updater/Package.h"
#include "Installation.h"
#include "platform/base/Files.h"
#include "support/Refusal.h"
#include "updater/UActualizador.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/resource.h>

using namespace updater;

namespace {

enum class Header { Local = 1, Central = 2, Both = 3 };

/// Rewrites the size of the entry's contents that the archive's local or central header (or both) declares.
void declareSize(const QString& path, const QByteArray& name, quint32 size, Header header)
{
    QByteArray archive = readFile(path);
    const auto patch = [&](const QByteArray& signature, int lengthAt, int nameAt, int sizeAt) {
        for (qsizetype at = archive.indexOf(signature); at >= 0; at = archive.indexOf(signature, at + 1)) {
            const quint16 length = qFromLittleEndian<quint16>(archive.constData() + at + lengthAt);
            if (length == name.size() && archive.mid(at + nameAt, length) == name) {
                qToLittleEndian(size, archive.data() + at + sizeAt);
                return;
            }
        }
        throw Error("No header names " + QString::fromUtf8(name));
    };
    if (int(header) & int(Header::Local))
        patch("PK\x03\x04", 26, 30, 22);
    if (int(header) & int(Header::Central))
        patch("PK\x01\x02", 28, 46, 24);
    writeFile(path, archive);
}

/// The most memory that the process has held, in MiB.
long peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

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

TEST(PackageArchives, AreRefusedWithoutTakingWhatTheirHeadersDeclareIntoMemory)
{
    const QTemporaryDir folder;
    const QByteArray key = QByteArray::fromHex(publicKey());
    const QString genuine = makePackage("100001", {{"leeme.txt", "notas"}}, folder.filePath("update_100001.zip"));
    constexpr quint32 huge = 3u << 30;
    struct Case {
        QByteArray entry;
        quint32 size;
        Header header;
        std::string refusal;
    };
    const Case cases[] = {
        {"manifest.json", huge, Header::Both, "demasiado grande"},
        {"manifest.sig", huge, Header::Both, "firma del paquete no es válida"},
        {"manifest.sig", 63, Header::Both, "firma del paquete no es válida"},
        {"leeme.txt", huge, Header::Both, "«leeme.txt» del paquete no coincide"},
        {"leeme.txt", 4, Header::Both, "«leeme.txt» del paquete no coincide"},
        // Headers that disagree with each other.
        {"manifest.json", huge, Header::Central, "no se puede abrir"},
        {"leeme.txt", huge, Header::Local, "no se puede abrir"},
    };
    const long before = peakMemory();
    for (const Case& test : cases) {
        const QString crafted = folder.filePath("crafted.zip");
        QFile::remove(crafted);
        QFile::copy(genuine, crafted);
        declareSize(crafted, test.entry, test.size, test.header);
        EXPECT_THAT(refusal([&] { verifyPackage(crafted, key); }), testing::HasSubstr(test.refusal))
            << test.entry.toStdString() << " " << test.size;
    }
    EXPECT_LT(peakMemory() - before, 256);

    // A package swapped after it was verified: extracting it checks each entry again, and reads no further.
    const Manifest manifest = verifyPackage(genuine, key);
    declareSize(genuine, "leeme.txt", huge, Header::Both);
    const QString target = folder.filePath("target");
    QDir().mkpath(target);
    EXPECT_THAT(refusal([&] { extractPackage(genuine, manifest, target); }), testing::HasSubstr("ha cambiado"));
    EXPECT_THAT(refusal([&] { extractEntry(genuine, manifest, "LEEME.TXT", target + "/leeme.txt"); }),
                testing::HasSubstr("ha cambiado"));
    EXPECT_FALSE(QFile::exists(target + "/leeme.txt"));
    EXPECT_LT(peakMemory() - before, 256);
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
