#include "setup/Schema.h"

#include "platform/base/Files.h"
#include "platform/base/Version.h"
#include "platform/db/SqlText.h"

#include <QDirIterator>

namespace setup {

namespace {

enum class Stage { Types, Tables, Indexes, Routines, Triggers, Rows };

struct Statement {
    QString file;
    int line;
    QString sql;
    Stage stage;
    QString failure;
};

Stage stageOf(const QString& sql)
{
    const std::vector<db::Token> tokens = db::tokenize(sql);
    if (!tokens[0].is(u"create") && !tokens[0].is(u"alter"))
        return Stage::Rows;
    for (const db::Token& token : tokens) {
        if (token.is(u"domain") || token.is(u"sequence") || token.is(u"generator") || token.is(u"exception"))
            return Stage::Types;
        if (token.is(u"table"))
            return Stage::Tables;
        if (token.is(u"index"))
            return Stage::Indexes;
        if (token.is(u"view") || token.is(u"procedure") || token.is(u"function"))
            return Stage::Routines;
        if (token.is(u"trigger"))
            return Stage::Triggers;
    }
    return Stage::Types;
}

QStringList scriptsUnder(const QString& dir)
{
    QStringList files;
    for (QDirIterator it(dir, {"*.sql"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    files.sort();
    return files;
}

std::vector<Statement> statementsOf(const QStringList& files)
{
    std::vector<Statement> statements;
    for (const QString& file : files) {
        try {
            for (const auto& [sql, line] : db::splitScript(QString::fromUtf8(readFile(file))))
                statements.push_back({file, line, sql, stageOf(sql)});
        } catch (const Error& error) {
            throw Error(file + ": " + error.message());
        }
    }
    return statements;
}

void execute(db::Connection& db, const Statement& statement)
{
    db::Params params{{"program_version", compactVersion()}};
    QString sql = statement.sql;
    const std::vector<db::Token> tokens = db::tokenize(statement.sql);
    for (qsizetype at = qsizetype(tokens.size()) - 4; at >= 0; --at) {
        if (!tokens[at].is(u"load_file"))
            continue;
        const QString file = tokens[at + 2].text.mid(1).chopped(1).toString();
        const QString name = "file" + QString::number(at);
        params.set(name, readFile(QFileInfo(statement.file).dir().filePath(file)));
        sql.replace(tokens[at].position, tokens[at + 3].end() - tokens[at].position, u':' + name);
    }
    db.execute(sql, params);
}

/// False, with the reason noted in the statement, when it fails.
bool tryToRun(db::Connection& db, Statement& statement)
{
    try {
        execute(db, statement);
        return true;
    } catch (const db::Error& error) {
        statement.failure = error.lines().join(" / ");
    } catch (const Error& error) {
        statement.failure = error.message();
    }
    return false;
}

[[noreturn]] void report(const std::vector<Statement>& failed)
{
    QStringList lines;
    for (const Statement& statement : failed)
        lines << QString("%1:%2: %3").arg(statement.file).arg(statement.line).arg(statement.failure);
    throw Error(lines.join(u'\n'));
}

/// The optimizer chooses indexes by statistics that the server never updates by itself.
void updateStatistics(db::Connection& db)
{
    const db::Rows indexes = db.select("select rdb$index_name from rdb$indices where rdb$system_flag = 0");
    db::Transaction transaction(db);
    for (const db::Row& index : indexes)
        db.execute(QString(R"(set statistics index "%1")").arg(index[0].toString()));
    transaction.commit();
}

void loadScripts(db::Connection& db, const QStringList& files)
{
    const std::vector<Statement> statements = statementsOf(files);
    std::vector<Statement> pending;
    for (Stage stage : {Stage::Types, Stage::Tables, Stage::Indexes, Stage::Routines, Stage::Triggers, Stage::Rows}) {
        if (stage == Stage::Rows && !pending.empty())
            break;
        std::ranges::copy_if(statements, std::back_inserter(pending), [&](auto& s) { return s.stage == stage; });
        while (std::erase_if(pending, [&](Statement& statement) { return tryToRun(db, statement); }) > 0) {
        }
    }
    if (!pending.empty())
        report(pending);
}

}  // namespace

void loadSchema(db::Connection& db, const QString& sqlDir)
{
    QStringList files = scriptsUnder(sqlDir);
    files.removeIf([&](const QString& file) {
        return file.startsWith(sqlDir + "/sample/") || file.startsWith(sqlDir + "/archive/");
    });
    std::ranges::stable_partition(files, [&](const QString& file) { return file.startsWith(sqlDir + "/core/"); });
    loadScripts(db, files);
}

void loadArchiveSchema(db::Connection& db, const QString& sqlDir)
{
    loadScripts(db, scriptsUnder(sqlDir + "/archive"));
}

void loadSample(db::Connection& db, const QString& sqlDir, int patients)
{
    for (const QString& file : scriptsUnder(sqlDir + "/sample")) {
        QElapsedTimer timer;
        timer.start();
        db.selectValue("select rdb$set_context('USER_SESSION', 'SAMPLE_SIZE', :size) from rdb$database",
                       {{"size", patients}});
        for (Statement& statement : statementsOf({file}))
            if (!tryToRun(db, statement))
                report({statement});
        updateStatistics(db);
        // A routine keeps the plans it was compiled with for as long as the connection lasts: the next script's
        // calls must be planned on the rows that this one made, as every workstation's would be.
        const db::Login login = db.login();
        db.close();
        db.open(login);
        qInfo("%s: %.1f s", qPrintable(QFileInfo(file).fileName()), double(timer.elapsed()) / 1000);
    }
}

}  // namespace setup
