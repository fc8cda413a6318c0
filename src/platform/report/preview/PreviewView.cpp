#include "platform/report/preview/PreviewView.h"

#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "platform/report/engine/Prepare.h"
#include "platform/report/render/Painting.h"

namespace report {
namespace {

constexpr int gap = 14;
constexpr double zoomStep = 1.25;

}  // namespace

PreviewView::PreviewView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(32);
    horizontalScrollBar()->setSingleStep(32);
}

void PreviewView::setDocument(Document document)
{
    m_document = std::move(document);
    m_found = {0, -1};
    arrange();
    goTo(0);
}

bool PreviewView::prepare(const Template& layout, const Data& data)
{
    const QPointer self(this);
    const int preparation = ++m_preparation;
    try {
        Document prepared = report::prepare(layout, data, [&](int) {
            QCoreApplication::processEvents();
            return self && preparation == m_preparation;
        });
        setDocument(std::move(prepared));
        return true;
    } catch (const Abort&) {
        return false;
    }
}

void PreviewView::setZoom(Zoom zoom, double scale)
{
    const int sheet = sheetAt(0);
    const double y = m_tops.empty() ? 0 : (verticalScrollBar()->value() + gap - m_tops[size_t(sheet)]) / m_scale;
    m_zoom = zoom;
    m_scale = scale;
    arrange();
    goTo(sheet, zoom == Zoom::WholePage ? 0 : y);
}

void PreviewView::arrange()
{
    QSizeF largest(1, 1);
    for (const Sheet& sheet : m_document.sheets)
        largest = largest.expandedTo(sheet.paper);
    const QSizeF room = viewport()->size() - QSize(2 * gap, 2 * gap);
    if (m_zoom != Zoom::Fixed)
        m_scale = m_zoom == Zoom::PageWidth ? room.width() / largest.width()
                                            : largest.scaled(room, Qt::KeepAspectRatio).width() / largest.width();
    m_scale = std::clamp(m_scale, 0.1, 6.0);

    m_tops.clear();
    double y = gap;
    for (const Sheet& sheet : m_document.sheets) {
        m_tops.push_back(y);
        y += std::round(sheet.paper.height() * m_scale) + gap;
    }
    m_width = largest.width() * m_scale + 2 * gap;
    verticalScrollBar()->setRange(0, std::max(0, int(y) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, int(m_width) - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    viewport()->update();
}

void PreviewView::goTo(int sheet, double y)
{
    sheet = std::clamp(sheet, 0, std::max(0, sheetCount() - 1));
    if (!m_tops.empty())
        verticalScrollBar()->setValue(int(m_tops[size_t(sheet)] + y * m_scale) - gap);
    m_current = sheet;
    emit viewChanged();
}

bool PreviewView::findNext(const QString& text)
{
    const QString wanted = foldText(text);
    for (int step = 0; step <= sheetCount() && !wanted.isEmpty() && sheetCount() > 0; ++step) {
        const int sheet = (m_found.first + step) % sheetCount();
        const std::vector<Mark>& marks = m_document.sheets[size_t(sheet)].marks;
        for (size_t i = step == 0 ? size_t(m_found.second + 1) : 0; i < marks.size(); ++i)
            if (foldText(marks[i].text).contains(wanted)) {
                m_found = {sheet, int(i)};
                goTo(sheet, marks[i].rect.top() - viewport()->height() / m_scale / 3);
                viewport()->update();
                return true;
            }
    }
    return false;
}

QRectF PreviewView::toViewport(int sheet, const QRectF& area) const
{
    const double left =
        (std::max<double>(m_width, viewport()->width()) - m_document.sheets[size_t(sheet)].paper.width() * m_scale) / 2;
    const QPointF corner(std::round(left) - horizontalScrollBar()->value(),
                         m_tops[size_t(sheet)] - verticalScrollBar()->value());
    return {corner + area.topLeft() * m_scale, area.size() * m_scale};
}

int PreviewView::sheetAt(double viewportY) const
{
    return std::max(
        0, int(std::ranges::upper_bound(m_tops, verticalScrollBar()->value() + viewportY + gap) - m_tops.begin()) - 1);
}

const Mark* PreviewView::clickableAt(QPointF position) const
{
    if (m_tops.empty())
        return nullptr;
    const int sheet = sheetAt(position.y() - gap);
    const std::vector<Mark>& marks = m_document.sheets[size_t(sheet)].marks;
    const auto found = std::find_if(marks.rbegin(), marks.rend(), [&](const Mark& mark) {
        return (mark.tag != 0 || !mark.tagText.isEmpty() || !mark.item->name.isEmpty()) &&
               toViewport(sheet, mark.rect).contains(position);
    });
    return found == marks.rend() ? nullptr : &*found;
}

void PreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0xd5dae0));
    for (int i = sheetAt(-gap); i < sheetCount() && i <= sheetAt(viewport()->height()); ++i) {
        const Sheet& sheet = m_document.sheets[size_t(i)];
        const QRectF paper = toViewport(i, {{}, sheet.paper});
        painter.fillRect(paper.adjusted(-1, 0, 1, 2), QColor(0xb4bbc3));
        painter.fillRect(paper, Qt::white);
        painter.save();
        painter.setClipRect(paper);
        painter.translate(paper.topLeft());
        painter.scale(m_scale, m_scale);
        paintSheet(painter, sheet);
        if (m_found.first == i && m_found.second >= 0)
            painter.fillRect(sheet.marks[size_t(m_found.second)].rect, QColor(255, 200, 0, 90));
        painter.restore();
    }
}

void PreviewView::resizeEvent(QResizeEvent*)
{
    setZoom(m_zoom, m_scale);
}

void PreviewView::scrollContentsBy(int, int)
{
    viewport()->update();
    m_current = sheetAt(viewport()->height() / 3.0);
    emit viewChanged();
}

void PreviewView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier)
        setZoom(Zoom::Fixed, m_scale * std::pow(zoomStep, event->angleDelta().y() / 120.0));
    else
        QAbstractScrollArea::wheelEvent(event);
}

void PreviewView::mousePressEvent(QMouseEvent* event)
{
    m_pressedAt = m_draggedTo = event->pos();
}

void PreviewView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        const QPoint step = std::exchange(m_draggedTo, event->pos()) - event->pos();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + step.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + step.y());
    }
    const bool link =
        isSignalConnected(QMetaMethod::fromSignal(&PreviewView::objectClicked)) && clickableAt(event->position());
    viewport()->setCursor(m_tool == Tool::Magnifier ? Qt::CrossCursor
                          : link                    ? Qt::PointingHandCursor
                                                    : Qt::OpenHandCursor);
}

void PreviewView::mouseReleaseEvent(QMouseEvent* event)
{
    if ((event->pos() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance())
        return;
    if (m_tool == Tool::Magnifier) {
        setZoom(Zoom::Fixed, event->button() == Qt::LeftButton ? m_scale * zoomStep : m_scale / zoomStep);
    } else if (const Mark* found = clickableAt(event->position()); found && event->button() == Qt::LeftButton) {
        const Mark mark = *found;  // the listener may well prepare the report again
        emit objectClicked(mark.item->name, mark.tag, mark.tagText);
    }
}

}  // namespace report
