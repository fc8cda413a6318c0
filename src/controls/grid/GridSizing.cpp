/*
 * Computes the widths and heights of a grid's columns, rows and titles. Each column starts from
 * its natural width, which fittedWidths replaces with a measured one where the options ask for it.
 * The proportional and uniform modes then share the available width among the visible columns.
 * With multi-line titles, titleHeight wraps them to the grid's current column widths, so those
 * must be set first.
 */
#include "controls/grid/GridSizing.h"

#include "controls/grid/ColumnWidths.h"
#include "controls/grid/DadesGrid.h"
#include "controls/grid/GridModel.h"

namespace controls {
namespace {

constexpr int markColumnWidth = 28;

bool isMarkColumn(const GridModel& model, int column)
{
    const CellKind kind = model.kind(column);
    return kind == CellKind::Check || kind == CellKind::Image || kind == CellKind::Picture;
}

int defaultCharacters(const data::Field* field)
{
    // A column without a field is sized like an integer. Text of unknown size gets 20 characters,
    // and longer text stops at 30.
    switch (field ? field->kind : db::Kind::Integer) {
    case db::Kind::Text: return field->size > 0 ? std::min(field->size, 30) : 20;
    case db::Kind::Memo: return 30;
    case db::Kind::DateTime: return 15;
    case db::Kind::Integer:
    case db::Kind::Time: return 7;
    default: return 10;
    }
}

QFontMetrics titleMetrics(const TDadesGrid& grid)
{
    QFont font = grid.font();
    font.setBold(true);
    return QFontMetrics(font);
}

int titleWidth(const TDadesGrid& grid, int column)
{
    const QString title = grid.gridModel().title(column);
    int width = 0;
    // A multi-line title can break at every space, so its widest word sets the width rather than
    // the whole title.
    for (const QString& line : grid.options().MultiLineTitles ? title.simplified().split(u' ') : QStringList(title))
        width = std::max(width, titleMetrics(grid).horizontalAdvance(line));
    return width + 2 * cellPadding + 2 + (grid.columns()[column].Ordenar ? sortMarkWidth : 0);
}

/// Reads every row, so it is only for the modes that the user asks for.
int widestValue(const TDadesGrid& grid, int column, int available)
{
    int width = 0;
    if (grid.dataSet())
        for (const data::Record row : *grid.dataSet())
            width = std::max(width, grid.fontMetrics().horizontalAdvance(grid.gridModel().text(row, column)));
    // One long value cannot ask for more than the available width. When there is no dataset, or
    // every text is empty, the natural width is used instead, without that cap.
    return width > 0 ? std::min(width + 2 * cellPadding + 2, available) : naturalWidth(grid, column);
}

bool isMeasured(const TDadesGrid& grid, int column)
{
    const GridOptions& options = grid.options();
    // A full-size memo is measured in every width mode.
    if (options.FullSizeMemo && grid.gridModel().kind(column) == CellKind::Memo)
        return true;
    return options.GridAutoSize || options.GridAutoWidth == awWidestValue ||
           options.GridAutoWidth == awWidestValueTitle;
}

}  // namespace

int naturalWidth(const TDadesGrid& grid, int column)
{
    const GridModel& model = grid.gridModel();
    const GridColumn& declared = model.columns()[column];
    // A width set in pixels wins outright, even when the title needs more.
    if (declared.WidthVisible > 0)
        return declared.WidthVisible;
    // Zero characters means that the column declares no size. A picture column then becomes at
    // least as wide as a row is high.
    if (declared.characters == 0 && isMarkColumn(model, column))
        return std::max({markColumnWidth, titleWidth(grid, column),
                         model.kind(column) == CellKind::Picture ? rowHeight(grid) + cellPadding : 0});
    const int characters = declared.characters > 0 ? declared.characters : defaultCharacters(model.field(column));
    const int cell = forms::charactersWide(&grid, characters) + 2 * cellPadding + 2;
    return std::max(cell + (declared.onButton ? cellButtonWidth : 0), titleWidth(grid, column));
}

QList<int> fittedWidths(const TDadesGrid& grid, int available)
{
    const GridColumns& columns = grid.columns();
    const TAutoWidth mode = grid.options().GridAutoWidth;
    // Once a visible column stretches, only the stretching ones take up the slack. With none, all
    // the free ones do, and the uniform mode ignores the distinction.
    const bool someStretch = std::ranges::any_of(columns, [](auto& one) { return one.visible && one.stretches; });

    QList<int> widths;
    QList<ColumnExtent> shown;
    for (int i = 0; i < int(columns.size()); ++i) {
        widths << naturalWidth(grid, i);
        if (!columns[i].visible)
            continue;
        // Columns with a set width and those that show marks or images are neither measured nor
        // stretched.
        const bool free = columns[i].WidthVisible == 0 && !isMarkColumn(grid.gridModel(), i);
        if (free && isMeasured(grid, i)) {
            widths[i] = std::max(widestValue(grid, i, available), mode == awWidestValueTitle ? titleWidth(grid, i) : 0);
            shown << ColumnExtent{widths[i]};
        } else {
            const bool flexible = free && (columns[i].stretches || !someStretch || mode == awUniform);
            shown << ColumnExtent{widths[i], flexible, columns[i].stretches ? widths[i] : 0};
        }
    }
    if (mode != awProportional && mode != awUniform)
        return widths;

    QList<int> fitted = mode == awUniform ? uniformWidths(shown, available) : proportionalWidths(shown, available);
    // `fitted` has one entry for each visible column, in column order, while `widths` covers
    // hidden ones too. Taking an entry only for a visible column keeps the two lists in step.
    for (int i = 0; i < widths.size(); ++i)
        if (columns[i].visible)
            widths[i] = fitted.takeFirst();
    return widths;
}

int rowHeight(const TDadesGrid& grid)
{
    const GridOptions& options = grid.options();
    if (options.DefaultRowHeight > 0)
        return options.DefaultRowHeight;
    // A line count below 1 counts as 1. With a line spacing of 15, two lines give 38 pixels.
    return grid.fontMetrics().lineSpacing() * std::max(1, options.LinesPerRow) + 8;
}

int titleHeight(const TDadesGrid& grid)
{
    const QFontMetrics metrics = titleMetrics(grid);
    int height = metrics.height();
    for (int i = 0; grid.options().MultiLineTitles && i < int(grid.columns().size()); ++i) {
        // The room has no height because only its width matters: the bounding rectangle grows to
        // the wrapped text.
        const QRect room(0, 0, grid.columnWidth(i) - 2 * cellPadding, 0);
        if (grid.columns()[i].visible)
            height = std::max(height, metrics.boundingRect(room, Qt::TextWordWrap, grid.gridModel().title(i)).height());
    }
    return height + 10;
}

}  // namespace controls
