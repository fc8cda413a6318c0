/*
 * Helpers for padding, replacing, counting, splitting paths, reading formulas and checking
 * characters, plus the conversion of colours and the rounding of numbers. They keep no state and
 * leave the caller's text unchanged, returning a new one. RepeteixText reports a refused count in
 * a message, whereas HexAColor throws and the Es... checks just return false.
 */
#include "core/routines/Text.h"

#include "core/messages/Missatges.h"
#include "platform/base/Error.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

QString OmpleZeros(qint64 number, int width)
{
    const QString digits = QString::number(number);
    // The clamp adds nothing when the number already fills the width, and never more than 30
    // zeros.
    return QString(std::clamp<qsizetype>(width - digits.size(), 0, 30), '0') + digits;
}

QString RepeteixText(const QString& text, int count)
{
    if (count <= 260)
        return text.repeated(count);
    Missatge(Msg::NotAllowed, strmsgt(1), "La Cadena no pot excedir de 260 caracters");
    return {};
}

QString Esquerra(const QString& text, int count)
{
    // QString::left returns the whole text for a negative count, hence the lower limit of 0.
    return text.left(std::max(count, 0));
}

QString Substitueix(QString text, const QString& oldText, const QString& newText)
{
    // An empty text is found at every position, so the loop below would never end.
    if (oldText.isEmpty())
        return text;
    // A new text that contains the old one would bring it back each time, so one pass has to do.
    if (newText.contains(oldText))
        return text.replace(oldText, newText);
    // Searching again from the start also catches matches that a replacement creates: four blanks,
    // with two replaced by one, end as a single blank.
    for (auto at = text.indexOf(oldText); at >= 0; at = text.indexOf(oldText))
        text.replace(at, oldText.size(), newText);
    return text;
}

QString CanviaCaracter(QString text, QChar character, const QString& replacement)
{
    return text.replace(character, replacement);
}

QString TreuCaracters(const QString& characters, QString text)
{
    const QString unwanted = characters.isEmpty() ? ".:,;/-·¿¡+%" : characters;
    return text.removeIf([&](QChar c) { return unwanted.contains(c); });
}

int ComptaCaracter(const QString& text, QChar character)
{
    return int(text.count(character));
}

int ComptaText(const QString& text, const QString& part)
{
    if (part.isEmpty())
        return 0;
    int count = 0;
    // Looking for "a" in "aaaa" matches at 0 and 2 and counts 2, because of the extra character
    // skipped.
    for (qsizetype at = 0; (at = text.indexOf(part, at, Qt::CaseInsensitive)) >= 0; at += part.size() + 1)
        ++count;
    return count;
}

QString NomFitxer(const QString& path)
{
    // Without a separator both searches give -1, so the whole path is the name.
    return path.mid(std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

QString RutaFitxer(const QString& path)
{
    return path.chopped(NomFitxer(path).size());
}

QString ExtreuParentesi(const QString& formula, bool argumentsOnly)
{
    const qsizetype open = formula.indexOf('(');
    if (open < 0)
        return {};
    qsizetype close = open;
    // Nested parentheses raise the depth, so the loop stops at the partner of the first one:
    // "A(B(1)+2)*3" gives "B(1)+2".
    for (int depth = 1; depth > 0 && close + 1 < formula.size();) {
        const QChar c = formula[++close];
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    }
    const QString arguments = formula.mid(open + 1, std::max<qsizetype>(close - open - 1, 0));
    if (argumentsOnly || arguments.isEmpty())
        return arguments;
    qsizetype name = open;
    // Walks back to the nearest operator, blank or parenthesis, so "2+IVA(5)" gives "IVA(5)".
    while (name > 0 && !QStringView(u" ()*+-/").contains(formula[name - 1]))
        --name;
    return formula.mid(name, open - name) + '(' + arguments + ')';
}

bool EsNumeric(const QString& text)
{
    QString rest = text.trimmed();
    if (rest.isEmpty())
        return false;
    // Only one kind of separator is removed, so "1,234.5" keeps its comma and fails.
    if (rest.count('.') == 1)
        rest.remove('.');
    else if (rest.count(',') == 1)
        rest.remove(',');
    if (rest.startsWith('-'))
        rest = rest.mid(1).trimmed();
    return std::ranges::all_of(rest, [](QChar c) { return c >= '0' && c <= '9'; });
}

bool EsAlfabetic(const QString& text)
{
    static const QRegularExpression letters("\\A[A-Za-zÑÇ]+\\z");
    return letters.match(text).hasMatch();
}

QString ExpandeixCompte(const QString& code)
{
    constexpr int digits = 10;
    const qsizetype point = code.indexOf('.');
    if (point < 0)
        return code.trimmed().size() < digits ? code.trimmed().leftJustified(digits, '0') : code;
    const QString right = code.mid(point, digits).remove('.').trimmed();
    // For "43.15" the left part is filled to 10 - 2 = 8 digits, "43000000", before "15" is added.
    return code.left(point).trimmed().leftJustified(digits - right.size(), '0') + right;
}

QColor HexAColor(const QString& digits)
{
    const QColor colour('#' + digits);
    // QColor also accepts other lengths, such as three digits, so the size needs its own check.
    if (digits.size() != 6 || !colour.isValid())
        throw Error(QCoreApplication::translate("core", "'%1' no es un color válido").arg(digits));
    return colour;
}

double Arrodonir(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5
    // gives 4.
    return std::nearbyint(value * scale) / scale;
}
