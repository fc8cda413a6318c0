/*
 * Takes a definition and what the user chose and makes the Request that runs them.
 * initialSelection gives one value per panel, in the order of definition.seleccions;
 * applySelection matches them by position, so that order must be kept. It turns the values into
 * text for markers such as PD1 and PCH1, runs the preprocediment if there is one, and then writes
 * the master and details through substitute.
 */
#include "listings/selector/Selection.h"

#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

namespace listings {

std::vector<Order> ordersOf(const Definition& definition)
{
    const QStringList items = splitCommaText(definition.ordres);
    std::vector<Order> orders;
    // Items go in pairs, caption then expression; a last one without its pair is dropped.
    for (qsizetype i = 0; i + 1 < items.size(); i += 2)
        orders.push_back({captionInLanguage(items[i]), items[i + 1]});
    return orders;
}

PanelValue initialValue(db::Connection& db, const Panel& panel)
{
    if (!panel.hasEdits() || panel.mode != 0)
        return startingValue(panel, Clock::today(), FValors.Exercici);
    // Names of columns and tables cannot be bound as parameters, so they go into the text.
    const db::Row ends = db.selectRow(QString("select min(%1), max(%1) from %2").arg(panel.key, panel.table));
    // An empty table has no ends; a key of 0 selects nothing, as an empty box could not when the key is a number.
    const auto end = [](const db::Value& value) { return value.isNull() ? QString("0") : value.toString(); };
    return {end(ends[0]), panel.type == Panel::Range ? end(ends[1]) : QString()};
}

QString describe(db::Connection& db, const Panel& panel, const QString& key)
{
    if (panel.description.isEmpty())
        return {};
    const QString sql = QString("select %1 from %2 where %3 = :key").arg(panel.description, panel.table, panel.key);
    const db::Column keyColumn = db.describe(QString("select %1 from %2").arg(panel.key, panel.table))[0];
    const QString typed = key.trimmed();
    bool fits = typed.size() <= keyColumn.size;
    // For a key that is not text, toInt replaces the answer of the length test: "12a" does not
    // fit, so the description is empty and selectValue is not called.
    if (keyColumn.kind != db::Kind::Text)
        typed.toInt(&fits);
    return fits ? db.selectValue(sql, {{"key", typed}}).toString() : QString();
}

Selection initialSelection(db::Connection& db, const Definition& definition)
{
    Selection selection{definition.titol, Clock::today()};
    for (const QString& panel : definition.seleccions)
        selection.values.push_back(initialValue(db, Panel::parse(panel)));
    return selection;
}

QString substitute(const QString& sql, const QMap<QString, QString>& values)
{
    QString result;
    qsizetype done = 0;
    // One pass over the original text, so a marker's name inside a value put in is not replaced in
    // turn. The keys are joined as a pattern and must be free of characters special to it.
    for (const QRegularExpressionMatch& marker : QRegularExpression(values.keys().join('|')).globalMatch(sql)) {
        result += sql.mid(done, marker.capturedStart() - done) + values[marker.captured()];
        done = marker.capturedEnd();
    }
    return result + sql.mid(done);
}

Request applySelection(db::Connection& db, const Definition& definition, const Selection& selection)
{
    const auto literal = [](int number) { return db::quoted(QString::number(number)); };
    QMap<QString, QString> values{{"USUARILLISTAT", literal(FValors.Usuari)},
                                  {"FILTRE", literal(FValors.Modul)},
                                  {"EXERCICI_LL", literal(FValors.Exercici)},
                                  {"IDIOMA_LL", literal(definition.idioma)}};
    QMap<QString, QString> conditions;
    Request request{
        .linkedDetailLength = 800, .title = selection.title, .date = selection.date, .idioma = definition.idioma};
    // Runs to six whatever the listing has, so that markers of panels it lacks become quoted empty
    // texts and do not stay in the SQL.
    for (int i = 0; i < 6; ++i) {
        const PanelResult panel = i < definition.seleccions.size()
                                      ? resultOf(Panel::parse(definition.seleccions[i]), selection.values.at(size_t(i)))
                                      : PanelResult();
        const QString n = QString::number(i + 1);
        values["PD" + n] = db::quoted(panel.from);
        values["PF" + n] = db::quoted(panel.to);
        conditions["PCH" + n] = panel.condition;
        request.ranges << panel.from << panel.to;
        request.summary += panel.summary;
    }

    QString orderClause;
    if (const auto orders = ordersOf(definition); !orders.empty()) {
        const Order& order = orders.at(size_t(selection.order));
        orderClause = (" Order by " + order.expression).left(80);
        if (!order.caption.isEmpty())
            request.summary += QObject::tr("Ordenado por") + ' ' + order.caption;
    }
    if (!selection.printSummary)
        request.summary.clear();
    if (selection.printSystemLine)
        request.systemLine = systemLine(FValors.NomUsuari, " - ");

    // Runs now, so that what it writes is there when the master is read. The PCH markers join the
    // values afterwards and are not replaced in it.
    if (!definition.preprocediment.trimmed().isEmpty())
        db.execute(substitute(definition.preprocediment.trimmed(), values));
    values.insert(conditions);
    // The order clause is added first, so markers in it are replaced too.
    request.master = substitute(definition.master.trimmed() + orderClause, values);
    for (const QString& detail : definition.details)
        request.details << substitute(detail, values);
    return request;
}

}  // namespace listings
