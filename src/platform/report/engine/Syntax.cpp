#include "platform/report/engine/Syntax.h"

namespace report {
namespace {

bool isQuote(QChar c)
{
    return c == '\'' || c == '"' || c == '`';
}

qsizetype endOfString(const QString& code, qsizetype start)
{
    for (qsizetype i = start + 1; i < code.size(); i += code[i] == '\\' ? 2 : 1)
        if (code[i] == code[start])
            return i + 1;
    return code.size();
}

qsizetype endOfWord(const QString& code, qsizetype i)
{
    while (i < code.size() && (code[i].isLetterOrNumber() || code[i] == '_' || code[i] == '$'))
        ++i;
    return i;
}

/// Where the bracket at `start` closes, or -1.
qsizetype closing(const QString& code, qsizetype start, QChar close)
{
    int depth = 0;
    for (qsizetype i = start; i < code.size(); i = isQuote(code[i]) ? endOfString(code, i) : i + 1) {
        depth += (code[i] == code[start]) - (code[i] == close);
        if (depth == 0)
            return i;
    }
    return -1;
}

Piece expressionPiece(const QString& inside)
{
    static const QRegularExpression formatted(R"((?<!\|)\|\s*([a-z]\w*\??)\s*$)");
    const QRegularExpressionMatch match = formatted.match(inside);
    return {inside.left(match.capturedStart()).trimmed(), true, match.captured(1)};
}

}  // namespace

std::vector<Piece> splitText(const QString& text)
{
    std::vector<Piece> pieces;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool doubled = QStringView(text).mid(i).startsWith(u"[[");
        const qsizetype end = text[i] == '[' && !doubled ? closing(text, i, ']') : -1;
        if (end > i + 1) {
            pieces.push_back(expressionPiece(text.mid(i + 1, end - i - 1)));
            i = end;
            continue;
        }
        if (pieces.empty() || pieces.back().isExpression)
            pieces.emplace_back();
        pieces.back().text += text[i];
        i += doubled;
    }
    return pieces;
}

QString replaceReferences(const QString& code, const std::function<std::optional<QString>(const Reference&)>& replace)
{
    QString result;
    for (qsizetype i = 0; i < code.size();) {
        qsizetype end = isQuote(code[i]) ? endOfString(code, i) : std::max(endOfWord(code, i), i + 1);
        std::optional<QString> replacement;
        if ((code[i].isLetter() || code[i] == '_') && !result.endsWith('.') && !result.endsWith(u"new ")) {
            Reference reference{code.mid(i, end - i)};
            const QChar next = end < code.size() ? code[end] : QChar();
            qsizetype fullEnd = end;
            if (next == '.') {
                fullEnd = endOfWord(code, end + 1);
                reference.member = code.mid(end + 1, fullEnd - end - 1);
            } else if (next == '(' && closing(code, end, ')') > 0) {
                fullEnd = closing(code, end, ')') + 1;
                reference.argument = code.mid(end + 1, fullEnd - end - 2).trimmed();
            }
            if ((replacement = replace(reference)))
                end = fullEnd;
            else if (next == '.')
                replacement = replace({reference.name});
        }
        result += replacement.value_or(code.mid(i, end - i));
        i = end;
    }
    return result;
}

}  // namespace report
