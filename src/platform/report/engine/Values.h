#pragma once

#include "platform/base/Decimal.h"
#include "platform/report/engine/Data.h"

namespace report {

bool isNumber(const QVariant& value);
/// Zero for what is not a number.
double toDouble(const QVariant& value);
Decimal toDecimal(const QVariant& value);
/// False for null, zero, an empty text and the flag "0".
bool isSet(const QVariant& value);

/// A text or a blob as it is stored, which may be RTF.
QString storedText(const QVariant& value);
/// The value as a Spanish reader expects it.
QString plainText(const QVariant& value);
/// The value in one of the templates' named formats. Throws Error for an unknown one.
QString formatted(const QVariant& value, const QString& format, const Data& data);

/// Exact totals. Nulls do not count.
class Accumulator {
public:
    void add(const QVariant& value);
    /// `function` is SUM, AVG, MIN, MAX or COUNT.
    QVariant result(const QString& function) const;
    /// The sum of numbers; of anything else, the greatest.
    QVariant sumOrText() const { return isNumber(m_greatest) ? result("SUM") : m_greatest; }

private:
    Decimal m_sum;
    int m_count = 0;
    QVariant m_least, m_greatest;
};

}  // namespace report
