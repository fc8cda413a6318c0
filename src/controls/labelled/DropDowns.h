#pragma once

#include "platform/base/Decimal.h"

#include <QDate>
#include <QWidget>

#include <functional>

/// The pop-ups that open under a field. Each goes away by itself, and its handler may throw.
namespace controls {

void dropCalendar(QWidget& field, QDate start, std::function<void(QDate)> picked);
void dropList(QWidget& field, const QStringList& items, int current, std::function<void(int)> picked);
/// The handler gets each value that the calculator shows.
void dropCalculator(QWidget& field, Decimal start, std::function<void(Decimal)> changed);

/// A pocket calculator's arithmetic.
class Calculator {
public:
    explicit Calculator(Decimal start) : m_shown(start) {}

    /// A digit, ",", one of "+-*/=%", "C" to clear, "<" to erase a digit or "±".
    void press(QChar key);
    Decimal value() const { return m_shown; }
    QString display() const { return m_typed.isEmpty() ? m_shown.toString() : m_typed; }

private:
    void type(const QString& text);
    void calculate();

    Decimal m_shown;
    Decimal m_operand;
    QString m_typed;
    QChar m_operator;
    bool m_hasSecondOperand = false;
};

}  // namespace controls
