#pragma once

#include "chart/teeth/ScaledDrawing.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <map>

class QLineEdit;

namespace chart {

/// The periodontal chart: the four rows of teeth with the gum and bone lines of a record over them.
class PerioChart : public ScaledDrawing {
    Q_OBJECT

public:
    struct Pens {
        QColor gum{Qt::red};
        int gumWidth = 1;
        QColor bone{Qt::blue};
        int boneWidth = 1;
    };

    explicit PerioChart(const QString& name, QWidget* parent = nullptr);

    /// The teeth's P columns; none shows the drawing alone.
    void setDepths(std::map<int, QString> values);
    const std::map<int, QString>& depths() const { return m_values; }
    void setPens(const Pens& pens);
    /// The tooth last pressed on, 0 before any.
    int selectedTooth() const { return m_selected; }

signals:
    void toothSelected(int tooth);
    /// A double click once a tooth is selected.
    void depthsRequested(int tooth);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::map<int, QString> m_values;
    Pens m_pens;
    int m_selected = 0;
};

/// The bleeding boxes: for each tooth, four quarters that a click marks, with its mobility under it.
class BleedingChart : public ScaledDrawing {
    Q_OBJECT

public:
    explicit BleedingChart(const QString& name, QWidget* parent = nullptr);

    /// The teeth's P columns, whose characters 25 to 28 are the quarters; and the mobility of each.
    void setMarks(const std::map<int, QString>& values, const std::map<int, int>& mobility);
    void clear();
    bool isMarked(int tooth, int quarter) const;
    /// The box's quarter (0 top, 1 right, 2 bottom, 3 left) under a point of the drawing; tooth 0 for none.
    static std::pair<int, int> quarterAt(QPointF logical);
    /// The centre of a quarter in the drawing.
    static QPointF quarterCentre(int tooth, int quarter);

signals:
    void quarterClicked(int tooth, int quarter);
    void mobilityEdited(int tooth, int mobility);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::map<int, std::array<bool, 4>> m_marks;
    std::map<int, QLineEdit*> m_mobility;
};

/// The plaque chart: a circle for each tooth along both arches, its four sectors marked where plaque was found.
class PlaqueChart : public ScaledDrawing {
    Q_OBJECT

public:
    explicit PlaqueChart(const QString& name, QWidget* parent = nullptr);

    /// Marks by tooth and sector: 0 top (V), 1 right (M), 2 bottom (P), 3 left (D).
    void setMarks(std::map<int, std::array<bool, 4>> marks);
    bool isMarked(int tooth, int sector) const;
    static std::pair<int, int> sectorAt(QPointF logical);
    static QPointF sectorCentre(int tooth, int sector);

signals:
    void sectorClicked(int tooth, int sector);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::map<int, std::array<bool, 4>> m_marks;
};

/// A colour kept in the settings, red in the low byte.
QColor fromStoredColour(int value);
int toStoredColour(const QColor& colour);

}  // namespace chart
