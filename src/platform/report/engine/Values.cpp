/*
 * Reads loosely typed values as numbers, truths or text, and adds them up. Arithmetic and number
 * formats go through Decimal, so integers, doubles, decimals and numeric texts can be mixed.
 * formatted tries the named formats in turn and falls back on plainText where a value does not
 * suit its format. plainText in turn uses formattedMoment for dates, which cannot loop, as it
 * passes on nothing but real dates there. Group keys and script arguments use plainText too, so a
 * change to it reaches beyond what is printed.
 */
#include "platform/report/engine/Values.h"

#include "platform/base/Error.h"
#include "platform/richtext/Rtf.h"

namespace report {
namespace {

bool isDecimal(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<Decimal>();
}

// The type of `a` decides how both are compared. Values that Qt cannot order count as not less.
bool isLess(const QVariant& a, const QVariant& b)
{
    return isNumber(a) ? toDecimal(a) < toDecimal(b) : QVariant::compare(a, b) == QPartialOrdering::Less;
}

// Two decimals give the pattern ",0.00", and none gives ",0".
QString withDecimals(const QVariant& value, int decimals)
{
    return toDecimal(value).format(decimals > 0 ? ",0." + QString(decimals, '0') : ",0");
}

std::optional<QString> formattedNumber(const QVariant& value, const QString& format, const Data& data)
{
    if (format == u"money")
        return withDecimals(value, data.moneyDecimals);
    if (format == u"currency")
        return withDecimals(value, data.moneyDecimals) + QChar::Nbsp + data.currency;
    // The value is taken as a percentage already: 21 prints as 21, not as 2100.
    if (format == u"percent")
        return toDecimal(value).format(",0.##") + QChar::Nbsp + '%';
    if (format.size() == 2 && format[0] == 'n' && format[1].isDigit())
        return withDecimals(value, format[1].digitValue());
    return {};
}

std::optional<QString> formattedMoment(const QVariant& value, const QString& format,
                                       QLocale::Language language = QLocale::Spanish)
{
    static const QHash<QString, QString> patterns{{"date", "dd/MM/yyyy"},
                                                  {"time", "HH:mm"},
                                                  {"datetime", "dd/MM/yyyy HH:mm"},
                                                  {"timestamp", "dd/MM/yyyy HH:mm:ss"},
                                                  {"longdate", "d 'de' MMMM 'de' yyyy"},
                                                  {"weekday", "dddd"},
                                                  {"month", "MMMM 'de' yyyy"}};
    // Empty means that the name is not a date format, so the caller can go on looking. Other
    // outcomes hold a text, which is why plainText may dereference the result for "date" and
    // "datetime".
    if (!patterns.contains(format))
        return {};
    if (value.typeId() != QMetaType::QDate && value.typeId() != QMetaType::QDateTime)
        return plainText(value);
    const QLocale locale(language == QLocale::Catalan ? QLocale::Catalan : QLocale::Spanish);
    // A date and a moment need different conversions, but the Catalan patterns below use the day
    // alone.
    const QDate day = value.typeId() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
    if (locale.language() == QLocale::Catalan && format == u"longdate")
        // Catalan's month names carry their "de" or "d'": "1 d'abril de 2026".
        return locale.toString(day, "d MMMM 'de' yyyy");
    if (locale.language() == QLocale::Catalan && format == u"month")
        return locale.standaloneMonthName(day.month()) + " de " + QString::number(day.year());
    if (value.typeId() == QMetaType::QDate)
        return locale.toString(value.toDate(), patterns[format]);
    return locale.toString(value.toDateTime(), patterns[format]);
}

}  // namespace

// A text such as "12" is not a number here, though toDecimal can read it.
bool isNumber(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double || isDecimal(value);
}

double toDouble(const QVariant& value)
{
    const double number = isDecimal(value) ? value.value<Decimal>().toDouble() : value.toDouble();
    return std::isfinite(number) ? number : 0;
}

Decimal toDecimal(const QVariant& value)
{
    if (isDecimal(value))
        return value.value<Decimal>();
    // Rounding drops the noise of binary fractions: 0.30000000000000004 becomes 0.3.
    if (value.typeId() == QMetaType::Double)
        return Decimal::fromDouble(value.toDouble(), 6).normalized();
    if (value.typeId() == QMetaType::QString)
        return Decimal::parsePlain(value.toString().trimmed()).value_or(0);
    // Integers arrive here, and so do booleans, where true counts as 1. What has no integer form,
    // such as a date, gives 0.
    return value.toLongLong();
}

bool isSet(const QVariant& value)
{
    if (isNumber(value))
        return toDouble(value) != 0;
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::QByteArray: return !value.toByteArray().isEmpty();
    // An RTF text counts by what it shows, so one with formatting but no visible words is not set.
    case QMetaType::QString: return value.toString() != u"0" && !plainText(value).trimmed().isEmpty();
    default: return !value.isNull();
    }
}

QString storedText(const QVariant& value)
{
    return value.typeId() == QMetaType::QByteArray ? richtext::fromBytes(value.toByteArray()) : value.toString();
}

QString plainText(const QVariant& value)
{
    // Keeps the decimal's own scale, so an amount stored with two decimals shows both, even when
    // they are zeros.
    if (isDecimal(value))
        return withDecimals(value, value.value<Decimal>().scale());
    switch (value.typeId()) {
    case QMetaType::Double: return toDecimal(value).toString();
    case QMetaType::Bool: return value.toBool() ? QObject::tr("Sí") : QObject::tr("No");
    case QMetaType::QDate: return *formattedMoment(value, "date");
    case QMetaType::QTime: return value.toTime().toString(u"HH:mm");
    case QMetaType::QDateTime:
        // Midnight is taken to mean a day without a time: 1 April at 00:00 prints as "01/04/2026",
        // at 09:30 as "01/04/2026 09:30".
        return *formattedMoment(value, value.toDateTime().time() == QTime(0, 0) ? "date" : "datetime");
    default: const QString text = storedText(value); return richtext::isRtf(text) ? richtext::toPlainText(text) : text;
    }
}

QString formatted(const QVariant& value, const QString& format, const Data& data)
{
    if (format.isEmpty())
        return plainText(value);
    // A trailing "?" blanks zeros: "money?" prints nothing for 0 and the same as "money" for 5.
    // Text that is not a number counts as 0 and is blanked too.
    if (format.endsWith('?'))
        return toDouble(value) == 0 ? QString() : formatted(value, format.chopped(1), data);
    if (format == u"yesno")
        return plainText(isSet(value));
    if (format == u"upper")
        return plainText(value).toUpper();
    if (const auto text = formattedMoment(value, format, data.language))
        return *text;
    // A text that holds a number is formatted like one; any other stays as it is under a number
    // format. The name is looked up in both cases, so an unknown one still throws.
    const bool numeric = isNumber(value) || Decimal::parsePlain(value.toString().trimmed());
    if (const auto text = formattedNumber(value, format, data))
        return numeric ? *text : plainText(value);
    throw Error(QObject::tr("El listado usa un formato desconocido: «%1».").arg(format));
}

void Accumulator::add(const QVariant& value)
{
    if (value.isNull())
        return;
    m_sum += toDecimal(value);
    // The first value is both least and greatest. Later ones can replace just one of the two, and
    // equal ones replace neither.
    if (m_count++ == 0)
        m_least = m_greatest = value;
    else if (isLess(value, m_least))
        m_least = value;
    else if (isLess(m_greatest, value))
        m_greatest = value;
}

QVariant Accumulator::result(const QString& function) const
{
    if (function == u"SUM")
        return QVariant::fromValue(m_sum);
    // Keeps at least two decimals, so 10 over 4 gives 2.50 even when the sum is whole. Without
    // values the average is null, while the sum is 0.
    if (function == u"AVG")
        return m_count > 0 ? QVariant::fromValue(m_sum.divided(m_count, std::max(m_sum.scale(), 2))) : QVariant();
    // Any name other than the four tested gives the count.
    return function == u"MIN" ? m_least : function == u"MAX" ? m_greatest : m_count;
}

}  // namespace report
