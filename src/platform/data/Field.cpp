/*
 * Looks values up for a Record, turns them into text for display and converts input to what a
 * column holds. A Record is just a dataset and a row number, so each read goes back to the
 * dataset. Record::text() joins both steps, reading the value and passing it to its field's
 * display(), while Field::accept() works the other way, from input to stored form.
 */
#include "platform/data/Field.h"

#include "platform/base/Error.h"
#include "platform/data/DataSet.h"

#include <QLocale>

namespace data {

using db::Kind;

namespace {

/// In our formats "m" is the month, and the minute only next to hours; "n" is always the minute. "ampm" is the
/// morning or afternoon mark, and makes the hours run to 12.
QString qtDateFormat(const QString& pattern)
{
    static const QRegularExpression minuteAfterHour("(?<=h:)mm");
    // Kept out of the letters' replacements, and put back as Qt's mark in the locale's own case.
    constexpr QChar Mark = u'\x01';
    QString format = pattern.toLower();
    const bool twelveHours = format.contains(QLatin1String("ampm"));
    format.replace(QLatin1String("ampm"), Mark);
    // The order matters: minutes are set apart as "n" before the remaining "m" become months, and
    // only then turn into Qt's "m". So "dd/mm/yyyy hh:mm" becomes "dd/MM/yyyy hh:mm", and the next
    // step makes it "dd/MM/yyyy HH:mm".
    format.replace(minuteAfterHour, "nn").replace(u'm', u'M').replace(u'n', u'm');
    if (!twelveHours)
        format.replace(u'h', u'H');
    return format.replace(Mark, QLatin1String("Ap"));
}

}  // namespace

Record::operator bool() const
{
    return m_row >= 0 && m_row < m_set->fetchedCount();
}

db::Value Record::operator[](const QString& field) const
{
    return m_set->isOpen() ? (*this)[m_set->field(field)] : db::Value();
}

db::Value Record::operator[](const Field& field) const
{
    return *this ? m_set->valueAt(m_row, field) : db::Value();
}

bool Record::isNull(const Field& field) const
{
    // Looking at the stored slot is what avoids reading the blob; a calculated field, or one with
    // index -1, has no slot to look at.
    if (*this && field.index() >= 0 && !field.isCalculated())
        return m_set->m_rows[m_row].values[field.index()].isNull();
    return (*this)[field].isNull();
}

QString Record::text(const QString& field) const
{
    return m_set->isOpen() ? m_set->field(field).display((*this)[field]) : QString();
}

bool Field::isNumber() const
{
    return kind == Kind::Integer || kind == Kind::Decimal || kind == Kind::Float;
}

Qt::Alignment Field::effectiveAlignment() const
{
    return alignment.value_or(isNumber() ? Qt::AlignRight : Qt::AlignLeft);
}

QString Field::display(const db::Value& value, const QString& pattern) const
{
    static const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    if (value.isNull() || kind == Kind::Blob)
        return {};
    if (isNumber() && !pattern.isEmpty())
        return value.toDecimal().format(pattern);
    if (kind == Kind::Decimal && scale == 2)
        return value.toDecimal().format();
    if (kind == Kind::Time && !pattern.isEmpty())
        return spanish.toString(value.toTime(), qtDateFormat(pattern));
    if ((kind == Kind::Date || kind == Kind::DateTime) && !pattern.isEmpty())
        return spanish.toString(value.toDateTime(), qtDateFormat(pattern));
    return value.toString();
}

db::Value Field::accept(const db::Value& value) const
{
    if (value.isNull())
        return {};
    switch (kind) {
    case Kind::Text:
        if (size > 0 && value.toString().size() > size)
            throw Error(
                DataSet::tr("El texto de %1 es demasiado largo: caben %2 caracteres.").arg(heading()).arg(size));
        [[fallthrough]];
    case Kind::Memo: return value.toString();
    case Kind::Bytes:
    case Kind::Blob: return value.toBytes();
    default: break;
    }
    // Checked only after texts and bytes have returned: a blank text stays a text, while a blank
    // number or date becomes null.
    if (value.isBlank())
        return {};
    switch (kind) {
    case Kind::Integer: return value.toLongLong();
    // With scale 2, 3.141 is held as 3.14; scale 0 leaves the value unrounded.
    case Kind::Decimal: return scale > 0 ? value.toDecimal().rounded(scale) : value.toDecimal();
    case Kind::Float: return value.toDouble();
    case Kind::Date: return value.toDate();
    case Kind::Time: return value.toTime();
    case Kind::DateTime: return value.toDateTime();
    // Every kind not named above ends here, so a new one needs its own case or it is held as a
    // boolean.
    default: return value.toBool();
    }
}

}  // namespace data
