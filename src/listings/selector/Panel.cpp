/*
 * Reads a listing's selection panels and turns what is put in them into text for its statements.
 * Panel::parse gives either a panel with edits, which uses mask, mode, key and table, or one with
 * options; hasEdits tells the other functions which half is filled. startingValue gives the first
 * values, isBackwards tests a range, and resultOf makes the limits, condition and summary.
 */
#include "listings/selector/Panel.h"

#include "core/routines/Text.h"
#include "listings/run/Definition.h"
#include "platform/base/Decimal.h"
#include "platform/base/Error.h"
#include "platform/base/Text.h"

#include <QMap>

namespace listings {
namespace {

std::pair<QDate, QDate> startingDates(int mode, QDate today, int year)
{
    const auto months = [&](int first, int count) {
        const QDate start(today.year(), first, 1);
        return std::pair(start, start.addMonths(count).addDays(-1));
    };
    switch (mode) {
    case 1: return {{year, 1, 1}, {year, 12, 31}};
    case 2: return months(today.month(), 1);
    // Monday to Sunday, as dayOfWeek() runs from 1 to 7: on a Wednesday, from two days back to
    // four ahead.
    case 3: return {today.addDays(1 - today.dayOfWeek()), today.addDays(7 - today.dayOfWeek())};
    // The quarter: in August, (8 - 1) / 3 * 3 + 1 is 7, so 1 July to 30 September.
    case 4: return months((today.month() - 1) / 3 * 3 + 1, 3);
    case 5: return {today, today};
    case 6: return {{1990, 1, 1}, today};
    // From the last 1 October: in March 2024 that is in 2023, in November 2024 it is in 2024.
    case 10: return {{today.year() - (today.month() < 10), 10, 1}, today};
    default: return {};
    }
}

/// Dates go to the server with the month first.
QString forSql(const Panel& panel, const QString& typed)
{
    const QDate date = panel.isDate() ? parseDate(typed) : QDate();
    return date.isValid() ? date.toString("MM/dd/yyyy") : typed.trimmed();
}

}  // namespace

Panel Panel::parse(const QString& commaText)
{
    const QStringList items = splitCommaText(commaText);
    const auto item = [&](int position) { return items.value(position - 1); };
    bool isNumber = false;
    const int type = item(1).toInt(&isNumber);
    if (!isNumber || type < Range || type > Checks)
        throw Error(QObject::tr("La selección «%1» del listado no es válida.").arg(commaText));

    Panel panel{Type(type), captionInLanguage(item(2))};
    if (panel.hasEdits())
        return {panel.type, panel.caption, item(3), item(4).toInt(), item(5),
                item(6),    item(7),       item(8), item(9) == "1"};
    panel.firstChosen = item(3).toInt();
    // The number goes up for each filled caption, and a "-" is one too: it makes no option but
    // uses up its number and its pair. With A, - and B in 4 to 6, A takes items 8 and 9 and B, as
    // number 2, items 12 and 13.
    for (int position = 4, number = 0; position <= 7; number += !item(position++).isEmpty())
        if (!item(position).isEmpty() && item(position) != "-")
            panel.options.push_back(
                {number, captionInLanguage(item(position)), item(8 + 2 * number), item(9 + 2 * number)});
    return panel;
}

PanelValue startingValue(const Panel& panel, QDate today, int fiscalYear)
{
    const int year = fiscalYear != 0 ? fiscalYear : today.year();
    if (!panel.hasEdits())
        return {.chosen = {panel.firstChosen}};
    // Modes 1 to 4 give the key text itself, the year, the month and today; another mode falls
    // outside the list and gives an empty text.
    if (panel.type == Panel::FromOnly)
        return {QStringList{panel.key, QString::number(year), QString::number(today.month()), formatDate(today)}.value(
            panel.mode - 1)};
    const auto [from, to] = startingDates(panel.mode, today, year);
    return {formatDate(from), formatDate(to)};
}

bool isBackwards(const Panel& panel, const PanelValue& value)
{
    const QString from = value.from.trimmed(), to = value.to.trimmed();
    if (panel.type != Panel::Range)
        return false;
    if (panel.isDate())
        return parseDate(to).isValid() && parseDate(to) < parseDate(from);
    // From 9 to 10 is in order as numbers, though as text "10" comes before "9".
    return EsNumeric(from) && EsNumeric(to) ? Decimal::parse(to) < Decimal::parse(from) : to < from;
}

PanelResult resultOf(const Panel& panel, const PanelValue& value)
{
    PanelResult result;
    QStringList shown, conditions;
    if (panel.hasEdits()) {
        result.from = forSql(panel, value.from);
        shown << value.from.trimmed();
    }
    if (panel.type == Panel::Range) {
        result.to = forSql(panel, value.to);
        shown << "a" << value.to.trimmed();
    }
    for (const Panel::Option& option : panel.options) {
        if (!value.chosen.contains(option.number))
            continue;
        shown << option.caption;
        if (panel.type == Panel::Checks)
            conditions << option.from;
        else
            result = {option.from, option.to};
    }
    // Ticks widen the selection: A=1 and B=2 give " and ((A=1) or (B=2)) ", and no tick gives no
    // condition. The whole must fit in 130 characters, as the rest is cut.
    const QString condition = conditions.isEmpty() ? QString() : " and ((" + conditions.join(") or (") + ")) ";
    return {result.from.left(30), result.to.left(30), condition.left(130),
            panel.caption + "  " + shown.join(' ') + "    "};
}

QString inputMask(const Panel& panel)
{
    if (panel.isDate())
        return "99/99/9999;_";
    // In the panel's mask 0 is a required digit and 9 an optional one, the reverse of Qt's, so
    // "900" becomes "099; ", with a blank as placeholder.
    static const QMap<QChar, QString> kinds{{'0', "9"}, {'9', "0"}, {'L', "A"}, {'l', "a"}, {'A', "N"}, {'a', "n"},
                                            {'C', "X"}, {'c', "x"}, {'#', "#"}, {'>', ">"}, {'<', "<"}, {'!', ""}};
    const QString mask = panel.mask.section(';', 0, 0);
    QString converted;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == '\\' && i + 1 < mask.size())
            converted += QString("\\") + mask[++i];
        else if (kinds.contains(c))
            converted += kinds[c];
        else
            converted += QString("AaNnXx90Dd#HhBb><!\\").contains(c) ? QString("\\") + c : QString(c);
    }
    return converted.isEmpty() ? QString() : converted + "; ";
}

}  // namespace listings
