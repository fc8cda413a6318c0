#pragma once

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

}  // namespace report
