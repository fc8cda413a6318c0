/*
 * Shows appointment rows as a table in which the model holds the rows, the delegate paints them
 * and the view reports what the user does through callbacks. showRows() replaces the model's rows,
 * puts the cursor back and calls onScroll once; later cursor moves reach the same callback through
 * the selection model. The two layouts, day and week, differ in their column lists, so code finds
 * a column by its kind and not by a fixed position. Callbacks may be left unset and are tested
 * before use. Row pointers handed out by the model last until the next setRows().
 */
#include "agenda/window/SlotGrid.h"

#include "agenda/book/Icons.h"
#include "agenda/window/CellText.h"
#include "platform/forms/Theme.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace agenda {

namespace {

constexpr int IconWidth = 22;

QColor fromBgr(quint32 colour)
{
    return forms::colour(colour);
}

const QColor ChosenText(0x00, 0x00, 0xFF);
const QColor MovingText(0x00, 0x80, 0x00);

/// Paints each cell over its row's own colour: the selection changes the text, never the background.
class SlotDelegate : public QStyledItemDelegate {
public:
    // The parent must be the grid itself, because paint() casts it to a widget to ask whether it
    // has the focus.
    SlotDelegate(SlotModel& model, bool isDay, QObject* parent)
        : QStyledItemDelegate(parent), m_model(model), m_isDay(isDay)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const SlotRow* row = m_model.row(index.row());
        if (!row)
            return;
        painter->save();
        const QColor background = fromBgr(row->colour);
        painter->fillRect(option.rect, background);
        // An appointment's first row is set off from the one above, which may be of the same colour.
        if (row->cita != 0 && !row->isContinuation && index.row() > 0) {
            // The line is a slightly darker shade of the row's own background, so it shows on
            // whatever colour the row has. The grid's first row has nothing above it and gets
            // none.
            painter->setPen(background.darker(112));
            painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        }
        const auto* view = static_cast<const QWidget*>(parent());
        // The choice is drawn while the grid has the focus, so of several grids side by side one
        // at most shows a chosen row. The focus handlers repaint the viewport for this reason.
        const bool isChosen = (option.state & QStyle::State_Selected) && view->hasFocus();
        // The test for 0 matters: when nothing is being moved, moving() is 0, and rows without an
        // appointment would match it.
        const bool isMoving = row->cita != 0 && row->cita == m_model.moving();
        if (isChosen) {
            painter->setPen(QPen(ChosenText, 1));
            // Lines at top and bottom but not at the sides join from cell to cell into one frame
            // along the row.
            const QRect edge = option.rect.adjusted(0, 0, 0, -1);
            painter->drawLine(edge.topLeft(), edge.topRight());
            painter->drawLine(edge.bottomLeft(), edge.bottomRight());
        }
        const auto icon = index.data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isNull()) {
            // An icon is at most 16 pixels and leaves room in a low row: a height of 12 gives 10.
            const int side = std::min(16, option.rect.height() - 2);
            const QRect place(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2 + 1, side, side);
            icon.paint(painter, place);
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            QFont font = option.font;
            font.setBold(isMoving || (isChosen && m_isDay) || (row->isAbsence() && m_isDay));
            // Being moved wins over being chosen, so the appointment stays green under the cursor.
            painter->setPen(isMoving ? MovingText : isChosen ? ChosenText : QColor(Qt::black));
            const QRect area = option.rect.adjusted(4, 0, -3, 0);
            // Intersecting keeps the text inside its cell without widening the clip that the
            // painter already had.
            painter->setClipRect(area, Qt::IntersectClip);
            m_texts.draw(*painter, font, text, area.left(), area.top(), area.width(), area.height());
        }
        painter->restore();
    }

private:
    SlotModel& m_model;
    bool m_isDay;
    // Mutable because paint() is const and draws the texts through this object.
    mutable CellTexts m_texts;
};

}  // namespace

SlotModel::SlotModel(bool isDay, QObject* parent) : QAbstractTableModel(parent)
{
    // Positions differ between the two lists: Icon is column 0 in a day grid and column 1 in a
    // week grid. A kind that is missing, such as Treatment in a week grid, gives -1 from
    // columnOf().
    m_columns = isDay ? QList{Icon, Face, Hour, Patient, Treatment, Confirmation, Note, Kind}
                      : QList{Face, Icon, Hour, Patient};
}

void SlotModel::setRows(std::vector<SlotRow> rows)
{
    // The reset makes the view drop its current index, and it ends the life of pointers that row()
    // gave earlier. SlotGrid::showRows() sets the cursor again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const SlotRow* SlotModel::row(int index) const
{
    // The row of an invalid index is -1, so callers can pass a view's index straight in and get
    // null for "no row".
    return index >= 0 && index < int(m_rows.size()) ? &m_rows[size_t(index)] : nullptr;
}

void SlotModel::setMoving(int cita)
{
    m_moving = cita;
    // The old and the new appointment may both need repainting and may cover several rows, so the
    // whole table is announced. An empty table has no last cell to name.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int SlotModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SlotModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QIcon SlotModel::iconOf(const SlotRow& row, Column column) const
{
    // State, confirmation, note and kind are drawn on an appointment's first row alone, while the
    // face is repeated on every row. An absence may show its state icon without being an
    // appointment, and the confirmation also needs a real patient.
    switch (column) {
    case Icon:
        return row.icon >= 0 && !row.isContinuation && (row.cita != 0 || row.isAbsence()) ? stateIcon(row.icon)
                                                                                          : QIcon();
    case Face: return m_faces.value(row.professional);
    case Confirmation:
        return row.cita != 0 && row.patient > 0 && !row.isContinuation ? confirmationIcon(row.confirmation) : QIcon();
    case Note: return row.cita != 0 && !row.isContinuation ? noteIcon(row.note) : QIcon();
    case Kind: return row.cita != 0 && !row.isContinuation ? kindIcon(row.kind) : QIcon();
    default: return {};
    }
}

QVariant SlotModel::data(const QModelIndex& index, int role) const
{
    const SlotRow* slot = row(index.row());
    if (!slot)
        return {};
    const Column column = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Hour: return slot->hour;
        // A patient's name is written once, on the first row. Continuation rows without a patient
        // repeat their name, so a long absence can be read at any height of the grid.
        case Patient: return slot->isContinuation && slot->patient > 0 ? QString() : slot->name;
        case Treatment: return slot->isContinuation ? QString() : slot->treatment;
        default: return {};
        }
    case Qt::DecorationRole: return iconOf(*slot, column);
    // The description is offered on continuation rows too, where the visible text may be blank.
    case Qt::ToolTipRole: return column == Patient || column == Treatment ? slot->description : QString();
    case Qt::BackgroundRole: return fromBgr(slot->colour);
    default: return {};
    }
}

QVariant SlotModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (m_columns.at(section)) {
    case Hour: return tr("Hora");
    case Patient: return tr("Paciente");
    case Treatment: return tr("Tratamiento");
    default: return QString();
    }
}

SlotGrid::SlotGrid(const QString& name, bool isDay, QWidget* parent)
    : QTableView(parent), m_model(new SlotModel(isDay, this)), m_isDay(isDay)
{
    setObjectName(name);
    // The model comes before the connection further down, because setModel() gives the view a new
    // selection model and a connection to the earlier one would hear nothing.
    setModel(m_model);
    setItemDelegate(new SlotDelegate(*m_model, isDay, this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setShowGrid(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(isDay ? 22 : 19);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setVisible(isDay);
    // The minimum is set below the icon width, so that fitColumns() can give icon columns their 22
    // pixels without the header widening them.
    horizontalHeader()->setMinimumSectionSize(IconWidth - 4);
    // The callback is tested when the row changes and not here, since the owner assigns it after
    // construction.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (onScroll)
            onScroll();
    });
    fitColumns();
}

int SlotGrid::currentRow() const
{
    // Both an invalid index and one beyond the rows come out as -1.
    return m_model->row(QTableView::currentIndex().row()) ? QTableView::currentIndex().row() : -1;
}

const SlotRow* SlotGrid::current() const
{
    return m_model->row(currentRow());
}

void SlotGrid::showRows(std::vector<SlotRow> rows, int keepRow)
{
    // The rows are numbered from 1 in order, so the row numbered `keepRow` or the next is at keepRow - 1.
    const int target = std::min(std::max(keepRow - 1, 0), int(rows.size()) - 1);
    // Silencing the selection model keeps the reset and the new cursor from calling onScroll
    // halfway; it is called once at the end, also when the grid is left empty.
    const QSignalBlocker blocker(selectionModel());
    m_model->setRows(std::move(rows));
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(std::max(0, target), m_model->columnOf(SlotModel::Hour)));
    fitColumns();
    if (onScroll)
        onScroll();
}

bool SlotGrid::locate(int cita)
{
    for (int index = 0; index < m_model->rowCount(); ++index) {
        if (m_model->row(index)->cita == cita) {
            // Moving the cursor to another row calls onScroll through the selection model, so the
            // owner follows without a call of its own.
            setCurrentIndex(m_model->index(index, m_model->columnOf(SlotModel::Hour)));
            scrollTo(currentIndex());
            return true;
        }
    }
    return false;
}

void SlotGrid::showFaces(bool show)
{
    setColumnHidden(m_model->columnOf(SlotModel::Face), !show);
    // A hidden column takes no width, so the text columns are shared out again.
    fitColumns();
}

void SlotGrid::mousePressEvent(QMouseEvent* event)
{
    // The base class moves the cursor first, so onEnter already finds the clicked row as the
    // current one.
    QTableView::mousePressEvent(event);
    // A click chooses the grid even where the window cannot give it the focus.
    if (onEnter)
        onEnter();
}

void SlotGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // The callback gets the column's kind and no row; the handler reads the current row, which the
    // press has set.
    if (index.isValid() && event->button() == Qt::LeftButton && onCellClick)
        onCellClick(m_model->columnKind(index.column()));
}

void SlotGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
}

void SlotGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
    if (onEnter)
        onEnter();
}

void SlotGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void SlotGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

const SlotRow* SlotGrid::dropRow(const QDropEvent& event) const
{
    if (!acceptsDrop || !event.mimeData() || !acceptsDrop(*event.mimeData()))
        return nullptr;
    // Below the last row indexAt() is invalid and the result is null, so nothing can be dropped on
    // the empty area.
    return m_model->row(indexAt(event.position().toPoint()).row());
}

void SlotGrid::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering is judged by the data alone, because the pointer may come in over the empty area. A
    // refused entry would stop the move events that follow, and those are what check the row.
    if (acceptsDrop && event->mimeData() && acceptsDrop(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SlotGrid::dragMoveEvent(QDragMoveEvent* event)
{
    if (dropRow(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SlotGrid::dropEvent(QDropEvent* event)
{
    const SlotRow* row = dropRow(*event);
    if (!row || !onDrop)
        return event->ignore();
    event->acceptProposedAction();
    // The row is copied because onDrop may load new rows, which would leave the pointer dangling
    // during the call.
    const SlotRow dropped = *row;
    onDrop(*event->mimeData(), dropped);
}

void SlotGrid::fitColumns()
{
    auto* header = horizontalHeader();
    const int hourWidth = fontMetrics().horizontalAdvance("00:00") + 12;
    int fixed = 0;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const auto kind = m_model->columnKind(column);
        const int width = kind == SlotModel::Hour ? hourWidth : kind == SlotModel::Treatment ? 0 : IconWidth;
        if (kind != SlotModel::Patient && kind != SlotModel::Treatment) {
            header->resizeSection(column, width);
            // A hidden column still gets its width, ready for when it is shown, but is not counted
            // as used space.
            fixed += isColumnHidden(column) ? 0 : width;
        }
    }
    // In a day grid of 600 pixels with an hour column of 45 and five icon columns of 22, 445
    // remain: 178 for the treatment and 267 for the patient. Subtracting gives the patient the
    // pixel that the division may lose. The floor of 80 keeps names visible in a very narrow grid.
    const int rest = std::max(80, viewport()->width() - fixed);
    if (m_isDay) {
        header->resizeSection(m_model->columnOf(SlotModel::Treatment), rest * 2 / 5);
        header->resizeSection(m_model->columnOf(SlotModel::Patient), rest - rest * 2 / 5);
    } else {
        header->resizeSection(m_model->columnOf(SlotModel::Patient), rest);
    }
}

}  // namespace agenda
