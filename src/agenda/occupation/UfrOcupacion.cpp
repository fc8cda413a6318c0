/*
 * Shows one day as a grid of hours by boxes and turns clicks, double-clicks and drops on it into
 * calls to the host. Omplir() reads the day into m_occupation and rebuilds the grid from it, so
 * grid row n is hour n and a box's column is its index plus firstBoxColumn; the handlers look
 * cells up in m_occupation, not in the grid's items. DataCarregada holds the day loaded and stops
 * the same day from being loaded twice, which refresh() gets round by resetting it.
 */
#include "agenda/occupation/UfrOcupacion.h"

#include "agenda/lists/UCitesModificables.h"
#include "agenda/window/CellText.h"
#include "controls/Controls.h"
#include "core/routines/Dates.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "core/windows/MainWindow.h"
#include "platform/base/Clock.h"
#include "platform/base/Colour.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

using namespace forms;

namespace agenda {

// Shares the width equally, with a floor: 1000 pixels give 125 each to 8 boxes, but 20 boxes get
// 80 rather than 50 and the grid scrolls sideways. No boxes gives 0, which also avoids dividing by
// zero.
int boxColumnWidth(int available, int boxes)
{
    return boxes > 0 ? std::max(80, available / boxes) : 0;
}

}  // namespace agenda

namespace {

// Columns 0 and 1 hold the hour and the professionals; subtracting this from a grid column gives
// the box's index, negative over those two.
constexpr int firstBoxColumn = 2;

/// Text on a stored colour stays readable.
QColor textOn(const QColor& background)
{
    // Lightness runs from 0 to 255, so a white cell gets black text.
    return background.lightness() < 110 ? Qt::white : Qt::black;
}

}  // namespace

TfrOcupacion::TfrOcupacion(agenda::OccupationHost& host, QWidget* parent)
    : Frame("frOcupacion1", parent), m_host(host), m_day(new TDtLabel("DTLabel1", tr("Día"))),
      m_weekday(heading({}, "OrvoLabel1")), m_grid(named("SG", new QTableWidget)), m_remark(label({}, "Label3")),
      m_treatment(label({}, "Label4")), m_professional(label({}, "Label6"))
{
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setWordWrap(false);
    m_grid->setItemDelegate(new agenda::CellTextDelegate(m_grid));
    m_grid->viewport()->setAcceptDrops(true);
    // The table's viewport, not the table, receives the drag events, so the filter and the
    // acceptance of drops are set on it.
    m_grid->viewport()->installEventFilter(this);
    for (QLabel* detail : {m_remark, m_treatment, m_professional})
        detail->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The two arrows only change the date in m_day; the OnChange handler below does the loading.
    Column{
        Row{toolButton("SpeedButton1", tr("Retroceder un dia"), "go-previous",
                       [this] { m_day->setDate(DataCarregada.addDays(-1)); }),
            m_day,
            toolButton("SpeedButton2", tr("Avanzar día"), "go-next",
                       [this] { m_day->setDate(DataCarregada.addDays(1)); }),
            m_weekday, stretch(),
            toolButton("SpeedButton3", tr("Refrescar datos"), "view-refresh",
                       [this] {
                           refresh();
                           core::showLastRefresh(tr("Última actualización: ") + Clock::time().toString("HH:mm:ss"));
                       })},
        grow(m_grid),
        Grid{{label(tr("Profesional")), grow(m_professional)},
             {label(tr("Tratamiento")), m_treatment},
             {label(tr("Observaciones")), m_remark}},
    }
        .attachTo(this, 0);

    // An invalid date is ignored, and so is the day already loaded, which is what m_day holds when
    // Omplir() sets it.
    m_day->OnChange.add(this, [this] {
        if (m_day->date().isValid() && m_day->date() != DataCarregada)
            Omplir(m_day->date());
    });
    on(m_grid, &QTableWidget::cellClicked, this, [this](int row, int column) { SGClickCell(row, column); });
    on(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) { SGDblClickCell(row, column); });
}

void TfrOcupacion::refresh()
{
    // The day is copied before the reset, which makes Omplir() see a different day and read again.
    // Before any load DataCarregada already has the reset value, so nothing is read.
    const QDate day = DataCarregada;
    DataCarregada = QDate(1990, 1, 1);
    Omplir(day);
}

void TfrOcupacion::Omplir(QDate day)
{
    if (day == DataCarregada)
        return;
    // Rebuilding the grid loses the current cell, so its place is noted first and restored at the
    // end.
    const int selectedRow = m_grid->currentRow();
    const int selectedColumn = m_grid->currentColumn();
    // This replaces all the cells, so no pointer from cellAt() may be kept across a load. It runs
    // before the grid is touched: if the read throws, the old cells and grid remain as they were.
    m_occupation = agenda::Occupation::read(DMArxius.FIBDades(), day);
    m_weekday->setText(NomDiaSetmana(day));

    const auto& boxes = m_occupation.boxes;
    const auto& hours = m_occupation.hours;
    m_grid->clear();
    m_grid->setColumnCount(firstBoxColumn + int(boxes.size()));
    m_grid->setRowCount(int(hours.size()));
    QStringList headers{tr("Hora"), tr("Prof.")};
    for (const auto& box : boxes)
        headers << box.name;
    m_grid->setHorizontalHeaderLabels(headers);
    for (int row = 0; row < int(hours.size()); ++row) {
        const auto& hour = hours[row];
        m_grid->setItem(row, 0, new QTableWidgetItem(hour.time));
        m_grid->setItem(row, 1, new QTableWidgetItem(hour.professionals));
        for (int box = 0; box < int(boxes.size()); ++box) {
            const auto& cell = hour.cells[box];
            // A free cell gets no item in the grid; code that asks what a cell holds must go to
            // m_occupation.
            if (cell.cita == 0)
                continue;
            // With two further appointments in the cell the patient's name is followed by (+2),
            // and the tooltip lists the other names.
            auto* item = new QTableWidgetItem(
                cell.patientName + (cell.others.isEmpty() ? QString() : QString(" (+%1)").arg(cell.others.size())));
            // The stored colour has red in its low byte while QRgb has blue there: a stored
            // 0x0000FF becomes 0xFF0000, which is red.
            const QColor colour(QRgb(swapRedAndBlue(cell.colour)));
            item->setBackground(colour);
            item->setForeground(textOn(colour));
            item->setToolTip((QStringList{cell.patientName + " - " + cell.professionalName} + cell.others).join('\n'));
            m_grid->setItem(row, firstBoxColumn + box, item);
        }
    }
    fitColumns();
    // If the new day has fewer hours or boxes, the nearest remaining cell is taken. This moves the
    // selection without a click, so the host learns nothing of it until reselect() is called.
    if (selectedRow >= 0 && m_grid->rowCount() > 0 && m_grid->columnCount() > 0)
        m_grid->setCurrentCell(std::min(selectedRow, m_grid->rowCount() - 1),
                               std::min(selectedColumn, m_grid->columnCount() - 1));

    // Set before m_day and the host are told, so that a call back for this same day finds it
    // loaded and returns at once.
    DataCarregada = day;
    {
        const QSignalBlocker sameDay(m_day);
        m_day->setDate(day);
    }
    m_host.dayShown(day);
}

// The first two columns are sized by their contents and the boxes share what is left, so this must
// run after the grid is filled as well as on each resize.
void TfrOcupacion::fitColumns()
{
    m_grid->resizeColumnToContents(0);
    m_grid->resizeColumnToContents(1);
    // Kept between 25 and 160 pixels, so that a long list of codes does not take the boxes' room.
    m_grid->setColumnWidth(1, std::max(25, std::min(m_grid->columnWidth(1), 160)));
    // Room is kept for the vertical scroll bar, so that the boxes fit without a horizontal one whenever they can.
    const int available = m_grid->width() - 2 * m_grid->frameWidth() - m_grid->verticalScrollBar()->sizeHint().width() -
                          m_grid->columnWidth(0) - m_grid->columnWidth(1);
    const int width = agenda::boxColumnWidth(available, int(m_occupation.boxes.size()));
    for (int column = firstBoxColumn; column < m_grid->columnCount(); ++column)
        m_grid->setColumnWidth(column, width);
}

void TfrOcupacion::resizeEvent(QResizeEvent* event)
{
    Frame::resizeEvent(event);
    fitColumns();
}

// Returns null over the first two columns and outside the table, so callers must test it. A free
// cell is not null: its `cita` is 0. The pointer lasts until the next load.
const agenda::Occupation::Cell* TfrOcupacion::cellAt(int row, int column) const
{
    const int box = column - firstBoxColumn;
    if (row < 0 || row >= int(m_occupation.hours.size()) || box < 0 || box >= int(m_occupation.boxes.size()))
        return nullptr;
    return &m_occupation.hours[row].cells[box];
}

// Returning true keeps the drag events from the table's own handling, accepted or not; other
// events pass on to the base class.
bool TfrOcupacion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grid->viewport())
        return Frame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData() && m_host.acceptsDrop(*drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // The position is relative to the viewport, as rowAt() and columnAt() expect. Below the
        // last hour rowAt() gives -1 and the drop is refused; to the right of the last box
        // columnAt() gives -1, which counts as no box.
        const QPoint at = drop->position().toPoint();
        const int row = m_grid->rowAt(at.y());
        const int column = m_grid->columnAt(at.x());
        if (!drop->mimeData() || !m_host.acceptsDrop(*drop->mimeData()) || row < 0 ||
            row >= int(m_occupation.hours.size())) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Over the hours and the professionals the appointment goes in no box.
        const int box = column - firstBoxColumn;
        // No box is sent as key 0, which cannot be mistaken for a real one because the query for
        // the boxes leaves out 0.
        const bool inBox = box >= 0 && box < int(m_occupation.boxes.size());
        m_host.droppedInBox(*drop->mimeData(), {.box = inBox ? m_occupation.boxes[size_t(box)].key : 0,
                                                .boxName = inBox ? m_occupation.boxes[size_t(box)].name : QString(),
                                                .professional = m_host.firstProfessional(),
                                                .day = DataCarregada,
                                                .hour = m_occupation.hours[size_t(row)].time});
        return true;
    }
    default: return Frame::eventFilter(watched, event);
    }
}

void TfrOcupacion::reselect()
{
    if (m_grid->currentRow() >= 0)
        SGClickCell(m_grid->currentRow(), m_grid->currentColumn());
}

QString TfrOcupacion::currentHour() const
{
    const int row = m_grid->currentRow();
    return row >= 0 && row < int(m_occupation.hours.size()) ? m_occupation.hours[size_t(row)].time : QString();
}

void TfrOcupacion::SGClickCell(int row, int column)
{
    if (row < 0 || row >= int(m_occupation.hours.size()))
        return;
    // Done before looking at the cell, so a click on the hour, the professionals or an occupied
    // cell also sets the paste target.
    if (m_host.isPasteWaiting())
        m_host.setPasteTarget(DataCarregada, m_occupation.hours[row].time);
    const agenda::Occupation::Cell* cell = cellAt(row, column);
    // Null and free cells are treated alike: the host is told that no appointment is selected and
    // the details are emptied, so none remain from the previous click.
    if (!cell || cell->cita == 0) {
        m_host.appointmentSelected(0, 0, agenda::State::Pending, false, false);
        for (QLabel* detail : {m_remark, m_treatment, m_professional})
            detail->clear();
        return;
    }
    // The setting affects copying only; moving passes true whatever its value. With it off, an
    // appointment may therefore be movable but not copyable, and each action needs its own right
    // as well.
    const bool inCourseToo = FValors.MoureCitesBox;
    const bool mayCopy =
        agenda::isMovable(cell->state, inCourseToo) && m_host.mayUse(agenda::OccupationHost::Command::Copy);
    const bool mayMove = agenda::isMovable(cell->state, true) && m_host.mayUse(agenda::OccupationHost::Command::Move);
    m_host.appointmentSelected(cell->cita, cell->patient, cell->state, mayCopy, mayMove);
    // The list of modifiable appointments follows the click only if it is open, and is loaded
    // again only when the professional differs.
    if (TFCitesModificables* pending = TFCitesModificables::shown();
        pending && pending->professional() != cell->professional)
        pending->mostrar(cell->professional);

    // The details are not part of the day's data, so each click on an appointment queries them.
    const db::Row details = DMArxius.FIBDades().selectRow(
        "select observacions, tractament, especialitat from boxes_dame_observaciones(:cita)", {{"cita", cell->cita}});
    const QString professional =
        cell->professionalName.trimmed() + " (" + details["especialitat"].toString().trimmed() + ")";
    const std::pair<QLabel*, QString> shown[] = {{m_remark, details["observacions"].toString().trimmed()},
                                                 {m_treatment, details["tractament"].toString().trimmed()},
                                                 {m_professional, professional}};
    for (const auto& [detail, text] : shown) {
        detail->setText(text);
        detail->setToolTip(text);
    }
}

void TfrOcupacion::SGDblClickCell(int row, int column)
{
    const agenda::Occupation::Cell* cell = cellAt(row, column);
    // Only a free cell of a box can be booked. While an appointment waits to be pasted, clicks
    // choose its target instead.
    if (!cell || cell->cita != 0 || m_host.isPasteWaiting() || !m_host.mayUse(agenda::OccupationHost::Command::Book))
        return;
    const agenda::Occupation::Box& box = m_occupation.boxes[column - firstBoxColumn];
    m_host.bookInBox({.box = box.key,
                      .boxName = box.name,
                      .professional = m_host.firstProfessional(),
                      .day = DataCarregada,
                      .hour = m_occupation.hours[row].time});
    // The reload happens whether or not something was booked. It replaces m_occupation, so `cell`
    // and `box` must not be used after it; the row and column are enough to select the place
    // again.
    m_host.reload();
    m_grid->setCurrentCell(row, column);
    // Setting the current cell sends no click, so the host and the details are brought up to date
    // by hand.
    SGClickCell(row, column);
}
