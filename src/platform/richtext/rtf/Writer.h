#pragma once

#include "platform/richtext/rtf/Content.h"

#include <QByteArray>

class QTextDocument;

namespace richtext::rtf {

/// The document as 7-bit RTF. Text in the default font or size names none, so that it follows whoever shows it.
QByteArray write(const QTextDocument& document);

/// A whole text: the page's measures, then the header and footer when they are not empty, then the body.
QByteArray write(const QTextDocument& body, const Section& section, const QTextDocument* header,
                 const QTextDocument* footer);

}  // namespace richtext::rtf
