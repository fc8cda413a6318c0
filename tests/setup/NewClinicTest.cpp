/*
 * Runs the set-up program as a separate process on a small tree of SQL scripts and looks at the
 * folder and databases it leaves. The fixture writes the scripts and hands an empty target folder
 * to create(), which returns an empty string or the program's error text. The tests cover a local
 * database, one on a Firebird server, a second run on a filled folder and a script that cannot
 * work.
 */
#include "platform/base/Files.h"
#include "platform/base/IniFile.h"
#include "platform/os/Installation.h"
#include "support/Database.h"
#include "support/FirebirdServer.h"
#include "support/Paths.h"

namespace {

/// The set-up program on a database of two files that depend on each other.
class NewClinic : public testing::Test {
protected:
    // By name a/child.sql comes before parent.sql, but it needs that table and its row, so running
    // the scripts in plain name order would fail. The logo lies beside the script that loads it,
    // and its length is given because its first byte is zero.
    NewClinic()
    {
        QDir(sql.path()).mkpath("a");
        writeFile(sql.filePath("a/logo.bin"), QByteArray("\0\xFF", 2));
        writeFile(sql.filePath("a/child.sql"), "create table child (id integer references parent, logo blob);\n"
                                               "insert into child values (1, load_file('logo.bin'));");
        writeFile(sql.filePath("parent.sql"), "create table parent (id integer primary key);\n"
                                              "insert into parent values (1);");
        writeFile(sql.filePath("settings.sql"), "create table parametres_generals (acronim varchar(20), "
                                                "valor_text varchar(250));\n"
                                                "insert into parametres_generals values ('RUTA_HID', '');");
        QDir(sql.path()).mkpath("archive");
        writeFile(sql.filePath("archive/archive.sql"), "create table imatges (imgregistre integer primary key);");
    }

    /// What the program printed when it failed; empty when it succeeded.
    QString create(const QStringList& options = {}, const QString& password = {})
    {
        // The password travels in the environment, not among the arguments. The "failed: " prefix
        // keeps a failure that printed nothing apart from success.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ISC_PASSWORD", password);
        process.setProcessEnvironment(environment);
        process.start(installProgram("ambrela-setup"), QStringList{"--sql", sql.path(), clinic.path()} + options);
        process.waitForFinished(120'000);
        QFile::remove(process.program());
        return process.exitCode() == 0 ? QString() : "failed: " + process.readAllStandardError();
    }

    QTemporaryDir sql, clinic;
};

TEST_F(NewClinic, KeepsItsSecretsPrivateAndIsNeverOverwritten)
{
    ASSERT_EQ(create(), "");
    const QString key = IniFile(clinic.filePath("settings.ini")).value("installation", "key");
    EXPECT_EQ(key.size(), 64);
    EXPECT_FALSE(QFile::permissions(clinic.filePath("settings.ini")) & (QFile::ReadGroup | QFile::ReadOther));
    // The first run filled the folder, so the second must stop before it writes a new key.
    EXPECT_THAT(create().toStdString(), testing::HasSubstr("not empty"));
    EXPECT_EQ(IniFile(clinic.filePath("settings.ini")).value("installation", "key"), key);
}

TEST_F(NewClinic, HasTheArchiveOfOldPicturesBesideItsDatabase)
{
    // Its rows are read on a server below: this process may open no database outside its own installation.
    ASSERT_EQ(create(), "");
    EXPECT_EQ(IniFile(clinic.filePath("ambrela.ini")).value("APLICACION", "HISTORIC"), "SI");
    EXPECT_TRUE(QFile::exists(clinic.filePath("archive.fdb")));
}

TEST_F(NewClinic, OnAServerHasItsRowsAndForcedWrites)
{
    const FirebirdServer server;
    ASSERT_EQ(create({"--server", server.login().database}, server.login().password), "");
    // Declared after the server, so that the connection closes before the server goes.
    db::Connection db(server.login());
    EXPECT_EQ(db.selectValue("select logo from child"), QByteArray("\0\xFF", 2));
    EXPECT_EQ(db.selectValue("select mon$forced_writes from mon$database"), 1);
    EXPECT_EQ(IniFile(clinic.filePath("ambrela.ini")).value("SERVER", "NOMSERVER"), server.login().database);
    // The scripts left this text empty. The program fills in the archive's place on the same host,
    // which is what stands before the first colon of the database's address.
    const QString archive = db.selectValue("select valor_text from parametres_generals").toString();
    EXPECT_TRUE(archive.startsWith(server.login().database.section(':', 0, 0) + ':')) << archive.toStdString();
    EXPECT_EQ(db::Connection({archive, "SYSDBA", server.login().password}).selectValue("select count(*) from imatges"),
              0);
}

TEST_F(NewClinic, AStatementThatCannotRunIsNamedAndLeavesNoFolderBehind)
{
    writeFile(sql.filePath("wrong.sql"), "\ninsert into child (id) values (2);");
    EXPECT_THAT(create().toStdString(), testing::HasSubstr("wrong.sql:2"));
    EXPECT_TRUE(QDir(clinic.path()).isEmpty());
}

}  // namespace
