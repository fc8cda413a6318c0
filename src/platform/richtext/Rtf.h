#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

/// Rich text as the database stores it. A "stored" text is RTF, or else plain text, which is accepted everywhere.
/// Reading never fails: of damaged RTF, what can be understood is kept.
namespace richtext {

bool isRtf(const QString& stored);

/// Replaces the document's content. Text that names no font or size takes the document's default.
void load(QTextDocument& document, const QString& stored);

/// Inserts at the cursor, as one undoable step.
void insert(QTextCursor& cursor, const QString& stored);

/// The document as RTF in 7-bit characters; an empty text for an empty document.
QString toRtf(const QTextDocument& document);

/// The text alone, with "\n" between paragraphs and tabs between cells. Cheap enough for painting grid cells.
QString toPlainText(const QString& stored);

/// The stored form of the bytes of a file or binary column: RTF in any code page, UTF-8 or Windows-1252 text.
QString fromBytes(const QByteArray& bytes);

}  // namespace richtext
