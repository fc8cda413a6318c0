#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

class QPainter;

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

    /// The part of the drawing that seldom changes, on white: `draw` paints it, at the given scale, only when there
    /// is none yet for the widget's size and pixel ratio.
    const QPixmap& background(const std::function<void(QPainter&, double scale)>& draw);
    /// Forgets the background, which is drawn again when next asked for.
    void forgetBackground() { m_background = {}; }
    void resizeEvent(QResizeEvent* event) override;

    QSize m_logical;

private:
    QPixmap m_background;
};

}  // namespace chart
