/*
 * Converts between stored texts, Qt documents and plain strings. Reading goes through the RTF
 * parser, whose blocks either are built into a document at a cursor or, for plain text, are
 * flattened without any document. Text that doesn't start as RTF takes a plain path in each
 * reading function.
 */
#include "platform/richtext/Rtf.h"

#include "platform/richtext/rtf/Builder.h"
#include "platform/richtext/rtf/Parser.h"
#include "platform/richtext/rtf/Writer.h"

#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace richtext {
namespace {

rtf::Content parseStored(const QString& stored)
{
    return rtf::parseText(stored).body;
}

QString plainTextOf(const std::vector<rtf::Paragraph>& paragraphs, QChar separator)
{
    QStringList lines;
    // Pictures leave only a placeholder character in the text, which is dropped here.
    for (const rtf::Paragraph& paragraph : paragraphs)
        lines << paragraph.text().remove(QChar::ObjectReplacementCharacter).replace(QChar::LineSeparator, separator);
    return lines.join(separator);
}

}  // namespace

bool isRtf(const QString& stored)
{
    return QStringView(stored).trimmed().startsWith(u"{\\rtf");
}

void load(QTextDocument& document, const QString& stored)
{
    const bool undoable = document.isUndoRedoEnabled();
    // Switching undo off empties the history, so the user can't undo back to the previous content.
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    if (isRtf(stored))
        rtf::build(parseStored(stored), cursor);
    else
        cursor.insertText(stored, {});
    document.setUndoRedoEnabled(undoable);
    document.setModified(false);
}

void insert(QTextCursor& cursor, const QString& stored)
{
    // Plain text takes on the character format at the cursor, while load inserts it with an empty
    // one.
    if (!isRtf(stored))
        return cursor.insertText(stored);
    QTextDocument source;
    load(source, stored);
    cursor.insertFragment(QTextDocumentFragment(&source));
}

QString toRtf(const QTextDocument& document)
{
    return document.isEmpty() ? QString() : QString::fromLatin1(rtf::write(document));
}

QString toPlainText(const QString& stored)
{
    if (!isRtf(stored))
        return QString(stored).replace("\r\n", "\n");
    QStringList lines;
    for (const rtf::Block& block : parseStored(stored)) {
        if (const auto* paragraph = std::get_if<rtf::Paragraph>(&block)) {
            lines << plainTextOf({*paragraph}, '\n');
            continue;
        }
        for (const rtf::Row& row : std::get<rtf::Table>(block)) {
            // A row becomes one line: breaks inside a cell turn into spaces, so cells "a" and "b"
            // give "a", a tab and "b".
            QStringList cells;
            for (const rtf::Cell& cell : row.cells)
                cells << plainTextOf(cell.paragraphs, ' ');
            lines << cells.join('\t');
        }
    }
    return lines.join('\n');
}

QString fromBytes(const QByteArray& bytes)
{
    // The start of the data is enough to recognise RTF, which need not be decoded for that.
    if (isRtf(QString::fromLatin1(bytes.left(64)))) {
        // Going through a document turns RTF of any code page into the 7-bit form that toRtf
        // writes.
        QTextDocument document;
        QTextCursor cursor(&document);
        rtf::build(rtf::parse(bytes), cursor);
        return toRtf(document);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    // "café " in Windows-1252 holds the byte 0xE9 before a space, which is invalid UTF-8, so the
    // bytes are decoded again as 1252.
    return utf8.hasError() ? rtf::decode(bytes, 1252) : text;
}

}  // namespace richtext
