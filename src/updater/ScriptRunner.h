#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>

namespace db {
class Connection;
}

namespace updater {

/// What a statement of a script is, by its leading words outside quotes and comments.
enum class StatementKind { Terminator, Commit, Rollback, Connect, Ignored, BlobFile, InsertOrUpdate, Other };

StatementKind TipoSentencia(const QString& statement);

/// A statement of a script, as the terminator ended it.
struct ScriptPart {
    QString text;
    /// The line, counted from 0, where the terminator was found.
    int line = 0;
};

/// The parts of a CONNECT statement. The database keeps its case, since paths on a server may depend on it.
struct ConnectParts {
    QString database;
    QString user;
    QString password;
};

ConnectParts parseConnect(const QString& statement);

/// Hides the passwords that a text may hold: those of CONNECT statements and the given ones.
QString maskPasswords(QString text, const QStringList& passwords = {});

/// Runs a script of SQL statements in the manner of the server's interactive tool: a changeable terminator, the tool's
/// commands, and insert and update statements whose parameters are slices of a blob file. Terminators, commands and
/// parameters count only outside quotes and comments.
///
/// The statements run in one transaction from COMMIT to COMMIT; the last one is committed at the end of the run,
/// unless a statement failed and stopOnError is set, in which case it is rolled back.
class TEjecutaScript {
public:
    explicit TEjecutaScript(db::Connection& database);
    ~TEjecutaScript();

    std::function<void()> BeforeExecute;
    std::function<void()> AfterExecute;
    std::function<void()> BeforeLFWrite;
    std::function<void()> AfterLFWrite;
    /// From 0 to 100.
    std::function<void(double)> OnProgress;
    /// Stops at the first failing statement instead of going on with the next.
    bool stopOnError = false;

    /// Runs the script. A failing statement is counted and described in `report`, when one is given; an error outside
    /// the statements (the opening connection, the end of the run) throws. `folder` is where a blob file named
    /// without a folder is looked for. With a `database`, the run first connects to it.
    void Ejecutar(const QStringList& script, QStringList* report, const QString& name, const QString& database = {},
                  const QString& user = {}, const QString& password = {}, const QString& folder = {});

    /// How many statements failed in the last run.
    int errors() const { return m_errors; }

private:
    struct Run;
    void EjecutaSentencia(Run& run, const ScriptPart& part);
    void ConectarBase(Run& run, const ConnectParts& parts);
    void insertOrUpdate(Run& run, const QString& sql);
    void fail(Run& run, const ScriptPart& part, const QString& message);

    db::Connection& m_database;
    int m_errors = 0;
};

}  // namespace updater
