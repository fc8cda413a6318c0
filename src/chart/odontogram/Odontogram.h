#pragma once

#include "chart/teeth/ScaledDrawing.h"

#include <QDate>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace chart {

class ToothPictures;

/// One picture laid on one tooth. A planned one is framed, as what a budget still has to do.
struct LaidPicture {
    int picture;
    int tooth;
    bool planned = false;

    bool operator==(const LaidPicture&) const = default;
};

/// A patient's pictures up to a day (its time ignored), in the order they are drawn: older first, then as each
/// date's entries are keyed, so that the last one lies on top. The initial situation is InitialSituation.
std::vector<LaidPicture> situationAt(db::Connection& db, int patient, QDate day);

/// What the patient's budgets still plan on a tooth: lines not begun, of budgets neither stopped nor cancelled,
/// newest first. A filling shows the surfaces it marks, or the top one when it marks none.
std::vector<LaidPicture> plannedTreatments(db::Connection& db, int patient);

/// The teeth that a printed budget's odontogram starts from, by the budget's mode: the permanent teeth (0, 1 and 2),
/// or a mixed dentition (3). Mode 0 also draws the patient's own situation at the budget's date over them.
std::vector<LaidPicture> printedBase(int mode);

/// What a chart shows: the initial situation, the situation at a date, or the budgets' plans over what it shows.
enum class OdontogramView { Initial = 0, AtDate = 1, Planned = 2 };

class Odontogram;

/// Repaints a chart with a patient's view. Only the planned view keeps what was shown, and lays its pictures over it.
void ActualitzaOdont(Odontogram& chart, db::Connection& db, int patient, OdontogramView view, QDate date = {});

/// The drawing of both arches with the pictures laid on them, painted as one, at whatever size it is given.
/// It reports the tooth under a press by its permanent number: which tooth that is in the mouth is the chart's rule.
class Odontogram : public ScaledDrawing {
    Q_OBJECT

public:
    Odontogram(const QString& name, db::Connection& db, QWidget* parent = nullptr);
    ~Odontogram() override;

    /// Shows the base drawing with these pictures over it.
    void setPictures(std::vector<LaidPicture> pictures);
    /// Lays more on top of what is shown.
    void addPictures(const std::vector<LaidPicture>& pictures);
    const std::vector<LaidPicture>& pictures() const { return m_laid; }

    /// The tooth of the last press, 0 before any.
    int lastTooth() const { return m_lastTooth; }

    /// The tooth under a point of the widget, 0 for none.
    int toothAt(QPoint position) const;
    /// Where a point of the drawing is on the widget.
    QPoint positionOf(QPoint drawingPoint) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    /// Any mouse button counts.
    void toothPressed(int tooth);
    /// With the last tooth pressed, wherever the double click falls.
    void toothDoubleClicked(int tooth);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void drawPicture(QPainter& painter, const LaidPicture& laid);
    const QPixmap& base();

    std::shared_ptr<ToothPictures> m_store;
    std::vector<LaidPicture> m_laid;
    int m_lastTooth = 0;
};

}  // namespace chart
