/*
 * Four writers that keep text and drop the look. CSV and XML go through tableOf and so share rows
 * and columns, where a null mark is an empty cell. Plain text and the dot matrix printer share
 * typedPages, which places the marks on a grid of characters.
 */
#include "platform/base/Text.h"
#include "platform/report/engine/Values.h"
#include "platform/report/exports/Writers.h"
#include "platform/report/model/TemplateFile.h"

#include <QXmlStreamWriter>

namespace report {
namespace {

// 96 units to the inch make a character about 5.65 units wide, so a mark at 100 starts in column
// 18.
constexpr double characterWidth = 96.0 / 17;  // condensed type, 17 to the inch

QString csvCell(const Mark* mark)
{
    // A leading sign counts as a formula only if something other than digits, spaces, separators,
    // % or € follows: "-5,20 €" stays as it is, "-A1" gets the apostrophe.
    static const QRegularExpression formula(R"(^([=@]|[-+](?![\d\s.,%€]*$)))",
                                            QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression special("[;\"\r\n]");
    QString text = mark ? mark->text : QString();
    // A spreadsheet would run it.
    if (mark && !isNumber(mark->value) && text.contains(formula))
        text.prepend('\'');
    // Quotes inside are doubled, so a"b becomes "a""b".
    return text.contains(special) ? '"' + text.replace('"', "\"\"") + '"' : text;
}

// A row of marks takes as many text lines as its tallest mark, and line i of every mark is typed
// on the same one.
QString typed(const Sheet& sheet)
{
    QString page;
    for (const MarkRow& row : rowsOf(sheet, saysSomething)) {
        QStringList lines;
        for (const Mark* mark : row) {
            const QStringList own = mark->lines.isEmpty() ? mark->text.split('\n') : mark->lines;
            lines.resize(std::max(lines.size(), own.size()));
            for (qsizetype i = 0; i < own.size(); ++i) {
                const QString text = own[i].trimmed();
                // Right-aligned text is placed by its end, so its start depends on its length and
                // can even be negative. The padding below therefore keeps at least one space after
                // what is already typed: with 10 characters on the line and column 8 wanted, the
                // text starts at 11.
                const qsizetype column = mark->item->align == Align::Right
                                             ? qRound(mark->inner().right() / characterWidth) - text.size()
                                             : qRound(mark->inner().left() / characterWidth);
                lines[i] =
                    lines[i].leftJustified(std::max(column, lines[i].isEmpty() ? 0 : lines[i].size() + 1)) + text;
            }
        }
        page += lines.join("\r\n") + "\r\n";
    }
    return page;
}

QString typedPages(const Document& document)
{
    QStringList pages;
    for (const Sheet& sheet : document.sheets)
        pages << typed(sheet);
    // Form feeds stand between pages only, with none after the last.
    return pages.join('\f');
}

}  // namespace

QByteArray writeCsv(const Document& document)
{
    QString text;
    for (const MarkRow& row : tableOf(document)) {
        QStringList cells;
        for (const Mark* mark : row)
            cells << csvCell(mark);
        text += cells.join(';') + "\r\n";
    }
    return toWindows1252(text);
}

QByteArray writeText(const Document& document)
{
    return typedPages(document).toUtf8();
}

// The closing form feed ejects the last page, and the second reset keeps the condensed type from
// affecting the next job.
QByteArray writeDotMatrix(const Document& document)
{
    // ESC/P: reset and condensed type. The data must not be able to send commands of their own.
    return "\x1b@\x0f" + toWindows1252(typedPages(document).remove(QChar(0x1b))) + "\f\x1b@";
}

QByteArray writeXml(const Document& document)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement("report");
    xml.writeAttribute("title", xmlSafe(document.title));
    for (const MarkRow& row : tableOf(document)) {
        xml.writeStartElement("row");
        for (const Mark* mark : row) {
            xml.writeStartElement("cell");
            if (mark && !mark->item->name.isEmpty())
                xml.writeAttribute("name", xmlSafe(mark->item->name));
            // An empty cell is still written, so a cell's position in its row tells its column.
            xml.writeCharacters(mark ? xmlSafe(mark->text) : QString());
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    // Also closes the root element, which is still open.
    xml.writeEndDocument();
    return bytes;
}

}  // namespace report
