/*
 * Runs the updater in a workstation folder and judges it by what it leaves behind: flags and
 * version in ut_orvo, programs in ut_program, files, log, dialogs and whether a program started. A
 * test builds a package, hands it over as a file, a web address or an FTP transfer, or lays it in
 * TMP, and passes the answers to the expected dialogs. The fixture closes its own connection
 * during a run and opens it again for the checks. An update goes through backup, scripts and
 * programs in that order, and several tests break it off at one of these steps.
 */
#include "Installation.h"
#include "platform/base/Files.h"
#include "platform/base/IniFile.h"
#include "platform/db/Backup.h"
#include "platform/os/Installation.h"
#include "support/FirebirdServer.h"
#include "support/FtpServer.h"
#include "support/HttpServer.h"
#include "support/Paths.h"

#include <QDirIterator>

using support::FtpServer;
using support::HttpResponse;
using support::HttpServer;
using support::Tls;

namespace {

// A dialog is recorded as title, text and chosen button, joined by bars. The text is that of
// leeme.txt in the package.
const QString notesAnswer = "Información importante|Novedades de la versión 1.0.0.1|Actualizar AHORA";

/// A package that makes a table with a blob from its blob file, changes it in a second script, and brings a program.
PackageFiles fullPackage(const QString& version = "100001")
{
    // The version appears in the name of the INI, but leeme.txt keeps its text, so packages 100001
    // and 100002 show the same notes. The blob reference takes the first 4 bytes of datos.lob,
    // ABCD, and must leave xyz out.
    return {
        {"01-tabla.sql", "create table novedades (id integer, nota varchar(40), datos blob sub_type binary);\n"
                         "commit work;\n"
                         "set blobfile 'datos.lob';\n"
                         "insert into novedades values (1, 'primera; con punto y coma', :h00000000_00000004);\n"},
        {"02-cambios.sql", "-- runs after the first, which makes the table\n"
                           "update novedades set nota = 'cambiada' where id = 1;\n"
                           "insert into novedades (id, nota) values (2, NULL);\n"},
        {"datos.lob", "ABCDxyz"},
        {"leeme.txt", "Novedades de la versión 1.0.0.1"},
        {"AMBRELA.EXE", startingProgram()},
        {"informes.dat", "plantillas"},
        {"update_" + version.toUtf8() + ".ini", packageIni({"AMBRELA.EXE", "informes.dat"})},
    };
}

QStringList filesOf(const QString& folder, const QString& pattern)
{
    // Sorting by name makes the result comparable with a fixed list. A folder that does not exist
    // gives an empty list too, so an empty result does not prove that the folder is there.
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

}  // namespace

/// The updater on the master workstation of an embedded clinic, which is also the test's installation.
class Updater : public DatabaseTest {
protected:
    Updater() : station(installWorkstation(os::installationDir(), login, "MASTER"))
    {
        // The name matches the one given to installWorkstation, which makes this station the
        // master. A test that needs another master overwrites it.
        db.execute("update ut_orvo set nombre_maquina = 'MASTER'");
    }

    /// Runs the updater as the only user of the database.
    QStringList vantrel(const QStringList& arguments, const QStringList& answers = {})
    {
        // An open db would count as another user and make the update wait. A test that wants just
        // that calls station.vantrel directly.
        db.close();
        const QStringList dialogs = station.vantrel(arguments, answers);
        db.open(login);
        return dialogs;
    }

    /// Gives the workstation a program that an update has not yet replaced.
    void installOldProgram()
    {
        // The execute permission is added to those the new file already has, since the updater
        // could not start it otherwise. When run, this program leaves old.txt, which
        // started("old") relies on.
        writeFile(station.path("ambrela"), startingProgram("old"));
        QFile::setPermissions(station.path("ambrela"), QFile::permissions(station.path("ambrela")) | QFile::ExeOwner);
    }

    // The flags for pending and updating come first, then the version: 1|0|100000 is an update
    // that waits, 1|1|100000 one that has begun and not finished, and 0|0|100001 a completed one.
    QString state() { return texts("select act_pendiente, actualizando, version from ut_orvo").join(' '); }

    // Initialised after the DatabaseTest base, whose login it needs.
    Workstation station;
};

TEST_F(Updater, AFileBacksUpTheDatabaseRunsTheScriptsInOrderAndStartsTheNewProgram)
{
    const QString package = makePackage("100001", fullPackage());
    EXPECT_EQ(vantrel({"ambrela", package, "FILE"}, {"Actualizar AHORA"}), QStringList({notesAnswer}));

    EXPECT_EQ(texts("select id, coalesce(nota, '-'), coalesce(cast(datos as varchar(10)), '-') from novedades "
                    "order by id"),
              QStringList({"1|cambiada|ABCD", "2|-|-"}));
    EXPECT_EQ(state(), "0|0|100001");
    // Only the two files listed in the package's INI are stored as programs; the scripts, the blob
    // file and the notes are not.
    EXPECT_EQ(texts("select name, version, ruta, comprimido from ut_program order by id"),
              QStringList({"AMBRELA.EXE|100001||0", "informes.dat|100001||0"}));
    // No old program was installed here, so a start shows that AMBRELA.EXE was written as ambrela
    // and made executable.
    EXPECT_TRUE(station.started());
    EXPECT_EQ(readFile(station.path("informes.dat")), "plantillas");
    EXPECT_TRUE(QFileInfo(station.path("ambrela")).isExecutable());
    EXPECT_EQ(IniFile(station.path("ambrela.ini")).value("ACTUALIZACION", "Version"), "100001");
    EXPECT_EQ(filesOf(station.path("TMP"), "*"), QStringList());
    EXPECT_THAT(station.log().toStdString(), testing::HasSubstr("04/05/2026 09:30:00:  Backup realizado"));

    // The backup was taken before the scripts, and restores.
    const QStringList backups = filesOf(station.dir, "clinic_100001_*.gbk");
    // The backup's name carries the version being installed, 100001, although its contents are
    // still those of 100000.
    ASSERT_EQ(backups.size(), 1);
    const db::Login restored{station.path("restored.fdb"), login.user, login.password};
    db::restore(station.path(backups[0]), restored);
    db::Connection old(restored);
    EXPECT_FALSE(old.exists("select 1 from rdb$relations where rdb$relation_name = 'NOVEDADES'"));
    // It was taken while the update was marked, so restoring it is followed by clearing both flags.
    EXPECT_EQ(
        old.select("select * from ut_orvo where act_pendiente = 1 and actualizando = 1 and version = '100000'").size(),
        1u);
}

TEST_F(Updater, AFailingScriptStopsTheUpdateAndLaunchesNothing)
{
    installOldProgram();
    PackageFiles files = fullPackage();
    files["02-cambios.sql"] = "insert into novedades (id) values (5);\ninsert into nowhere (id) values (1);\n";
    // This script sorts behind the failing one, so a table DESPUES would show that the run went on
    // after the error.
    files["03-despues.sql"] = "create table despues (id integer);\n";
    const QStringList dialogs = vantrel({"AMBRELA", makePackage("100001", files), "FILE"}, {"Actualizar AHORA"});

    // The dialogs come in this order: the notes, the failure of the script, and the refusal to
    // start while the update is marked.
    ASSERT_EQ(dialogs.size(), 3);
    EXPECT_THAT(dialogs[1].toStdString(), testing::HasSubstr("por un problema en la base de datos (script)"));
    EXPECT_THAT(dialogs[2].toStdString(), testing::HasSubstr("se está procediendo a una actualización"));
    EXPECT_FALSE(station.started("old"));
    // Both flags stay set on purpose of the check at start, and the version does not move. What
    // the first script committed is still in the database, so clearing the flags alone would not
    // bring back the old state.
    EXPECT_EQ(state(), "1|1|100000");
    EXPECT_EQ(texts("select id from novedades"), QStringList({"1"}));  // the failing script's first row went back
    EXPECT_EQ(count("rdb$relations where rdb$relation_name = 'DESPUES'"), 0);
    // This is the row from before the update. The package's programs must not replace it when a
    // script has failed, or other workstations could receive programs that do not fit the
    // database.
    EXPECT_EQ(texts("select name from ut_program"), QStringList({"ambrela.exe"}));
    EXPECT_EQ(filesOf(station.dir, "clinic_100001_*.gbk").size(), 1);
    EXPECT_THAT(station.log().toStdString(), testing::HasSubstr("Table unknown"));

    // Every launcher refuses until an administrator has restored the backup and cleared both flags.
    EXPECT_THAT(vantrel({}).join(' ').toStdString(), testing::HasSubstr("se está procediendo a una actualización"));
    EXPECT_FALSE(station.started("old"));
}

TEST_F(Updater, ATamperedTruncatedOrOldPackageChangesNothing)
{
    installOldProgram();
    const QString good = makePackage("100001", fullPackage());

    // The copy keeps the signed list of the good package and gets a different AMBRELA.EXE, so the
    // file no longer agrees with the list.
    const QString tampered = QFileInfo(good).path() + "/update_tampered.zip";
    QFile::copy(good, tampered);
    const QString changed = QFileInfo(good).path() + "/AMBRELA.EXE";
    writeFile(changed, "#!/bin/sh\necho intruder > intruder.txt\n");
    QProcess zip;
    // The option -j drops the folder from the stored name, so the file replaces the entry
    // AMBRELA.EXE instead of being added under a path.
    zip.start("zip", {"-j", "-q", tampered, changed});
    ASSERT_TRUE(zip.waitForFinished() && zip.exitCode() == 0);

    const QString truncated = QFileInfo(good).path() + "/update_truncated.zip";
    // A zip keeps its directory at the end, so the first half of the bytes cannot be opened as an
    // archive.
    writeFile(truncated, readFile(good).left(int(QFileInfo(good).size() / 2)));

    // This package is well formed, but its version equals the installed 100000, and an update has
    // to be later than that.
    const QString old = makePackage("100000", fullPackage("100000"));

    for (const QString& package : {tampered, truncated, old}) {
        const QString before = texts("select id, name, version from ut_program").join(' ');
        // No dialog appears, since the package is rejected before its notes are shown, and the old
        // program starts as usual.
        EXPECT_EQ(vantrel({"AMBRELA", package, "FILE"}), QStringList()) << package;
        EXPECT_EQ(state(), "0|0|100000") << package;
        EXPECT_EQ(texts("select id, name, version from ut_program").join(' '), before);
        EXPECT_EQ(count("rdb$relations where rdb$relation_name = 'NOVEDADES'"), 0);
        EXPECT_EQ(filesOf(station.path("TMP"), "*"), QStringList()) << package;
        EXPECT_EQ(filesOf(station.dir, "*.gbk"), QStringList());
        EXPECT_TRUE(station.started("old")) << package;
        // Without this the marker of one round would satisfy started("old") in the next, even if
        // nothing had started.
        QFile::remove(station.path("old.txt"));
    }
    EXPECT_FALSE(QFile::exists(station.path("intruder.txt")));
    const std::string log = station.log().toStdString();
    EXPECT_THAT(log, testing::HasSubstr("no coincide con su lista firmada"));
    EXPECT_THAT(log, testing::HasSubstr("no es posterior a la instalada"));
}

TEST_F(Updater, APackageWaitsWhileOthersAreConnectedOrTheUserChoosesLater)
{
    installOldProgram();
    // This call leaves db open, so the updater is not alone: it marks the package as pending,
    // shows no dialog and starts the old program.
    EXPECT_EQ(station.vantrel({"AMBRELA", makePackage("100001", fullPackage()), "FILE"}), QStringList());
    EXPECT_EQ(state(), "1|0|100000");
    EXPECT_TRUE(station.started("old"));
    QFile::remove(station.path("old.txt"));

    // The package lies in TMP for the next run, which is alone but is told to wait. Being the master on the route
    // FILE, it first says that it takes no other package while one is pending.
    const QStringList later = vantrel({"AMBRELA"}, {"Aceptar", "Actualizar mas tarde"});
    ASSERT_EQ(later.size(), 2);
    EXPECT_THAT(later[0].toStdString(), testing::HasSubstr("tiene actualizaciones pendientes"));
    EXPECT_EQ(later[1], "Información importante|Novedades de la versión 1.0.0.1|Actualizar mas tarde");
    EXPECT_EQ(state(), "1|0|100000");
    EXPECT_TRUE(station.started("old"));
    // Choosing later must keep the package, as the next run applies it from here.
    EXPECT_EQ(filesOf(station.path("TMP"), "update_*.zip"), QStringList({"update_file.zip"}));

    // Another package is refused the same way, and the one that waits is applied.
    const QStringList now =
        vantrel({"AMBRELA", makePackage("100002", fullPackage("100002")), "FILE"}, {"Aceptar", "Actualizar AHORA"});
    ASSERT_EQ(now.size(), 2);
    EXPECT_THAT(now[0].toStdString(), testing::HasSubstr("tiene actualizaciones pendientes"));
    EXPECT_EQ(now[1], notesAnswer);
    EXPECT_EQ(state(), "0|0|100001");
    EXPECT_TRUE(station.started());
}

TEST_F(Updater, NothingStartsWhileAnotherWorkstationUpdates)
{
    installOldProgram();
    // Only the updating flag is set, as if another station were at work. The run must show one
    // message, start nothing and leave the flag for that station to clear.
    db.execute("update ut_orvo set actualizando = 1");
    const QStringList dialogs = vantrel({"AMBRELA"});
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_THAT(dialogs.value(0).toStdString(), testing::HasSubstr("se está procediendo a una actualización"));
    EXPECT_FALSE(station.started("old"));
    EXPECT_EQ(state(), "0|1|100000");
}

TEST_F(Updater, SpeaksTheLanguageOfTheClinicsSettings)
{
    installOldProgram();
    // The flag serves to bring up a dialog. With idioma 0 for terminal 1 the same refusal comes in
    // Catalan instead of Spanish.
    db.execute("update ut_orvo set actualizando = 1");
    db.execute("update parametres set idioma = 0 where terminal = 1");
    const QStringList dialogs = vantrel({"AMBRELA"});
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_THAT(dialogs[0].toStdString(), testing::HasSubstr("No es pot accedir al programa perquè s'està fent una"));
}

TEST_F(Updater, TheFtpRouteAsksFirstAndAPackageWithoutScriptsTakesNoBackup)
{
    PackageFiles files = fullPackage("100002");
    files.remove("01-tabla.sql");
    files.remove("02-cambios.sql");
    // The blob file goes too, since 01-tabla.sql was the script that referred to it.
    files.remove("datos.lob");
    const FtpServer server({"actualiza", "clave", {{"update_100002.zip", readFile(makePackage("100002", files))}}});
    IniFile settings(station.path("settings.ini"));
    settings.setValue("update", "user", "actualiza");
    settings.setValue("update", "password", "clave");
    // This version has to agree with the file name on the server: 100002 leads to
    // update_100002.zip.
    settings.setValue("update", "version", "100002");
    // The address goes in as host:port, because the test server tells its own port.
    db.execute("update ut_orvo set tipo_act = 'FTP', serverorvo = :server",
               {{"server", QString("%1:%2").arg(server.host()).arg(server.port())}});

    // There are no arguments, so the route comes from tipo_act. The first answer accepts the
    // download and the second the update.
    const QStringList dialogs = vantrel({}, {"SI", "Actualizar AHORA"});
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_THAT(dialogs[0].toStdString(), testing::HasSubstr("¿Desea iniciar la descarga?|SI"));
    EXPECT_EQ(state(), "0|0|100002");
    EXPECT_TRUE(station.started());
    EXPECT_EQ(filesOf(station.dir, "*.gbk"), QStringList());
    // The password must not reach the log. The word also occurs in the message about a missing
    // public key, so that message would fail this check as well.
    EXPECT_THAT(station.log().toStdString(), testing::Not(testing::HasSubstr("clave")));
}

/// Two workstations of a database on a server: the master fetches by web address, the other gets the programs.
TEST(UpdaterOnAServer, TheMasterAppliesAPackageFromTheWebAndASecondWorkstationGetsProgramsThatStart)
{
    const FirebirdServer firebird;
    const db::Login login = firebird.serve(buildPath("clinics/empty.fdb"));
    // MAIL is the route by web address. With it stored here, the master needs no third argument,
    // unlike the run that names the route itself.
    db::Connection(login).execute("update ut_orvo set nombre_maquina = 'MASTER', tipo_act = 'MAIL'");
    const QTemporaryDir folders;
    const Workstation master = installWorkstation(folders.filePath("master"), login, "MASTER");
    const Workstation reception = installWorkstation(folders.filePath("reception"), login, "RECEPCION");

    const QByteArray package = readFile(makePackage("100001", fullPackage()));
    // The handler refers to package instead of holding a copy, so package must be declared before
    // the server and outlive it.
    const HttpServer web([&](const support::HttpRequest&) { return HttpResponse{package}; }, Tls::Trusted);
    EXPECT_EQ(master.vantrel({"AMBRELA", web.url("/update.zip")}, {"Actualizar AHORA"}), QStringList({notesAnswer}));
    EXPECT_TRUE(master.started());

    db::Connection db(login);
    EXPECT_EQ(db.select("select * from novedades").size(), 2);
    EXPECT_EQ(db.selectValue("select version from ut_orvo").toString(), "100001");
    // The lowest version being 100001 shows that no row of an earlier version is left.
    EXPECT_EQ(db.selectValue("select min(version) from ut_program").toString(), "100001");
    // Here the backup is looked for in the server's folder, not in that of the workstation that
    // ran the update.
    const QStringList backups = QDir(firebird.path({})).entryList({"clinic_100001_*.gbk"});
    ASSERT_EQ(backups.size(), 1);
    db::restore(firebird.path(backups[0]), firebird.login("restored.fdb"));
    EXPECT_EQ(db::Connection(firebird.login("restored.fdb")).selectValue("select version from ut_orvo").toString(),
              "100000");

    // A stored file altered in the database is not written; the rest are, and the program starts.
    db.execute("update ut_program set data = 'otras' where name = 'informes.dat'");
    db.close();
    EXPECT_EQ(reception.vantrel(), QStringList());
    EXPECT_TRUE(reception.started());
    EXPECT_FALSE(QFile::exists(reception.path("informes.dat")));
    // With one file refused, the station records no version, so its INI does not claim a complete
    // update.
    EXPECT_EQ(IniFile(reception.path("ambrela.ini")).value("ACTUALIZACION", "Version"), "");
    EXPECT_THAT(reception.log().toStdString(), testing::HasSubstr("informes.dat: no coincide con su lista firmada"));
}

TEST_F(Updater, CompressedFilesAreExtractedIntoTheirFolderAndTheWindowsFoldersAreTheProgramFolder)
{
    const QString archive = QDir::temp().filePath("plantillas-updater-test.zip");
    writeArchive(archive, {{"cartas/", ""}, {"cartas/bienvenida.rtf", "{\\rtf1 Hola}"}});
    // The INI is written out because the three entries differ. RUTA=informes with COMPRIMIDO=1
    // unpacks plantillas.zip below informes, which gives informes/cartas/bienvenida.rtf, while
    // SYSDIR resolves to the station's own folder and puts orvo.dll beside the program.
    const PackageFiles files{
        {"AMBRELA.EXE", startingProgram()},
        {"plantillas.zip", readFile(archive)},
        {"orvo.dll", "biblioteca"},
        {"update_100001.ini", "[AMBRELA.EXE]\r\nRUTA=\r\nCOMPRIMIDO=0\r\n"
                              "[plantillas.zip]\r\nRUTA=informes\r\nCOMPRIMIDO=1\r\n"
                              "[orvo.dll]\r\nRUTA=SYSDIR\r\nCOMPRIMIDO=0\r\n"},
    };
    // The bytes were read into files above, so the temporary archive is no longer needed.
    QFile::remove(archive);
    EXPECT_EQ(vantrel({"AMBRELA", makePackage("100001", files), "FILE"}, {"Actualizar AHORA"}).size(), 1);
    EXPECT_EQ(texts("select name, ruta, comprimido from ut_program order by id"),
              QStringList({"AMBRELA.EXE||0", "plantillas.zip|informes|1", "orvo.dll|SYSDIR|0"}));
    EXPECT_EQ(readFile(station.path("informes/cartas/bienvenida.rtf")), "{\\rtf1 Hola}");
    EXPECT_EQ(readFile(station.path("orvo.dll")), "biblioteca");
    EXPECT_TRUE(station.started());
}

TEST_F(Updater, WithoutThePublicKeyNothingIsUpdated)
{
    installOldProgram();
    // Without the key the package's signature cannot be checked. The package must then be
    // rejected, while the installed program still starts.
    QFile::remove(station.path("update.pub"));
    EXPECT_EQ(vantrel({"AMBRELA", makePackage("100001", fullPackage()), "FILE"}), QStringList());
    EXPECT_EQ(state(), "0|0|100000");
    EXPECT_TRUE(station.started("old"));
    EXPECT_THAT(station.log().toStdString(), testing::HasSubstr("No hay clave pública de actualización"));
}

TEST_F(Updater, UnderTheNameOvTmpItOnlyLogs)
{
    installOldProgram();
    // The behaviour depends on the name the program is run under, so the same binary is copied.
    // QFile::copy carries the permissions over, which keeps the copy executable.
    QFile::copy(station.path("vantrel"), station.path("ovtmp"));
    QProcess process;
    process.setWorkingDirectory(station.dir);
    process.start(station.path("ovtmp"), QStringList());
    ASSERT_TRUE(process.waitForFinished(60'000));
    EXPECT_FALSE(station.started("old"));
    EXPECT_FALSE(QFile::exists(station.path("Vantrel.log")));
    EXPECT_THAT(QString::fromUtf8(readFile(station.path("OvTmp.log"))).toStdString(),
                testing::EndsWith(":  Actualizacion finalizada del todo\r\n"));
}

TEST_F(Updater, AFailedDownloadLeavesNothingPending)
{
    installOldProgram();
    // The answer has a body along with status 404, so the updater must go by the status and not
    // take the bytes for a package.
    const HttpServer missing([](const support::HttpRequest&) { return HttpResponse{"no", 404}; });
    EXPECT_EQ(vantrel({"AMBRELA", missing.url("/update.zip"), "MAIL"}), QStringList());
    EXPECT_EQ(missing.requests().size(), 1);

    // An FTP transfer that breaks keeps what arrived, to go on from there the next time.
    const QByteArray package = readFile(makePackage("100001", fullPackage()));
    // The last value makes the server break off after half of the package.
    const FtpServer broken({"actualiza", "clave", {{"update_100001.zip", package}}, package.size() / 2});
    IniFile settings(station.path("settings.ini"));
    settings.setValue("update", "user", "actualiza");
    settings.setValue("update", "password", "clave");
    settings.setValue("update", "version", "100001");
    db.execute("update ut_orvo set serverorvo = :server",
               {{"server", QString("%1:%2").arg(broken.host()).arg(broken.port())}});
    // The empty second argument holds the place of the package, so that FTP can name the route.
    // One dialog appears, the question about the download; the notes are not reached.
    EXPECT_EQ(vantrel({"AMBRELA", "", "FTP"}, {"SI"}).size(), 1);

    EXPECT_EQ(state(), "0|0|100000");
    EXPECT_EQ(station.log().count("Error obteniendo la actualizacion"), 1);
    EXPECT_EQ(station.log().count(": Error obteniendo actualizacion FTP: "), 1);
    EXPECT_TRUE(station.started("old"));
    // The partial file stays under the package's own name although nothing is marked as pending.
    // Its size must lie strictly between zero and the whole, or there would be nothing to resume.
    const qint64 arrived = QFileInfo(station.path("TMP/update_100001.zip")).size();
    EXPECT_GT(arrived, 0) << station.log().toStdString();
    EXPECT_LT(arrived, package.size());

    // The next run fetches only the rest, and the whole package passes its checks.
    const FtpServer whole({"actualiza", "clave", {{"update_100001.zip", package}}});
    db.execute("update ut_orvo set serverorvo = :server",
               {{"server", QString("%1:%2").arg(whole.host()).arg(whole.port())}});
    EXPECT_EQ(vantrel({"AMBRELA", "", "FTP"}, {"SI", "Actualizar AHORA"}).size(), 2);
    EXPECT_EQ(state(), "0|0|100001");
    EXPECT_TRUE(station.started());
}

TEST_F(Updater, TheProgramToStartIsTheFirstArgumentOrThatOfVantrelIni)
{
    installOldProgram();
    writeFile(station.path("brisa"), startingProgram("brisa"));
    QFile::setPermissions(station.path("brisa"), QFile::permissions(station.path("brisa")) | QFile::ExeOwner);
    // Case is ignored in the name: Brisa here starts the file brisa, whose settings are in
    // BRISA.INI.
    writeFile(station.path("VANTREL.INI"), "[DATOS]\r\nPROGRAMA=Brisa\r\n");
    QFile::copy(station.path("ambrela.ini"), station.path("BRISA.INI"));  // the program's INI names the database
    vantrel({});
    EXPECT_TRUE(station.started("brisa"));
    // The version is written to the INI of the program that was started. It is 100000, as no
    // update took place.
    EXPECT_EQ(IniFile(station.path("BRISA.INI")).value("ACTUALIZACION", "Version"), "100000");
    // VANTREL.INI still names Brisa, so this run shows that an argument takes precedence.
    vantrel({"ambrela"});
    EXPECT_TRUE(station.started("old"));
}

TEST_F(Updater, AnotherWorkstationAppliesThePackageInItsOwnTmpAndTheLastValidOneDecides)
{
    // With OTRA as the master, this station has to find the pending package in its own TMP,
    // without being given one.
    db.execute("update ut_orvo set nombre_maquina = 'OTRA', act_pendiente = 1");
    QDir().mkpath(station.path("TMP"));
    QFile::copy(makePackage("100001", fullPackage()), station.path("TMP/update_100001.zip"));
    QFile::copy(makePackage("100002", fullPackage("100002")), station.path("TMP/update_100002.zip"));
    // This name sorts last but the contents are no archive, so it must be passed over and 100002
    // decides.
    writeFile(station.path("TMP/update_100003.zip"), "not a zip");

    // Two valid packages are waiting, yet the notes are shown once.
    EXPECT_EQ(vantrel({"AMBRELA"}, {"Actualizar AHORA"}), QStringList({notesAnswer}));
    EXPECT_EQ(state(), "0|0|100002");
    EXPECT_EQ(texts("select distinct version from ut_program"), QStringList({"100002"}));
    EXPECT_TRUE(station.started());
    // The folder is emptied completely, including the file that was not a zip.
    EXPECT_EQ(filesOf(station.path("TMP"), "*"), QStringList());
}
