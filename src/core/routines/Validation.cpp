/*
 * Checks identity numbers, bank accounts, addresses, telephones, dates, times and tooth numbers by
 * their form and, where there is one, their control character. ValidaNIF removes the separators
 * and chooses the check by the first character. EsIBANValid relies on ModulIBAN, which turns
 * letters into numbers through LletresANumeros. The functions only return a result and show no
 * message; ValidaNIFSiCal alone depends on a setting.
 */
#include "core/routines/Validation.h"

#include "core/routines/Text.h"
#include "core/session/UFValors.h"

#include <QRegularExpression>

namespace {

bool matches(const QString& text, const QString& pattern)
{
    // Anchoring makes the pattern cover the whole text; otherwise a match somewhere inside would
    // be enough.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// The position is the number's remainder modulo 23, so the order matters: 12345678 leaves 14, the
// letter Z.
constexpr const char* dniLetters = "TRWAGMYFPDXBNJZSQVHLCKE";

/// An organisation's number: its type letter, seven digits and a control that may be either the digit or the letter
/// of the control sum, since the rules published over the years disagree on which type takes which.
bool isOrganisationIdentifier(const QString& text)
{
    if (!matches(text, "[A-HJNP-SU-W][0-9]{7}[0-9A-J]"))
        return false;
    int sum = 0;
    for (int i = 1; i <= 7; ++i) {
        const int digit = text[i].digitValue();
        // Digits in odd positions are doubled and the two digits of the result added: 7 gives 14,
        // which counts 4 + 1 = 5.
        sum += i % 2 == 0 ? digit : 2 * digit % 10 + 2 * digit / 10;
    }
    // The digits 1234567 sum to 26, so the control is 4 or D. The outer modulo turns a 10 into 0
    // and keeps the index within the ten letters.
    const int control = (10 - sum % 10) % 10;
    return text[8] == QChar('0' + control) || text[8] == "JABCDEFGHI"[control];
}

/// A person without a DNI (K, L, M): the DNI's letter of the seven digits.
bool isPersonWithoutDni(const QString& text)
{
    return matches(text, "[KLM][0-9]{7}[A-Z]") && text[8] == dniLetters[text.mid(1, 7).toInt() % 23];
}

}  // namespace

bool ValidaNIF(const QString& text)
{
    const QString bare = TreuCaracters("-/._", text.trimmed().toUpper());
    // The length is checked here because ComprovaLletraNIF accepts any number of digits.
    if (bare.size() != 9)
        return false;
    if (matches(bare, "[0-9XYZ].*"))
        return ComprovaLletraNIF(bare);
    return isPersonWithoutDni(bare) || isOrganisationIdentifier(bare);
}

bool ValidaNIFSiCal(const QString& text)
{
    return !FValors.ValidarNIF || ValidaNIF(text);
}

bool ComprovaLletraNIF(const QString& text)
{
    if (!matches(text, "[0-9XYZ][0-9]*."))
        return false;
    QString number = text.chopped(1);
    // X, Y and Z count as a leading 0, 1 and 2: Y1234567 is checked as 11234567, which leaves 10
    // and so the letter X.
    if (number[0] >= 'X')
        number[0] = QChar('0' + number[0].unicode() - 'X');
    return text.back() == dniLetters[number.toULongLong() % 23];
}

bool EsIBANValid(const QString& account)
{
    return ModulIBAN(QString(account).remove(' ')) == 1;
}

int ModulIBAN(const QString& account)
{
    QString text = account.toUpper();
    if (const qsizetype label = text.indexOf("IBAN"); label >= 0)
        text.remove(label, 4);
    int remainder = 0;
    // The first four characters move to the end before the division, as the IBAN check requires.
    for (const QChar c : LletresANumeros(text.mid(4) + text.left(4))) {
        if (c < '0' || c > '9')
            return 0;
        // The whole number would overflow an integer, so it is reduced digit by digit; the value
        // before each modulo is at most 969.
        remainder = (remainder * 10 + c.digitValue()) % 97;
    }
    return remainder;
}

QString LletresANumeros(const QString& text)
{
    QString result;
    // "ES" becomes "1428". Lower-case letters stay as they are, so ModulIBAN converts to upper
    // case first.
    for (const QChar c : text)
        result += c >= 'A' && c <= 'Z' ? QString::number(c.unicode() - 'A' + 10) : c;
    return result;
}

bool EsCorreuValid(const QString& address)
{
    const qsizetype at = address.indexOf('@');
    if (at < 0 || address.contains(".."))
        return false;
    const QString domain = address.mid(at + 1);
    // The last two characters may not contain a dot, so the ending after the last dot has at least
    // two. A second @ falls into the domain and is refused there.
    return domain.size() > 3 && domain.contains('.') && !domain.startsWith('.') && !domain.right(2).contains('.') &&
           CaractersCorreuValids(address.left(at)) && CaractersCorreuValids(domain);
}

bool CaractersCorreuValids(const QString& text)
{
    return matches(text, "[A-Za-z0-9._-]*");
}

bool ValidaTelefon(const QString& text, int minimum, int maximum)
{
    // A plus sign is not among the removed characters, so a number that starts with one fails
    // EsNumeric.
    const QString digits = TreuCaracters(" ().:,;/-·¿¡%", text).trimmed();
    return digits.isEmpty() || (EsNumeric(digits) && EntreValors(int(digits.size()), minimum, maximum));
}

bool EsDataValida(const QString& text)
{
    // The separators may be any character, and what follows the year, such as a time, is ignored.
    if (!matches(text, "[0-9]{2}.[0-9]{2}.[0-9]{4}.*"))
        return false;
    const int year = text.mid(6, 4).toInt();
    return EntreValors(year, 1801, 9998) && QDate::isValid(year, text.mid(3, 2).toInt(), text.left(2).toInt());
}

bool EsHoraValida(const QString& text)
{
    // toInt gives 0 both for "00" and for a text that is no number; these flags tell them apart.
    bool hasHours = false;
    bool hasMinutes = false;
    const int hours = text.left(2).toInt(&hasHours);
    const int minutes = text.mid(3, 2).toInt(&hasMinutes);
    return hasHours && hasMinutes && EntreValors(hours, 0, 24) && EntreValors(minutes, 0, 59);
}

bool EsPecaValida(const QString& text)
{
    const int tooth = text.toInt();
    // 48 splits into 4 and 8 and passes; 19 fails on its second digit, and a text that is no
    // number becomes 0 and fails too.
    return EntreValors(tooth / 10, 1, 8) && EntreValors(tooth % 10, 1, 8);
}
