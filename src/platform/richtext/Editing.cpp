/*
 * Edits a QTextDocument through cursors and turns one into the HTML of a mail. toggleList and
 * changeIndent collect the selected paragraphs, then reformat them from the top down inside one
 * edit block, so that a single undo reverts them; joinList decides which list a paragraph ends up
 * in. replaceMarkers changes the document that it is given, while toMailBody works on a copy.
 */
#include "platform/richtext/Editing.h"

#include "platform/base/Error.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace richtext {
namespace {

// Limits list items to levels 1 to 9, and other paragraphs to a margin of nine indent widths.
constexpr int deepestIndent = 9;

// Without a selection this is the caret's paragraph. One that the selection only touches at its
// start counts too.
QList<QTextBlock> selectedBlocks(const QTextCursor& cursor)
{
    QList<QTextBlock> blocks;
    QTextBlock block = cursor.document()->findBlock(cursor.selectionStart());
    for (; block.isValid() && block.position() <= cursor.selectionEnd(); block = block.next())
        blocks << block;
    return blocks;
}

void leaveList(const QTextBlock& block)
{
    QTextBlockFormat format = block.blockFormat();
    // The object index ties a paragraph to its list; -1 unties it.
    format.setObjectIndex(-1);
    QTextCursor(block).setBlockFormat(format);
}

/// Joins the nearest list above that has this format, within the same run of items, or else starts one.
void joinList(const QTextBlock& block, const QTextListFormat& format)
{
    // Passes over deeper items. Under items of levels 1, 2 and 2, a level 1 item joins the first
    // one's list and carries on its numbering.
    for (QTextBlock above = block.previous(); above.isValid() && above.textList(); above = above.previous()) {
        const QTextListFormat other = above.textList()->format();
        if (other.indent() == format.indent() && other.style() == format.style())
            return above.textList()->add(block);
        // An item that is no deeper and does not match ends the search: a level 2 item below one
        // of level 1 starts its own list.
        if (other.indent() <= format.indent())
            break;
    }
    QTextCursor(block).createList(format);
}

}  // namespace

void toggleList(QTextCursor cursor, QTextListFormat::Style style)
{
    // The caret's paragraph decides for the whole selection, so a mixed one ends up either all in
    // or all out.
    const bool leaving = cursor.currentList() && cursor.currentList()->format().style() == style;
    // A new list format has level 1, so items from deeper lists come up to that level.
    QTextListFormat format;
    format.setStyle(style);
    cursor.beginEditBlock();
    for (const QTextBlock& block : selectedBlocks(cursor)) {
        if (leaving)
            leaveList(block);
        else
            joinList(block, format);
    }
    cursor.endEditBlock();
}

void changeIndent(QTextCursor cursor, int steps)
{
    const double step = cursor.document()->indentWidth();
    cursor.beginEditBlock();
    for (const QTextBlock& block : selectedBlocks(cursor)) {
        if (const QTextList* list = block.textList()) {
            QTextListFormat format = list->format();
            // Level 1 is the lowest, so moving out does not take an item from its list.
            format.setIndent(std::clamp(format.indent() + steps, 1, deepestIndent));
            joinList(block, format);
        } else {
            QTextBlockFormat format = block.blockFormat();
            // With an indent width of 40, a margin of 340 moved in by one step stops at 360.
            format.setLeftMargin(std::clamp(format.leftMargin() + steps * step, 0.0, deepestIndent * step));
            QTextCursor(block).setBlockFormat(format);
        }
    }
    cursor.endEditBlock();
}

void replaceMarkers(QTextDocument& document, const QMap<QString, QString>& values)
{
    QStringList patterns;
    QHash<QString, QString> byCapitals;
    for (auto value = values.begin(); value != values.end(); ++value) {
        // Escaped, so that brackets or dots in a marker stand for themselves.
        patterns << QRegularExpression::escape(value.key());
        byCapitals[value.key().toUpper()] = *value;
    }
    // An empty pattern would match at every position.
    if (patterns.isEmpty())
        return;
    const QRegularExpression markers(patterns.join('|'), QRegularExpression::CaseInsensitiveOption);
    // After insertText the cursor stands behind the value, which is where the next search starts.
    for (QTextCursor found = document.find(markers); !found.isNull(); found = document.find(markers, found))
        found.insertText(byCapitals.value(found.selectedText().toUpper()));
}

MailBody toMailBody(const QTextDocument& document, const QString& title)
{
    const std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setMetaInformation(QTextDocument::DocumentTitle, title);
    MailBody body;
    const QString placeholder(QChar::ObjectReplacementCharacter);
    for (QTextCursor found = copy->find(placeholder); !found.isNull(); found = copy->find(placeholder, found)) {
        // Other embedded objects use the same placeholder character, so the format has to tell
        // which are pictures.
        if (!found.charFormat().isImageFormat())
            continue;
        QTextImageFormat format = found.charFormat().toImageFormat();
        const std::optional<Picture> picture = pictureOf(document, format);
        if (!picture)  // such as a picture pasted from a page, which the mail could not show
            throw Error(QCoreApplication::translate("Editing", "Unknown graphic format"));
        // Numbered by place, so a picture used twice is listed twice, under two names.
        const QString name = QString("image%1.%2").arg(body.pictures.size() + 1).arg(picture->jpeg ? "jpg" : "png");
        body.pictures.append({name, *picture});
        // Must be the name stored in the list, since a mail links its pictures by it.
        format.setName("cid:" + name);
        found.setCharFormat(format);
    }
    body.html = copy->toHtml();
    return body;
}

}  // namespace richtext
