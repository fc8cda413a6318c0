/*
 * Turns RTF tokens into paragraphs, tables, a header, a footer and page measures. run() feeds
 * tokens to take(), which gathers raw bytes and passes control words to word(); an opening brace
 * saves State and a closing one restores it, so formatting ends with its group. Text goes where
 * the group's destination says, and in the body it grows into runs, paragraphs, cells, rows and
 * tables. Pending bytes must be flushed before a word or brace changes the state, because their
 * code page and format come from it. decode() turns those bytes into characters.
 */
#include "platform/richtext/rtf/Parser.h"

#include "platform/richtext/Formats.h"
#include "platform/richtext/rtf/Formatting.h"

#include <QStringDecoder>

namespace richtext::rtf {
namespace {

// Each open group keeps a full copy of State in m_outer, so this bounds the memory that a run of
// braces can take.
constexpr size_t deepestGroup = 500;
constexpr size_t mostCells = 64;
constexpr int symbolCodePage = 42;

/// Where the text of a group goes.
enum class Destination { Body, Skip, Fonts, Colours, Picture, Instruction, ListMark, Numbering };

struct Font {
    QString name;
    int codePage = 0;
};

struct PictureState {
    QByteArray bytes;
    QByteArray hex;
    bool bitmap = false;
    // Last value by control word. The keys view the input buffer, which has to outlive them.
    std::map<std::string_view, int> measures;
};

/// What a group inherits from the one around it, and gives back when it closes.
struct State {
    Destination destination = Destination::Body;
    QTextCharFormat characters;
    // Link or merge properties from the surrounding field. They stay apart from characters so that
    // \plain, which clears characters, leaves them; addRun() lays them over the run's format.
    QTextCharFormat field;
    ParagraphState paragraph;
    int codePage = 0;
    int fallbackLength = 1;
    bool hidden = false;
    int part = 0;  ///< 0 the body, 1 the header, 2 the footer.
};

// Maps the \fcharset of a font to a Windows code page: 204 gives 1251. A charset not listed gives
// 0, and flushBytes() then uses the document's own page.
int codePageOfCharset(int charset)
{
    static const std::map<int, int> pages{{2, symbolCodePage}, {77, 10000}, {128, 932},  {129, 949},  {134, 936},
                                          {136, 950},          {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
                                          {178, 1256},         {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}};
    const auto page = pages.find(charset);
    return page == pages.end() ? 0 : page->second;
}

/// RTF leaves out a bitmap's file header. A data offset of 0 makes the reader take the pixels where they follow.
QByteArray withBitmapHeader(const QByteArray& bitmap)
{
    return "BM" + QByteArray(12, '\0') + bitmap;
}

class Parser {
public:
    Document run(const QByteArray& input)
    {
        Tokenizer tokenizer(std::string_view(input.constData(), input.size()));
        // Reading stops at the brace that closes the outermost group, so whatever trails it is
        // ignored.
        for (Token token = tokenizer.next(); token.kind != Token::End && !m_closed; token = tokenizer.next())
            take(token);
        // Input may end without a final \par or \row, so what is still open is closed here from
        // the inside out: bytes, paragraph, row, part.
        flushBytes();
        if (!m_paragraph.runs.empty())
            endParagraph();
        endRow();
        if (m_state.part != 0)
            endPart(m_state.part);
        m_document.body = std::move(m_content);
        return std::move(m_document);
    }

private:
    void take(Token token)
    {
        if (token.kind == Token::Open || token.kind == Token::Close) {
            flushBytes();
            m_fallback = 0;
            m_optional = false;
            return token.kind == Token::Open ? openGroup() : closeGroup();
        }
        if (m_state.destination == Destination::Skip || skipFallback(token))
            return;
        if (token.kind == Token::Word) {
            flushBytes();
            word(token);
        } else if (m_state.destination == Destination::Picture) {
            (token.kind == Token::Binary ? m_picture.bytes : m_picture.hex)
                .append(token.text.data(), token.text.size());
        } else if (token.kind == Token::Byte) {
            m_bytes += char(*token.number);
        } else if (token.kind == Token::Text) {
            m_bytes.append(token.text.data(), token.text.size());
        }
    }

    /// Drops what follows a Unicode character for the sake of readers that do not know it.
    bool skipFallback(Token& token)
    {
        if (m_fallback == 0)
            return false;
        const int dropped = token.kind == Token::Text ? int(std::min<size_t>(m_fallback, token.text.size())) : 1;
        m_fallback -= dropped;
        if (token.kind != Token::Text)
            return true;
        token.text.remove_prefix(dropped);
        return token.text.empty();
    }

    void openGroup()
    {
        // Past the limit a group is counted but not saved, so braces stay paired while its
        // formatting lasts until the deepest saved group closes.
        if (m_outer.size() < deepestGroup)
            m_outer.push_back(m_state);
        else
            ++m_tooDeep;
    }

    void closeGroup()
    {
        if (m_tooDeep > 0) {
            --m_tooDeep;
            return;
        }
        // The first brace saved the initial state, so one entry left means the outermost group is
        // closing. m_state is kept then, because run() still needs it for the last paragraph.
        m_closed = m_outer.size() <= 1;
        if (m_closed)
            return;
        const State inner = std::exchange(m_state, m_outer.back());
        m_outer.pop_back();
        if (inner.part != m_state.part)
            return endPart(inner.part);
        // A nested group with the same destination is part of its parent: braces inside a picture
        // or a field instruction must not finish it early.
        if (inner.destination == m_state.destination)
            return;
        // The result goes to the restored state, so the list item reaches the paragraph around
        // \pn, and the field's properties reach the \field group, whose \fldrslt then inherits
        // them.
        if (inner.destination == Destination::Picture)
            addPicture();
        else if (inner.destination == Destination::Numbering)
            m_state.paragraph.item = inner.paragraph.item;
        else if (inner.destination == Destination::Instruction)
            applyFieldInstruction(m_instruction, m_state.field);
    }

    /// A header or footer is read as a body of its own, set aside when its group closes.
    void startPart(int part)
    {
        m_state.destination = Destination::Body;
        m_state.part = part;
        m_state.paragraph = {};
        // One slot in m_outerBody is enough, since startDestination() starts a part only while no
        // other is open.
        m_outerBody = {std::exchange(m_paragraph, {}), std::exchange(m_cell, {}), std::exchange(m_row, {}),
                       std::exchange(m_rowState, {}), std::exchange(m_content, {})};
    }

    void endPart(int part)
    {
        if (!m_paragraph.runs.empty())
            endParagraph();
        endRow();
        (part == 1 ? m_document.header : m_document.footer) = std::move(m_content);
        m_paragraph = std::move(m_outerBody.paragraph);
        m_cell = std::move(m_outerBody.cell);
        m_row = std::move(m_outerBody.row);
        m_rowState = std::move(m_outerBody.rowState);
        m_content = std::move(m_outerBody.content);
    }

    void word(const Token& token)
    {
        if (token.text == "*") {
            // Holds until the next word: if that one starts no known destination, its whole group
            // is skipped.
            m_optional = true;
        } else if (startDestination(token.text, std::exchange(m_optional, false))) {
            return;
        } else if (token.text == "u") {
            // Numbers above 32767 are often written as negative ones; the cast folds them back, so
            // -3913 becomes 61623.
            text(QChar(char16_t(token.number.value_or('?'))));
            m_fallback = m_state.fallbackLength;
        } else if (token.text == "uc") {
            m_state.fallbackLength = std::clamp(token.number.value_or(1), 0, 8);
        } else if (m_state.destination == Destination::Fonts) {
            fontTableWord(token);
        } else if (m_state.destination == Destination::Colours) {
            colourTableWord(token);
        } else if (m_state.destination == Destination::Picture) {
            m_picture.bitmap |= token.text == "dibitmap";
            m_picture.measures[token.text] = token.number.value_or(0);
        } else if (m_state.destination == Destination::Numbering) {
            applyParagraphWord(token, m_colours, m_state.paragraph);
        } else if (!characterWord(token) && m_state.destination == Destination::Body) {
            structureWord(token);
        }
    }

    bool startDestination(std::string_view name, bool optional)
    {
        static const std::map<std::string_view, Destination> known{
            {"fonttbl", Destination::Fonts},     {"colortbl", Destination::Colours},    {"pict", Destination::Picture},
            {"shppict", Destination::Body},      {"fldinst", Destination::Instruction}, {"pn", Destination::Numbering},
            {"listtext", Destination::ListMark}, {"pntext", Destination::ListMark}};
        static const std::set<std::string_view> unread{
            "footer",  "footerf", "footerl",   "footerr",           "footnote",     "header",     "headerf",
            "headerl", "headerr", "info",      "listoverridetable", "nonesttables", "nonshppict", "pntxta",
            "pntxtb",  "revtbl",  "listtable", "stylesheet",        "tc",           "xe"};
        // A header or footer inside another part, or outside body text, falls through to the
        // unread list and is skipped.
        if ((name == "header" || name == "footer") && m_state.destination == Destination::Body && m_state.part == 0) {
            startPart(name == "header" ? 1 : 2);
            return true;
        }
        const auto destination = known.find(name);
        if (destination == known.end() && !optional && !unread.contains(name))
            return false;
        m_state.destination = destination == known.end() ? Destination::Skip : destination->second;
        if (name == "pict")
            m_picture = {};
        else if (name == "fldinst")
            m_instruction.clear();
        return true;
    }

    void fontTableWord(const Token& token)
    {
        if (token.text == "f") {
            m_definedFont = token.number.value_or(0);
            m_fonts[m_definedFont] = {};
        } else if (token.text == "fcharset") {
            m_fonts[m_definedFont].codePage = codePageOfCharset(token.number.value_or(0));
        }
    }

    void colourTableWord(const Token& token)
    {
        const int value = std::clamp(token.number.value_or(0), 0, 255);
        if (token.text == "red")
            m_colour.setRed(value);
        else if (token.text == "green")
            m_colour.setGreen(value);
        else if (token.text == "blue")
            m_colour.setBlue(value);
    }

    bool characterWord(const Token& token)
    {
        static const std::map<std::string_view, char16_t> symbols{
            {"tab", u'\t'},   {"line", 0x2028}, {"~", 0xA0},         {"-", 0xAD},         {"_", 0x2011},
            {"bullet", u'•'}, {"endash", u'–'}, {"emdash", u'—'},    {"enspace", 0x2002}, {"emspace", 0x2003},
            {"lquote", u'‘'}, {"rquote", u'’'}, {"ldblquote", u'“'}, {"rdblquote", u'”'}};
        if (const auto symbol = symbols.find(token.text); symbol != symbols.end()) {
            text(QChar(symbol->second));
        } else if (token.text == "f") {
            selectFont(token.number.value_or(0));
        } else if (token.text == "plain") {
            m_state.characters = {};
            m_state.hidden = false;
            selectFont(m_defaultFont);
        } else if (token.text == "v") {
            // \v without a number is nullopt, which differs from 0, so it hides; \v0 shows again.
            m_state.hidden = token.number != 0;
        } else {
            return applyCharacterWord(token, m_colours, m_state.characters);
        }
        return true;
    }

    void selectFont(int number)
    {
        // An unknown number gives an empty Font: no family and no code page. The family of a
        // symbol font is dropped too, because decode() turns its bullet into a real character.
        const Font font = m_fonts.value(number);
        m_state.codePage = font.codePage;
        if (font.name.trimmed().isEmpty() || font.codePage == symbolCodePage)
            m_state.characters.clearProperty(QTextFormat::FontFamilies);
        else
            m_state.characters.setFontFamilies({font.name.trimmed()});
    }

    void structureWord(const Token& token)
    {
        const std::string_view name = token.text;
        if (sectionWord(name, token.number.value_or(0)))
            return;
        if (name == "par" || name == "nestcell") {
            endParagraph();
        } else if (name == "page" || name == "sect") {
            // The break is set after the open paragraph has been taken, so it falls on the next
            // one; takeParagraph() then clears it. \sect ends a paragraph without a break.
            if (!m_paragraph.runs.empty())
                endParagraph();
            m_pageBreak |= name == "page";
        } else if (name == "cell") {
            endCell();
        } else if (name == "row") {
            endRow();
        } else if (name == "chpgn") {
            QTextCharFormat number = m_state.characters;
            number.setProperty(PageNumber, true);
            addRun("#", number);
        } else if (name == "ansicpg") {
            m_codePage = token.number.value_or(m_codePage);
        } else if (name == "deff") {
            m_defaultFont = token.number.value_or(0);
        } else if (!applyParagraphWord(token, m_colours, m_state.paragraph)) {
            applyRowWord(token, m_colours, m_rowState);
        }
    }

    bool sectionWord(std::string_view name, int value)
    {
        static const std::map<std::string_view, int Section::*> measures{
            {"paperw", &Section::paperWidth}, {"paperh", &Section::paperHeight}, {"margl", &Section::left},
            {"margr", &Section::right},       {"margt", &Section::top},          {"margb", &Section::bottom},
            {"headery", &Section::header},    {"footery", &Section::footer}};
        const auto measure = measures.find(name);
        if (measure == measures.end())
            return false;
        // Nothing larger than a metre of paper is taken.
        m_document.section.*(measure->second) = std::clamp(value, 0, 56'700);
        return true;
    }

    /// Bytes are decoded together, because a character may take two.
    void flushBytes()
    {
        if (!m_bytes.isEmpty())
            text(decode(std::exchange(m_bytes, {}), m_state.codePage ? m_state.codePage : m_codePage));
    }

    void text(QString text)
    {
        switch (m_state.destination) {
        case Destination::Fonts: m_fonts[m_definedFont].name += text.remove(';').left(64); break;
        case Destination::Instruction: m_instruction += text; break;
        case Destination::ListMark: m_listMark += text; break;
        case Destination::Colours:
            // Each semicolon ends an entry. In "{\colortbl;\red255;}" the first stores an invalid
            // colour as number 0 and the second stores red as number 1.
            for (qsizetype entries = text.count(';'); entries > 0; --entries)
                m_colours << std::exchange(m_colour, {});
            break;
        case Destination::Body:
            // Control characters, and those that a document uses to mark its own structure, are not text.
            text.removeIf([](QChar c) {
                return (c < u' ' && c != u'\t') || c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 ||
                       c.unicode() == 0xFDD1 || c == QChar::ObjectReplacementCharacter;
            });
            // Pictures and page numbers call addRun() directly, so the filter above does not
            // remove the object character that stands for a picture.
            addRun(text, m_state.characters);
            break;
        default: break;
        }
    }

    void addRun(const QString& text, QTextCharFormat format)
    {
        if (m_state.hidden || text.isEmpty())
            return;
        format.merge(m_state.field);
        std::vector<Run>& runs = m_paragraph.runs;
        if (!runs.empty() && runs.back().format == format)
            runs.back().text += text;
        else
            runs.push_back({text, format});
    }

    void addPicture()
    {
        const QByteArray bytes = m_picture.bytes + QByteArray::fromHex(m_picture.hex);
        auto format = pictureFormat(m_picture.bitmap ? withBitmapHeader(bytes) : bytes);
        if (format && m_state.destination == Destination::Body) {
            // The goal size in twips replaces the natural size, then the scale applies: 200 pixels
            // at \picscalex50 give 100. Missing, zero or negative measures count as not given, and
            // the result stays within 1 to 4000 pixels.
            const auto extent = [&](double natural, std::string_view goal, std::string_view scale) {
                const double wanted = m_picture.measures[goal] > 0 ? m_picture.measures[goal] / twipsPerPixel : natural;
                const int percent = m_picture.measures[scale] > 0 ? m_picture.measures[scale] : 100;
                return std::clamp(wanted * percent / 100, 1.0, 4000.0);
            };
            format->setWidth(extent(format->width(), "picwgoal", "picscalex"));
            format->setHeight(extent(format->height(), "pichgoal", "picscaley"));
            addRun(QChar(QChar::ObjectReplacementCharacter), *format);
        }
        m_picture = {};
    }

    // Formatting is read from the state at the end of the paragraph, so a paragraph word counts
    // even when it comes after the text.
    Paragraph takeParagraph()
    {
        Paragraph paragraph = std::exchange(m_paragraph, {});
        paragraph.format = m_state.paragraph.format;
        paragraph.endFormat = m_state.characters;
        paragraph.item = m_state.paragraph.item;
        // An item from \pn wins over one derived from the written mark. The mark is emptied in
        // both cases, or it would turn a later paragraph into a list item.
        if (const QString mark = std::exchange(m_listMark, {}); !paragraph.item && !mark.isEmpty())
            paragraph.item = ListItem{listStyleOf(mark)};
        if (paragraph.item)
            paragraph.item->level = m_state.paragraph.listLevel;
        if (std::exchange(m_pageBreak, false))
            paragraph.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        return paragraph;
    }

    void endParagraph()
    {
        // Paragraphs in a table wait in m_cell for \cell. One outside a table first closes a row
        // left open, so the row stays ahead of it in the content.
        if (m_state.paragraph.inTable)
            return m_cell.paragraphs.push_back(takeParagraph());
        endRow();
        m_content.emplace_back(takeParagraph());
    }

    void endCell()
    {
        m_cell.paragraphs.push_back(takeParagraph());
        // After 63 cells m_cell is no longer moved out: the paragraphs of further cells gather
        // there, and endRow() adds them as the 64th.
        if (m_row.cells.size() + 1 < mostCells)
            m_row.cells.push_back(std::exchange(m_cell, {}));
    }

    void endRow()
    {
        if (!m_cell.paragraphs.empty())
            m_row.cells.push_back(std::exchange(m_cell, {}));
        if (m_row.cells.empty())
            return;
        m_row.left = m_rowState.left;
        // Shapes pair with cells by position; surplus ones on either side are passed over.
        // m_rowState is not reset, so the next row starts from the same shapes.
        for (size_t i = 0; i < std::min(m_row.cells.size(), m_rowState.shapes.size()); ++i)
            m_row.cells[i].shape = m_rowState.shapes[i];
        // Rows that follow one another share a Table; a paragraph between them starts a new one.
        if (m_content.empty() || !std::holds_alternative<Table>(m_content.back()))
            m_content.emplace_back(Table());
        std::get<Table>(m_content.back()).push_back(std::exchange(m_row, {}));
    }

    State m_state;
    std::vector<State> m_outer;
    size_t m_tooDeep = 0;
    bool m_closed = false;
    bool m_optional = false;
    int m_fallback = 0;
    QByteArray m_bytes;

    int m_codePage = 1252;
    int m_defaultFont = 0;
    int m_definedFont = 0;
    QMap<int, Font> m_fonts;
    QColor m_colour;
    Colours m_colours;

    PictureState m_picture;
    QString m_instruction;
    QString m_listMark;
    bool m_pageBreak = false;
    Paragraph m_paragraph;
    Cell m_cell;
    Row m_row;
    RowState m_rowState;
    Content m_content;
    Document m_document;

    struct Body {
        Paragraph paragraph;
        Cell cell;
        Row row;
        RowState rowState;
        Content content;
    } m_outerBody;
};

}  // namespace

Content parse(const QByteArray& input)
{
    return Parser().run(input).body;
}

Document parseDocument(const QByteArray& input)
{
    return Parser().run(input);
}

/// The parser reads bytes, so characters that are already decoded go back in as Unicode escapes.
Document parseText(const QString& stored)
{
    QByteArray bytes;
    bytes.reserve(stored.size());
    for (const QChar character : stored) {
        if (character.unicode() < 0x80)
            bytes += char(character.unicode());
        else
            bytes += "{\\uc0\\u" + QByteArray::number(character.unicode()) + '}';
    }
    return parseDocument(bytes);
}

QString decode(const QByteArray& bytes, int codePage)
{
    if (std::ranges::all_of(bytes, [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    // A symbol font's byte 0xB7 is its bullet; its other bytes are kept as Latin-1 characters.
    if (codePage == symbolCodePage)
        return QString::fromLatin1(bytes).replace(QChar(0xB7), u'•');
    QStringDecoder decoder(codePage == 65001 ? "UTF-8" : ("windows-" + QByteArray::number(codePage)).constData());
    return decoder.isValid() ? decoder(bytes) : QString::fromLatin1(bytes);
}

}  // namespace richtext::rtf
