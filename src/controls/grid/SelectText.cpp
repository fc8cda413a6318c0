#include "controls/grid/SelectText.h"

#include "platform/db/SqlText.h"

namespace controls {
namespace {

/// Where the first of these keywords is in the statement itself, from `start` on; its length when none is.
qsizetype positionOf(const QString& select, std::initializer_list<QStringView> keywords, qsizetype start = 0)
{
    for (const db::Token& token : db::tokenize(select)) {
        const bool qualified = token.position > 0 && QStringView(u".:?").contains(select[token.position - 1]);
        if (token.depth == 0 && token.position >= start && !qualified &&
            std::ranges::any_of(keywords, [&](QStringView keyword) { return token.is(keyword); }))
            return token.position;
    }
    return select.size();
}

}  // namespace

QString withOrderBy(const QString& select, const QString& order)
{
    const qsizetype end = positionOf(select, {u"rows", u"offset", u"fetch"}, positionOf(select, {u"from"}));
    const qsizetype start = std::min(positionOf(select, {u"order"}), end);

    // Each piece goes on a line of its own, in case the one before ends in a comment.
    QStringList lines{select.left(start).trimmed(), order.isEmpty() ? order : "ORDER BY " + order, select.mid(end)};
    lines.removeAll(QString());
    return lines.join(u'\n');
}

QString aggregateOver(const QString& select, const QString& aggregates)
{
    const bool orderChoosesRows = positionOf(select, {u"first", u"skip"}) < positionOf(select, {u"order"}) ||
                                  positionOf(select, {u"rows", u"offset", u"fetch"}) < select.size();
    return "select " + aggregates + " from (" + (orderChoosesRows ? select : withOrderBy(select, {})) + "\n)";
}

bool isUnion(const QString& select)
{
    return positionOf(select, {u"union"}) < select.size();
}

}  // namespace controls
