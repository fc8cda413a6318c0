/*
 * Cuts SQL into tokens and works on those, so that quotes and comments are dealt with once, in
 * tokenize. extractParameters swaps named parameters for "?" and lists their names, while
 * splitScript cuts a script at the semicolons that statementEnd finds. Both copy their results out
 * of the original text by token position, which keeps its spacing and inner comments.
 */
#include "platform/db/SqlText.h"

#include "platform/base/Error.h"

#include <span>

namespace db {

namespace {

// The colon is left out, so ":id" gives two tokens, which extractParameters joins again.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

/// The position after the next `closer`, or the end of the text.
qsizetype after(const QString& sql, QStringView closer, qsizetype from)
{
    const qsizetype at = sql.indexOf(closer, from);
    return at < 0 ? sql.size() : at + closer.size();
}

bool isDefinition(const Token& first)
{
    return first.is(u"create") || first.is(u"alter") || first.is(u"recreate");
}

bool isBlock(std::span<const Token> tokens)
{
    return tokens.size() > 1 && tokens[0].is(u"execute") && tokens[1].is(u"block");
}

// The kind of object is the second word in "create procedure" but the fourth in "create or alter
// procedure".
bool mayHaveBody(std::span<const Token> tokens)
{
    const size_t kind = tokens.size() > 3 && tokens[1].is(u"or") ? 3 : 1;
    return isBlock(tokens) || (tokens.size() > kind && isDefinition(tokens[0]) &&
                               (tokens[kind].is(u"procedure") || tokens[kind].is(u"trigger") ||
                                tokens[kind].is(u"function") || tokens[kind].is(u"package")));
}

/// The index of the semicolon that ends the statement, or the number of tokens without one.
size_t statementEnd(std::span<const Token> tokens)
{
    // Only these statements hold semicolons inside; in any other the first semicolon is the end,
    // even after an "as", as in a view.
    const bool routine = mayHaveBody(tokens);
    bool inBody = false;
    bool bodyClosed = false;
    std::vector<bool> openIsBegin;
    for (size_t at = 0; at < tokens.size(); ++at) {
        const Token& token = tokens[at];
        if (token.is(u";") && (!inBody || bodyClosed))
            return at;
        // The flag lasts for one token: a semicolon ends the routine only right after the "end"
        // that closes an outermost "begin".
        bodyClosed = false;
        if (routine && token.is(u"as") && token.depth == 0) {
            inBody = true;
        } else if (token.is(u"begin") || token.is(u"case")) {
            // "case" also closes with "end", so it is stacked too; otherwise its "end" would be
            // taken for that of the enclosing "begin".
            openIsBegin.push_back(token.is(u"begin"));
        } else if (token.is(u"end") && !openIsBegin.empty()) {
            bodyClosed = openIsBegin.size() == 1 && openIsBegin.back();
            openIsBegin.pop_back();
        }
    }
    return tokens.size();
}

}  // namespace

std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> tokens;
    int depth = 0;
    for (qsizetype at = 0, end = 0; at < sql.size(); at = end) {
        const QChar c = sql[at];
        const QStringView rest = QStringView(sql).mid(at);
        end = at + 1;
        if (c.isSpace())
            continue;
        if (rest.startsWith(u"--") || rest.startsWith(u"/*")) {
            end = after(sql, c == u'-' ? u"\n" : u"*/", at + 2);
            continue;
        }
        if (c == u'\'' || c == u'"') {
            // A doubled quote belongs to the text: in 'it''s' the search stops at 4, sees another
            // quote there and goes on to 7, giving one token. An unclosed text runs to the end.
            for (end = after(sql, rest.left(1), end); end < sql.size() && sql[end] == c;)
                end = after(sql, rest.left(1), end + 1);
        } else if (isWordCharacter(c)) {
            while (end < sql.size() && isWordCharacter(sql[end]))
                ++end;
        }
        // Lowered before the push and raised after it, so both parentheses carry the depth outside
        // them: the tokens of "f(a)" have 0, 0, 1, 0.
        depth -= c == u')';
        tokens.push_back({rest.left(end - at), at, depth});
        depth += c == u'(';
    }
    return tokens;
}

BoundSql extractParameters(const QString& sql)
{
    const std::vector<Token> tokens = tokenize(sql);
    // A definition goes out untouched, since ":name" in its body is a variable of the routine.
    if (tokens.empty() || isDefinition(tokens[0]))
        return {sql, {}};

    BoundSql bound;
    qsizetype copied = 0;
    for (size_t at = 0; at < tokens.size(); ++at) {
        const Token& token = tokens[at];
        if (isBlock(tokens) && token.is(u"as") && token.depth == 0)
            break;  // in the body, ":name" is a variable
        const Token* name = at + 1 < tokens.size() ? &tokens[at + 1] : nullptr;
        // The name must touch its sign: "?id" is a named parameter, "? id" a bare one followed by
        // a word.
        if ((token.is(u":") || token.is(u"?")) && name && name->position == token.end() && name->isWord()) {
            bound.text += sql.mid(copied, token.position - copied) + u'?';
            bound.names << name->text.toString().toUpper();
            copied = name->end();
        } else if (token.is(u"?")) {
            // Counts the distinct names so far: after ":a, :a" a bare "?" is named "1".
            bound.names << QString::number(QSet<QString>(bound.names.begin(), bound.names.end()).size());
        }
    }
    // Also brings along the body of a block, where the loop stopped.
    bound.text += sql.mid(copied);
    return bound;
}

QStringList parameterNames(const QString& sql)
{
    // The names are already in capitals, so ":id" and ":ID" count as one.
    QStringList names = extractParameters(sql).names;
    names.removeDuplicates();
    return names;
}

std::vector<ScriptStatement> splitScript(const QString& script)
{
    std::vector<ScriptStatement> statements;
    const std::vector<Token> tokens = tokenize(script);
    int line = 1;
    qsizetype counted = 0;
    for (std::span<const Token> rest = tokens; !rest.empty();) {
        const qsizetype start = rest[0].position;
        // Counts only the line breaks since the previous statement; the line is that of the first
        // token, after any leading comments.
        line += int(QStringView(script).mid(counted, start - counted).count(u'\n'));
        counted = start;
        const size_t end = statementEnd(rest);
        if (end == rest.size())
            throw ::Error(QString("The statement on line %1 has no end.").arg(line));
        // An empty statement, as between two semicolons in a row, is dropped. The semicolon is not
        // part of the text.
        if (end > 0)
            statements.push_back({script.mid(start, rest[end].position - start), line});
        rest = rest.subspan(end + 1);
    }
    return statements;
}

QString quoted(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', "''") + u'\'';
}

}  // namespace db
