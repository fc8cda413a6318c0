#pragma once

#include "platform/richtext/rtf/Content.h"

namespace richtext::rtf {

/// Reads as much as makes sense, in time proportional to the input. Tables inside tables become paragraphs.
Content parse(const QByteArray& input);

/// The same, with the header, the footer and the page.
Document parseDocument(const QByteArray& input);

/// RTF that has already been decoded into characters.
Document parseText(const QString& stored);

/// Bytes of a Windows code page; one that is unknown here is read as Latin-1.
QString decode(const QByteArray& bytes, int codePage);

}  // namespace richtext::rtf
