#include "platform/imaging/PictureView.h"

#include <QPainter>
#include <QWheelEvent>

namespace imaging {

class PictureView::Canvas : public QWidget {
public:
    explicit Canvas(PictureView& view) : m_view(view) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_view.m_smooth);
        const QImage& picture = m_view.m_shown.isNull() ? m_view.m_image : m_view.m_shown;
        if (!picture.isNull())
            painter.drawImage(rect(), picture);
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

void PictureView::setSmooth(bool smooth)
{
    m_smooth = smooth;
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

}  // namespace imaging
