#pragma once

#include "platform/report/designer/Design.h"

#include <QWidget>

namespace report {

/// The designer's drawing board: the bands one under another, with objects to pick, drag and stretch.
class Canvas : public QWidget {
    Q_OBJECT

public:
    explicit Canvas(Design& design);

    void setScale(double scale);
    /// Where an area of a strip is in this widget.
    QRectF toWidget(int strip, const QRectF& area) const;

signals:
    void editRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight, Lasso };

    void arrange();
    void paintStrip(QPainter& painter, int index, const Strip& strip);
    int stripAt(QPointF position) const;
    Qt::Edges handleAt(QPointF position);
    int bandFootAt(QPointF position);
    std::optional<size_t> itemAt(int strip, QPointF position);
    void drag(QPointF position);
    void drop(QPointF position);

    Design& m_design;
    double m_scale = 1;
    std::vector<QRectF> m_areas;  // of the strips, without their captions
    Drag m_drag = Drag::None;
    bool m_dragging = false;
    Qt::Edges m_edges;
    QPointF m_pressedAt, m_draggedTo;
    std::vector<QRectF> m_startRects;
};

}  // namespace report
