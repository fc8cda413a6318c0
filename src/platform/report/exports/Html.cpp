/*
 * Turns each sheet into a section whose marks are placed by absolute coordinates. The body is
 * collected first, because the style classes are discovered while walking the marks, and the head
 * with those classes is put before it at the end. Plain text becomes real text, other marks become
 * embedded PNG pictures, so the page needs no other files.
 */
#include "platform/report/exports/Writers.h"
#include "platform/report/render/Pictures.h"

namespace report {
namespace {

QString px(double length)
{
    return QString::number(length, 'f', 1) + "px";
}

QString place(const QRectF& r)
{
    return QString("left:%1;top:%2;width:%3;height:%4").arg(px(r.left()), px(r.top()), px(r.width()), px(r.height()));
}

// Holds the look without the position, so items that look alike give equal strings and can share
// one class.
QString styleOf(const Item& item)
{
    // The font name is written between single quotes in the style sheet, so a quote or brace in it
    // would end the string or the rule. "O'Neil Sans" becomes "ONeil Sans".
    static const QRegularExpression unsafe("[^\\w -]");
    // Both tables are indexed by the enumerators, so their order must follow Align and its
    // vertical counterpart. The fourth alignment is written as left.
    const char* aligns[] = {"left", "center", "right", "left"};
    const char* valigns[] = {"flex-start", "center", "flex-end"};
    QString style = QString("font:%1%2%3pt/%4 '%5',sans-serif;color:%6;text-align:%7;justify-content:%8;padding:%9")
                        .arg(item.italic ? "italic " : "", item.bold ? "bold " : "", QString::number(item.size),
                             QString::number(item.spacing), QString(item.font).remove(unsafe), item.color.name(),
                             aligns[int(item.align)], valigns[int(item.valign)], px(item.padY) + ' ' + px(item.padX));
    if (item.underline)
        style += ";text-decoration:underline";
    if (item.fill.isValid())
        style += ";background:" + item.fill.name();
    // The first letter of each side is what the item's border text is searched for: "lt" draws the
    // left and top sides.
    for (const QString side : {"left", "top", "right", "bottom"})
        if (item.border.contains(side[0]))
            style += QString(";border-%1:%2 solid %3").arg(side, px(item.borderWidth), item.borderColor.name());
    return style;
}

}  // namespace

QByteArray writeHtml(const Document& document)
{
    QStringList styles;
    // Maps an item to the position of its style in the list above, which is also the number of its
    // class. Marks that share an item build the style once.
    QHash<const Item*, qsizetype> classes;
    QString body;
    for (const Sheet& sheet : document.sheets) {
        body +=
            QString("<section style=\"width:%1;height:%2\">\n").arg(px(sheet.paper.width()), px(sheet.paper.height()));
        for (const Mark& mark : sheet.marks) {
            if (mark.item->kind != ItemKind::Text && !mark.rich) {
                const QRectF area = mark.rect.adjusted(-1, -1, 1, 1);
                body += QString("<img style=\"%1\" alt=\"%2\" src=\"data:image/png;base64,%3\"/>\n")
                            .arg(place(area), mark.text.toHtmlEscaped(), pngBytes(markPicture(mark)).toBase64());
                continue;
            }
            if (!classes.contains(mark.item.get())) {
                const QString style = styleOf(*mark.item);
                if (!styles.contains(style))
                    styles << style;
                classes[mark.item.get()] = styles.indexOf(style);
            }
            if (mark.rich) {
                // The picture has the look, and the invisible text over it can be searched and copied.
                body +=
                    QString(
                        "<img style=\"%1\" alt=\"\" src=\"data:image/png;base64,%2\"/>\n<div style=\"%1;opacity:0;overflow:hidden;white-space:pre-wrap\">%3</div>\n")
                        .arg(place(mark.rect.adjusted(-1, -1, 1, 1)), pngBytes(markPicture(mark)).toBase64(),
                             mark.text.toHtmlEscaped());
                continue;
            }
            // The lines arrive already broken; joined by line feeds under white-space:pre, they
            // keep those breaks and the browser adds none.
            QStringList lines;
            for (const QString& line : mark.lines)
                lines << line.trimmed().toHtmlEscaped();
            body += QString("<div class=\"s%1\" style=\"%2\">%3</div>\n")
                        .arg(QString::number(classes[mark.item.get()]), place(mark.rect), lines.join('\n'));
        }
        body += "</section>\n";
    }

    // A relative section makes the marks' coordinates count from the corner of their own sheet,
    // and break-after prints each sheet on its own page. The column direction of the flex box is
    // what makes justify-content in styleOf act vertically.
    QString html =
        "<!DOCTYPE html>\n<html lang=\"es\"><head><meta charset=\"utf-8\"/><title>" + document.title.toHtmlEscaped() +
        "</title><style>\n@page{margin:0}body{margin:0}section{position:relative;margin:auto;break-after:page}\n"
        "section>*{position:absolute;box-sizing:border-box;white-space:pre;display:flex;flex-direction:column}\n";
    for (qsizetype i = 0; i < styles.size(); ++i)
        html += QString(".s%1{%2}\n").arg(QString::number(i), styles[i]);
    return (html + "</style></head><body>\n" + body + "</body></html>\n").toUtf8();
}

}  // namespace report
