#pragma once

#include <QHeaderView>

class TDadesGrid;

namespace controls {

/// A grid's titles, with their sort marks.
class GridTitles : public QHeaderView {
public:
    explicit GridTitles(TDadesGrid& grid);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int column) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TDadesGrid& m_grid;
    int m_pressedColumn = -1;
    QPoint m_pressedAt;
};

/// The narrow strip at the left that points at the current row, and tells whether it is being edited.
class GridIndicator : public QHeaderView {
public:
    explicit GridIndicator(TDadesGrid& grid);

    QSize sizeHint() const override { return {16, 0}; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int row) const override;

private:
    TDadesGrid& m_grid;
};

/// The corner between the two. It shows a triangle when it opens the options menu.
QAbstractButton* makeGridCorner(TDadesGrid& grid);

}  // namespace controls
