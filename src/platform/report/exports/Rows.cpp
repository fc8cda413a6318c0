/*
 * Recovers rows and columns from marks that only have coordinates. rowsOf groups the marks of one
 * sheet by height; tableOf joins the rows of all sheets and fits them to one set of columns. Rows
 * hold pointers into the document, so it must outlive them, and in a table a null pointer is an
 * empty cell.
 */
#include "platform/report/exports/Writers.h"

namespace report {
namespace {

// An empty tall text still counts as a cell, while repeated marks stay out of the table.
bool isTableCell(const Mark& mark)
{
    return !mark.repeated && (saysSomething(mark) || (mark.item->kind == ItemKind::Text && mark.item->tall));
}

std::vector<int> leftEdges(const MarkRow& row)
{
    std::vector<int> edges;
    for (const Mark* mark : row)
        edges.push_back(qRound(mark->rect.left()));
    return edges;
}

}  // namespace

bool saysSomething(const Mark& mark)
{
    return !mark.text.isEmpty();
}

std::vector<MarkRow> rowsOf(const Sheet& sheet, bool (*wanted)(const Mark&))
{
    MarkRow marks;
    for (const Mark& mark : sheet.marks)
        if (wanted(mark))
            marks.push_back(&mark);
    std::ranges::stable_sort(marks, {}, [](const Mark* mark) { return mark->rect.top(); });

    std::vector<MarkRow> rows;
    for (const Mark* mark : marks) {
        // Compared with the first and highest mark of the row, not the previous one, so marks that
        // each sit slightly lower cannot chain into one endless row.
        if (rows.empty() || mark->rect.top() > rows.back().front()->rect.top() + 1.5 * mm)
            rows.emplace_back();
        rows.back().push_back(mark);
    }
    // Only now, because grouping relies on the front mark being the highest; afterwards it is the
    // leftmost.
    for (MarkRow& row : rows)
        std::ranges::stable_sort(row, {}, [](const Mark* mark) { return mark->rect.left(); });
    return rows;
}

std::vector<MarkRow> tableOf(const Document& document)
{
    std::vector<MarkRow> rows;
    for (const Sheet& sheet : document.sheets)
        std::ranges::move(rowsOf(sheet, isTableCell), std::back_inserter(rows));
    if (rows.empty())
        return rows;

    // The arrangement that holds the most cells gives the columns; other rows fit themselves to it.
    std::map<std::vector<int>, size_t> cellsByEdges;
    // One less than the row's size, so single-cell rows such as titles weigh nothing: ten rows of
    // four cells count 30, fifty titles count 0.
    for (const MarkRow& row : rows)
        cellsByEdges[leftEdges(row)] += row.size() - 1;
    const std::vector<int> edges =
        std::ranges::max_element(cellsByEdges, {}, [](const auto& entry) { return entry.second; })->first;

    for (MarkRow& row : rows) {
        MarkRow cells;
        for (const Mark* mark : row) {
            // Finds the last edge no more than 2 units to the right of the mark. With edges 0, 100
            // and 200, a mark at 99 goes to column 1, and so does one at 150. Left of every edge
            // the result is -1.
            const auto column = std::ranges::upper_bound(edges, qRound(mark->rect.left()) + 2) - edges.begin() - 1;
            // Fills skipped columns with nulls but never shrinks, so -1 does no harm and a second
            // mark in the same column moves to the next instead of replacing the first.
            cells.resize(size_t(std::max(column, std::ssize(cells))));
            cells.push_back(mark);
        }
        cells.resize(std::max(cells.size(), edges.size()));
        row = cells;
    }
    return rows;
}

}  // namespace report
