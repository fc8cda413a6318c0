#pragma once

#include "platform/report/engine/Data.h"
#include "platform/report/render/Document.h"

namespace report {

enum class Format { Csv, Excel, Html, Pdf, Rtf, Tiff, Text, Xml, DotMatrix };

struct FormatInfo {
    Format format;
    QString name, extension;
    QByteArray (*write)(const Document&);
};

/// In the order of the enumeration.
const std::vector<FormatInfo>& formats();

QByteArray exported(const Document& document, Format format);
/// Replaces the file, or throws Error and leaves it as it was.
void exportToFile(const Document& document, Format format, const QString& fileName);

/// A table as a spreadsheet: its columns as a bold first row (none when they are empty), numbers and dates as such,
/// `header` and `footer` on every printed page in the spreadsheet's codes ("Página &P de &N").
QByteArray spreadsheetOf(const Table& table, const QString& header, const QString& footer);

}  // namespace report
