/*
 * Writes parsed RTF content into a document through a text cursor, paragraph by paragraph and
 * table by table. For a table, the edges of its rows are merged into one grid, the cells are
 * placed on it as spans, and the table is inserted, merged and then filled. Each cell is filled by
 * a Flow of its own, the same class that lays the body, while the body's Flow carries on in the
 * empty paragraph behind the table.
 */
#include "platform/richtext/rtf/Builder.h"

#include <QTextCursor>
#include <QTextList>
#include <QTextTable>

namespace richtext::rtf {
namespace {

// Widths are in twips: 60 are 4 pixels and 1800 are 120.
constexpr size_t mostColumns = 64;
constexpr int narrowestCell = 60;
constexpr int defaultCellWidth = 1800;

/// Adds paragraphs one after another, joining consecutive items into lists.
class Flow {
public:
    Flow(QTextCursor& cursor, bool inCell) : m_cursor(cursor), m_inCell(inCell) {}

    void add(const Paragraph& paragraph)
    {
        QTextBlockFormat format = paragraph.format;
        if (paragraph.item) {
            // A list item is placed by its list's indent, so its own margin and indent would shift
            // it twice.
            format.clearProperty(QTextFormat::BlockLeftMargin);
            format.clearProperty(QTextFormat::TextIndent);
        } else if (format.textIndent() < -format.leftMargin()) {
            // Keeps the first line from starting left of the text area: a margin of 20 with an
            // indent of -30 becomes an indent of -20.
            format.setTextIndent(-format.leftMargin());
        }
        const QTextCharFormat& marks = paragraph.runs.empty() ? paragraph.endFormat : QTextCharFormat();
        // The first paragraph, and the first after a table, fills the block that is already there;
        // inserting one would leave an empty paragraph before it.
        if (std::exchange(m_atEmptyBlock, false)) {
            m_cursor.setBlockFormat(format);
            // A cell's first paragraph shares this format with the cell, whose spans must stay.
            if (!m_inCell)
                m_cursor.setBlockCharFormat(marks);
        } else {
            m_cursor.insertBlock(format, marks);
        }
        joinList(paragraph.item);
        for (const Run& run : paragraph.runs)
            m_cursor.insertText(run.text, run.format);
    }

    /// A document always has an empty paragraph after a table.
    void resumeAfter(const QTextTable& table)
    {
        m_cursor.setPosition(table.lastPosition() + 1);
        m_atEmptyBlock = true;
        // An item after the table starts a new list instead of continuing one from before it.
        m_lists.clear();
    }

private:
    void joinList(const std::optional<ListItem>& item)
    {
        // Holds one list per level, up to the item's own. Going back to a shallower level forgets
        // the deeper lists, and a plain paragraph forgets all. For levels 0, 1, 0, 1 the third
        // item rejoins the first list, while the fourth starts a new one.
        m_lists.resize(item ? item->level + 1 : 0);
        if (!item)
            return;
        // Null when this level has no list yet. A change of style also starts a new list and
        // replaces the old one here.
        QTextList*& list = m_lists.back();
        if (list && list->format().style() == item->style)
            return list->add(m_cursor.block());
        QTextListFormat format;
        format.setStyle(item->style);
        format.setIndent(item->level + 1);
        list = m_cursor.createList(format);
    }

    QTextCursor& m_cursor;
    bool m_inCell;
    bool m_atEmptyBlock = true;
    std::vector<QTextList*> m_lists;
};

/// A cell's place in the grid that all the rows share.
struct Span {
    // Points into the table being laid, which must outlive the span.
    const Cell* cell;
    int row;
    int column;
    int rows = 1;
    int columns = 1;
};

/// The edges between a row's cells, from 0, made increasing where the text left them out or in disorder.
std::vector<int> edgesOf(const Row& row)
{
    std::vector<int> edges{0};
    for (const Cell& cell : row.cells) {
        const int edge = cell.shape.right - row.left;
        // An edge less than 60 past the one before is replaced by that one plus 1800. With left 0
        // and right edges 1000 and 1000, the result is 0, 1000, 2800.
        edges.push_back(edge >= edges.back() + narrowestCell ? edge : edges.back() + defaultCellWidth);
    }
    return edges;
}

/// Every row's edges; or, when those are too many, an even grid.
std::vector<int> gridOf(const Table& table, bool& even)
{
    // Sorted and without duplicates: rows with edges 0, 1000, 3000 and 0, 2000, 3000 share the
    // grid 0, 1000, 2000, 3000, where the wide cells span two columns.
    std::set<int> edges;
    size_t widest = 0;
    for (const Row& row : table) {
        const std::vector<int> own = edgesOf(row);
        edges.insert(own.begin(), own.end());
        widest = std::max(widest, own.size());
    }
    std::vector<int> grid(edges.begin(), edges.end());
    // There is one edge more than there are columns. The even grid has as many columns as the
    // widest row has cells.
    even = grid.size() > mostColumns + 1;
    if (even) {
        grid.resize(widest);
        for (size_t i = 0; i < widest; ++i)
            grid[i] = int(i) * defaultCellWidth;
    }
    return grid;
}

bool isBlank(const Cell& cell)
{
    return std::ranges::all_of(cell.paragraphs, [](const Paragraph& paragraph) { return paragraph.runs.empty(); });
}

std::vector<Span> spansOf(const Table& table, const std::vector<int>& grid, bool even)
{
    std::vector<Span> spans;
    std::map<int, size_t> lastInColumn;
    for (int row = 0; row < int(table.size()); ++row) {
        const std::vector<Cell>& cells = table[row].cells;
        // On an even grid a row's own edges are ignored, and its nth cell goes to the nth column.
        const std::vector<int> edges = even ? grid : edgesOf(table[row]);
        // Each edge of the row is in the grid, so the lower bound is an exact match.
        const auto columnAt = [&](size_t edge) {
            return int(std::ranges::lower_bound(grid, edges[edge]) - grid.begin());
        };
        // Takes a cell together with the blank ones after it that join it; end is the first cell
        // not taken, and the next round starts there. A joining cell that holds text gets a span
        // of its own, so its text is kept.
        for (size_t first = 0, end = 1; first < cells.size(); first = end++) {
            while (end < cells.size() && cells[end].shape.joinsLeft && isBlank(cells[end]))
                ++end;
            const Span span{&cells[first], row, columnAt(first), 1, columnAt(end) - columnAt(first)};
            const auto last = lastInColumn.find(span.column);
            Span* above = last == lastInColumn.end() ? nullptr : &spans[last->second];
            // Grows the span above only if it has the same columns and ends right at this row,
            // which keeps spans rectangular.
            if (span.cell->shape.joinsAbove && isBlank(*span.cell) && above && above->columns == span.columns &&
                above->row + above->rows == row) {
                ++above->rows;
            } else {
                // Kept as an index, because the vector may move its spans as it grows.
                lastInColumn[span.column] = spans.size();
                spans.push_back(span);
            }
        }
    }
    return spans;
}

QTextTable* addTable(const Table& rows, QTextCursor& cursor)
{
    bool even = false;
    const std::vector<int> grid = gridOf(rows, even);
    const std::vector<Span> spans = spansOf(rows, grid, even);

    QList<QTextLength> widths;
    for (size_t i = 1; i < grid.size(); ++i)
        widths.emplace_back(QTextLength::FixedLength, (grid[i] - grid[i - 1]) / twipsPerPixel);
    QTextTableFormat format;
    format.setColumnWidthConstraints(widths);
    format.setCellSpacing(0);
    format.setCellPadding(4);
    format.setBorderCollapse(true);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    // One bordered cell is enough to give the whole table its border.
    format.setBorder(std::ranges::any_of(spans, [](const Span& span) { return span.cell->shape.bordered; }) ? 1 : 0);

    QTextTable* table = cursor.insertTable(int(rows.size()), int(widths.size()), format);
    // Each merge costs a pass over the table, so a huge one goes without.
    if (rows.size() * widths.size() <= 4000) {
        for (const Span& span : spans) {
            if (span.rows > 1 || span.columns > 1)
                table->mergeCells(span.row, span.column, span.rows, span.columns);
        }
    }
    // Filled after merging, at each span's first cell. Without merging, the other cells of a span
    // stay empty.
    for (const Span& span : spans) {
        QTextTableCell cell = table->cellAt(span.row, span.column);
        QTextCursor inside = cell.firstCursorPosition();
        Flow flow(inside, true);
        for (const Paragraph& paragraph : span.cell->paragraphs)
            flow.add(paragraph);
        if (span.cell->shape.background.isValid()) {
            // Starts from the cell's present format, since that also holds its row and column
            // spans.
            QTextCharFormat shaded = cell.format();
            shaded.setBackground(span.cell->shape.background);
            cell.setFormat(shaded);
        }
    }
    return table;
}

}  // namespace

void build(const Content& content, QTextCursor& cursor)
{
    // Groups all the insertions into one step for undo.
    cursor.beginEditBlock();
    Flow flow(cursor, false);
    for (const Block& block : content) {
        if (const auto* paragraph = std::get_if<Paragraph>(&block))
            flow.add(*paragraph);
        else
            flow.resumeAfter(*addTable(std::get<Table>(block), cursor));
    }
    cursor.endEditBlock();
}

}  // namespace richtext::rtf
