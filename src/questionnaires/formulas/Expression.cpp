/*
 * Evaluates the text of a formula in which each reference has been replaced by an operand mark, a
 * single private-use character that stands for an index into a vector of values.
 * evaluateExpression() cuts the text into tokens, and a recursive descent parser then calculates
 * while it reads, without building a tree. Errors leave as FormulaFailure from whatever depth they
 * arise. The functions after the parser convert between values and text and between marks and
 * indexes, so the number format and the range of marks must stay the same on both sides.
 */
#include "questionnaires/formulas/Expression.h"

#include <QRegularExpression>

#include <cmath>

namespace questionnaires {

namespace {

// The private use area of Unicode's basic plane: 6400 characters, each one QChar long. Index 0 is
// U+E000 and index 6399 is U+F8FF.
constexpr char16_t firstMark = 0xE000;
constexpr char16_t lastMark = 0xF8FF;

[[noreturn]] void fail(const char* why)
{
    throw FormulaFailure(why);
}

enum class Kind { Number, Operand, Text, Word, Symbol, End };

// `number` counts for Kind::Number and `operand` for Kind::Operand; `text` holds the word, symbol
// or literal.
struct Token {
    Kind kind;
    QString text;
    double number = 0;
    size_t operand = 0;
};

std::vector<Token> tokenize(const QString& text, size_t operandCount)
{
    std::vector<Token> tokens;
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar c = text[at];
        if (c.isSpace()) {
            ++at;
        } else if (const auto index = operandIndex(c)) {
            // Checked against the vector's size here, so the index the parser later looks up is in
            // range.
            if (*index >= operandCount)
                fail("unknown operand");
            tokens.push_back({Kind::Operand, {}, 0, *index});
            ++at;
        } else if (c.isDigit()) {
            qsizetype end = at;
            while (end < text.size() && text[end].isDigit())
                ++end;
            // A comma or point belongs to the number just when a digit follows: "3,5" is one
            // token, while in "3," the number ends at 3 and the comma then fails as an unexpected
            // character.
            if (end + 1 < text.size() && (text[end] == ',' || text[end] == '.') && text[end + 1].isDigit()) {
                ++end;
                while (end < text.size() && text[end].isDigit())
                    ++end;
            }
            QString digits = text.mid(at, end - at).replace(',', '.');
            tokens.push_back({Kind::Number, {}, digits.toDouble()});
            at = end;
        } else if (c.isLetter()) {
            qsizetype end = at;
            while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == '_'))
                ++end;
            tokens.push_back({Kind::Word, text.mid(at, end - at).toLower()});
            at = end;
        } else if (c == '\'') {
            QString literal;
            for (++at;; ++at) {
                if (at >= text.size())
                    fail("unclosed text");
                if (text[at] == '\'') {
                    // Two quotes in a row stand for one, and the loop's own ++at then steps past
                    // the second.
                    if (at + 1 < text.size() && text[at + 1] == '\'') {
                        literal += '\'';
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                literal += text[at];
            }
            tokens.push_back({Kind::Text, literal});
        } else {
            static const QStringList pairs{"<>", "<=", ">="};
            const QString two = text.mid(at, 2);
            // Pairs are tried first; otherwise "<=" would come out as "<" and "=" and the
            // comparison would fail.
            if (pairs.contains(two)) {
                tokens.push_back({Kind::Symbol, two});
                at += 2;
            } else if (QString("+-*/^=<>()").contains(c)) {
                tokens.push_back({Kind::Symbol, QString(c)});
                ++at;
            } else {
                fail("unexpected character");
            }
        }
    }
    // The End token lets peek() read m_tokens[m_at] without a bounds test, even for an empty text.
    tokens.push_back({Kind::End});
    return tokens;
}

/// An operand as arithmetic sees it: a text that reads as a number is that number, nothing is 0.
FormulaValue normalized(const FormulaValue& value)
{
    // A blank text counts as 0 too, so '' = 0 compares two numbers and holds. Other texts and
    // truth values pass unchanged.
    if (std::holds_alternative<std::monostate>(value))
        return 0.0;
    if (const QString* text = std::get_if<QString>(&value)) {
        if (text->trimmed().isEmpty())
            return 0.0;
        if (const auto number = readNumber(*text))
            return *number;
    }
    return value;
}

double number(const FormulaValue& value)
{
    // A truth value is not taken as 1 or 0: (1=1)+1 ends in this failure.
    if (const double* n = std::get_if<double>(&value))
        return *n;
    fail("a number was expected");
}

bool truth(const FormulaValue& value)
{
    if (const bool* b = std::get_if<bool>(&value))
        return *b;
    if (const double* n = std::get_if<double>(&value))
        return *n != 0;
    fail("a truth value was expected");
}

double finite(double value)
{
    // Catches what "/" does not test for itself: 5/0 gives infinity and 0/0 gives NaN. An overflow
    // in "*" or "^" ends here too.
    if (!std::isfinite(value))
        fail("the result is not a finite number");
    return value;
}

double whole(const FormulaValue& value)
{
    const double n = number(value);
    if (n != std::trunc(n))
        fail("div and mod take whole numbers");
    return n;
}

// Moves through the tokens once and calculates as it goes, so one object serves one parse(). A
// failure leaves m_at and m_depth where they were. The operands are held by reference and must
// outlive the parser.
class Parser {
public:
    Parser(const QString& text, const std::vector<FormulaValue>& operands)
        : m_tokens(tokenize(text, operands.size())), m_operands(operands)
    {
    }

    FormulaValue parse()
    {
        FormulaValue value = relation();
        // Without this test a valid beginning would be enough, and "2 3" would give 2. It also
        // refuses 1<2<3, as relation() takes a single comparison.
        if (peek().kind != Kind::End)
            fail("unexpected text after the expression");
        return value;
    }

private:
    const Token& peek() const { return m_tokens[m_at]; }
    bool isSymbol(const char* symbol) const { return peek().kind == Kind::Symbol && peek().text == symbol; }
    bool isWord(const char* word) const { return peek().kind == Kind::Word && peek().text == word; }

    FormulaValue relation()
    {
        FormulaValue left = simple();
        static const QStringList comparisons{"=", "<>", "<", ">", "<=", ">="};
        if (peek().kind == Kind::Symbol && comparisons.contains(peek().text)) {
            const QString op = m_tokens[m_at++].text;
            return compare(op, left, simple());
        }
        return left;
    }

    FormulaValue simple()
    {
        FormulaValue value = term();
        // Looping instead of recursing groups equal operators from the left: 10-4-3 is 3, not 9.
        for (;;) {
            if (isSymbol("+")) {
                ++m_at;
                value = finite(number(value) + number(term()));
            } else if (isSymbol("-")) {
                ++m_at;
                value = finite(number(value) - number(term()));
            } else if (isWord("or")) {
                ++m_at;
                const bool left = truth(value);
                // The right side is read before `left` is looked at. The other way round, || would
                // skip term() and leave its tokens unread. "and" in term() keeps the same order.
                value = truth(term()) || left;
            } else {
                return value;
            }
        }
    }

    FormulaValue term()
    {
        FormulaValue value = power();
        for (;;) {
            if (isSymbol("*")) {
                ++m_at;
                value = finite(number(value) * number(power()));
            } else if (isSymbol("/")) {
                ++m_at;
                value = finite(number(value) / number(power()));
            } else if (isWord("div") || isWord("mod")) {
                const bool isDiv = m_tokens[m_at++].text == "div";
                const double left = whole(value);
                const double right = whole(power());
                // The result below does not pass through finite(), so a zero divisor is refused
                // here.
                if (right == 0)
                    fail("division by zero");
                // Both cut towards zero, so the remainder takes the sign of the left side: -7 div
                // 2 is -3 and -7 mod 2 is -1.
                value = isDiv ? std::trunc(left / right) : std::fmod(left, right);
            } else if (isWord("and")) {
                ++m_at;
                const bool left = truth(value);
                value = truth(power()) && left;
            } else {
                return value;
            }
        }
    }

    FormulaValue power()
    {
        FormulaValue base = factor();
        if (!isSymbol("^"))
            return base;
        ++m_at;
        // The exponent is read by power() itself, so "^" groups from the right: 2^3^2 is 2^9 =
        // 512. The base comes from factor() with its sign already applied: -2^2 is 4.
        return finite(std::pow(number(base), number(power())));
    }

    FormulaValue factor()
    {
        // Counts the factors open at this moment, not their total: ((1)) reaches 3. Each sign,
        // "not" or parenthesis opens one more.
        if (++m_depth > formulaBounds::nesting)
            fail("nested too deeply");
        FormulaValue value = unnested();
        --m_depth;
        return value;
    }

    FormulaValue unnested()
    {
        const Token token = peek();
        ++m_at;
        switch (token.kind) {
        case Kind::Number: return token.number;
        case Kind::Operand: return normalized(m_operands.at(token.operand));
        case Kind::Text: return normalized(token.text);
        case Kind::Word:
            // Takes one factor, so not a = b means (not a) = b.
            if (token.text == "not")
                return !truth(factor());
            if (token.text == "true" || token.text == "false")
                return token.text == "true";
            fail("unknown word");
        case Kind::Symbol:
            if (token.text == "-")
                return -number(factor());
            if (token.text == "+")
                return number(factor());
            if (token.text == "(") {
                FormulaValue inner = relation();
                if (!isSymbol(")"))
                    fail("unbalanced parentheses");
                ++m_at;
                return inner;
            }
            break;
        case Kind::End: break;
        }
        fail("syntax error");
    }

    static FormulaValue compare(const QString& op, const FormulaValue& left, const FormulaValue& right)
    {
        // normalized() has already turned numeric and blank texts into numbers, so an answer "7"
        // compares with 7, while 'abc' = 7 fails here.
        if (left.index() != right.index())
            fail("values of different kinds compared");
        // Each kind comes down to a sign, which the six operators then share. Texts go by
        // character code, so 'B' comes before 'a'; false comes before true; numbers compare
        // exactly, with no tolerance.
        int order = 0;
        if (const double* a = std::get_if<double>(&left)) {
            const double b = std::get<double>(right);
            order = *a < b ? -1 : *a > b ? 1 : 0;
        } else if (const QString* a = std::get_if<QString>(&left)) {
            order = QString::compare(*a, std::get<QString>(right));
        } else {
            order = int(std::get<bool>(left)) - int(std::get<bool>(right));
        }
        if (op == "=")
            return order == 0;
        if (op == "<>")
            return order != 0;
        if (op == "<")
            return order < 0;
        if (op == ">")
            return order > 0;
        if (op == "<=")
            return order <= 0;
        return order >= 0;
    }

    std::vector<Token> m_tokens;
    const std::vector<FormulaValue>& m_operands;
    size_t m_at = 0;
    int m_depth = 0;
};

}  // namespace

QString numberText(double value)
{
    // The logarithm of 0 is minus infinity, from which no digit count can be made.
    if (value == 0)
        return QStringLiteral("0");
    // Digits before the point: 1234.5 has 4, which leaves 11 decimals. Keeping to about 15 digits
    // hides binary noise, so 0.1+0.2 is shown as 0,3.
    const int digits = int(std::floor(std::log10(std::fabs(value)))) + 1;
    const int decimals = std::clamp(15 - digits, 0, 20);
    QString text = QString::number(value, 'f', decimals);
    // Without this test the zeros of 100 would be cut as well.
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    // A tiny negative value rounds to zeros but keeps its sign: -1e-22 is trimmed to "-0".
    if (text == "-0")
        text = "0";
    return text.replace('.', ',');
}

QString formulaText(const FormulaValue& value)
{
    if (const double* n = std::get_if<double>(&value))
        return numberText(*n);
    if (const bool* b = std::get_if<bool>(&value))
        return *b ? QStringLiteral("True") : QStringLiteral("False");
    if (const QString* text = std::get_if<QString>(&value))
        return *text;
    return {};
}

std::optional<double> readNumber(const QString& text)
{
    // One separator at most and no exponent: "1.234,5" and "1e5" are refused, and "1.234" is a
    // little over one, not a thousand.
    static const QRegularExpression pattern("\\A\\s*[-+]?\\s*\\d+(?:[.,]\\d+)?\\s*\\z");
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    QString plain = text;
    plain.remove(' ').replace(',', '.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Unlike truth(), this has an answer for every value: texts go by the list below, and nothing is
// false.
bool isTrue(const FormulaValue& value)
{
    if (const double* n = std::get_if<double>(&value))
        return *n != 0;
    if (const bool* b = std::get_if<bool>(&value))
        return *b;
    if (const QString* text = std::get_if<QString>(&value)) {
        static const QStringList no{"", "0", "NO", "NOT", "FALSE", "FALSO"};
        return !no.contains(text->toUpper());
    }
    return false;
}

QChar operandMark(size_t index)
{
    // Beyond this index the character would leave the range that operandIndex() knows.
    if (index > size_t(lastMark - firstMark))
        throw FormulaFailure("too many operands");
    return QChar(char16_t(firstMark + index));
}

std::optional<size_t> operandIndex(QChar c)
{
    if (c.unicode() < firstMark || c.unicode() > lastMark)
        return std::nullopt;
    return size_t(c.unicode() - firstMark);
}

QString shownText(const QString& text, const std::vector<FormulaValue>& operands)
{
    QString shown;
    for (const QChar c : text) {
        const auto index = operandIndex(c);
        // The loop runs over `text`, so inserted values are not searched for marks again. A mark
        // without an operand is kept as it is.
        shown += index && *index < operands.size() ? formulaText(operands[*index]) : QString(c);
    }
    return shown;
}

FormulaValue evaluateExpression(const QString& text, const std::vector<FormulaValue>& operands)
{
    FormulaValue value = Parser(text, operands).parse();
    // A lone operand or literal goes through no arithmetic, and so not through finite().
    if (const double* n = std::get_if<double>(&value); n && !std::isfinite(*n))
        fail("the result is not a finite number");
    return value;
}

bool hasOperator(const QString& text)
{
    static const QRegularExpression words("\\b(?:div|mod|and|or|not)\\b", QRegularExpression::CaseInsensitiveOption);
    // The minus of -5 and the slashes of a typed date count as operators. Marks are not looked
    // into, so an operand whose value is "a-b" does not count.
    static const QRegularExpression signs("[-+*/^=<>]");
    return text.contains(signs) || words.match(text).hasMatch();
}

}  // namespace questionnaires
