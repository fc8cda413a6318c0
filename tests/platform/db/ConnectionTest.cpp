#include "platform/base/Files.h"
#include "platform/db/Backup.h"
#include "platform/db/Engine.h"
#include "platform/db/Message.h"
#include "platform/db/SnapshotWriting.h"
#include "platform/db/SqlText.h"
#include "platform/os/Installation.h"
#include "support/BothEngines.h"

#include <ibase.h>
#include <thread>
#include <unistd.h>

namespace {

class Connection : public BothEngines {
protected:
    Connection()
    {
        run(R"(create table t (id integer primary key, code char(5), name varchar(10), price numeric(15, 2), born date,
                               seen timestamp, raw varchar(4) character set octets, note blob sub_type text, pic blob);
               create exception e_no 'Não';
               create procedure add_rows (n integer) returns (id integer) as
               begin
                   if (n < 0) then exception e_no 'Cantidad negativa';
                   while (n > 0) do begin
                       insert into t (id, price) values (:n, case when 1 = 1 then 0 end) returning id into :id;
                       n = n - 1;
                       suspend;
                   end
               end;)");
    }
    void add(int id) { db.execute("insert into t (id) values (:id)", {{"id", id}}); }
};
ON_BOTH_ENGINES(Connection);

TEST_P(Connection, ValuesComeBackAsTheyWent)
{
    const QByteArray picture = QByteArray("\0\xFF\x80", 3).repeated(50'000);
    const QDateTime seen({2024, 2, 1}, {9, 30, 15});
    QBuffer source;
    source.setData(picture);
    source.open(QIODevice::ReadOnly);
    db.execute("insert into t values (:id, :Code, ?name, :price, :born, :seen, :raw, ':no' /* :no */ || :name, :pic)",
               {{"ID", "7"},
                {"code", "ñ"},
                {"name", "O'Neill €"},
                {"price", "1.234,565"},
                {"born", "01/02/2024"},
                {"seen", seen},
                {"raw", picture.left(3)},
                {"pic", db::Value::streamed(source)}});

    const db::Row row =
        db.selectRow("select * from t where code starting with ? and id = ?", db::Params::inOrder({"ñ", 7}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row["code"].toString(), "ñ");
    EXPECT_EQ(row["note"].toString(), ":noO'Neill €");
    EXPECT_EQ(row["price"].toDecimal(), 1234.57_dec);
    EXPECT_EQ(row["born"].toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(row["seen"].toDateTime(), seen);
    EXPECT_EQ(row["raw"].toBytes(), picture.left(3));
    EXPECT_EQ(row.columns()[2].size, 10);

    QBuffer copy;
    copy.open(QIODevice::WriteOnly);
    EXPECT_TRUE(db.copyBlob("select pic from t", {}, copy));
    EXPECT_TRUE(copy.data() == picture);
}

TEST_P(Connection, TextsThatRepeatFromRowToRowComeBackAsTheyAre)
{
    // Empty, blank and null texts between equal ones, prefixes of the text before, padded fixed-length ones.
    const std::vector<db::Value> names{"Ana", "Ana", "Anabel", "Ana", "An", "", "", {}, "", "Ñu", "Ñu", " ", "Ñu", {}};
    const std::vector<db::Value> codes{"ab", "ab", "ab c", {}, "ab", "", "x", "x", {}, "x", "ñ", "ñ", "", ""};
    for (int id = 0; id < int(names.size()); ++id)
        db.execute("insert into t (id, name, code) values (:id, :name, :code)",
                   {{"id", id}, {"name", names[id]}, {"code", codes[id]}});

    for (int round = 0; round < 2; ++round) {  // the second one starts from the texts that the first one ended with
        const db::Rows rows = db.select("select name, code from t order by id");
        ASSERT_EQ(rows.size(), names.size());
        for (size_t id = 0; id < rows.size(); ++id) {
            SCOPED_TRACE(id);
            EXPECT_EQ(rows[id]["name"].isNull(), names[id].isNull());
            EXPECT_TRUE(rows[id]["name"].is<QString>() || names[id].isNull());
            EXPECT_EQ(rows[id]["name"].toString(), names[id].toString());
            EXPECT_EQ(rows[id]["code"].isNull(), codes[id].isNull());
            EXPECT_EQ(rows[id]["code"].toString(), codes[id].toString());
        }
    }
}

TEST_P(Connection, ACursorGivesEveryRowBeforeTheOneThatFailsEachWithItsOwnBlob)
{
    // Rows are fetched some at a time, and the twenty-first fails in the middle of a batch.
    db.selectWriting("select id from add_rows(40)");
    db.execute("update t set note = 'nota ' || id");
    db::Cursor cursor = db.openCursor("select id, note, 100 / (id - 21) from t order by id");
    int rows = 0;
    try {
        while (const db::Row row = cursor.next()) {
            ++rows;
            EXPECT_EQ(row["id"], rows);
            EXPECT_EQ(row["note"].toString(), QString("nota %1").arg(rows));
        }
        ADD_FAILURE() << "the row that divides by zero was given";
    } catch (const db::Error& error) {
        EXPECT_EQ(rows, 20) << error.what();
    }
    EXPECT_FALSE(cursor.next());
}

TEST_P(Connection, RunsProceduresAndBlocks)
{
    EXPECT_EQ(db.selectWriting("select id from add_rows(3)").size(), 3U);
    EXPECT_EQ(db.execute("update t set name = 'x' where id > 1"), 2);
    EXPECT_EQ(db.call("insert into t (id) values (9) returning id + 1")[0], 10);
    db.execute("execute block (k integer = :k) as begin delete from t where id = :k; end", {{"k", 9}});
    EXPECT_EQ(count("t"), 3);
    EXPECT_TRUE(db.selectRow("select id from t where id = 9")["id"].isNull());
}

TEST_P(Connection, ErrorsSayWhatFailed)
{
    const auto failure = [&](const QString& sql, const db::Params& params = {}) {
        try {
            db.execute(sql, params);
        } catch (const db::Error& error) {
            return error;
        }
        return db::Error({"none"}, 0);
    };
    add(1);
    EXPECT_TRUE(failure("insert into t (id) values (1)").isDuplicateKey());
    EXPECT_EQ(failure("execute procedure add_rows(-1)").message(), "Cantidad negativa");
    EXPECT_EQ(failure("execute procedure add_rows(-1)").exceptionName(), "E_NO");
    EXPECT_EQ(failure("update t set name = :n", {{"n", QString(500, u'x')}}).sqlCode(), -802);
    EXPECT_THAT(failure("update t set name = :n").what(), testing::HasSubstr("N."));
    EXPECT_THROW(db.execute("update t set id = :n", {{"n", 1LL << 40}}), Error);
    EXPECT_FALSE(db.inTransaction());
}

TEST_P(Connection, GuardsNestAndSeeTheirOwnRows)
{
    db::Connection other(db.login());
    db::Transaction outer(db);
    add(1);
    {
        const db::Transaction abandoned(db);
        add(2);
    }
    db::Transaction inner(db);
    add(3);
    inner.commit();
    db::Cursor cursor = db.openCursor("select id from t order by id");
    EXPECT_FALSE(other.exists("select 1 from t"));
    EXPECT_FALSE(db.fork()->exists("select 1 from t"));
    outer.commit();

    EXPECT_EQ(cursor.next()["id"], 1);
    EXPECT_EQ(cursor.next()["id"], 3);
    EXPECT_EQ(other.selectValue("select count(*) from t"), 2);
    expectAllOrNothing(db, [&] {
        db::Transaction transaction(db);
        add(4);
        add(5);
        transaction.commit();
    });
}

TEST_P(Connection, ALoneStatementWaitsForTheHolderOfItsRow)
{
    db.selectWriting("select id from add_rows(1)");
    db::Transaction holder(db);
    db.execute("update t set price = price + 1");
    std::jthread waiter([login = db.login()] { db::Connection(login).execute("update t set price = price + 10"); });
    QThread::msleep(500);
    holder.commit();
    waiter.join();
    EXPECT_EQ(value("select price from t"), 11);
}

TEST_P(Connection, ABackupRestores)
{
    add(1);
    const QString file = os::installationDir() + "/copy.fbk";
    int lines = 0;
    db::backUp(db.login(), file, [&](const QString&) { ++lines; });
    db::Login copy = db.login();
    copy.database += ".restored";
    db::restore(file, copy);
    EXPECT_GT(lines, 5);
    EXPECT_TRUE(db::Connection(copy).exists("select 1 from t"));
    EXPECT_THROW(db::restore(file, copy), db::Error);
}

TEST(Server, ALostConnectionIsAnError)
{
    FirebirdServer server;
    db::Connection db;
    db.create(server.login());
    db::Cursor cursor = db.openCursor("select a.rdb$type from rdb$types a, rdb$types b");
    db::Transaction transaction(db);
    server.kill();
    // Whatever was under way when the server went, the user is told that the connection is lost.
    const std::function<void()> actions[] = {
        [&] { db.selectValue("select 1 from rdb$database"); },
        [&] {
            while (cursor.next()) {
            }
        },
        [&] { transaction.commit(); },
    };
    for (const auto& action : actions) {
        try {
            action();
            ADD_FAILURE();
        } catch (const db::Error& error) {
            EXPECT_TRUE(error.isConnectionLost()) << error.what();
        }
    }
}

TEST(Server, EveryWayThatTheClientReportsABrokenConnectionIsALostConnection)
{
    // As the client library gives them when the server goes: the first code says what broke.
    const std::pair<QList<qint64>, bool> cases[] = {
        {{isc_network_error, isc_arg_string}, true},
        {{isc_net_read_err}, true},
        {{isc_net_write_err}, true},
        {{isc_req_sync}, true},
        {{isc_att_shutdown}, true},
        {{isc_lost_db_connection}, true},
        {{isc_deadlock, isc_update_conflict}, false},
        {{isc_lock_timeout}, false},
        {{isc_unique_key_violation}, false},
    };
    for (const auto& [codes, lost] : cases)
        EXPECT_EQ(db::Error({"error"}, -902, codes).isConnectionLost(), lost) << codes.value(0);
}

TEST(Script, SplitsOutsideQuotesCommentsAndBodies)
{
    const auto statements = db::splitScript(R"(-- a; comment
        insert into t values ('a;''b'); /* ; */
        create or alter procedure p as declare x integer;
            declare function f returns integer as begin return 1; end
            declare y integer;
        begin x = case when 1 = 1 then 1 end; if (x = 1) then begin y = 2; end end;
        alter trigger t inactive;)");
    ASSERT_EQ(statements.size(), 3U);
    EXPECT_EQ(statements[0].sql, "insert into t values ('a;''b')");
    EXPECT_EQ(statements[2].line, 7);
    EXPECT_THROW(db::splitScript("select 'open; from t;"), Error);
}

/// Lower case is looked up apart from the other cases, which must find the same columns.
TEST(Columns, AreFoundByNameInAnyCaseTheFirstOfTwoOfTheSameName)
{
    db::Columns columns;
    for (const char* name : {"CITREGISTRE", "Hora", "citregistre", "\"año\""})
        columns.append({.name = name});
    for (const auto& [name, index] : std::initializer_list<std::pair<QString, int>>{{"citregistre", 0},
                                                                                    {"CitRegistre", 0},
                                                                                    {"hora", 1},
                                                                                    {"HORA", 1},
                                                                                    {"\"AÑO\"", 3},
                                                                                    {"\"año\"", 3},
                                                                                    {"minuts", -1}})
        EXPECT_EQ(columns.find(name), index) << name.toStdString();
    EXPECT_THROW(columns.indexOf("minuts"), Error);
}

TEST(TextBlock, DecodesAsQtDoesAndATextOutlivesItsBlockAndItsNeighbours)
{
    // Well-formed texts of every length of sequence, and bytes that are not: those are left to Qt to replace.
    const QByteArray long_ = QByteArray("Garcí").repeated(60);
    const std::vector<QByteArray> cases{
        "",
        "a",
        "García Puig, María",
        "\xEF\xBB\xBF"
        "bom",
        "\xEF\xBF\xBF\xEF\xB7\x90",
        "€ \xF0\x9F\xA6\xB7 \xF4\x8F\xBF\xBF",
        "\xC3",
        "a\xC3(",
        "\xC0\xAF",
        "\xE0\x80\xAF",
        "\xED\xA0\x80",
        "\xF4\x90\x80\x80",
        "\xF0\x9F\xA6",
        "\xFF\xFE",
        "abcdefghijklmnopq",
        "0123456789\xE2\x82",
        "abcdefg\xC3\xA9hijklmnop\xC3\xA9",
        "abcdefg\xFF",
        "abcdefgh\xC3",
        long_,
    };
    std::vector<QString> texts;
    auto block = std::make_unique<db::client::TextBlock>();
    for (int round = 0; round < 300; ++round)  // many blocks
        for (const QByteArray& utf8 : cases)
            texts.push_back(block->text(utf8));
    for (size_t index = 0; index < texts.size(); ++index) {
        const QString expected = QString::fromUtf8(cases[index % cases.size()]);
        ASSERT_EQ(texts[index], expected) << index;
        ASSERT_EQ(texts[index].utf16()[expected.size()], 0) << index;
    }

    // A text changed while its block is shared leaves its neighbours alone; the last one left is changed in place.
    QString& shared = texts[2];
    shared.append(u'!');
    EXPECT_EQ(texts[3], QString::fromUtf8(cases[3]));
    QString alone = texts[cases.size() * 150 + 2];
    const QString copy = QString::fromUtf8(cases[2]);
    texts.clear();
    block.reset();
    alone.squeeze();
    alone.prepend(u'<').append(QString(1000, u'>')).replace(u'í', u'i');
    alone.data()[1] = u'g';
    EXPECT_EQ(alone, u'<' + QString(copy).replace(u'í', u'i').replace(0, 1, u'g') + QString(1000, u'>'));
}

class EmbeddedEngine : public DatabaseTest {
protected:
    EmbeddedEngine() : DatabaseTest(Contents::Nothing) {}
};

TEST_F(EmbeddedEngine, TwoProcessesWritingAtOnceLoseNoRow)
{
    constexpr int rows = 500;
    run("create table t (who varchar(10), n integer);");
    // The other process is the engine's own shell, with the environment that every program sets for itself.
    QProcess other;
    other.start("isql-fb", {"-quiet", "-bail", "-user", "SYSDBA", login.database});
    other.write(QByteArray("insert into t values ('other', 1); commit;\n").repeated(rows));
    other.closeWriteChannel();
    int own = 0;
    while (!other.waitForFinished(1) && other.state() != QProcess::NotRunning)
        db.execute("insert into t values ('own', :n)", {{"n", ++own}});

    ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    db.open(login);
    EXPECT_GT(own, 0);
    EXPECT_EQ(count("t where who = 'other'"), rows);
    EXPECT_EQ(count("t where who = 'own'"), own);
}

/// A program of the clinic made inside this installation's folder, running its own engine there.
struct InnerInstallation {
    InnerInstallation()
    {
        db::makeEngineFolder(dir + "/firebird", db::engineConfiguration(dir));
        environment.insert("FIREBIRD", dir + "/firebird");
        environment.insert("FIREBIRD_LOCK", dir + "/firebird/lock");
    }
    /// Runs the engine's shell on the clinic's file, as the inner installation's programs would.
    void start(QProcess& shell, const QByteArray& script) const
    {
        shell.setProcessEnvironment(environment);
        shell.start("isql-fb", {"-quiet", "-bail", "-user", "SYSDBA"});
        shell.write("connect '" + database.toUtf8() + "';\n" + script);
        shell.closeWriteChannel();
    }
    QString run(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        process.waitForFinished(60'000);
        return QString::fromUtf8(process.readAll()) + (process.exitCode() ? "(failed)" : "");
    }

    const QString dir = os::installationDir() + "/otra";
    const QString database = dir + "/clinic.fdb";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(EmbeddedEngine, AFileOfAnotherInstallationOrWithOtherNamesIsRefusedSoThatEveryWriterSharesOneLock)
{
    const InnerInstallation inner;
    {
        QProcess creating;
        creating.setProcessEnvironment(inner.environment);
        creating.start("isql-fb", {"-quiet", "-bail", "-user", "SYSDBA"});
        creating.write("create database '" + inner.database.toUtf8() +
                       "' page_size 8192 default character set utf8;\n"
                       "create table t (who varchar(10), n integer); commit;\n");
        creating.closeWriteChannel();
        ASSERT_TRUE(creating.waitForFinished(60'000) && creating.exitCode() == 0)
            << creating.readAllStandardError().toStdString();
    }

    // Both installations write at once: this one is refused, by any name that leads to the file.
    constexpr int rows = 500;
    QProcess other;
    inner.start(other, QByteArray("insert into t values ('other', 1); commit;\n").repeated(rows));
    ASSERT_EQ(symlink(QFile::encodeName(inner.database).constData(),
                      QFile::encodeName(os::installationDir() + "/enlace.fdb").constData()),
              0);
    const QString names[] = {inner.database, "otra/clinic.fdb", os::installationDir() + "/enlace.fdb"};
    int written = 0, refused = 0;
    for (int attempt = 0; !other.waitForFinished(1) && other.state() != QProcess::NotRunning; ++attempt) {
        try {
            db::Connection intruder({.database = names[attempt % 3], .password = login.password});
            intruder.execute("insert into t values ('own', 1)");
            ++written;
        } catch (const Error& error) {
            EXPECT_THAT(error.message().toStdString(),
                        testing::HasSubstr("es de la instalación de " + inner.dir.toStdString()));
            ++refused;
        }
    }
    ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    EXPECT_EQ(written, 0);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(inner.run("gfix", {"-v", "-full", "-user", "SYSDBA", inner.database}), "");
    QProcess counting;
    inner.start(counting, "set heading off; select count(*) from t;\n");
    counting.waitForFinished(60'000);
    EXPECT_EQ(QString::fromUtf8(counting.readAllStandardOutput()).trimmed(), QString::number(rows));

    // A hard link to this installation's own clinic could be reached from anywhere: neither name opens.
    const QString alias = os::installationDir() + "/alias.fdb";
    ASSERT_EQ(link(QFile::encodeName(login.database).constData(), QFile::encodeName(alias).constData()), 0);
    for (const QString& name : {alias, login.database})
        EXPECT_THROW(db::Connection({.database = name, .password = login.password}), Error) << name.toStdString();
    QFile::remove(alias);
    EXPECT_NO_THROW(db::Connection({.database = login.database, .password = login.password}));
    // Nor is a new one made inside the other installation.
    EXPECT_THROW(db::Connection().create({.database = inner.dir + "/nueva.fdb", .password = login.password}), Error);
    EXPECT_FALSE(QFile::exists(inner.dir + "/nueva.fdb"));
}

}  // namespace

TEST_P(Connection, UnderSnapshotWritingATransactionWritesWhatItSawAndCollidesWithWhatChangedSince)
{
    add(1);
    add(2);
    db::Connection other(db.login());
    {
        const db::SnapshotWriting snapshot(db);
        db::Transaction writing(db);
        EXPECT_EQ(value("select count(*) from t"), 2);
        other.execute("insert into t (id) values (3)");
        other.execute("update t set name = 'changed' where id = 2");
        EXPECT_EQ(db.execute("update t set code = 'seen' where id <> 2"), 1) << "the row added since is not seen";
        try {
            db.execute("update t set code = 'seen' where id = 2");
            ADD_FAILURE() << "the row changed since is written over";
        } catch (const db::Error& error) {
            EXPECT_TRUE(error.isConflict()) << error.lines().join(' ');
        }
    }
    // Without it, and on the other connection, each read sees what is committed.
    db::Transaction writing(db);
    EXPECT_EQ(db.execute("update t set code = 'seen' where id = 2"), 1);
    EXPECT_EQ(value("select count(*) from t"), 3);
}

TEST_P(Connection, ASnapshotSeesNothingThatIsCommittedMeanwhile)
{
    add(1);
    {
        const db::Snapshot snapshot(db);
        db::Connection(db.login()).execute("insert into t (id) values (2)");
        EXPECT_EQ(value("select count(*) from t"), 1);
        EXPECT_THROW(add(3), db::Error) << "a snapshot only reads";
    }
    EXPECT_EQ(value("select count(*) from t"), 2);
    db::Transaction writing(db);
    add(4);
    {
        const db::Snapshot inside(db);
        EXPECT_EQ(value("select count(*) from t"), 3);
    }
    writing.commit();
    EXPECT_EQ(value("select count(*) from t"), 3);
}
