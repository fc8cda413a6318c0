/*
 * Fits a drawing of fixed logical size into the widget, keeping its proportions and centring it.
 * Painting and mouse positions share scale() and origin(), so logicalAt and positionOf undo each
 * other, apart from rounding to whole pixels.
 */
#include "chart/teeth/ScaledDrawing.h"

#include <QPainter>

#include <cmath>

namespace chart {

ScaledDrawing::ScaledDrawing(const QString& name, QSize logical, QWidget* parent) : QWidget(parent), m_logical(logical)
{
    setObjectName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

double ScaledDrawing::scale() const
{
    // The tighter side decides: a 200 x 100 drawing in a 500 x 300 widget gets min(2.5, 3) = 2.5,
    // and origin() then gives (0, 25). The lower limit keeps logicalAt from dividing by zero.
    return std::max(0.25, std::min(width() / double(m_logical.width()), height() / double(m_logical.height())));
}

QPointF ScaledDrawing::origin() const
{
    const double s = scale();
    return {std::floor((width() - m_logical.width() * s) / 2), std::floor((height() - m_logical.height() * s) / 2)};
}

QPointF ScaledDrawing::logicalAt(QPointF position) const
{
    return (position - origin()) / scale();
}

const QPixmap& ScaledDrawing::background(const std::function<void(QPainter&, double scale)>& draw)
{
    const double ratio = devicePixelRatioF();
    // Only the pixel ratio is compared; a change of size is covered by resizeEvent, which drops
    // the pixmap.
    if (!m_background.isNull() && m_background.devicePixelRatio() == ratio)
        return m_background;
    const double s = scale();
    m_background = QPixmap((QSizeF(m_logical) * s * ratio).toSize());
    m_background.setDevicePixelRatio(ratio);
    m_background.fill(Qt::white);
    QPainter painter(&m_background);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, s);
    return m_background;
}

void ScaledDrawing::resizeEvent(QResizeEvent* event)
{
    forgetBackground();
    QWidget::resizeEvent(event);
}

QPoint ScaledDrawing::positionOf(QPointF logical) const
{
    return (logical * scale() + origin()).toPoint();
}

}  // namespace chart
