/*
 * Translates RTF control words into Qt formats for characters, paragraphs and table rows, and
 * reads field instructions and list marks. The functions that apply a word return false when they
 * don't know it, so a caller can try another. Some words only prepare state that a later one uses,
 * such as a tab's kind before its position or a cell's borders before its edge, so words must be
 * applied in the order of the text.
 */
#include "platform/richtext/rtf/Formatting.h"

#include "platform/richtext/Formats.h"

#include <map>

namespace richtext::rtf {
namespace {

// Limits for what a text may ask for; 31680 twips are 2112 pixels.
constexpr int widestTwips = 31'680;
constexpr int mostTabs = 64;
constexpr size_t mostCells = 64;

template <typename T>
using Words = std::map<std::string_view, T>;

// A missing number counts as 0, and 720 twips give 48 pixels. Negative values are raised to 0
// unless the caller passes a lower bound.
double pixels(const Token& word, int least = 0)
{
    return std::clamp(word.number.value_or(0), least, widestTwips) / twipsPerPixel;
}

// An invalid colour removes the property, so the format falls back to its default instead of
// painting black.
void setBrush(QTextFormat& format, int property, const QColor& colour)
{
    if (colour.isValid())
        format.setProperty(property, QBrush(colour));
    else
        format.clearProperty(property);
}

bool applyListWord(const Token& word, ParagraphState& paragraph)
{
    static const Words<QTextListFormat::Style> styles{
        {"pnlvlblt", QTextListFormat::ListDisc},      {"pnlvlbody", QTextListFormat::ListDecimal},
        {"pndec", QTextListFormat::ListDecimal},      {"pnlcltr", QTextListFormat::ListLowerAlpha},
        {"pnucltr", QTextListFormat::ListUpperAlpha}, {"pnlcrm", QTextListFormat::ListLowerRoman},
        {"pnucrm", QTextListFormat::ListUpperRoman}};
    // The item is made with level 0. The level goes to listLevel, apart from the item, so a later
    // list word that replaces the item does not lose it.
    if (const auto style = styles.find(word.text); style != styles.end())
        paragraph.item = ListItem{style->second};
    else if (word.text == "ilvl")
        paragraph.listLevel = std::clamp(word.number.value_or(0), 0, 8);
    else
        return false;
    return true;
}

bool applyTabWord(const Token& word, ParagraphState& paragraph)
{
    static const Words<QTextOption::TabType> kinds{
        {"tqr", QTextOption::RightTab}, {"tqc", QTextOption::CenterTab}, {"tqdec", QTextOption::DelimiterTab}};
    if (const auto kind = kinds.find(word.text); kind != kinds.end()) {
        paragraph.nextTab = kind->second;
        return true;
    }
    if (word.text != "tx")
        return false;
    // Keeps at most the first 64 tabs before adding one, so the list never passes 65 and a further
    // tab replaces the last.
    QList<QTextOption::Tab> tabs = paragraph.format.tabPositions().mid(0, mostTabs);
    // Uses up the kind set by an earlier word and goes back to a left tab for the next. "tqr" and
    // then "tx" with 1440 give a right tab at 96 pixels. The comma matters only to delimiter tabs.
    tabs.emplace_back(pixels(word), std::exchange(paragraph.nextTab, QTextOption::LeftTab), ',');
    paragraph.format.setTabPositions(tabs);
    return true;
}

}  // namespace

bool applyCharacterWord(const Token& word, const Colours& colours, QTextCharFormat& format)
{
    static const std::set<std::string_view> underlines{"ul", "uld", "uldash", "uldb", "ulth", "ulw", "ulwave"};
    const std::string_view name = word.text;
    // A word without a number switches its property on: "b" is bold and "b0" is normal. Font sizes
    // have a default of their own and come in half points, so "fs24" gives 12 points, within
    // limits of 1 and 400. Background words take 0 as no colour.
    const int number = word.number.value_or(1);
    const bool on = number != 0;
    if (name == "b")
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    else if (name == "i")
        format.setFontItalic(on);
    else if (name == "ulnone" || underlines.contains(name))
        format.setFontUnderline(on && name != "ulnone");
    else if (name == "strike" || name == "striked")
        format.setFontStrikeOut(on);
    else if (name == "caps")
        format.setFontCapitalization(on ? QFont::AllUppercase : QFont::MixedCase);
    else if (name == "super")
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (name == "sub")
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    else if (name == "nosupersub")
        format.setVerticalAlignment(QTextCharFormat::AlignNormal);
    else if (name == "fs")
        format.setFontPointSize(std::clamp(word.number.value_or(24), 2, 800) / 2.0);
    else if (name == "cf")
        setBrush(format, QTextFormat::ForegroundBrush, colours.value(number));
    else if (name == "highlight" || name == "cb" || name == "chcbpat")
        setBrush(format, QTextFormat::BackgroundBrush, on ? colours.value(number) : QColor());
    else
        return false;
    return true;
}

bool applyParagraphWord(const Token& word, const Colours& colours, ParagraphState& paragraph)
{
    static const Words<Qt::Alignment> alignments{
        {"ql", Qt::AlignLeft}, {"qr", Qt::AlignRight}, {"qc", Qt::AlignHCenter}, {"qj", Qt::AlignJustify}};
    static const Words<int> margins{{"li", QTextFormat::BlockLeftMargin},
                                    {"ri", QTextFormat::BlockRightMargin},
                                    {"sb", QTextFormat::BlockTopMargin},
                                    {"sa", QTextFormat::BlockBottomMargin}};
    const std::string_view name = word.text;
    const int number = word.number.value_or(0);
    QTextBlockFormat& format = paragraph.format;
    if (name == "pard") {
        // Resets everything, including the list item, the tabs and the table mark, not only the
        // format.
        paragraph = {};
    } else if (const auto alignment = alignments.find(name); alignment != alignments.end()) {
        format.setAlignment(alignment->second);
    } else if (const auto margin = margins.find(name); margin != margins.end()) {
        format.setProperty(margin->second, pixels(word));
    } else if (name == "fi") {
        // A hanging first line has a negative indent, so the lower bound is opened here.
        format.setTextIndent(pixels(word, -widestTwips));
    } else if (name == "sl") {
        // The sign chooses the kind of height: 240 means at least 16 pixels, -240 exactly 16. The
        // absolute value is kept for a "slmult" that may follow.
        paragraph.lineSpacing = std::min(std::abs(number), 2400);
        format.setLineHeight(paragraph.lineSpacing / twipsPerPixel,
                             number < 0 ? QTextBlockFormat::FixedHeight : QTextBlockFormat::MinimumHeight);
    } else if (name == "slmult") {
        // Reads the spacing again as a multiple of a 240 line, so 360 becomes 150 %. It needs "sl"
        // to have come first; with no spacing or a 0 it leaves the height alone.
        if (number != 0 && paragraph.lineSpacing != 0)
            format.setLineHeight(paragraph.lineSpacing * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
    } else if (name == "pagebb") {
        // Only an explicit 0 switches the break off; a missing number does not equal 0.
        format.setPageBreakPolicy(word.number == 0 ? QTextFormat::PageBreak_Auto : QTextFormat::PageBreak_AlwaysBefore);
    } else if (name == "cbpat") {
        setBrush(format, QTextFormat::BackgroundBrush, colours.value(number));
    } else if (name == "intbl") {
        paragraph.inTable = true;
    } else {
        return applyListWord(word, paragraph) || applyTabWord(word, paragraph);
    }
    return true;
}

bool applyRowWord(const Token& word, const Colours& colours, RowState& row)
{
    // Border lines that count for a cell, though only after a word starting with "clbrdr" has
    // opened its border; other lines before that leave the cell unmarked.
    static const std::set<std::string_view> lines{"brdrs", "brdrth", "brdrdb", "brdrdot", "brdrdash", "brdrhair"};
    const std::string_view name = word.text;
    const int number = std::clamp(word.number.value_or(0), -widestTwips, widestTwips);
    if (name == "trowd") {
        row = {};
    } else if (name == "trleft") {
        row.left = number;
    } else if (name == "clmrg") {
        row.next.joinsLeft = true;
    } else if (name == "clvmrg") {
        row.next.joinsAbove = true;
    } else if (name == "clcbpat") {
        row.next.background = colours.value(number);
    } else if (name.starts_with("clbrdr")) {
        row.inCellBorder = true;
    } else if (lines.contains(name)) {
        row.next.bordered |= row.inCellBorder;
    } else if (name == "cellx") {
        // The edge closes the cell: the shape gathered so far is stored and a fresh one begins, so
        // nothing carries over to the next cell. Cells past the limit are dropped, but their shape
        // is still reset.
        row.next.right = number;
        if (row.shapes.size() < mostCells)
            row.shapes.push_back(row.next);
        row.next = {};
        row.inCellBorder = false;
    } else {
        return false;
    }
    return true;
}

void applyFieldInstruction(const QString& instruction, QTextCharFormat& format)
{
    // Leaves single spaces between words and none at the ends, which the prefixes and the split
    // below rely on.
    const QString words = instruction.simplified();
    // Takes the text between the first quotes, which may hold spaces, or else the second word:
    // MERGEFIELD Name gives Name.
    const QString argument = words.contains('"') ? words.section('"', 1, 1) : words.section(' ', 1, 1);
    if (words.startsWith("HYPERLINK ")) {
        format.setAnchor(true);
        format.setAnchorHref(argument);
    } else if (words.startsWith("MERGEFIELD ")) {
        format.setProperty(ItemName, argument);
    }
}

QTextListFormat::Style listStyleOf(const QString& mark)
{
    const QString trimmed = mark.trimmed();
    const QChar first = trimmed.isEmpty() ? QChar() : trimmed.front();
    if (first.isDigit())
        return QTextListFormat::ListDecimal;
    // A single letter such as "o" counts as a bullet, as does an empty mark, while "a)" is a
    // lettered list. Roman marks such as "iv." are taken as letters too.
    if (trimmed.size() < 2 || !first.isLetter())
        return QTextListFormat::ListDisc;
    return first.isUpper() ? QTextListFormat::ListUpperAlpha : QTextListFormat::ListLowerAlpha;
}

}  // namespace richtext::rtf
