#include "platform/imaging/PictureView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace imaging {

namespace {

/// Up to this many pixels the whole canvas is resampled at once.
constexpr qint64 WholeCanvas = 4'000'000;
/// The widest of the kernels reaches this many pixels either side, at the scale of the larger picture.
constexpr double KernelReach = 3;

}  // namespace

class PictureView::Canvas : public QWidget {
public:
    explicit Canvas(PictureView& view) : m_view(view) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QImage& picture = m_view.shown();
        if (picture.isNull())
            return;
        const bool filtering = m_view.filtering();
        if (filtering && !m_view.m_filteredArea.contains(event->rect())) {
            if (m_view.m_delayed)
                m_view.m_rest.start();
            else
                m_view.filter(m_view.filterArea(event->rect()));
        }
        QPainter painter(this);
        // Until the filter's picture covers what is being painted, the painter's own quick smoothing stands in for
        // the filter, and no filter is the nearest pixel.
        if (!filtering || !m_view.m_filteredArea.contains(event->rect())) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, m_view.m_filter != Filter::None);
            painter.drawImage(rect(), picture);
        }
        if (filtering && !m_view.m_filtered.isNull())
            painter.drawImage(m_view.m_filteredArea.topLeft(), m_view.m_filtered);
    }

private:
    PictureView& m_view;
};

PictureView::PictureView(QWidget* parent) : QScrollArea(parent), m_canvas(new Canvas(*this))
{
    setAlignment(Qt::AlignCenter);
    setWidget(m_canvas);
    setWidgetResizable(false);
    setBackground(Qt::white);
    m_rest.setSingleShot(true);
    m_rest.setInterval(filterDelay());
    connect(&m_rest, &QTimer::timeout, this, [this] {
        if (!filtering())
            return;
        filter(filterArea(inSight()));
        m_canvas->update();
    });
}

void PictureView::setImage(const QImage& image)
{
    m_image = image;
    m_shown = {};
    relayout();
}

void PictureView::setShown(const QImage& shown)
{
    m_shown = shown;
    dropFiltered();
    m_canvas->update();
}

void PictureView::setZoom(double percent)
{
    m_fitted = false;
    m_zoom = std::clamp(percent, 1.0, 2000.0);
    relayout();
}

void PictureView::setFitted(bool fitted)
{
    m_fitted = fitted;
    relayout();
}

void PictureView::setBackground(const QColor& colour)
{
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, colour);
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
}

QColor PictureView::background() const
{
    return viewport()->palette().color(QPalette::Window);
}

void PictureView::setZoomFilter(Filter filter)
{
    m_filter = filter;
    dropFiltered();
    m_canvas->update();
}

void PictureView::setFilterDelayed(bool delayed)
{
    m_delayed = delayed;
    m_canvas->update();
}

QPoint PictureView::pixelAt(QPoint viewportPoint) const
{
    const QPoint onCanvas = m_canvas->mapFrom(viewport(), viewportPoint);
    return {int(onCanvas.x() * 100 / m_zoom), int(onCanvas.y() * 100 / m_zoom)};
}

QPoint PictureView::viewportPointOf(QPoint pixel) const
{
    return m_canvas->mapTo(viewport(), QPoint(int(pixel.x() * m_zoom / 100), int(pixel.y() * m_zoom / 100)));
}

QWidget* PictureView::canvas() const
{
    return m_canvas;
}

void PictureView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (m_fitted)
        relayout();
}

void PictureView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return QScrollArea::wheelEvent(event);
    setZoom(m_zoom * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
}

void PictureView::relayout()
{
    dropFiltered();
    if (m_image.isNull()) {
        m_canvas->resize(0, 0);
        return;
    }
    if (m_fitted) {
        const QSize room = maximumViewportSize() - QSize(2, 2);
        const QSize fitted = m_image.size().scaled(room, Qt::KeepAspectRatio);
        m_zoom = 100.0 * fitted.width() / m_image.width();
    }
    m_canvas->resize(std::max(1, int(m_image.width() * m_zoom / 100)),
                     std::max(1, int(m_image.height() * m_zoom / 100)));
    m_canvas->update();
    emit zoomChanged(m_zoom);
}

bool PictureView::filtering() const
{
    return m_filter != Filter::None && !shown().isNull() && m_canvas->size() != shown().size();
}

QRect PictureView::inSight() const
{
    return QRect(m_canvas->mapFrom(viewport(), QPoint(0, 0)), viewport()->size()) & m_canvas->rect();
}

QRect PictureView::filterArea(const QRect& exposed) const
{
    const QRect whole = m_canvas->rect();
    if (qint64(whole.width()) * whole.height() <= WholeCanvas)
        return whole;
    const int aside = viewport()->width() / 2, above = viewport()->height() / 2;
    return (inSight().adjusted(-aside, -above, aside, above) | exposed) & whole;
}

void PictureView::filter(const QRect& area)
{
    const QImage& picture = shown();
    const QSize size = m_canvas->size();
    m_filteredArea = area;
    if (area == m_canvas->rect()) {
        m_filtered = resample(picture, size, m_filter);
        return;
    }
    // The pixels of the area and enough around them for the kernel, resampled on their own: the area then holds what
    // resampling the whole picture would give it, within the rounding of where the part begins.
    const double across = double(size.width()) / picture.width(), down = double(size.height()) / picture.height();
    const int marginX = int(std::ceil(KernelReach * std::max(1.0, 1 / across))) + 1;
    const int marginY = int(std::ceil(KernelReach * std::max(1.0, 1 / down))) + 1;
    const int left = std::max(0, int(std::floor(area.left() / across)) - marginX);
    const int top = std::max(0, int(std::floor(area.top() / down)) - marginY);
    const int right = std::min(picture.width(), int(std::ceil((area.right() + 1) / across)) + marginX);
    const int bottom = std::min(picture.height(), int(std::ceil((area.bottom() + 1) / down)) + marginY);
    const QPoint from(int(std::lround(left * across)), int(std::lround(top * down)));
    const QSize part(int(std::lround(right * across)) - from.x(), int(std::lround(bottom * down)) - from.y());
    const QImage resampled = resample(picture.copy(left, top, right - left, bottom - top), part, m_filter);
    m_filtered = resampled.copy(area.translated(-from));
}

void PictureView::dropFiltered()
{
    m_filtered = {};
    m_filteredArea = {};
}

}  // namespace imaging
