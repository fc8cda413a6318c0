#include "chart/teeth/ScaledDrawing.h"

#include <cmath>

namespace chart {

ScaledDrawing::ScaledDrawing(const QString& name, QSize logical, QWidget* parent) : QWidget(parent), m_logical(logical)
{
    setObjectName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

double ScaledDrawing::scale() const
{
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

QPoint ScaledDrawing::positionOf(QPointF logical) const
{
    return (logical * scale() + origin()).toPoint();
}

}  // namespace chart
