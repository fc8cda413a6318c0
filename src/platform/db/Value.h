#pragma once

#include "platform/base/Decimal.h"

#include <QDateTime>
#include <QVariant>

#include <variant>

class QIODevice;

namespace db {

/// What a column or a parameter holds. It converts between kinds as a Spanish user would expect: null reads as 0, ""
/// or an invalid date, and a text that is no number or date throws Error when it is read as one.
class Value {
public:
    /// A blob that was left in the database.
    struct Unread {};

    Value() = default;
    Value(std::nullptr_t) {}
    Value(std::nullopt_t) {}
    template <typename T>
    requires(std::integral<T> || std::is_enum_v<T>) && (!std::same_as<T, bool>)Value(T number) : m_data(qint64(number))
    {
    }
    /// Stored as the flag "1" or "0".
    template <std::same_as<bool> T>
    Value(T flag) : m_data(flag ? QStringLiteral("1") : QStringLiteral("0"))
    {
    }
    Value(double number) : m_data(number) {}
    Value(Decimal number) : m_data(number) {}
    Value(QString text) : m_data(std::move(text)) {}
    Value(const char* text) : m_data(QString::fromUtf8(text)) {}
    Value(QByteArray bytes) : m_data(std::move(bytes)) {}
    /// An invalid date or time is null.
    Value(QDate date);
    Value(QTime time);
    Value(const QDateTime& moment);
    Value(Unread unread) : m_data(unread) {}
    template <typename T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value())
    {
    }
    /// A blob parameter that is read from the device piece by piece.
    static Value streamed(QIODevice& device);
    static Value fromVariant(const QVariant& variant);

    bool isNull() const { return is<std::monostate>(); }
    /// Null, or a text with nothing but blanks.
    bool isBlank() const;
    template <typename T>
    bool is() const
    {
        return std::holds_alternative<T>(m_data);
    }

    int toInt() const;
    qint64 toLongLong() const;
    Decimal toDecimal() const;
    double toDouble() const;
    /// True for 1 and "1", and for texts that begin with S, Y or T.
    bool toBool() const;
    /// Numbers and dates in Spanish form.
    QString toString() const;
    QByteArray toBytes() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    QVariant toVariant() const;
    QIODevice* device() const { return is<QIODevice*>() ? std::get<QIODevice*>(m_data) : nullptr; }

    /// Negative, zero or positive. Null comes first; a text is compared with a number or a date as one.
    friend int compare(const Value& a, const Value& b);
    friend bool operator==(const Value& a, const Value& b) { return compare(a, b) == 0; }

private:
    bool isNumber() const { return is<qint64>() || is<Decimal>() || is<double>(); }
    bool isDate() const { return is<QDate>() || is<QDateTime>(); }

    std::variant<std::monostate, qint64, Decimal, double, QString, QByteArray, QDate, QTime, QDateTime, Unread,
                 QIODevice*>
        m_data;
};

std::ostream& operator<<(std::ostream& out, const Value& value);

}  // namespace db
