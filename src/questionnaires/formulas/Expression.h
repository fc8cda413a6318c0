#pragma once

#include <QString>

#include <stdexcept>
#include <variant>
#include <vector>

namespace questionnaires {

/// A value of a formula: nothing, a number, a text or a truth value.
using FormulaValue = std::variant<std::monostate, double, QString, bool>;

/// Why an evaluation could not go on.
class FormulaFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Bounds that keep every evaluation short.
namespace formulaBounds {
constexpr int length = 4000;
constexpr int nesting = 32;
constexpr int references = 32;
}  // namespace formulaBounds

/// A value as a formula shows it: numbers with a decimal comma, at most 15 significant digits and no grouping;
/// truth values "True" and "False"; nothing as an empty text.
QString formulaText(const FormulaValue& value);
QString numberText(double value);

/// A text that reads as a number, with a decimal comma or point; none otherwise.
std::optional<double> readNumber(const QString& text);

/// Whether a value counts as true: a number other than 0, a true value, or a text other than "", "0", "NO", "NOT",
/// "FALSE" and "FALSO" in any case.
bool isTrue(const FormulaValue& value);

/// The value that stands in a formula's text for operand `index`. Operands are values that the expression takes
/// whole: never read again as formula text.
QChar operandMark(size_t index);
/// The operand a character stands for, or none.
std::optional<size_t> operandIndex(QChar c);
/// The text with each operand written as its value, as a failure shows it.
QString shownText(const QString& text, const std::vector<FormulaValue>& operands);

/// Evaluates arithmetic, comparisons and logic with Pascal's precedence: not and signs; ^; *, /, div, mod, and;
/// +, -, or; then =, <>, <, >, <=, >=. Numbers take a decimal comma or point. Throws FormulaFailure on a syntax
/// error, a type mismatch, a division by zero or a result that is not finite.
FormulaValue evaluateExpression(const QString& text, const std::vector<FormulaValue>& operands);

/// Whether a text holds an operator that evaluateExpression() would act on.
bool hasOperator(const QString& text);

}  // namespace questionnaires
