#pragma once

#include <QWidget>

namespace chart {

/// A drawing in logical pixels, painted at whatever size it is given.
class ScaledDrawing : public QWidget {
    Q_OBJECT

public:
    ScaledDrawing(const QString& name, QSize logical, QWidget* parent);

    /// Where a point of the drawing is on the widget.
    QPoint positionOf(QPointF logical) const;
    QSize sizeHint() const override { return m_logical * 1.5; }
    QSize minimumSizeHint() const override { return m_logical; }

protected:
    double scale() const;
    QPointF origin() const;
    QPointF logicalAt(QPointF position) const;

    QSize m_logical;
};

}  // namespace chart
