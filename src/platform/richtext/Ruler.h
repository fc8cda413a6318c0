#pragma once

#include "platform/richtext/Units.h"

#include <QWidget>

namespace richtext {

class PageView;

/// The measures above (or beside) a page view: the paper in the editor's unit, its margins shaded, and on the
/// horizontal ruler the caret paragraph's indents and tab stops. Dragging an indent marker moves it; a click in the
/// text's width sets a left tab there, and dragging a tab off the ruler removes it.
class Ruler : public QWidget {
    Q_OBJECT

public:
    Ruler(PageView& view, Qt::Orientation orientation, QWidget* parent = nullptr);

    void setUnit(Unit unit);
    QSize sizeHint() const override;

    /// What the caret paragraph's markers stand at, in document pixels from the paper's left edge.
    struct Markers {
        double left = 0;
        double firstLine = 0;
        double right = 0;
        QList<double> tabs;
    };
    Markers markers() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Grip { None, Left, FirstLine, Right, Tab };

    /// The ruler's position of a document coordinate, and back.
    double onRuler(double document) const;
    double inDocument(double ruler) const;
    void setMarker(Grip grip, double document);

    PageView& m_view;
    Qt::Orientation m_orientation;
    Unit m_unit = Unit::Centimetre;
    Grip m_grip = Grip::None;
    int m_tab = -1;
    bool m_moved = false;
};

}  // namespace richtext
