#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

namespace report {

/// A workbook of the legacy binary spreadsheet format (BIFF8 in a compound file) holding one worksheet of that name:
/// a row per entry, from the first row, a cell per value. Numbers (Decimal too) and dates are written as such, any
/// other value as its text; a null value leaves its cell empty. Throws Error when the sheet does not fit the format.
QByteArray legacyWorkbook(const QString& sheet, const std::vector<std::vector<QVariant>>& rows);

}  // namespace report
