/*
 * Checks how update scripts are split into statements, classified and run against a database. The
 * first two tests call the free functions directly; the others go through the fixture's execute(),
 * which runs a script with a fresh runner on the shared connection. The callbacks and the run
 * leave their trace in events, progress and errors, which the tests compare with the returned
 * report and the rows of the tables. Within one test events and progress grow from run to run,
 * while errors holds the count of the last run.
 */
#include "updater/ScriptRunner.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "support/Database.h"

#include <QDir>

using namespace updater;

namespace {

struct Classified {
    const char* statement;
    StatementKind kind;
};

}  // namespace

TEST(ScriptStatements, AreClassifiedByTheirLeadingWordsOutsideQuotesAndComments)
{
    const Classified cases[] = {
        {"set term ^ ", StatementKind::Terminator},
        {"SET TERM ;", StatementKind::Terminator},
        {"UPDATE PARAMETRES SET TERMINAL = 1", StatementKind::InsertOrUpdate},
        {"insert into t (a) values ('commit work')", StatementKind::InsertOrUpdate},
        {"/* set term */ update t set a = 1", StatementKind::InsertOrUpdate},
        {"-- connect 'x'\ndelete from t", StatementKind::Other},
        {"commit work", StatementKind::Commit},
        {"COMMIT", StatementKind::Commit},
        {"rollback", StatementKind::Rollback},
        {"connect 'server:/data/Clinic.fdb' user 'SYSDBA' password 'x'", StatementKind::Connect},
        {"set sql dialect 3", StatementKind::Ignored},
        {"set names utf8", StatementKind::Ignored},
        {"set autoddl on", StatementKind::Ignored},
        {"set blobfile 'datos.lob'", StatementKind::BlobFile},
        {"create table commit_log (a integer)", StatementKind::Other},
        {"select 'set term' from rdb$database", StatementKind::Other},
    };
    for (const Classified& test : cases)
        EXPECT_EQ(TipoSentencia(test.statement), test.kind) << test.statement;
}

TEST(ScriptStatements, ConnectKeepsTheCaseOfThePathAndPasswordsAreMasked)
{
    // The path and the password must come back with their case unchanged, as a server may tell
    // Clinic.FDB from clinic.fdb. The leading blank must not hinder the parsing.
    const ConnectParts parts = parseConnect(" connect 'Server:/Data/Clinic.FDB' user 'SYSDBA' password 'Secret1'");
    EXPECT_EQ(parts.database, "Server:/Data/Clinic.FDB");
    EXPECT_EQ(parts.user, "SYSDBA");
    EXPECT_EQ(parts.password, "Secret1");
    // Masking works in two ways: the quoted text after PASSWORD is hidden without being listed,
    // and a secret in the list is hidden outside such a clause too, as Secret2 is here.
    EXPECT_EQ(maskPasswords("connect 'a' user 'u' PASSWORD 'Secret1'; other Secret2", {"Secret2"}),
              "connect 'a' user 'u' PASSWORD '****'; other ****");
}

class ScriptRunner : public DatabaseTest {
protected:
    ScriptRunner() { run("create table t (id integer, a varchar(40), b blob sub_type binary);"); }

    /// Runs the script and returns its report.
    QStringList execute(const QString& script, bool stopOnError = false)
    {
        TEjecutaScript runner(db);
        runner.stopOnError = stopOnError;
        // The runner lives only for this call, but the lambdas write to the fixture, so the order
        // of the calls can be checked after the run.
        runner.BeforeExecute = [this] { events << "before"; };
        runner.AfterExecute = [this] { events << "after"; };
        runner.BeforeLFWrite = [this] { events << "error"; };
        runner.OnProgress = [this](double percent) { progress.push_back(percent); };
        QStringList report;
        // Splitting at line feeds keeps the script's line numbers, which the error headings of the
        // report count in.
        runner.Ejecutar(script.split(u'\n'), &report, "prueba", {}, {}, {}, QDir::currentPath());
        errors = runner.errors();
        return report;
    }

    QStringList events;
    std::vector<double> progress;
    int errors = 0;
};

TEST_F(ScriptRunner, RunsProcedureBodiesUnderAChangedTerminator)
{
    // Between the two set term lines only ^ ends a statement, so the semicolons of the procedure
    // body stay inside it; the second set term is itself ended by ^. The later lines put two
    // statements on one line, and let one start behind another and end on the next line.
    const QStringList report = execute("set term ^ ;\n"
                                       "create procedure p_add (n integer) as\n"
                                       "begin\n"
                                       "  insert into t (id, a) values (:n, 'uno; dos');\n"
                                       "end^\n"
                                       "set term ; ^\n"
                                       "commit work;\n"
                                       "execute procedure p_add 1; execute procedure p_add 2;\n"
                                       "insert into t (id, a) values (3, 'x'); insert into t (id, a)\n"
                                       "values (4, 'y');\n"
                                       "update t set a = 'z' where id = 1; insert into t (id) values (5);");
    EXPECT_EQ(errors, 0) << report.join('\n').toStdString();
    // Row 1 went in as 'uno; dos' and was then updated to z. Row 2 shows that the semicolon
    // survived, and row 5 has no value for a, hence the dash.
    EXPECT_EQ(texts("select id || ':' || coalesce(a, '-') from t order by id"),
              QStringList({"1:z", "2:uno; dos", "3:x", "4:y", "5:-"}));
    EXPECT_EQ(report.value(report.size() - 3), "No se han producido errores");
    EXPECT_EQ(events, QStringList({"before", "after"}));
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);
}

TEST_F(ScriptRunner, TerminatorsInsideQuotesAndCommentsEndNothing)
{
    // The apostrophe inside double quotes must not open a string. If it did, the quotes after it
    // would pair wrongly and the semicolon of ';' would end the statement early. The doubled
    // apostrophe in the third insert stays within its literal.
    execute("insert into t (id, a) values (1, 'a;b'); -- a comment; with a semicolon\n"
            "/* a block; comment\n"
            "   over two lines; */ insert into t (id, a) values (2, \"'\" || ';');\n"
            "insert into t (id, a) values (3, 'it''s; fine');");
    EXPECT_EQ(errors, 1);  // the double quotes name a column, which does not exist
    EXPECT_EQ(texts("select id || ':' || a from t order by id"), QStringList({"1:a;b", "3:it's; fine"}));
}

TEST_F(ScriptRunner, FillsNullsAndBlobReferencesFromTheBlobFile)
{
    writeFile("datos.lob", "0123456789abcdef");
    // A reference gives a hexadecimal offset and then a length: :h0000000A_00000006 takes 6 bytes
    // from offset 10 of the 16-byte file, which is abcdef. At offset 15 one byte is left, so a
    // length of 2 fails.
    execute("set blobfile 'datos.lob';\n"
            "insert into t (id, a, b) values (1, NULL, :h0000000A_00000006);\n"
            "insert into t (id, a, b) values (2, 'NULL', :NULL);\n"
            "update t set b = :h00000000_00000004 where id = 2;\n"
            "insert into t (id, b) values (3, :h0000000F_00000002);");
    EXPECT_EQ(errors, 1);  // the last slice runs past the end of the file
    // The bare NULL of row 1 is stored as null, while the quoted one of row 2 stays a four-letter
    // text.
    EXPECT_EQ(texts("select id, coalesce(a, '<null>'), cast(b as varchar(20)) from t order by id"),
              QStringList({"1|<null>|abcdef", "2|NULL|0123"}));
}

TEST_F(ScriptRunner, ReportsEachFailingStatementAndGoesOn)
{
    // The clock is fixed because the first and last lines of the report contain the time.
    Clock::set(QDateTime(QDate(2026, 5, 4), QTime(9, 30, 0)));
    const QStringList report = execute("insert into t (id) values (1);\n"
                                       "insert into missing (id)\n"
                                       "  values (2);\n"
                                       "insert into t (id) values (3);\n"
                                       "select * from nowhere;");
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(texts("select id from t order by id"), QStringList({"1", "3"}));
    EXPECT_EQ(report.first(), "Fichero de errores del Script prueba ejecutado el 04/05/2026 a las 09:30:00");
    EXPECT_EQ(report[1], " Error Nº 1 producido en la línea 3");
    EXPECT_EQ(report[2], "insert into missing (id)");
    EXPECT_EQ(report[3], "  values (2)");
    EXPECT_TRUE(report.contains(" Error Nº 2 producido en la línea 5"));
    EXPECT_EQ(report.last(), "Finalizado el 04/05/2026 a las 09:30:00");
    EXPECT_FALSE(report.contains("No se han producido errores"));
    EXPECT_EQ(events, QStringList({"before", "error", "error", "after"}));
}

TEST_F(ScriptRunner, StoppingAtAnErrorRollsBackWhatFollowedTheLastCommit)
{
    // Row 1 is kept by the first commit, row 2 goes back when the next insert fails, and the
    // second commit and row 4 are not reached.
    execute("insert into t (id) values (1);\n"
            "commit;\n"
            "insert into t (id) values (2);\n"
            "insert into missing (id) values (3);\n"
            "commit;\n"
            "insert into t (id) values (4);",
            true);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(texts("select id from t"), QStringList({"1"}));
}

TEST_F(ScriptRunner, AnUnfinishedLastStatementIsAnErrorButTrailingCommentsAreNot)
{
    execute("insert into t (id) values (1);\n-- the end\n/* really */\n");
    EXPECT_EQ(errors, 0);
    // The second insert has no terminator, so it is counted as an error and not run. Rows 1 and 2
    // remain, one from each run.
    execute("insert into t (id) values (2);\ninsert into t (id) values (3)");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(count("t"), 2);
}

TEST_F(ScriptRunner, AnEmptyScriptOnlyStarts)
{
    // With nothing to run, BeforeExecute is still called but AfterExecute is not, so a handler
    // must not count on the two being paired.
    const QStringList report = execute("  \n");
    EXPECT_TRUE(report.isEmpty());
    EXPECT_EQ(events, QStringList({"before"}));
    EXPECT_TRUE(progress.empty());
}

TEST_F(ScriptRunner, ConnectMovesTheRestOfTheRunToAnotherDatabaseAndAFailedOneKeepsTheCurrent)
{
    const db::Login other{QDir::current().filePath("Otra.fdb"), login.user, login.password};
    db::Connection().create(other);
    const QString connect =
        QString("connect '%1' user '%2' password '%3';\n").arg(other.database, other.user, other.password);
    // No commit stands between the first insert and connect, yet row 1 must be found in t
    // afterwards: leaving a database must not lose its pending work.
    const QStringList report = execute("insert into t (id) values (1);\n" + connect +
                                       "create table u (id integer);\n"
                                       "commit work;\n"
                                       "insert into u (id) values (2);\n"
                                       "connect 'Missing.fdb' user 'SYSDBA' password 'Secret1';\n"
                                       "insert into u (id) values (3);");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(texts("select id from t"), QStringList({"1"}));
    // Rows 2 and 3 are both in u, because the failed connect left the run on Otra.fdb.
    EXPECT_EQ(db::Connection(other).select("select id from u order by id").size(), 2u);
    EXPECT_TRUE(report.contains("connect 'Missing.fdb' user 'SYSDBA' password '****'"));
    EXPECT_FALSE(report.join(' ').contains("Secret1"));
}
