#include "support/Database.h"

#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/db/Engine.h"
#include "platform/db/SqlText.h"
#include "platform/os/Installation.h"
#include "setup/NewClinic.h"
#include "support/Paths.h"

#include <dlfcn.h>
#include <filesystem>

void startTestInstallation()
{
    static const QTemporaryDir root(QDir::tempPath() + "/ambrela-test-XXXXXX");
    // Without it the installation would be the tests' own folder, which each test empties.
    if (!root.isValid())
        qFatal("Cannot make the tests' installation folder: %s", qPrintable(root.errorString()));
    const QString dir = QDir(root.path()).canonicalPath();
    os::setInstallationDir(dir);
    QDir::setCurrent(dir);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir + "/config"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
    // Without a screen of a real size, windows would be squeezed into 800 x 600.
    static const QTemporaryDir screens;
    writeFile(
        screens.filePath("screen.json"),
        R"({"screens": [{"name": "test", "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    // A real display, such as Xvfb's, is used when the run names one.
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.filePath("screen.json")));
    static const QtMessageHandler standard =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith("This plugin does not support"))
                standard(type, context, message);
        });
    db::useInstallationEngine();
    // The programs' plugins are beside them, not beside the tests.
    qputenv("AMBRELA_PLUGINS", QFile::encodeName(QFileInfo(builtProgram("ambrela-codecs")).path()));
    // SANE unloads its backends when it exits. The test scanner's, kept loaded, is named in the leak check's findings
    // of its own: the buffer that its reader thread leaves behind at the end of some scans (see leaks.supp).
    dlopen("/usr/lib/x86_64-linux-gnu/sane/libsane-test.so.1", RTLD_LAZY | RTLD_NODELETE);
}

db::Login resetInstallation(Contents contents)
{
    const QDir dir(os::installationDir());
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (entry.fileName() != "firebird")
            std::filesystem::remove_all(entry.filesystemAbsoluteFilePath());
    QDir::setCurrent(dir.path());

    const db::Login login{.database = dir.filePath("clinic.fdb"), .password = "test"};
    setup::writeInstallationFiles(dir.path(), login);
    if (contents == Contents::Nothing) {
        db::Connection().create(login);
        db::Connection::setForcedWrites(login, false);
        return login;
    }
    const QString name = contents == Contents::EmptyClinic   ? "empty"
                         : contents == Contents::SmallSample ? "small"
                                                             : "large";
    if (!QFile::copy(buildPath("clinics/" + name + ".fdb"), login.database))
        throw Error("The " + name + " clinic is missing: build clinic-empty, clinic-sample or clinic-large.");
    // The archive of old pictures and documents lies beside it, as a new installation's does. A sample's holds what
    // the sample archived, and the clinic is led to it; on an empty clinic a test that uses it leads the clinic to it.
    const bool sample = contents != Contents::EmptyClinic;
    if (!QFile::copy(buildPath(sample ? "clinics/" + name + "-archive.fdb" : "clinics/archive.fdb"),
                     dir.filePath("archive.fdb")))
        throw Error("The archive is missing: build clinic-empty, clinic-sample or clinic-large.");
    if (sample)
        db::Connection(login).execute("update parametres_generals set valor_text = :path where acronim = 'RUTA_HID'",
                                      {{"path", dir.filePath("archive.fdb")}});
    return login;
}

QString installProgram(const QString& name)
{
    const QString path = os::installationDir() + u'/' + name;
    if (!QFile::copy(builtProgram(name), path))
        throw Error("The program " + name + " is not built.");
    return path;
}

DatabaseTest::DatabaseTest(Contents contents) : login(resetInstallation(contents)), db(login) {}

DatabaseTest::~DatabaseTest()
{
    Clock::set(std::nullopt);
}

int DatabaseTest::count(const QString& rows, const db::Params& params)
{
    return value("select count(*) from " + rows, params).toInt();
}

QStringList DatabaseTest::texts(const QString& sql, const db::Params& params)
{
    QStringList lines;
    for (const db::Row& row : db.select(sql, params)) {
        QStringList cells;
        for (const db::Value& cell : row.values())
            cells << cell.toString();
        lines << cells.join(u'|');
    }
    return lines;
}

void DatabaseTest::run(const QString& script)
{
    for (const db::ScriptStatement& statement : db::splitScript(script))
        db.execute(statement.sql);
}

QMap<QString, size_t> DatabaseTest::tableDigests()
{
    QMap<QString, size_t> digests;
    for (const QString& table :
         texts("select rdb$relation_name from rdb$relations where rdb$system_flag = 0 and rdb$relation_type = 0")) {
        size_t& digest = digests[table];
        // What is stored, for a computed column may count up to the clock (the minutes in the waiting room).
        QStringList stored;
        for (const QString& column : texts("select trim(f.rdb$field_name) from rdb$relation_fields f "
                                           "join rdb$fields d on d.rdb$field_name = f.rdb$field_source "
                                           "where f.rdb$relation_name = :t and d.rdb$computed_blr is null "
                                           "order by f.rdb$field_position",
                                           {{"t", table}}))
            stored << '"' + column + '"';
        db::Cursor rows =
            db.openCursor("select " + stored.join(", ") + " from " + table, {}, [](auto&&...) { return true; });
        while (const db::Row row = rows.next()) {
            size_t hash = 1;
            for (const db::Value& cell : row.values())
                hash = qHashMulti(hash, cell.toString(), cell.isNull());
            digest += hash;
        }
    }
    return digests;
}

void DatabaseTest::expectAllOrNothing(db::Connection& connection, const std::function<void()>& operation)
{
    const auto before = tableDigests();
    for (int failing = 1;; ++failing) {
        const qint64 start = connection.statementCount();
        connection.failStatement(failing);
        try {
            operation();
            connection.failStatement(0);
            EXPECT_LT(connection.statementCount() - start, failing) << "a failed statement went unreported";
            EXPECT_GT(failing, 1) << "the operation ran no statement on this connection";
            return;
        } catch (const db::Error& error) {
            if (connection.statementCount() - start < failing)
                throw;
        }
        const auto after = tableDigests();
        for (const QString& table : before.keys())
            ASSERT_EQ(after[table], before[table]) << table << " changed although statement " << failing << " failed";
    }
}
