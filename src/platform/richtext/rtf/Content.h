#pragma once

#include <QTextFormat>

#include <optional>
#include <variant>
#include <vector>

/// What an RTF text holds, between parsing it and laying it into a document.
namespace richtext::rtf {

/// RTF measures in twentieths of a point, a document in pixels at 96 to the inch.
inline constexpr double twipsPerPixel = 15;

struct Run {
    QString text;
    QTextCharFormat format;
};

struct ListItem {
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int level = 0;
};

struct Paragraph {
    std::vector<Run> runs;
    QTextBlockFormat format;
    QTextCharFormat endFormat;  ///< Gives an empty paragraph its height.
    std::optional<ListItem> item;

    QString text() const
    {
        QString result;
        for (const Run& run : runs)
            result += run.text;
        return result;
    }
};

struct CellShape {
    int right = 0;  ///< Twips.
    bool joinsLeft = false;
    bool joinsAbove = false;
    bool bordered = false;
    QColor background;
};

struct Cell {
    CellShape shape;
    std::vector<Paragraph> paragraphs;
};

struct Row {
    std::vector<Cell> cells;
    int left = 0;
};

using Table = std::vector<Row>;
using Block = std::variant<Paragraph, Table>;
using Content = std::vector<Block>;

/// The page that a text is laid on, in twips; 0 where the text does not say.
struct Section {
    int paperWidth = 0;
    int paperHeight = 0;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int header = 0;  ///< From the top edge of the paper to the header.
    int footer = 0;  ///< From the bottom edge of the paper to the footer.
};

/// A whole text: its body, the header and footer of every page, and its page.
struct Document {
    Content body;
    Content header;
    Content footer;
    Section section;
};

}  // namespace richtext::rtf
