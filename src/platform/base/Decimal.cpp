/*
 * Does exact decimal arithmetic on a 64-bit count of units and a scale of 0 to 18. Sums and
 * products are worked out in 128 bits and narrowed by exact, which throws rather than lose a
 * digit; rounding and division meet in quotient, the one place where a rounding mode applies. Text
 * comes in through parsePlain, which parse and fromDouble also use, and goes out through toPlain,
 * on which toString and format build.
 */
#include "platform/base/Decimal.h"

#include "platform/base/Error.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

__extension__ using Wide = __int128;
constexpr int maxScale = 18;
constexpr Wide maxUnits = std::numeric_limits<qint64>::max();

[[noreturn]] void overflow()
{
    throw Error(QCoreApplication::translate("Decimal", "El número es demasiado grande."));
}

// With zero or negative digits the units come back unchanged, so callers can pass a scale
// difference without checking its sign.
Wide scaledUp(Wide units, int digits)
{
    for (; digits > 0; --digits)
        if (__builtin_mul_overflow(units, 10, &units))
            overflow();
    return units;
}

bool fits(Wide units)
{
    // The range is symmetric: the lowest qint64 is refused because its negation would not fit.
    return units >= -maxUnits && units <= maxUnits;
}

/// Drops trailing zeros only as far as needed to fit.
Decimal exact(Wide units, int scale)
{
    // 0.5 held with ten decimals, times itself, gives 25 followed by 18 zeros at scale 20; two
    // zeros are dropped and 0.25 is returned at scale 18.
    while ((!fits(units) || scale > maxScale) && scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    if (!fits(units) || scale > maxScale)
        overflow();
    return Decimal::fromUnits(qint64(units), scale);
}

Decimal quotient(Wide dividend, Wide divisor, int scale, Rounding rounding)
{
    // The sign is set aside and put back at the end, so the modes work on magnitudes and -2.5
    // rounds to -3 just as 2.5 rounds to 3.
    const bool negative = (dividend < 0) != (divisor < 0);
    dividend = dividend < 0 ? -dividend : dividend;
    divisor = divisor < 0 ? -divisor : divisor;
    Wide units = dividend / divisor;
    const Wide rest = dividend % divisor;
    switch (rounding) {
    // Doubling the rest compares it with half the divisor without fractions. For 2.665 to two
    // decimals, 2665 / 10 leaves 266 and rest 5: this mode gives 2.67, while HalfEven stays at
    // 2.66 because 266 is even.
    case Rounding::HalfAwayFromZero: units += 2 * rest >= divisor; break;
    case Rounding::HalfEven: units += 2 * rest > divisor || (2 * rest == divisor && units % 2 != 0); break;
    case Rounding::TowardZero: break;
    case Rounding::AwayFromZero: units += rest != 0; break;
    }
    if (!fits(units))
        overflow();
    return Decimal::fromUnits(qint64(negative ? -units : units), scale);
}

QString literalText(QString text)
{
    return text.remove(u'"').remove(u'\'');
}

/// Formats the magnitude by one section of a display format.
QString formatSection(Decimal magnitude, const QString& section)
{
    static const QRegularExpression digits(R"([#0,]*\.?[#0]+\.?)");
    const auto match = digits.match(section);
    // A section without digit places is plain text, shown in place of the number.
    if (!match.hasMatch())
        return literalText(section);
    const QString wholePattern = match.captured().section(u'.', 0, 0);
    const QString fractionPattern = match.captured().section(u'.', 1, 1);

    const QString plain = magnitude.rounded(int(fractionPattern.size())).toPlain();
    QString whole = plain.section(u'.', 0, 0);
    QString fraction = plain.section(u'.', 1);
    // Zeros are cut back only to the last "0" of the pattern: with "0.0#", 1.50 shows as 1,5 and
    // 2.00 as 2,0.
    while (fraction.size() > fractionPattern.lastIndexOf(u'0') + 1 && fraction.endsWith(u'0'))
        fraction.chop(1);
    // A whole part of zero is cleared so that only the "0" places bring it back: 0.5 is ",50" by
    // "#.00" and "0,50" by "0.00".
    if (whole == u"0")
        whole.clear();
    whole = whole.rightJustified(wholePattern.count(u'0'), u'0');
    if (wholePattern.contains(u','))
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, u'.');
    return literalText(section.left(match.capturedStart())) + whole + (fraction.isEmpty() ? "" : u',' + fraction) +
           literalText(section.mid(match.capturedEnd()));
}

}  // namespace

Decimal Decimal::fromUnits(qint64 units, int scale)
{
    if (scale < 0 || scale > maxScale)
        overflow();
    Decimal result(units);
    result.m_scale = scale;
    return result;
}

Decimal Decimal::fromDouble(double value, int scale)
{
    // Going through the shortest text keeps 2.675, which is stored a hair below, from rounding down.
    auto parsed = parsePlain(QString::number(value, 'f', QLocale::FloatingPointShortest));
    // The shortest text of 1e-20 has more decimals than parsePlain takes, so the text with just
    // the wanted decimals is tried. Infinity and NaN fail both ways and throw.
    if (!parsed)
        parsed = parsePlain(QString::number(value, 'f', scale));
    if (!parsed)
        overflow();
    return parsed->rounded(scale);
}

std::optional<Decimal> Decimal::parse(const QString& text)
{
    // Points count as thousands only in full groups of three after a first digit other than 0:
    // "1.234" is 1234, but "0.125" and "12.5" keep their decimals.
    static const QRegularExpression grouped(R"(^[+-]?[1-9]\d{0,2}(\.\d{3})+(,\d*)?$)");
    QString plain = text.trimmed();
    if (grouped.match(plain).hasMatch())
        plain.remove(u'.');
    return parsePlain(plain.replace(u',', u'.'));
}

std::optional<Decimal> Decimal::parsePlain(const QString& text)
{
    QStringView rest = QStringView(text).trimmed();
    const bool negative = rest.startsWith(u'-');
    if (negative || rest.startsWith(u'+'))
        rest = rest.mid(1);

    Wide units = 0;
    int scale = 0;
    bool point = false;
    bool anyDigit = false;
    for (const QChar c : rest) {
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        units = units * 10 + c.digitValue();
        scale += point;
        anyDigit = true;
        // Checked after each digit, so the units cannot outgrow 128 bits however long the text is.
        if (!fits(units) || scale > maxScale)
            return std::nullopt;
    }
    // Refuses an empty text, a lone sign and a lone point, while "5." and ".5" are read.
    if (!anyDigit)
        return std::nullopt;
    return fromUnits(qint64(negative ? -units : units), scale);
}

Decimal Decimal::rounded(int scale, Rounding rounding) const
{
    // Dividing by 1 lets rounding share the code of division, and also adds zeros when the scale
    // grows.
    return scale == m_scale ? *this : divided(1, scale, rounding);
}

Decimal Decimal::divided(Decimal divisor, int scale, Rounding rounding) const
{
    if (divisor.isZero())
        throw Error(QCoreApplication::translate("Decimal", "División por cero."));
    // The shift makes the whole quotient come out in units of the wanted scale: 1 / 0.25 with two
    // decimals has shift 4, so 10000 / 25 = 400, which is 4.00. A negative shift enlarges the
    // divisor instead.
    const int shift = scale + divisor.m_scale - m_scale;
    return quotient(scaledUp(m_units, shift), scaledUp(divisor.m_units, -shift), scale, rounding);
}

Decimal Decimal::normalized() const
{
    Decimal result = *this;
    for (; result.m_scale > 0 && result.m_units % 10 == 0; --result.m_scale)
        result.m_units /= 10;
    return result;
}

double Decimal::toDouble() const
{
    return double(m_units) / std::pow(10.0, m_scale);
}

QString Decimal::toPlain() const
{
    // Padding to one digit more than the scale leaves a digit before the point: 5 units at scale 2
    // become 005 and then 0.05. The minus is removed first so that the zeros do not land before
    // it.
    QString digits = QString::number(m_units).remove(u'-').rightJustified(m_scale + 1, u'0');
    if (m_scale > 0)
        digits.insert(digits.size() - m_scale, u'.');
    return m_units < 0 ? u'-' + digits : digits;
}

QString Decimal::toString() const
{
    return normalized().toPlain().replace(u'.', u',');
}

QString Decimal::format(const QString& pattern) const
{
    if (pattern.isEmpty())
        return toString();
    const QStringList sections = pattern.split(u';');
    if (isZero() && sections.size() > 2)
        return formatSection(0, sections[2]);
    // A negative section brings its own sign, so it gets the magnitude; if it is missing or empty,
    // the first section is used with a minus.
    if (sign() < 0 && !sections.value(1).isEmpty())
        return formatSection(abs(), sections[1]);
    const QString text = formatSection(abs(), sections[0]);
    // The minus is left out when the rounded text equals that of zero: -0.001 by "0.00" gives
    // "0,00".
    return sign() < 0 && text != formatSection(0, sections[0]) ? u'-' + text : text;
}

Decimal Decimal::operator-() const
{
    return exact(-Wide(m_units), m_scale);
}

Decimal operator+(Decimal a, Decimal b)
{
    const int scale = std::max(a.m_scale, b.m_scale);
    return exact(scaledUp(a.m_units, scale - a.m_scale) + scaledUp(b.m_units, scale - b.m_scale), scale);
}

Decimal operator*(Decimal a, Decimal b)
{
    // One factor is widened before multiplying; otherwise the product would overflow in 64 bits.
    return exact(Wide(a.m_units) * b.m_units, a.m_scale + b.m_scale);
}

std::strong_ordering operator<=>(Decimal a, Decimal b)
{
    // Only the side with fewer decimals is scaled, so 1.5 equals 1.50. At most 18 digits are
    // added, which 128 bits can hold.
    return scaledUp(a.m_units, b.m_scale - a.m_scale) <=> scaledUp(b.m_units, a.m_scale - b.m_scale);
}

Decimal operator""_dec(const char* digits)
{
    // The raw literal still contains its digit separators, as in 1'000_dec. One that parsePlain
    // cannot read, such as 1e5_dec, makes value() throw.
    return Decimal::parsePlain(QString::fromLatin1(digits).remove(u'\'')).value();
}

std::ostream& operator<<(std::ostream& out, Decimal value)
{
    return out << value.toPlain().toStdString();
}
