/*
 * Moves text, RTF and pictures between an editor's document, the clipboard and the stored form,
 * which is RTF while rich text is accepted and plain text otherwise. Pasted data is tried as RTF,
 * then as a bare picture, and QTextEdit takes whatever is left. Pictures from the clipboard and
 * from bytes both pass through insertPicture, which limits their width.
 */
#include "platform/richtext/RichEdit.h"

#include "platform/richtext/Formats.h"
#include "platform/richtext/Rtf.h"

#include <QBuffer>
#include <QMimeData>

namespace richtext {
namespace {

constexpr double widestPicture = 600;

QByteArray rtfIn(const QMimeData& source)
{
    return source.hasFormat("text/rtf") ? source.data("text/rtf") : source.data("application/rtf");
}

}  // namespace

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent)
{
    setTabChangesFocus(true);
}

QString RichEdit::stored() const
{
    return acceptRichText() ? toRtf(*document()) : toPlainText();
}

void RichEdit::setStored(const QString& stored)
{
    // Without rich text the markup is stripped first, or the user would see RTF source.
    load(*document(), acceptRichText() ? stored : richtext::toPlainText(stored));
    setTextCursor(QTextCursor(document()));
}

bool RichEdit::insertPicture(const QByteArray& bytes)
{
    std::optional<QTextImageFormat> format = pictureFormat(bytes);
    if (!format)
        return false;
    // The height is scaled first because it needs the old width: 1200 by 800 becomes 600 by 400.
    if (format->width() > widestPicture) {
        format->setHeight(format->height() * widestPicture / format->width());
        format->setWidth(widestPicture);
    }
    textCursor().insertImage(*format);
    return true;
}

bool RichEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return QTextEdit::canInsertFromMimeData(source) ||
           (acceptRichText() && (source->hasImage() || !rtfIn(*source).isEmpty()));
}

void RichEdit::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly())
        return;
    // RTF goes first, so that a source offering several forms keeps its formatting.
    if (const QByteArray rtf = rtfIn(*source); acceptRichText() && !rtf.isEmpty()) {
        QTextCursor cursor = textCursor();
        insert(cursor, fromBytes(rtf));
    } else if (acceptRichText() && source->hasImage() && !source->hasText()) {
        QBuffer png;
        source->imageData().value<QImage>().save(&png, "PNG");
        insertPicture(png.data());
    } else {
        QTextEdit::insertFromMimeData(source);
    }
}

}  // namespace richtext
