/*
 * Writes the body first, since fonts and colours get their numbers when a cell first uses them,
 * and then puts the header with both tables before it. Rows come from rowsOf sheet by sheet, and
 * each sheet is a section with its own paper size.
 */
#include "platform/report/exports/Writers.h"
#include "platform/report/render/Pictures.h"

// Each row of a sheet becomes a table row, which a word processor can edit and reflow.
namespace report {
namespace {

// A twip is 1/1440 inch and a unit 1/96, hence 15: 100 units are 1500 twips.
QByteArray twips(double units)
{
    return QByteArray::number(qRound(units * 15));
}

QByteArray escaped(const QString& text)
{
    QByteArray rtf;
    for (QChar c : text) {
        if (c == '\n')
            rtf += "\\line ";
        else if (c == '\\' || c == '{' || c == '}')
            rtf += QByteArray("\\") + c.toLatin1();
        else if (c.unicode() >= 0xa0 && c.unicode() <= 0xff)
            rtf += "\\'" + QByteArray::number(c.unicode(), 16);
        else if (c.unicode() > 126)
            rtf += "\\u" + QByteArray::number(qint16(c.unicode())) + '?';
        else if (c >= ' ' || c == '\t')
            rtf += c.toLatin1();
    }
    return rtf;
}

bool isDrawing(const Mark& mark)
{
    return !mark.picture.isNull() || mark.item->kind == ItemKind::Chart || mark.item->kind == ItemKind::Barcode;
}

// Unlike the table of the CSV, this keeps repeated marks, because every sheet remains a page of
// its own.
bool isContent(const Mark& mark)
{
    return saysSomething(mark) || isDrawing(mark) || (mark.item->kind == ItemKind::Text && mark.item->tall);
}

class RtfWriter {
public:
    QByteArray write(const Document& document)
    {
        for (const Sheet& sheet : document.sheets) {
            m_body += QByteArray(&sheet == &document.sheets.front() ? "" : "\\sect") + "\\sectd\\pgwsxn" +
                      twips(sheet.paper.width()) + "\\pghsxn" + twips(sheet.paper.height()) +
                      "\\marglsxn0\\margrsxn0\\margtsxn567\\margbsxn283\n";
            for (const MarkRow& row : rowsOf(sheet, isContent))
                writeRow(row);
            // A table must be followed by a paragraph; this one is only a point high.
            m_body += "\\pard\\plain\\fs2\\par\n";
        }
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
        for (qsizetype i = 0; i < m_fonts.size(); ++i)
            rtf += "{\\f" + QByteArray::number(i) + "\\fswiss " + escaped(m_fonts[i]) + ";}";
        rtf += "}{\\colortbl;";
        for (const QColor& color : m_colors)
            rtf +=
                QString("\\red%1\\green%2\\blue%3;").arg(color.red()).arg(color.green()).arg(color.blue()).toLatin1();
        return rtf + "}\n" + m_body + "}";
    }

private:
    template <typename T>
    static qsizetype indexIn(QList<T>& table, const T& entry)
    {
        if (!table.contains(entry))
            table << entry;
        return table.indexOf(entry);
    }

    // Number 0 is the automatic colour, the empty entry that opens the colour table, so the list
    // starts at 1.
    QByteArray color(const QColor& color) { return QByteArray::number(indexIn(m_colors, color) + 1); }

    // RTF wants all cell definitions of a row before the contents, so definitions go straight to
    // the body while contents wait in cells. Each \cellx needs its matching \cell. The row must
    // not be empty.
    void writeRow(const MarkRow& row)
    {
        QByteArray cells;
        double right = row.front()->rect.left();
        m_body += "\\trowd\\trgaph60\\trleft" + twips(right);
        for (const Mark* mark : row) {
            // A cell begins where the previous one ends, so a gap needs an empty cell: after a
            // mark ending at 100, one starting at 150 is preceded by a blank cell from 100 to 150.
            if (mark->rect.left() > right + 1) {
                m_body += "\\cellx" + twips(right = mark->rect.left());
                cells += "\\pard\\intbl\\cell\n";
            }
            const Item& item = *mark->item;
            // Borders and fill belong to the next \cellx, so they must come before it.
            for (char side : {'l', 't', 'r', 'b'})
                if (item.border.contains(side))
                    m_body += QByteArray("\\clbrdr") + side + "\\brdrs\\brdrw" + twips(item.borderWidth) + "\\brdrcf" +
                              color(item.borderColor);
            if (item.fill.isValid())
                m_body += "\\clcbpat" + color(item.fill);
            // Right edges must keep growing, so a mark that ends inside the previous cell still
            // gets a width of mm.
            m_body += "\\cellx" + twips(right = std::max(mark->rect.right(), right + mm));
            cells += cell(*mark);
        }
        m_body += '\n' + cells + "\\row\n";
    }

    QByteArray cell(const Mark& mark)
    {
        const Item& item = *mark.item;
        QByteArray rtf = QByteArray("\\pard\\plain\\intbl\\q") + "lcrj"[int(item.align)] + "\\sb" +
                         twips(item.padY / 2) + "\\sa" + twips(item.padY / 2);
        if (isDrawing(mark))
            return rtf + "{\\pict\\pngblip\\picwgoal" + twips(mark.rect.width()) + "\\pichgoal" +
                   twips(mark.rect.height()) + '\n' + pngBytes(markPicture(mark)).toHex() + "}\\cell\n";
        // Sizes are in half points, so 10.5 is written as 21. The space ends the last control word
        // and is not shown; without it, the text could be read as part of that word.
        return rtf + "{\\f" + QByteArray::number(indexIn(m_fonts, item.font)) + "\\fs" +
               QByteArray::number(qRound(item.size * 2)) + "\\cf" + color(item.color) + (item.bold ? "\\b" : "") +
               (item.italic ? "\\i" : "") + (item.underline ? "\\ul" : "") + ' ' + escaped(mark.text) + "}\\cell\n";
    }

    QByteArray m_body;
    // The first font is the one \deff0 refers to, so the table is never empty.
    QStringList m_fonts{"Arial"};
    QList<QColor> m_colors;
};

}  // namespace

QByteArray writeRtf(const Document& document)
{
    // The tables grow with each document, so every call takes a new writer.
    return RtfWriter().write(document);
}

}  // namespace report
