/*
 * Cleans and checks phones, fills reminder texts and formats what the log shows; the functions
 * keep no state, so they can be called in any order.
 */
#include "sms/Rules.h"

#include "platform/base/Text.h"

#include <algorithm>
#include <array>

namespace sms {

QString cleanPhone(const QString& stored)
{
    QString phone = stored;
    for (const QChar character : {u'.', u' ', u'-'})
        phone.remove(character);
    return phone;
}

bool isSendable(const QString& phone)
{
    // Compares with the ASCII digits, so those of other scripts fail; "+34600123456" fails by its
    // length of 12.
    return phone.size() == 9 && std::ranges::all_of(phone, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString personName(int form, const QString& name, const QString& surnames)
{
    switch (form) {
    case 1: return name + ' ' + surnames;
    case 2: return surnames + ", " + name;
    case 3: return surnames;
    default: return name;
    }
}

QString composeMessage(const QString& text, const ReminderFields& fields)
{
    const std::array<std::pair<QLatin1StringView, QString>, 5> values{{
        {QLatin1StringView("<clinica>"), fields.clinic},
        {QLatin1StringView("<paciente>"), fields.patient},
        {QLatin1StringView("<hora>"), fields.hour},
        {QLatin1StringView("<fecha>"), formatDate(fields.date)},
        {QLatin1StringView("<doctor>"), fields.doctor},
    }};
    QString result;
    for (qsizetype at = 0; at < text.size();) {
        // A match is sought at the current position only, and case matters; a "<" that opens no
        // placeholder is copied like other text.
        const auto found = std::ranges::find_if(
            values, [&](const auto& entry) { return QStringView(text).sliced(at).startsWith(entry.first); });
        if (found == values.end()) {
            result += text[at++];
        } else {
            result += found->second;
            at += found->first.size();
        }
    }
    return result;
}

qint64 wholeMinutes(const QDateTime& from, const QDateTime& to)
{
    // Integer division drops the seconds: 10 min 59 s gives 10, so with redMinutes 10 a mark turns
    // stale at 11 minutes.
    return from.secsTo(to) / 60;
}

QString runLine(QTime time, const QString& text)
{
    return time.toString("HH:mm:ss") + text;
}

QString decimalText(double value)
{
    return QString::number(value, 'g', 12).replace(u'.', u',');
}

}  // namespace sms
