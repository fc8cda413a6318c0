#pragma once

#include <QByteArray>

class QTextDocument;

namespace richtext::rtf {

/// The document as 7-bit RTF. Text in the default font or size names none, so that it follows whoever shows it.
QByteArray write(const QTextDocument& document);

}  // namespace richtext::rtf
