/*
 * Builds values, converts them between kinds and compares them. Most readings share a few paths:
 * whole numbers and flags go through toDecimal, dates through toDateTime, and whatever has no
 * direct conversion is turned into text by toString and parsed. A change to the format of toString
 * therefore also affects how values are read and compared. compare first looks for a kind that
 * both sides can be read as, and falls back to their texts.
 */
#include "platform/db/Value.h"

#include "platform/base/Error.h"
#include "platform/base/Text.h"

#include <QCoreApplication>
#include <QIODevice>

#include <ostream>

namespace db {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Value)
};

// Needs only "<" of the type: order(2, 5) is 0 - 1, that is -1.
template <typename T>
int order(const T& a, const T& b)
{
    return (b < a) - (a < b);
}

template <typename T>
T valid(const T& parsed, const QString& complaint, const QString& text)
{
    if (!parsed.isValid())
        throw ::Error(complaint.arg(text));
    return parsed;
}

}  // namespace

Value::Value(QDate date)
{
    if (date.isValid())
        m_data = date;
}

Value::Value(QTime time)
{
    if (time.isValid())
        m_data = time;
}

Value::Value(const QDateTime& moment)
{
    if (moment.isValid())
        m_data = moment;
}

// Holds just the pointer, so the device must outlive the value and its copies.
Value Value::streamed(QIODevice& device)
{
    Value value;
    value.m_data = &device;
    return value;
}

Value Value::fromVariant(const QVariant& variant)
{
    // Decimal is registered at run time and has no constant for the switch below, where it would
    // end up as text.
    if (variant.metaType() == QMetaType::fromType<Decimal>())
        return variant.value<Decimal>();
    switch (variant.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return {};
    case QMetaType::Bool: return variant.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return variant.toLongLong();
    case QMetaType::Double: return variant.toDouble();
    case QMetaType::QByteArray: return variant.toByteArray();
    case QMetaType::QDate: return variant.toDate();
    case QMetaType::QTime: return variant.toTime();
    case QMetaType::QDateTime: return variant.toDateTime();
    default: return variant.toString();
    }
}

bool Value::isBlank() const
{
    return isNull() || (is<QString>() && QStringView(std::get<QString>(m_data)).trimmed().isEmpty());
}

int Value::toInt() const
{
    const qint64 number = toLongLong();
    // Throws rather than cutting off the high bits of a number that does not fit.
    if (!std::in_range<int>(number))
        throw ::Error(Texts::tr("El número %1 es demasiado grande.").arg(number));
    return int(number);
}

qint64 Value::toLongLong() const
{
    // A qint64 is given as it is; the rest is rounded to no decimals first, so that the units are
    // whole numbers.
    return is<qint64>() ? std::get<qint64>(m_data) : toDecimal().rounded(0).units();
}

Decimal Value::toDecimal() const
{
    if (is<Decimal>())
        return std::get<Decimal>(m_data);
    if (is<qint64>())
        return std::get<qint64>(m_data);
    if (is<double>())
        return Decimal::fromDouble(std::get<double>(m_data), 6).normalized();
    // Must come before parsing, so that null and blank texts read as 0 instead of reaching the
    // error below.
    if (isBlank())
        return 0;
    if (const auto number = Decimal::parse(toString()))
        return *number;
    throw ::Error(Texts::tr("\"%1\" no es un número válido.").arg(toString()));
}

double Value::toDouble() const
{
    return is<double>() ? std::get<double>(m_data) : toDecimal().toDouble();
}

bool Value::toBool() const
{
    // Any number but zero is true, so 2 is true while the text "2" is not.
    if (isNumber())
        return !toDecimal().isZero();
    const QString text = toString().trimmed();
    // Only the first letter counts, in either case: "Sí" and "true" are true, "no" and "10" are
    // false. Null gives an empty text, hence false.
    return text == u"1" || (!text.isEmpty() && QStringView(u"SYT").contains(text[0].toUpper()));
}

QString Value::toString() const
{
    if (is<QString>())
        return std::get<QString>(m_data);
    if (is<qint64>())
        return QString::number(std::get<qint64>(m_data));
    if (is<Decimal>())
        return std::get<Decimal>(m_data).toString();
    // Fifteen digits hide the binary remainder: 0.1 + 0.2 gives "0,3".
    if (is<double>())
        return QString::number(std::get<double>(m_data), 'g', 15).replace(u'.', u',');
    if (is<QByteArray>())
        return decodeText(std::get<QByteArray>(m_data));
    if (is<QDate>())
        return formatDate(std::get<QDate>(m_data));
    if (is<QTime>())
        return formatTime(std::get<QTime>(m_data));
    if (is<QDateTime>())
        return formatDateTime(std::get<QDateTime>(m_data));
    // Null, an unread blob and a streamed device all read as an empty text.
    return {};
}

QByteArray Value::toBytes() const
{
    return is<QByteArray>() ? std::get<QByteArray>(m_data) : toString().toUtf8();
}

QDate Value::toDate() const
{
    return is<QDate>() ? std::get<QDate>(m_data) : toDateTime().date();
}

QTime Value::toTime() const
{
    if (is<QTime>())
        return std::get<QTime>(m_data);
    // A date without a time gives midnight, and a blank value an invalid time. Other kinds must
    // read as a time alone.
    if (isDate() || isBlank())
        return toDateTime().time();
    return valid(parseTime(toString()), Texts::tr("\"%1\" no es una hora válida."), toString());
}

QDateTime Value::toDateTime() const
{
    if (is<QDateTime>())
        return std::get<QDateTime>(m_data);
    if (is<QDate>())
        return {std::get<QDate>(m_data), QTime(0, 0)};
    if (isBlank())
        return {};
    return valid(parseDateTime(toString()), Texts::tr("\"%1\" no es una fecha válida."), toString());
}

QVariant Value::toVariant() const
{
    return std::visit(
        []<typename T>(const T& held) {
            // Null and Unread are empty types and a device is a pointer: all three become an
            // invalid QVariant, which no longer tells them apart.
            if constexpr (std::is_empty_v<T> || std::is_pointer_v<T>)
                return QVariant();
            else
                return QVariant::fromValue(held);
        },
        m_data);
}

int compare(const Value& a, const Value& b)
{
    // Two nulls give 1 - 1 = 0 and so are equal; with only the first null it is 0 - 1 = -1.
    if (a.isNull() || b.isNull())
        return b.isNull() - a.isNull();
    if (a.is<qint64>() && b.is<qint64>())
        return order(a.toLongLong(), b.toLongLong());
    // Comes before the other kinds, so that bytes are compared as they are and never decoded; the
    // other side is turned into UTF-8.
    if (a.is<QByteArray>() || b.is<QByteArray>())
        return order(a.toBytes(), b.toBytes());

    // At least one side must really be of the kind, and the other may be a text that parses as it.
    // So 10 comes after "9", but "10" comes before "9", since two texts stay texts. A text that
    // does not parse makes the test fail instead of throwing.
    const auto bothAre = [&](auto isKind, auto readsAsKind) {
        const auto fits = [&](const Value& v) { return isKind(v) || (v.is<QString>() && readsAsKind(v.toString())); };
        return (isKind(a) || isKind(b)) && fits(a) && fits(b);
    };
    if (bothAre(std::mem_fn(&Value::isNumber), [](const QString& text) { return Decimal::parse(text).has_value(); }))
        return a.is<double>() || b.is<double>() ? order(a.toDouble(), b.toDouble())
                                                : order(a.toDecimal(), b.toDecimal());
    if (a.is<QDate>() && b.is<QDate>())
        return order(a.toDate(), b.toDate());
    // A date beside a date with time counts as its midnight.
    if (bothAre(std::mem_fn(&Value::isDate), [](const QString& text) { return parseDateTime(text).isValid(); }))
        return order(a.toDateTime(), b.toDateTime());
    if (bothAre(std::mem_fn(&Value::is<QTime>), [](const QString& text) { return parseTime(text).isValid(); }))
        return order(a.toTime(), b.toTime());
    return order(a.toString(), b.toString());
}

std::ostream& operator<<(std::ostream& out, const Value& value)
{
    // Writes null as a word, to tell it from an empty text.
    return out << (value.isNull() ? "null" : value.toString().toStdString());
}

}  // namespace db
