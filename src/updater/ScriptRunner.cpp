#include "updater/ScriptRunner.h"

#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>

namespace updater {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("updater", text);
}

QString unquoted(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 && (text.front() == u'\'' || text.front() == u'"') && text.back() == text.front())
        return text.mid(1, text.size() - 2);
    return text;
}

/// The text after the token, to the end of the statement.
QString after(const QString& statement, const db::Token& token)
{
    return statement.mid(token.end()).trimmed();
}

/// Whether the script's text at `at` begins with the terminator.
bool startsWith(const QString& line, qsizetype at, const QString& terminator)
{
    return !terminator.isEmpty() && QStringView(line).mid(at).startsWith(terminator, Qt::CaseInsensitive);
}

}  // namespace

StatementKind TipoSentencia(const QString& statement)
{
    const std::vector<db::Token> tokens = db::tokenize(statement);
    const auto word = [&](size_t at, QStringView text) { return at < tokens.size() && tokens[at].is(text); };
    if (tokens.empty())
        return StatementKind::Other;
    if (word(0, u"set")) {
        if (word(1, u"term"))
            return StatementKind::Terminator;
        if (word(1, u"blobfile"))
            return StatementKind::BlobFile;
        if (word(1, u"names") || word(1, u"autoddl") || (word(1, u"sql") && word(2, u"dialect")))
            return StatementKind::Ignored;
    }
    const bool bare = tokens.size() == 1 || (tokens.size() == 2 && word(1, u"work"));
    if (word(0, u"commit") && bare)
        return StatementKind::Commit;
    if (word(0, u"rollback") && bare)
        return StatementKind::Rollback;
    if (word(0, u"connect"))
        return StatementKind::Connect;
    if (word(0, u"insert") || word(0, u"update"))
        return StatementKind::InsertOrUpdate;
    return StatementKind::Other;
}

ConnectParts parseConnect(const QString& statement)
{
    const QString text = statement.trimmed();
    const qsizetype start = text.indexOf(QLatin1String("connect"), 0, Qt::CaseInsensitive) + 7;
    qsizetype end = text.indexOf(QLatin1String(" user '"), start, Qt::CaseInsensitive);
    if (end < 0)
        end = text.indexOf(QLatin1String(" cache "), start, Qt::CaseInsensitive);
    ConnectParts parts{unquoted(text.mid(start, end < 0 ? -1 : end - start))};
    const auto quotedAfter = [&](QLatin1String key) {
        const qsizetype at = text.indexOf(key, 0, Qt::CaseInsensitive);
        if (at < 0)
            return QString();
        const qsizetype from = at + key.size();
        const qsizetype to = text.indexOf(u'\'', from);
        return text.mid(from, to < 0 ? -1 : to - from);
    };
    parts.user = quotedAfter(QLatin1String("user '"));
    parts.password = quotedAfter(QLatin1String("password '"));
    return parts;
}

QString maskPasswords(QString text, const QStringList& passwords)
{
    static const QRegularExpression connect(R"((password\s*')[^']*('))", QRegularExpression::CaseInsensitiveOption);
    text.replace(connect, "\\1****\\2");
    for (const QString& password : passwords)
        if (!password.isEmpty())
            text.replace(password, "****");
    return text;
}

struct TEjecutaScript::Run {
    QStringList* report = nullptr;
    QString folder;
    QString terminator = ";";
    QByteArray blob;
    db::Connection* connection = nullptr;
    /// The database of a CONNECT statement, which the run closes at its end.
    std::unique_ptr<db::Connection> connected;
    std::optional<db::Transaction> transaction;
    bool stopped = false;
};

TEjecutaScript::TEjecutaScript(db::Connection& database) : m_database(database) {}

TEjecutaScript::~TEjecutaScript() = default;

void TEjecutaScript::Ejecutar(const QStringList& script, QStringList* report, const QString& name,
                              const QString& database, const QString& user, const QString& password,
                              const QString& folder)
{
    if (BeforeExecute)
        BeforeExecute();
    m_errors = 0;
    if (script.join(QString()).trimmed().isEmpty())
        return;

    const auto stamp = [](const QString& before) {
        const QDateTime now = Clock::now();
        return before + now.toString("dd/MM/yyyy") + tr(" a las ") + now.toString("HH:mm:ss");
    };
    if (report)
        *report << stamp(tr("Fichero de errores del Script ") + name + tr(" ejecutado el "));
    if (OnProgress)
        OnProgress(0);

    Run run{report, folder};
    run.connection = &m_database;
    if (!database.isEmpty())
        ConectarBase(run, {database, user, password});
    run.transaction.emplace(*run.connection);

    // Splits outside quotes and comments: a terminator inside them ends nothing.
    enum class Inside { Code, Quote, DoubleQuote, BlockComment };
    Inside inside = Inside::Code;
    QString statement;
    for (int number = 0; number < script.size() && !run.stopped; ++number) {
        const QString& line = script[number];
        qsizetype copied = 0;
        for (qsizetype at = 0; at < line.size() && !run.stopped;) {
            const QChar c = line[at];
            if (inside == Inside::Code) {
                if (QStringView(line).mid(at).startsWith(u"--"))
                    break;
                if (QStringView(line).mid(at).startsWith(u"/*")) {
                    inside = Inside::BlockComment;
                    at += 2;
                    continue;
                }
                if (c == u'\'' || c == u'"') {
                    inside = c == u'\'' ? Inside::Quote : Inside::DoubleQuote;
                } else if (startsWith(line, at, run.terminator)) {
                    statement += line.mid(copied, at - copied);
                    at += run.terminator.size();
                    copied = at;
                    EjecutaSentencia(run, {statement, number});
                    statement.clear();
                    continue;
                }
            } else if (inside == Inside::BlockComment) {
                if (QStringView(line).mid(at).startsWith(u"*/")) {
                    inside = Inside::Code;
                    at += 2;
                    continue;
                }
            } else if (c == (inside == Inside::Quote ? u'\'' : u'"')) {
                inside = Inside::Code;
            }
            ++at;
        }
        statement += line.mid(copied) + u'\n';
        if (OnProgress)
            OnProgress(number * 100.0 / script.size());
    }
    if (!run.stopped && !db::tokenize(statement).empty())
        fail(run, {statement, int(script.size()) - 1}, tr("La última sentencia no tiene terminador"));

    if (m_errors > 0 && stopOnError)
        run.transaction->rollback();
    else
        run.transaction->commit();
    run.transaction.reset();
    run.connected.reset();

    if (report) {
        if (m_errors == 0)
            *report << QString() << tr("No se han producido errores");
        *report << QString() << stamp(tr("Finalizado el "));
    }
    if (OnProgress)
        OnProgress(100);
    if (AfterExecute)
        AfterExecute();
}

void TEjecutaScript::EjecutaSentencia(Run& run, const ScriptPart& part)
{
    const std::vector<db::Token> tokens = db::tokenize(part.text);
    if (tokens.empty())
        return;
    try {
        switch (TipoSentencia(part.text)) {
        case StatementKind::Terminator:
            run.terminator = after(part.text, tokens[1]);
            if (run.terminator.isEmpty())
                throw Error(tr("Falta el nuevo terminador"));
            break;
        case StatementKind::Commit: {
            // Whatever happens, the next statements get a transaction of their own.
            const auto next = qScopeGuard([&] { run.transaction.emplace(*run.connection); });
            run.transaction->commit();
            break;
        }
        case StatementKind::Rollback: run.transaction.emplace(*run.connection); break;
        case StatementKind::Connect: {
            const auto next = qScopeGuard([&] { run.transaction.emplace(*run.connection); });
            run.transaction->commit();
            run.transaction.reset();
            ConectarBase(run, parseConnect(part.text));
            break;
        }
        case StatementKind::Ignored: break;
        case StatementKind::BlobFile: {
            const QString file = unquoted(after(part.text, tokens[1]));
            run.blob = readFile(QFileInfo(file).isAbsolute() || file.contains(u'/') || file.contains(u'\\')
                                    ? QString(file).replace(u'\\', u'/')
                                    : QDir(run.folder).filePath(file));
            break;
        }
        case StatementKind::InsertOrUpdate: insertOrUpdate(run, part.text); break;
        case StatementKind::Other: run.connection->execute(part.text); break;
        }
    } catch (const std::exception& error) {
        fail(run, part, QString::fromUtf8(error.what()));
    }
}

void TEjecutaScript::insertOrUpdate(Run& run, const QString& sql)
{
    db::Params params;
    for (const QString& name : db::parameterNames(sql)) {
        if (name == "NULL") {
            params.set(name, db::Value());
            continue;
        }
        // A letter, eight hexadecimal digits of offset, a separator and eight of length.
        bool offsetRead = false, lengthRead = false;
        const qint64 offset = name.mid(1, 8).toLongLong(&offsetRead, 16);
        const qint64 length = name.mid(10, 8).toLongLong(&lengthRead, 16);
        if (name.size() != 18 || !offsetRead || !lengthRead)
            throw Error(tr("El parámetro %1 no señala ningún dato del fichero de blobs").arg(name));
        if (offset + length > run.blob.size())
            throw Error(tr("El parámetro %1 cae fuera del fichero de blobs").arg(name));
        params.set(name, run.blob.mid(offset, length));
    }
    run.connection->execute(sql, params);
}

void TEjecutaScript::ConectarBase(Run& run, const ConnectParts& parts)
{
    db::Login login{parts.database, parts.user.isEmpty() ? QStringLiteral("SYSDBA") : parts.user, parts.password};
    auto connection = std::make_unique<db::Connection>(login);
    run.connected = std::move(connection);
    run.connection = run.connected.get();
}

void TEjecutaScript::fail(Run& run, const ScriptPart& part, const QString& message)
{
    ++m_errors;
    run.stopped = stopOnError;
    if (!run.report)
        return;
    if (BeforeLFWrite)
        BeforeLFWrite();
    *run.report << tr(" Error Nº %1 producido en la línea %2").arg(m_errors).arg(part.line + 1);
    QStringList lines = part.text.split(u'\n');
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    while (!lines.isEmpty() && lines.front().trimmed().isEmpty())
        lines.removeFirst();
    for (const QString& line : lines)
        *run.report << maskPasswords(line);
    *run.report << QString() << maskPasswords(message) << QString() << QString();
    if (AfterLFWrite)
        AfterLFWrite();
}

}  // namespace updater
