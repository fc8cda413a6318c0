#include "controls/grid/SelectText.h"

#include <QRegularExpression>

namespace controls {
namespace {

/// The statement in capitals, with literals, comments and whatever is in parentheses blanked out.
QString topLevel(const QString& sql)
{
    static const QRegularExpression token(R"('[^']*'|"[^"]*"|--[^\n]*|/\*.*?\*/|[:?]\w+|[()]|\w+)",
                                          QRegularExpression::DotMatchesEverythingOption);
    QString result(sql.size(), u' ');
    int depth = 0;
    for (const QRegularExpressionMatch& match : token.globalMatch(sql)) {
        const QChar first = sql[match.capturedStart()];
        depth += (first == u'(') - (first == u')');
        if (depth == 0 && first.isLetterOrNumber())
            result.replace(match.capturedStart(), match.capturedLength(), match.captured().toUpper());
    }
    return result;
}

const QRegularExpression orderBy(R"(\bORDER\s+BY\b)");
const QRegularExpression afterOrder(R"(\b(ROWS|OFFSET|FETCH|FOR\s+UPDATE|WITH\s+LOCK)\b)");
const QRegularExpression rowLimit(R"(\b(SELECT\s+(FIRST|SKIP)|ROWS|OFFSET|FETCH)\b)");

}  // namespace

QString withOrderBy(const QString& select, const QString& order)
{
    const QString clauses = topLevel(select);
    qsizetype start = clauses.indexOf(orderBy);
    qsizetype end = clauses.indexOf(afterOrder, std::max<qsizetype>(start, 0));
    if (end < 0)
        end = select.size();
    if (start < 0)
        start = end;

    // Each piece goes on a line of its own, in case the one before ends in a comment.
    QStringList lines{select.left(start).trimmed(), order.isEmpty() ? order : "ORDER BY " + order, select.mid(end)};
    lines.removeAll(QString());
    return lines.join(u'\n');
}

QString aggregateOver(const QString& select, const QString& aggregates)
{
    const bool orderChoosesRows = topLevel(select).contains(rowLimit);
    return "select " + aggregates + " from (" + (orderChoosesRows ? select : withOrderBy(select, {})) + "\n)";
}

bool isUnion(const QString& select)
{
    static const QRegularExpression keyword(R"(\bUNION\b)");
    return topLevel(select).contains(keyword);
}

}  // namespace controls
