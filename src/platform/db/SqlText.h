#pragma once

#include <QStringList>

#include <vector>

namespace db {

/// A word, a quoted text or a single sign of a statement. Blanks and comments are no tokens.
struct Token {
    QStringView text;
    qsizetype position = 0;
    /// How many parentheses enclose it.
    int depth = 0;

    qsizetype end() const { return position + text.size(); }
    /// Compares ignoring case; a quoted text never equals a word.
    bool is(QStringView word) const { return text.compare(word, Qt::CaseInsensitive) == 0; }
    bool isWord() const { return text[0].isLetter() || text[0] == u'_'; }
};

/// The tokens point into `sql`, which must outlive them.
std::vector<Token> tokenize(const QString& sql);

/// A statement as the server takes it, with "?" in place of each `:name` and `?name`.
struct BoundSql {
    QString text;
    /// One name, in capitals, for each "?"; a bare "?" is named by its position.
    QStringList names;
};

BoundSql extractParameters(const QString& sql);
/// Each parameter's name once, in order of appearance.
QStringList parameterNames(const QString& sql);

struct ScriptStatement {
    QString sql;
    int line = 1;
};

/// Splits at the semicolons outside quotes, comments and the bodies of routines. An unfinished last statement throws.
std::vector<ScriptStatement> splitScript(const QString& script);

/// The text as an SQL literal. Only for SQL that is stored with text markers: elsewhere values are parameters.
QString quoted(const QString& text);

}  // namespace db
