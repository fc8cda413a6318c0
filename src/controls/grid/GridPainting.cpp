/*
 * Paints a grid one cell at a time. paintCell looks up the record, settles colours and font
 * through styleOf, fills the background and its lines, sets a button's room aside and leaves the
 * rest to the window's own handler or to drawValue, which chooses a drawing by the column's kind.
 * Several of the drawing helpers change the painter's pen, clip or origin without putting them
 * back, and rely on the save and restore in paintCell.
 */
#include "controls/grid/GridPainting.h"

#include "controls/grid/DadesGrid.h"
#include "controls/grid/GridModel.h"
#include "controls/grid/GridSizing.h"

#include <QPainter>
#include <QPixmapCache>
#include <QTextLayout>

namespace controls {
namespace {

namespace colours = forms::colours;

constexpr QColor gridLine{0xE4, 0xE9, 0xEE};
constexpr QColor idleHighlight{0xC6, 0xDF, 0xF2};
constexpr int oleHeaderSize = 78;

// The first case that applies decides: alternating row colours hide the sort colour, and the sort
// colour hides the tint of locked columns.
QColor rowBackground(const TDadesGrid& grid, int row, int column)
{
    const GridOptions& options = grid.options();
    if (options.UseRowColors)
        return row % 2 == 0 ? options.RowColor1 : options.RowColor2;
    if (grid.columns()[column].EstadoOrden != GridColumn::Sort::None)
        return options.ColorOrdenado;
    if (column < grid.lockedColumns())
        return colours::window;
    return grid.palette().color(row % 2 == 0 ? QPalette::Base : QPalette::AlternateBase);
}

/// The theme's look, then the column's, then the window's, and over them all the highlight.
CellStyle styleOf(const TDadesGrid& grid, const data::Record& record, int column)
{
    const GridColumn& declared = grid.columns()[column];
    CellStyle style = declared.style;
    if (declared.styler)
        declared.styler(record, style);
    if (grid.OnApplyCellAttribute)
        grid.OnApplyCellAttribute(record, declared, style);

    const GridOptions& options = grid.options();
    const bool onCursor = record.row() == grid.dataSet()->row();
    // The whole cursor row is current in a grid that marks rows, but only one of its cells in a
    // grid that marks cells.
    const bool current = onCursor && (!grid.marksCells() || column == grid.currentColumn());
    // The default accent highlight fades when the grid loses the focus. A highlight colour of the
    // grid's own stays, as long as the grid is enabled.
    const bool ownHighlight = options.HighlightColor != colours::accent;
    if (current && grid.isEnabled() && (grid.holdsFocus() || ownHighlight)) {
        style.background = options.HighlightColor;
        style.text = options.HighlightFontColor;
    } else if (current || grid.isRowSelected(record.row())) {
        style.background = idleHighlight;
        // Light text would vanish on the pale idle highlight. White, with a lightness of 255, is
        // dropped here and replaced by the palette's colour below, while black, with 0, is kept.
        style.text = style.text.lightness() < 160 ? style.text : QColor();
    } else if (!style.background.isValid()) {
        // Reached only when neither the column nor the window chose a background, so their colours
        // win over the cursor row's tint.
        style.background = onCursor ? colours::accentTint : rowBackground(grid, record.row(), column);
    }
    if (!style.text.isValid())
        style.text = grid.palette().color(QPalette::Text);
    return style;
}

/// A line of text laid out once, which is most of a grid's painting: asking whether it fits by eliding it, and then
/// drawing it, would shape it twice. What does not fit ends in "…", or is cut at the edge.
void drawLine(QPainter& painter, const QRect& room, Qt::Alignment alignment, const QString& line, bool elide)
{
    QTextLayout layout(line, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);  // or the glyphs, shaped for the width, are shaped again to be drawn
    layout.beginLayout();
    QTextLine text = layout.createLine();
    layout.endLayout();
    if (!text.isValid())
        return;
    const qreal width = text.naturalTextWidth();
    if (width > room.width()) {
        if (elide)
            return painter.drawText(room, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                                    painter.fontMetrics().elidedText(line, Qt::ElideRight, room.width()));
        // The clip outlives this function and ends with the painter's restore in paintCell.
        painter.setClipRect(room, Qt::IntersectClip);
    }
    // Placed as the painter places a line of its own, whose height is not rounded up.
    const qreal advance = text.horizontalAdvance();
    // A clipped line that is aligned right starts outside the room: at 130 pixels in a room of 100
    // it begins 30 to the left, so its end shows and its start is cut.
    qreal x = room.left();
    if (alignment & Qt::AlignRight)
        x = room.left() + room.width() - advance;
    else if (alignment & Qt::AlignHCenter)
        x = room.left() + (room.width() - advance) / 2;
    text.draw(&painter, QPointF(x, room.top() + (room.height() - text.ascent() - text.descent()) / 2));
}

void drawText(const TDadesGrid& grid, QPainter& painter, const QRect& cell, int column, const QString& text)
{
    const QRect room = cell.adjusted(cellPadding, 0, -cellPadding, 0);
    const QFontMetrics metrics = painter.fontMetrics();
    const Qt::Alignment alignment = grid.gridModel().alignment(column);
    // Text wraps only where two lines fit. With a line spacing of 15 that takes 34 pixels, so a
    // row of one line, 23 high, goes on to drawLine.
    if (cell.height() >= 2 * metrics.lineSpacing() + 4) {
        const QRect lines = room.adjusted(0, 3, 0, -3);
        const bool fits = metrics.boundingRect(lines, Qt::TextWordWrap, text).height() <= lines.height();
        // Text too tall for the cell is aligned to the top, so that its beginning shows rather
        // than its middle.
        painter.drawText(lines, int(alignment | (fits ? Qt::AlignVCenter : Qt::AlignTop)) | Qt::TextWordWrap, text);
        return;
    }
    drawLine(painter, room, alignment, text.contains(u'\n') ? text.simplified() : text,
             grid.options().ShowTextEllipsis);
}

void drawCheck(QPainter& painter, const QRect& cell, Qt::CheckState state)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Moves the origin to the box's corner, so the coordinates below are relative to a box of
    // about 13 pixels centred in the cell.
    painter.translate(cell.center() - QPoint(6, 6));
    painter.setPen(QColor(0x9A, 0xA5, 0xB1));
    // A value that is neither of the column's two gets a grey box without a tick.
    painter.setBrush(state == Qt::PartiallyChecked ? QColor(0xE1, 0xE5, 0xEA) : QColor(Qt::white));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 12, 12), 2, 2);
    if (state != Qt::Checked)
        return;
    painter.setPen(QPen(colours::accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({{3.2, 6.8}, {5.6, 9.2}, {9.8, 3.8}}));
}

void drawIcon(QPainter& painter, const QRect& cell, const QIcon& icon)
{
    // Low rows draw the icon at 16 pixels at most. From 32 up it grows with the row and leaves 4
    // pixels above and below, so a cell of 40 gives 32.
    const int side = cell.height() < 32 ? std::min(16, cell.height()) : cell.height() - 8;
    QRect room(0, 0, side, side);
    room.moveCenter(cell.center());
    icon.paint(&painter, room);
}

void drawPicture(QPainter& painter, const QRect& cell, const QByteArray& bytes)
{
    // Measured in device pixels, so that the picture stays sharp on a scaled screen. The target
    // below is divided back into logical pixels.
    const QSize room = (cell.size() - QSize(4, 4)) * painter.device()->devicePixelRatio();
    // The key joins a hash of the content with the size, so a resized cell gets an entry of its
    // own and a plain repaint skips decoding and scaling.
    const QString key = QString("grid-%1-%2x%3").arg(qHash(bytes)).arg(room.width()).arg(room.height());
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        const QImage image = readPicture(bytes);
        if (image.isNull())
            return;
        picture = QPixmap::fromImage(image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        QPixmapCache::insert(key, picture);
    }
    QRect target(QPoint(), picture.size() / painter.device()->devicePixelRatio());
    target.moveCenter(cell.center());
    painter.drawPixmap(target, picture);
}

void drawButton(QPainter& painter, const QRect& room)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colours::line);
    painter.setBrush(colours::window);
    // The half pixels centre the one-pixel outline on whole pixels.
    const QRectF face(room.left() + 1.5, room.center().y() - 7.5, room.width() - 5, 17);
    painter.drawRoundedRect(face, 3, 3);
    painter.setPen(colours::text);
    // The dots sit on the text's baseline, so they are lifted to look centred.
    painter.drawText(face.translated(0, -3), Qt::AlignCenter, "…");
    painter.restore();
}

void drawValue(const TDadesGrid& grid, QPainter& painter, const QRect& cell, const data::Record& record, int column)
{
    const GridModel& model = grid.gridModel();
    const CellKind kind = model.kind(column);
    if (kind == CellKind::Check)
        return drawCheck(painter, cell, model.checkState(record, column));
    if (kind == CellKind::Picture && grid.options().DisplayImages)
        return drawPicture(painter, cell, record[*model.field(column)].toBytes());
    // An image column whose value selects no image falls through to its text, as does a picture
    // column while images are turned off.
    if (const auto icon = kind == CellKind::Image ? model.image(record, column) : std::nullopt)
        return drawIcon(painter, cell, *icon);
    drawText(grid, painter, cell, column, model.text(record, column));
}

}  // namespace

GridDelegate::GridDelegate(TDadesGrid& grid) : QAbstractItemDelegate(&grid), m_grid(grid) {}

// Only the rectangle and the indexes are used. Selection and focus come from the grid and its
// dataset, not from the view's option.
void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    paintCell(m_grid, *painter, option.rect, index.row(), index.column());
}

void paintCell(const TDadesGrid& grid, QPainter& painter, const QRect& cell, int row, int column)
{
    if (!grid.dataSet() || !grid.dataSet()->at(row))
        return;
    const data::Record record = grid.dataSet()->at(row);
    const GridColumn& declared = grid.columns()[column];
    painter.save();
    // Column stylers, window handlers and value reading all run in here. Their standard exceptions
    // become a mark in the cell, because Qt does not support exceptions that leave an event
    // handler, and the restore below is still reached.
    try {
        const CellStyle style = styleOf(grid, record, column);
        painter.fillRect(cell, style.background);
        // On a strong background the line is a slightly darker shade of it, because the fixed pale
        // grey would stand out there.
        const QColor line = style.background.lightness() > 235 ? gridLine : style.background.darker(108);
        // Each cell draws just its right and bottom lines, so neighbours do not double them. The
        // room below excludes both.
        painter.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), line);
        painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), line);

        QRect room = cell.adjusted(0, 0, -1, -1);
        if (declared.onButton) {
            room.setRight(room.right() - cellButtonWidth);
            drawButton(painter, QRect(room.right() + 1, room.top(), cellButtonWidth, room.height()));
        }
        painter.setPen(style.text);
        painter.setFont(styledFont(grid.font(), style));
        // A handler that returns false leaves the cell to the default drawing.
        if (!grid.OnDrawColumnCell || !grid.OnDrawColumnCell(painter, room, record, declared))
            drawValue(grid, painter, room, record, column);
    } catch (const std::exception&) {
        painter.setPen(colours::danger);
        painter.drawText(cell, Qt::AlignCenter, "#ERR!");
    }
    painter.restore();
}

QFont styledFont(QFont font, const CellStyle& style)
{
    if (style.bold)
        font.setBold(true);
    if (style.italic)
        font.setItalic(true);
    if (style.underline)
        font.setUnderline(true);
    if (style.strikeOut)
        font.setStrikeOut(true);
    if (style.pointSize > 0)
        font.setPixelSize((style.pointSize * 4 + 1) / 3);
    return font;
}

QImage readPicture(const QByteArray& bytes)
{
    const QImage image = QImage::fromData(bytes);
    // The plain bytes are tried first, and only when they hold no picture is the header skipped.
    // Data shorter than the header leaves nothing to read and gives a null image.
    return image.isNull() ? QImage::fromData(bytes.mid(oleHeaderSize)) : image;
}

}  // namespace controls
