#pragma once

#include <QMetaType>
#include <QString>

#include <compare>
#include <concepts>
#include <iosfwd>
#include <optional>

enum class Rounding { HalfAwayFromZero, HalfEven, TowardZero, AwayFromZero };

/// An exact decimal number of up to 18 digits. Sums and products never round; one that does not fit throws Error.
class Decimal {
public:
    constexpr Decimal() = default;
    template <std::integral T>
    constexpr Decimal(T whole) : m_units(whole)
    {
    }
    /// `units` x 10^-`scale`: fromUnits(1250, 2) is 12.50.
    static Decimal fromUnits(qint64 units, int scale);
    static Decimal fromDouble(double value, int scale);
    /// Reads what a Spanish user types: "1.234,56", "1234,56" or, where it cannot be a thousands point, "12.5".
    static std::optional<Decimal> parse(const QString& text);
    /// Reads the form that files and programs use: "-1234.56".
    static std::optional<Decimal> parsePlain(const QString& text);

    qint64 units() const { return m_units; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }
    int sign() const { return (m_units > 0) - (m_units < 0); }
    Decimal abs() const { return m_units < 0 ? -*this : *this; }

    /// The number with exactly `scale` decimals.
    Decimal rounded(int scale, Rounding rounding = Rounding::HalfAwayFromZero) const;
    Decimal divided(Decimal divisor, int scale, Rounding rounding = Rounding::HalfAwayFromZero) const;
    /// `rate` per cent of this number, rounded once.
    Decimal percent(Decimal rate, int scale = 2) const { return (*this * rate).divided(100, scale); }
    /// The same number without trailing zeros.
    Decimal normalized() const;

    double toDouble() const;
    /// "1234.50", with the number's own decimals.
    QString toPlain() const;
    /// "1234,5": Spanish, without grouping or trailing zeros.
    QString toString() const;
    /// Spanish text by a display format: "," asks for grouping, "0" is a digit always shown and "#" one shown when
    /// needed; other text is kept, and ";" starts the formats of negative numbers and of zero. ",0.00" gives
    /// "1.234,50".
    QString format(const QString& pattern = QStringLiteral(",0.00")) const;

    Decimal operator-() const;
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b) { return a + -b; }
    friend Decimal operator*(Decimal a, Decimal b);
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    Decimal& operator*=(Decimal other) { return *this = *this * other; }
    friend std::strong_ordering operator<=>(Decimal a, Decimal b);
    friend bool operator==(Decimal a, Decimal b) { return (a <=> b) == 0; }

private:
    qint64 m_units = 0;
    int m_scale = 0;
};

/// 12.50_dec is exactly twelve and a half.
Decimal operator""_dec(const char* digits);
std::ostream& operator<<(std::ostream& out, Decimal value);

Q_DECLARE_METATYPE(Decimal)
