#include "platform/report/engine/CrossTable.h"

#include "platform/report/engine/BandFiller.h"
#include "platform/report/engine/Values.h"
#include "platform/report/render/Typesetting.h"

namespace report {
namespace {

using Grid = std::vector<QVariantList>;  // the first row and column hold the headings

struct Keys {
    QStringList names;
    QHash<QString, int> positions;

    int positionOf(const QString& name)
    {
        if (!positions.contains(name)) {
            positions[name] = int(names.size());
            names << name;
        }
        return positions[name];
    }
};

Grid tabulate(const Item& cross, Evaluator& evaluator, const Scope& scope)
{
    constexpr int total = -1;
    Keys rows, columns;
    std::map<std::pair<int, int>, Accumulator> cells;
    Cursor& set = evaluator.cursors().named(cross.set);
    const Bookmark bookmark(set);
    const auto [begin, end] = scope.rowsOf(set);
    for (int i = begin; i < end; ++i) {
        set.moveTo(i);
        const int row = rows.positionOf(plainText(evaluator.value(cross.row, {&set})));
        const int column = columns.positionOf(plainText(evaluator.value(cross.column, {&set})));
        const QVariant value = evaluator.value(cross.field, {&set});
        cells[{row, column}].add(value);
        if (cross.totals)
            for (const auto& key : {std::pair(row, total), {total, column}, {total, total}})
                cells[key].add(value);
    }

    const auto heading = [](const Keys& keys, int i) { return keys.names.value(i, QObject::tr("Total")); };
    const auto key = [](const Keys& keys, int i) { return i < keys.names.size() ? i : total; };
    Grid grid{{QVariant()}};
    for (int column = 0; column < columns.names.size() + cross.totals; ++column)
        grid[0] << heading(columns, column);
    for (int row = 0; row < rows.names.size() + cross.totals && begin < end; ++row) {
        grid.push_back({heading(rows, row)});
        for (int column = 0; column + 1 < grid[0].size(); ++column) {
            const auto cell = cells.find({key(rows, row), key(columns, column)});
            grid.back() << (cell == cells.end() ? QVariant() : cell->second.sumOrText());
        }
    }
    return grid;
}

class CrossPrinter {
public:
    CrossPrinter(const Item& cross, Grid grid, const Data& data, double width)
        : m_cross(cross), m_grid(std::move(grid)), m_data(data)
    {
        for (int style = 0; style < 4; ++style) {
            const bool heading = style & 1, number = style & 2;
            m_looks[style] = std::make_shared<Item>(Item{.font = cross.font,
                                                         .size = cross.size,
                                                         .bold = heading || cross.bold,
                                                         .color = cross.color,
                                                         .align = number ? Align::Right : Align::Left,
                                                         .fill = heading ? QColor(0xe6eef4) : cross.fill,
                                                         .border = "rb",
                                                         .borderColor = QColor(0xb8c2cc),
                                                         .borderWidth = 0.5,
                                                         .padX = 1.5 * mm,
                                                         .padY = mm,
                                                         .grow = true});
        }
        m_widths.resize(size_t(m_grid[0].size()));
        for (size_t row = 0; row < m_grid.size(); ++row)
            for (size_t column = m_cross.rowHeadings ? 0 : 1; column < m_widths.size(); ++column)
                m_widths[column] =
                    std::max(m_widths[column],
                             std::min(textWidth(*m_looks[1], textAt(row, column).left(200)) + 3.5 * mm, width / 3));

        double used = width;
        for (size_t column = 1; column < m_widths.size(); used += m_widths[column++])
            if (used + m_widths[column] > width) {
                m_slices.push_back(column);
                used = m_widths[0];
            }
        m_slices.push_back(m_widths.size());
    }

    void print(Paginator& paginator) const
    {
        for (size_t first = 1, end = 1; first < m_grid.size(); first = end) {
            // As many rows as fit in every slice, so that they stand level from sheet to sheet.
            double room = 0;
            for (size_t slice = 0; slice + 1 < m_slices.size(); ++slice) {
                Block header = line(0, slice);
                header.newPage = first > 1 || slice > 0;
                paginator.add(std::move(header));
                if (slice == 0)
                    for (room = paginator.room(); end < m_grid.size() && ((room -= tallest(end)) >= 0 || end == first);)
                        ++end;
                for (size_t row = first; row < end; ++row)
                    paginator.add(line(row, slice));
            }
        }
    }

private:
    QString textAt(size_t row, size_t column) const
    {
        return formatted(m_grid[row][qsizetype(column)], row > 0 && column > 0 ? m_cross.format : QString(), m_data);
    }

    double tallest(size_t row) const
    {
        double height = 0;
        for (size_t slice = 0; slice + 1 < m_slices.size(); ++slice)
            height = std::max(height, line(row, slice).height);
        return height;
    }

    Block line(size_t row, size_t slice) const
    {
        Block block;
        double x = m_cross.x;
        const auto addCell = [&](size_t column) {
            const bool isTotal = m_cross.totals && (row + 1 == m_grid.size() || column + 1 == m_widths.size());
            const bool number = isNumber(m_grid[row > 0 ? row : m_grid.size() - 1][qsizetype(column)]);
            Mark mark{m_looks[(row == 0 || column == 0 || isTotal) + 2 * number], {x, 0, m_widths[column], 0}};
            mark.value = m_grid[row][qsizetype(column)];
            setText(mark, textAt(row, column));
            block.height = std::max({block.height, mark.rect.height(), mark.item->lineHeight() + 2 * mm});
            block.marks.push_back(std::move(mark));
            x += m_widths[column];
        };
        if (m_cross.rowHeadings)
            addCell(0);
        for (size_t column = m_slices[slice]; column < m_slices[slice + 1]; ++column)
            addCell(column);
        for (Mark& mark : block.marks)
            mark.rect.setHeight(block.height);
        return block;
    }

    const Item& m_cross;
    Grid m_grid;
    const Data& m_data;
    std::shared_ptr<const Item> m_looks[4];
    std::vector<double> m_widths;
    std::vector<size_t> m_slices;  // the first column of each stretch that fits across, then the end
};

}  // namespace

void printCrossTable(const Item& cross, Evaluator& evaluator, const Scope& scope, Paginator& paginator, double width)
{
    CrossPrinter(cross, tabulate(cross, evaluator, scope), evaluator.data(), std::max(width - cross.x, 10 * mm))
        .print(paginator);
}

}  // namespace report
