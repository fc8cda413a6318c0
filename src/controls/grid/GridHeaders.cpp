/*
 * Paints the titles, the row indicator and the corner of a grid, and turns a click on a title into
 * the grid's TitleClick. The painting code reads columns, options and the current row from the
 * grid each time, so nothing is cached here. Between a mouse press and its release, GridTitles
 * remembers the column and the point, because a release counts as a click only when the mouse has
 * hardly moved. Locked columns are painted and hit-tested apart once the titles are scrolled.
 */
#include "controls/grid/GridHeaders.h"

#include "controls/grid/DadesGrid.h"
#include "controls/grid/GridModel.h"
#include "controls/grid/GridPainting.h"
#include "controls/grid/GridSizing.h"
#include "platform/forms/Guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace controls {
namespace {

namespace colours = forms::colours;

constexpr QColor face{0xEA, 0xEF, 0xF4};
constexpr QColor titleText{0x3E, 0x4C, 0x59};

// The two lines lie inside the rectangle, on its last row and column of pixels, so adjoining
// sections need no line of their own at the left or top.
void drawFace(QPainter& painter, const QRect& rect, const QColor& colour = face)
{
    painter.fillRect(rect, colour);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colours::line);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colours::line);
}

/// A small triangle that points down, turned clockwise by `degrees`.
void drawTriangle(QPainter& painter, QPointF centre, int degrees, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(centre);
    painter.rotate(degrees);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF({{-3.5, -2}, {3.5, -2}, {0, 2.5}}));
    painter.restore();
}

// An unsorted column gets a pale pair, one triangle up and one down, 3 pixels either side of the
// centre. A sorted one gets a single accented triangle, turned 180 degrees to point up when
// ascending.
void drawSortMark(QPainter& painter, QPointF centre, GridColumn::Sort sort)
{
    if (sort != GridColumn::Sort::None)
        return drawTriangle(painter, centre, sort == GridColumn::Sort::Ascending ? 180 : 0, colours::accent);
    drawTriangle(painter, centre - QPointF(0, 3), 180, colours::line.darker(110));
    drawTriangle(painter, centre + QPointF(0, 3), 0, colours::line.darker(110));
}

class Corner : public QAbstractButton {
public:
    // Without a focus policy, a click here leaves the keyboard focus where it was.
    explicit Corner(TDadesGrid& grid) : QAbstractButton(&grid) { setFocusPolicy(Qt::NoFocus); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawFace(painter, rect());
        if (isEnabled())
            drawTriangle(painter, QRectF(rect()).center(), 0, colours::text);
    }
};

}  // namespace

GridTitles::GridTitles(TDadesGrid& grid) : QHeaderView(Qt::Horizontal, &grid), m_grid(grid)
{
    setMinimumSectionSize(8);
}

QSize GridTitles::sizeHint() const
{
    return {0, titleHeight(m_grid)};
}

void GridTitles::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    // Where the last section ends in the viewport. With a length of 300, no scrolling and a width
    // of 500, the filler starts at 300 and is 201 wide, which puts its right-hand line at 500,
    // just out of sight.
    const int end = length() - offset();
    drawFace(painter, QRect(end, 0, std::max(0, width() - end) + 1, height()));
    // The base class has painted the sections scrolled, so the locked ones are painted over them
    // at their unscrolled positions.
    for (int column = 0; offset() > 0 && column < m_grid.lockedColumns(); ++column)
        paintSection(&painter, QRect(sectionPosition(column), 0, sectionSize(column), height()), column);
}

void GridTitles::paintSection(QPainter* painter, const QRect& rect, int column) const
{
    // A hidden locked column has size 0, which makes its rectangle invalid and ends here.
    if (!rect.isValid() || column >= int(m_grid.columns().size()))
        return;
    const GridColumn& declared = m_grid.columns()[column];
    const CellStyle& style = declared.titleStyle;
    drawFace(*painter, rect, style.background.isValid() ? style.background : face);

    QRect room = rect.adjusted(cellPadding, 0, -cellPadding - 1, -1);
    if (declared.Ordenar || declared.PosicionOrden >= 0) {
        drawSortMark(*painter, QPointF(rect.right() - sortMarkWidth + 3, room.center().y() + 1), declared.EstadoOrden);
        room.setRight(room.right() - sortMarkWidth + 1);
    }
    QString title = m_grid.gridModel().title(column);
    const auto isSecondKey = [](const GridColumn& one) { return one.PosicionOrden > 0; };
    // PosicionOrden counts from 0, and a value above 0 means there is a second sort key. Then the
    // titles read "1:" and "2:"; with a single key the number is left out.
    if (declared.PosicionOrden >= 0 && std::ranges::any_of(m_grid.columns(), isSecondKey))
        title.prepend(QString::number(declared.PosicionOrden + 1) + u':');

    QFont font = styledFont(m_grid.font(), style);
    // Bold is set before measuring, so that the title is shortened to the width it will really
    // take.
    font.setBold(true);
    const GridOptions& options = m_grid.options();
    if (!options.MultiLineTitles && options.ShowTitleEllipsis)
        title = QFontMetrics(font).elidedText(title, Qt::ElideRight, room.width());
    painter->setFont(font);
    painter->setPen(style.text.isValid() ? style.text : titleText);
    const int wrapping = options.MultiLineTitles ? Qt::TextWordWrap : Qt::TextSingleLine;
    painter->drawText(room, int(m_grid.gridModel().alignment(column) | Qt::AlignVCenter) | wrapping, title);
}

void GridTitles::mousePressEvent(QMouseEvent* event)
{
    m_pressedAt = event->pos();
    const bool overLocked = offset() > 0 && m_pressedAt.x() < m_grid.lockedWidth();
    const bool resizing = !overLocked && cursor().shape() == Qt::SplitHCursor;
    // logicalIndexAt adds the scroll offset itself, so it is taken off first over the locked
    // columns: scrolled by 120, a press at 30 is looked up as -90 and finds the section at 30. A
    // press that starts a resize stores -1, so its release is no click.
    m_pressedColumn = resizing ? -1 : logicalIndexAt(m_pressedAt.x() - (overLocked ? offset() : 0));
    // Over locked columns the base class would act on the section scrolled beneath them, so it is
    // not told of the press.
    if (!overLocked)
        QHeaderView::mousePressEvent(event);
}

void GridTitles::mouseReleaseEvent(QMouseEvent* event)
{
    QHeaderView::mouseReleaseEvent(event);
    // The column is taken and cleared at once, so a later release without a press of its own finds
    // -1.
    const int column = std::exchange(m_pressedColumn, -1);
    const bool dragged = (event->pos() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance();
    if (column >= 0 && !dragged && event->button() == Qt::LeftButton)
        forms::guarded([&] { m_grid.TitleClick(column, event->modifiers() & Qt::ControlModifier); });
}

GridIndicator::GridIndicator(TDadesGrid& grid) : QHeaderView(Qt::Vertical, &grid), m_grid(grid)
{
    setMinimumSectionSize(8);
}

void GridIndicator::paintSection(QPainter* painter, const QRect& rect, int row) const
{
    drawFace(*painter, rect);
    const data::DataSet* set = m_grid.dataSet();
    // Turned by -90 degrees, the triangle points right, towards the row.
    if (set && set->row() == row)
        drawTriangle(*painter, QRectF(rect).center(), -90, set->isEditing() ? colours::danger : colours::accent);
}

QAbstractButton* makeGridCorner(TDadesGrid& grid)
{
    return new Corner(grid);
}

}  // namespace controls
