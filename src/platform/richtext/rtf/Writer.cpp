/*
 * Writes a QTextDocument as RTF, optionally with page measures, a header and a footer. Frames are
 * walked down to tables, cells, paragraphs and runs, which add words and escaped text to m_body.
 * Fonts and colours get their numbers when they are first used, so the head with both tables can
 * be built only after the body is finished. Parser reads back words used here, such as \pn, \field
 * and \chpgn, so the two have to stay in step.
 */
#include "platform/richtext/rtf/Writer.h"

#include "platform/richtext/Formats.h"
#include "platform/richtext/rtf/Content.h"

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace richtext::rtf {
namespace {

/// The text width of an A4 page with margins of 20 mm.
constexpr int pageTwips = 9638;

int twips(double pixels)
{
    return qRound(pixels * twipsPerPixel);
}

QByteArray word(const char* name, qsizetype number)
{
    return '\\' + QByteArray(name) + QByteArray::number(number);
}

QByteArray unlessZero(const char* name, qsizetype number)
{
    return number ? word(name, number) : QByteArray();
}

QByteArray escaped(const QString& text)
{
    QByteArray result;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == '\\' || code == '{' || code == '}')
            result.append('\\').append(char(code));
        else if (code == '\t')
            result += "\\tab ";
        else if (code == QChar::LineSeparator)
            result += "\\line ";
        else if (code >= 0xA0 && code <= 0xFF)
            result += "\\'" + QByteArray::number(code, 16);
        else if (code >= 0x80)
            result += word("u", qint16(code)) + '?';
        else if (code >= ' ')
            result += char(code);
    }
    return result;
}

/// The right edge of each column, in twips. Columns of no set width share what the others leave of the page.
std::vector<int> edgesOf(const QTextTable& table)
{
    const QList<QTextLength> constraints = table.format().columnWidthConstraints();
    std::vector<int> widths;
    for (int column = 0; column < table.columns(); ++column) {
        // Zero marks a column of no set width; a column without a constraint reads as one of
        // these. A percentage counts against the A4 text width.
        const QTextLength length = constraints.value(column);
        widths.push_back(length.type() == QTextLength::VariableLength ? 0
                                                                      : twips(length.value(pageTwips / twipsPerPixel)));
    }
    // Widths of 3638, 0 and 0 leave 6000, so the share is 3000 and the edges are 3638, 6638 and
    // 9638. A share is at least 600 twips, and the inner max avoids a division by zero.
    const int rest = pageTwips - std::accumulate(widths.begin(), widths.end(), 0);
    const int share = std::max(600, rest / std::max(1, int(std::ranges::count(widths, 0))));
    std::ranges::replace(widths, 0, share);
    std::partial_sum(widths.begin(), widths.end(), widths.begin());
    return widths;
}

class Writer {
public:
    explicit Writer(const QTextDocument& document) : m_document(&document) {}

    QByteArray run(const Section* section = nullptr, const QTextDocument* header = nullptr,
                   const QTextDocument* footer = nullptr)
    {
        if (section)
            writeSection(*section);
        const QTextDocument* body = m_document;
        for (const auto& [name, part] : {std::pair{"{\\header ", header}, {"{\\footer ", footer}}) {
            if (!part || part->isEmpty())
                continue;
            // The helpers ask m_document for indents, default font and pictures, so it has to
            // point to the part being written, and back to the body afterwards.
            m_document = part;
            m_body += name;
            writeFrame(*part->rootFrame());
            m_body += "}\n";
        }
        m_document = body;
        writeFrame(*m_document->rootFrame());
        QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss ;}";
        for (qsizetype i = 0; i < m_fonts.size(); ++i)
            head += '{' + word("f", i + 1) + "\\fnil " + escaped(m_fonts[i]) + ";}";
        head += "}{\\colortbl;";
        for (const QColor& colour : std::as_const(m_colours))
            head += word("red", colour.red()) + word("green", colour.green()) + word("blue", colour.blue()) + ';';
        return head + "}\n" + m_body + '}';
    }

private:
    void writeSection(const Section& section)
    {
        m_body += word("paperw", section.paperWidth) + word("paperh", section.paperHeight) +
                  word("margl", section.left) + word("margr", section.right) + word("margt", section.top) +
                  word("margb", section.bottom) + word("headery", section.header) + word("footery", section.footer) +
                  '\n';
    }

    // Adds the entry if it is new. The number is one above its index, because number 0 is the
    // default font in one table and the automatic colour in the other.
    template <typename T>
    static qsizetype numberIn(QList<T>& table, const T& entry)
    {
        if (!table.contains(entry))
            table << entry;
        return table.indexOf(entry) + 1;
    }

    // Empty for a missing brush or a fully transparent colour, which leaves the reader's default.
    // Alpha is dropped before the lookup, so colours that differ in nothing else share an entry.
    QByteArray colour(const char* name, const QBrush& brush)
    {
        if (brush.style() == Qt::NoBrush || brush.color().alpha() == 0)
            return {};
        return word(name, numberIn(m_colours, QColor(brush.color().rgb())));
    }

    void writeFrame(const QTextFrame& frame)
    {
        for (auto child = frame.begin(); !child.atEnd(); ++child) {
            if (const auto* table = qobject_cast<QTextTable*>(child.currentFrame())) {
                writeTable(*table);
            } else if (child.currentFrame()) {
                writeFrame(*child.currentFrame());
            } else {
                // A document cannot begin with a table: the empty paragraph before one is not the user's.
                const QTextBlock block = child.currentBlock();
                // A copy, so looking ahead does not move the loop. The block left out is at
                // position 0, holds just its separator and has a frame right behind it.
                auto next = child;
                if (block.position() > 0 || block.length() > 1 || !(++next).currentFrame())
                    writeParagraph(block, false, "\\par\n");
            }
        }
    }

    void writeTable(const QTextTable& table)
    {
        const std::vector<int> edges = edgesOf(table);
        for (int row = 0; row < table.rows(); ++row) {
            QList<QTextTableCell> cells;
            // A cell spanning columns is taken once. One spanning rows turns up again in each row
            // it covers, with row() still naming its top row.
            for (int column = 0; column < table.columns(); column += std::max(1, cells.last().columnSpan()))
                cells << table.cellAt(row, column);

            m_body += "\\trowd\\trgaph60";
            for (const QTextTableCell& cell : cells) {
                if (cell.rowSpan() > 1)
                    m_body += cell.row() == row ? "\\clvmgf" : "\\clvmrg";
                if (table.format().border() > 0)
                    m_body += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs";
                // A cell in column 1 spanning 2 ends at the edge of column 2. \cellx closes the
                // cell's definition, so the merge, border and colour words have to come before it.
                const size_t last = std::min<size_t>(cell.column() + cell.columnSpan(), edges.size()) - 1;
                m_body += colour("clcbpat", cell.format().background()) + word("cellx", edges[last]);
            }
            m_body += '\n';
            // The row needs as many \cell as \cellx, so the covered part of a vertical merge gets
            // an empty cell.
            for (const QTextTableCell& cell : cells) {
                if (cell.row() == row)
                    writeCell(cell);
                else
                    m_body += "\\pard\\intbl\\cell\n";
            }
            m_body += "\\row\n";
        }
    }

    void writeCell(const QTextTableCell& cell)
    {
        // The last block ends with \cell in place of \par, or the cell would gain an empty
        // paragraph. Going by blocks flattens a table inside the cell into paragraphs.
        const QTextBlock last = cell.lastCursorPosition().block();
        for (QTextBlock block = cell.firstCursorPosition().block(); block != last; block = block.next())
            writeParagraph(block, true, "\\par\n");
        writeParagraph(last, true, "\\cell\n");
    }

    void writeParagraph(const QTextBlock& block, bool inTable, const char* end)
    {
        // Both resets make a paragraph independent of the one before, so the words that follow
        // state only what differs from the defaults.
        m_body += inTable ? "\\pard\\plain\\intbl" : "\\pard\\plain";
        m_body += paragraphWords(block);
        // An empty paragraph has no run to carry its font and size, so its own format is written;
        // the next \plain ends it.
        if (block.length() == 1 && !inTable)
            m_body += characterWords(block.charFormat());
        // Ends the last control word; without it a text that starts with a digit could be read as
        // its number.
        m_body += ' ';
        for (auto run = block.begin(); !run.atEnd(); ++run)
            writeRun(run.fragment().text(), run.fragment().charFormat());
        m_body += end;
    }

    QByteArray paragraphWords(const QTextBlock& block)
    {
        const QTextBlockFormat format = block.blockFormat();
        const Qt::Alignment alignment = format.alignment();
        QByteArray words = alignment & Qt::AlignRight     ? "\\qr"
                           : alignment & Qt::AlignHCenter ? "\\qc"
                           : alignment & Qt::AlignJustify ? "\\qj"
                                                          : "";
        if (const QTextList* list = block.textList()) {
            words += listWords(*list, block);
        } else {
            words += unlessZero("li", twips(format.leftMargin() + format.indent() * m_document->indentWidth())) +
                     unlessZero("fi", twips(format.textIndent()));
        }
        words += unlessZero("ri", twips(format.rightMargin())) + unlessZero("sb", twips(format.topMargin())) +
                 unlessZero("sa", twips(format.bottomMargin())) + colour("cbpat", format.background());
        // A proportional height counts in 240ths of a line: 150 percent gives \sl360 with
        // \slmult1. Without \slmult1 a negative value is an exact height and a positive one a
        // minimum.
        if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight)
            words += word("sl", qRound(format.lineHeight() * 2.4)) + "\\slmult1";
        else if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
            words += unlessZero("sl", -twips(format.lineHeight()));
        else if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
            words += unlessZero("sl", twips(format.lineHeight()));
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            words += "\\pagebb";
        for (const QTextOption::Tab& tab : format.tabPositions()) {
            // Indexed by QTextOption::TabType, so the order is left, right, centre, delimiter. The
            // kind has to precede its \tx.
            static constexpr const char* kinds[] = {"", "\\tqr", "\\tqc", "\\tqdec"};
            words += kinds[tab.type] + word("tx", twips(tab.position));
        }
        return words;
    }

    // The mark is written twice: as text in \pntext for readers without \pn, and as \pn for those
    // that number the list themselves. Styles missing from numberings come out as bullets. Depth 2
    // gives twice the indent width and \ilvl1.
    QByteArray listWords(const QTextList& list, const QTextBlock& block) const
    {
        static const QMap<int, QByteArray> numberings{{QTextListFormat::ListDecimal, "\\pndec"},
                                                      {QTextListFormat::ListLowerAlpha, "\\pnlcltr"},
                                                      {QTextListFormat::ListUpperAlpha, "\\pnucltr"},
                                                      {QTextListFormat::ListLowerRoman, "\\pnlcrm"},
                                                      {QTextListFormat::ListUpperRoman, "\\pnucrm"}};
        const QByteArray numbering = numberings.value(list.format().style());
        const int depth = std::max(1, list.format().indent());
        const QByteArray indents =
            "\\fi-300" + word("li", twips(depth * m_document->indentWidth())) + unlessZero("ilvl", depth - 1);
        if (numbering.isEmpty())
            return "{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\bullet}}" + indents;
        return "{\\pntext " + escaped(list.itemText(block)) + "\\tab}{\\*\\pn\\pnlvlbody\\pnstart1" + numbering +
               "{\\pntxta .}}" + indents;
    }

    // Empty when nothing is set, which lets writeRun() do without a group. Only the first font
    // family is kept, \fs counts half points, so 10.5 becomes \fs21, and weights above Medium
    // count as bold.
    QByteArray characterWords(const QTextCharFormat& format)
    {
        QByteArray words;
        if (const QString family = format.fontFamilies().toStringList().value(0); !family.isEmpty())
            words += word("f", numberIn(m_fonts, family));
        words += unlessZero("fs", qRound(2 * pointSizeOf(format)));
        const std::pair<bool, const char*> switches[] = {
            {format.fontWeight() > QFont::Medium, "\\b"},
            {format.fontItalic(), "\\i"},
            {format.fontUnderline(), "\\ul"},
            {format.fontStrikeOut(), "\\strike"},
            {format.fontCapitalization() == QFont::AllUppercase, "\\caps"},
            {format.verticalAlignment() == QTextCharFormat::AlignSuperScript, "\\super"},
            {format.verticalAlignment() == QTextCharFormat::AlignSubScript, "\\sub"}};
        for (const auto& [on, name] : switches)
            words += on ? name : "";
        words += colour("cf", format.foreground());
        return words + colour("highlight", format.background());
    }

    /// Pasted HTML may give sizes in pixels, or as steps from the default. 0 when none is set.
    double pointSizeOf(const QTextCharFormat& format) const
    {
        if (format.hasProperty(QTextFormat::FontSizeAdjustment))
            return m_document->defaultFont().pointSizeF() *
                   std::pow(1.25, format.intProperty(QTextFormat::FontSizeAdjustment));
        if (format.hasProperty(QTextFormat::FontPixelSize))
            return format.intProperty(QTextFormat::FontPixelSize) * 0.75;
        return format.fontPointSize();
    }

    void writeRun(const QString& text, const QTextCharFormat& format)
    {
        // The page number is tested first because its text is a placeholder. Adjacent equal images
        // share a fragment with one character each, hence the repeated picture. The braces keep a
        // run's words from the next run.
        QByteArray run;
        if (format.hasProperty(PageNumber))
            run = '{' + characterWords(format) + "\\chpgn}";
        else if (format.isImageFormat())
            run = picture(format.toImageFormat()).repeated(text.size());
        else if (const QByteArray words = characterWords(format); !words.isEmpty())
            run = '{' + words + ' ' + escaped(text) + '}';
        else
            run = escaped(text);

        // A merge item wins over a link. The address stands in quotes, so a quote within it has to
        // become %22.
        QString instruction;
        if (format.hasProperty(ItemName))
            instruction = "MERGEFIELD " + format.stringProperty(ItemName);
        else if (!format.anchorHref().isEmpty())
            instruction = "HYPERLINK \"" + format.anchorHref().replace('"', "%22") + '"';
        if (instruction.isEmpty())
            m_body += run;
        else
            m_body += "{\\field{\\*\\fldinst " + escaped(instruction) + "}{\\fldrslt " + run + "}}";
    }

    QByteArray picture(const QTextImageFormat& format) const
    {
        const std::optional<Picture> picture = pictureOf(*m_document, format);
        if (!picture)
            return {};
        QByteArray result = QByteArray("{\\pict") + (picture->jpeg ? "\\jpegblip" : "\\pngblip") +
                            unlessZero("picwgoal", twips(format.width())) +
                            unlessZero("pichgoal", twips(format.height()));
        // Each full line holds 64 bytes, or 128 digits. The line break in front also ends the last
        // word, whose number would otherwise run on into the hex digits.
        for (qsizetype at = 0; at < picture->bytes.size(); at += 64)
            result += '\n' + picture->bytes.mid(at, 64).toHex();
        return result + '}';
    }

    const QTextDocument* m_document;
    QByteArray m_body;
    QStringList m_fonts;
    QList<QColor> m_colours;
};

}  // namespace

QByteArray write(const QTextDocument& document)
{
    return Writer(document).run();
}

QByteArray write(const QTextDocument& body, const Section& section, const QTextDocument* header,
                 const QTextDocument* footer)
{
    return Writer(body).run(&section, header, footer);
}

}  // namespace richtext::rtf
