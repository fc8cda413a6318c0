/*
 * Builds the selects behind a lookup dialog from a stored definition and the text typed so far.
 * Loading reads the definition, binds its markers and asks the database for the columns of the
 * source, whose kinds later decide how a text is searched. Each select then starts from the stored
 * source and parameters, and adds the search condition, the module and year filters and the order.
 * Loading gives nothing without a definition, and selecting gives nothing for an incomplete date.
 */
#include "controls/lookup/LookupDefinition.h"

#include "controls/lookup/Find.h"
#include "core/routines/Validation.h"
#include "core/session/UFValors.h"
#include "platform/base/Text.h"

namespace controls {

namespace {

constexpr int longestSearch = 100;
const QString yearField = "EXERCICI_F";

/// The whole numbers that begin with some digits form a few ranges, which an index can find.
QString numbersBeginning(const QString& field, const QString& digits, qint64 highest, db::Params& params)
{
    // For 12 and a highest of 32767 the ranges are 12 to 12, 120 to 129, 1200 to 1299 and 12000 to
    // 12999. "1 = 0" remains only when the number itself is too high, such as 40000, and then
    // matches no row.
    QStringList ranges{"1 = 0"};
    qint64 low = digits.toLongLong();
    // The digits must not stand for 0, which would stay 0 when multiplied and never pass the
    // highest. The 64 bits leave room for the last multiplication, which can exceed an int.
    for (qint64 count = 1; low <= highest; low *= 10, count *= 10) {
        const QString name = "search" + QString::number(ranges.size());
        ranges << QString("%1 between :%2_low and :%2_high").arg(field, name);
        params.set(name + "_low", low).set(name + "_high", std::min(low + count - 1, highest));
    }
    if (ranges.size() > 1)
        ranges.removeFirst();
    return u'(' + ranges.join(" or ") + u')';
}

QString searchCondition(const db::Column& column, const QString& typed, db::Params& params)
{
    // No leading zero, and at most nine digits, which fit an int. Other texts in a whole number
    // column are searched as text below.
    static const QRegularExpression wholeNumber(R"(^[1-9]\d{0,8}$)");
    if (column.kind == db::Kind::Date || column.kind == db::Kind::DateTime) {
        // Relies on select() having turned away a text that is no valid date.
        params.set("search_from", parseDate(typed)).set("search_to", parseDate(typed).addDays(1));
        return column.name + " between :search_from and :search_to";
    }
    if (column.kind == db::Kind::Integer && wholeNumber.match(typed).hasMatch())
        return numbersBeginning(column.name, typed, column.size == 2 ? 32767 : std::numeric_limits<int>::max(), params);

    // The parameter would otherwise take the column's own length, and a longer text would be an error.
    const QString parameter = QString("cast(:search as varchar(%1))").arg(longestSearch + 1);
    // Cut to 100 characters, so that the "%" which may be added still fits the 101 of the cast.
    QString text = typed.left(longestSearch);
    if (column.kind == db::Kind::Decimal || column.kind == db::Kind::Float)
        text.replace(u',', u'.');
    const bool wildcards = text.contains(u'%') || text.contains(u'_');
    // "like" compares the whole value, so it needs a final "%" to keep the meaning of "begins
    // with": A%B is searched as A%B%.
    params.set("search", wildcards ? text + u'%' : text);
    return column.name + (wildcards ? " like " : " starting with ") + parameter;
}

}  // namespace

std::optional<LookupDefinition> LookupDefinition::load(db::Connection& db, const QString& name, const QString& key,
                                                       const QString& ownSelect, db::Params params)
{
    // Language 1 sorts last, so its row serves only when the program's language has none.
    const db::Row row = db.selectRow("select * from s_consultes where consulta = :name and idioma in (:idioma, 1) "
                                     "order by iif(idioma = 1, 1, 0)",
                                     {{"name", name}, {"idioma", FValors.Idioma}});
    if (!row)
        return std::nullopt;
    const auto list = [&](const char* field) { return splitCommaText(row[field].toString()); };

    LookupDefinition definition;
    definition.title = row["titol"].toString().trimmed();
    definition.resultField = list("param_lectura").value(0);
    definition.targetField = list("param_assignacio").value(0);
    const QStringList fields = list("camps"), titles = list("capceleres"), widths = list("amplades");
    // The lists may be shorter than the fields: a missing title becomes the field's name, a
    // missing width 0 and a missing second order nothing.
    for (int index = 0; index < fields.size(); ++index)
        definition.columns.push_back({fields[index], titles.value(index, fields[index]), widths.value(index).toInt(),
                                      list("segons_ordres").value(index)});

    const QString table = row["taula_lectura"].toString().trimmed();
    // The line break keeps a "--" comment at the end of the select from swallowing the closing
    // parenthesis.
    definition.m_source = bindMarkers(ownSelect.isEmpty() ? table : u'(' + ownSelect + "\n)");
    definition.m_params = params.set("LOOKUP_KEY", key);
    definition.m_fields = db.describe("select * from " + definition.m_source);
    // A select written for the purpose, whether here or in the definition, has already said which rows it wants.
    if (FValors.FiltreModul && !definition.m_source.startsWith(u'(')) {
        // The filters apply only where the source has the column; naming one it lacks would be an
        // SQL error.
        definition.m_byModule = definition.m_fields.find(FValors.CampModul) >= 0;
        definition.m_byYear = definition.m_fields.find(yearField) >= 0;
    }
    return definition;
}

std::optional<LookupDefinition::Select> LookupDefinition::select(int orderColumn, const QString& typed) const
{
    const Column& order = columns.at(orderColumn);
    const db::Column& field = m_fields[m_fields.indexOf(order.field)];
    const bool isDate = field.kind == db::Kind::Date || field.kind == db::Kind::DateTime;
    if (isDate && !typed.isEmpty() && !EsDataValida(typed))
        return std::nullopt;

    // Works on a copy of the parameters, so those of one search do not remain for the next.
    Select result{"select * from " + m_source, m_params};
    QStringList conditions;
    if (!typed.isEmpty())
        conditions << searchCondition(field, typed, result.params);
    if (m_byModule) {
        conditions << FValors.CampModul + " = :lookup_module";
        result.params.set("lookup_module", FValors.Modul);
    }
    // The current year limits the list only until something is typed; a search covers every year.
    if (m_byYear && typed.isEmpty()) {
        conditions << yearField + " = :lookup_year";
        result.params.set("lookup_year", FValors.Exercici);
    }
    if (!conditions.isEmpty())
        result.sql += " where " + conditions.join(" and ");
    // Three digits or more of a number find few rows by their ranges, which are best sorted; walking the index in
    // order would pass every number below them first.
    const bool fewNumbers = field.kind == db::Kind::Integer && typed.size() >= 3;
    // Adding 0 makes the order an expression, which the field's index cannot serve. The second
    // order is appended as it is, so it has to continue the clause, as "desc" does.
    result.sql += " order by " + order.field + (fewNumbers ? " + 0 " : " ") + order.secondOrder;
    return result;
}

}  // namespace controls
