/*
 * Turns dates, times, comma-separated lists and encoded bytes into text and back. The parsers of
 * dates and times answer with an invalid value instead of throwing; parseDateTime cuts its text at
 * the first blank and leaves the halves to parseDate and parseTime. decodeText tries UTF-8 first
 * and falls back on fromWindows1252, which shares one table with toWindows1252.
 */
#include "platform/base/Text.h"

#include "platform/base/Clock.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

/// Bytes 0x80 to 0x9F, the only ones where Windows-1252 differs from Latin-1.
constexpr QStringView upperControls = u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";

/// A two-digit year is at most 20 years ahead: most dates typed in a clinic are births.
int fullYear(const QString& digits)
{
    const int thisYear = Clock::today().year();
    if (digits.isEmpty())
        return thisYear;
    if (digits.size() == 4)
        return digits.toInt();
    // In 2024, "44" stays 2044, while "45" gives 2045, which is past the limit, and so becomes
    // 1945.
    const int year = thisYear / 100 * 100 + digits.toInt();
    return year > thisYear + 20 ? year - 100 : year;
}

}  // namespace

QString formatDate(QDate date)
{
    return date.toString(u"dd/MM/yyyy");
}

QString formatTime(QTime time)
{
    return time.toString(time.second() > 0 ? u"HH:mm:ss" : u"HH:mm");
}

QString formatDateTime(const QDateTime& moment)
{
    if (moment.time().msecsSinceStartOfDay() == 0)
        return formatDate(moment.date());
    return formatDate(moment.date()) + u' ' + formatTime(moment.time());
}

QDate parseDate(const QString& text)
{
    // The year may be left out here, but the compact form needs all three parts, with two digits
    // for the day and the month.
    static const QRegularExpression separated(R"(^(\d\d?) ?[/.-] ?(\d\d?)(?: ?[/.-] ?(\d{4}|\d\d)?)?$)");
    static const QRegularExpression compact(R"(^(\d\d)(\d\d)(\d{4}|\d\d)$)");
    const QString trimmed = text.trimmed();
    // Day first, then month. "31/02/2024" fits the form but gives an invalid date, and no other
    // form is tried.
    for (const auto* form : {&separated, &compact})
        if (const auto match = form->match(trimmed); match.hasMatch())
            return {fullYear(match.captured(3)), match.captured(2).toInt(), match.captured(1).toInt()};
    return QDate::fromString(trimmed, u"yyyy-MM-dd");
}

QTime parseTime(const QString& text)
{
    // The separator before the minutes may be missing: "930" is 9:30. Fractions of a second are
    // accepted and dropped, and parts not given read as 0.
    static const QRegularExpression form(R"(^(\d\d?)(?:[:.]?(\d\d)(?::(\d\d)(?:\.\d+)?)?)?$)");
    const auto match = form.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

QDateTime parseDateTime(const QString& text)
{
    // The "T" of "2024-02-01T09:30" becomes the blank at which date and time are parted.
    const QString simple = text.simplified().replace(u'T', u' ');
    const QDate date = parseDate(simple.section(u' ', 0, 0));
    const QTime time = simple.contains(u' ') ? parseTime(simple.section(u' ', 1)) : QTime(0, 0);
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

QStringList splitCommaText(const QString& text)
{
    QStringList items;
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && text[at] <= u' ')
            ++at;
    };
    for (skipBlanks(); at < text.size(); skipBlanks()) {
        QString item;
        if (text[at] == u'"') {
            for (++at; at < text.size(); ++at) {
                // Steps past the quote and looks at what follows: a second quote is added to the
                // item as one, anything else ends the item. A quote that is never closed runs to
                // the end of the text.
                if (text[at] == u'"' && (++at == text.size() || text[at] != u'"'))
                    break;
                item += text[at];
            }
        } else {
            for (; at < text.size() && text[at] > u' ' && text[at] != u','; ++at)
                item += text[at];
        }
        items << item;
        skipBlanks();
        if (at < text.size() && text[at] == u',') {
            ++at;
            skipBlanks();
            // A comma at the very end stands for one more, empty item: "a," gives "a" and "".
            if (at == text.size())
                items << QString();
        }
    }
    return items;
}

QString joinCommaText(const QStringList& items)
{
    static const QRegularExpression needsQuotes(R"([\x00-\x20,"])");
    // Joined plainly, a single empty item would give empty text, which splitCommaText reads as no
    // items at all.
    if (items == QStringList{QString()})
        return R"("")";
    QStringList quoted;
    for (QString item : items)
        quoted << (item.contains(needsQuotes) ? u'"' + item.replace(u'"', R"("")") + u'"' : item);
    return quoted.join(u',');
}

QString fromWindows1252(const QByteArray& bytes)
{
    // Latin-1 gives each byte the character of the same number, so only 0x80 to 0x9F are left to
    // put right: 0x80 becomes "€".
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text)
        if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
            c = upperControls[c.unicode() - 0x80];
    return text;
}

QByteArray toWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF))
            bytes += char(c.unicode());
        else if (const qsizetype at = upperControls.indexOf(c); at >= 0)
            bytes += char(0x80 + at);
        else if (!c.isLowSurrogate())
            bytes += '?';
    }
    return bytes;
}

QString decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    // Accented Windows-1252 text is seldom valid UTF-8: "ó" is the byte 0xF3, which announces a
    // longer sequence that an ordinary letter does not continue.
    return utf8.hasError() ? fromWindows1252(bytes) : text;
}

QString foldText(const QString& text)
{
    // Decomposing parts a letter from its accent, so that the mark alone can be removed. The tilde
    // goes too: "Peña" becomes "PENA".
    return text.normalized(QString::NormalizationForm_D).removeIf([](QChar c) { return c.isMark(); }).toUpper();
}
