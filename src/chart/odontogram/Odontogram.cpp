/*
 * Reads a patient's tooth pictures from the database and paints them over a drawing of both
 * arches. The query functions return lists of laid pictures, ActualitzaOdont hands them to a
 * chart, and the chart keeps them in m_laid until the next paint. List order is drawing order
 * throughout, so a later picture covers an earlier one on the same tooth. Mouse presses go the
 * other way, from widget pixels to a tooth number that is remembered for the double click.
 */
#include "chart/odontogram/Odontogram.h"

#include "chart/odontogram/ToothArt.h"
#include "chart/odontogram/ToothPictures.h"
#include "chart/odontogram/ToothStates.h"
#include "chart/teeth/Teeth.h"
#include "platform/db/Connection.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace chart {

std::vector<LaidPicture> situationAt(db::Connection& db, int patient, QDate day)
{
    std::vector<LaidPicture> laid;
    for (const db::Row& row :
         db.select("select peptractamentbmp, peppeca from pecapacient where pacregistre = :patient and pepdata <= :day "
                   "order by pepdata, pepcodi, pepnivell, pepregistre",
                   {{"patient", patient}, {"day", day}}))
        laid.push_back({row[0].toInt(), row[1].toInt()});
    return laid;
}

// Lines without a tooth (peca1 of 0) are left out. Each remaining line gives one planned picture,
// except a filling, which can give one for each marked surface.
std::vector<LaidPicture> plannedTreatments(db::Connection& db, int patient)
{
    std::vector<LaidPicture> laid;
    for (const db::Row& row :
         db.select("select l.peca1, t.peptractamentbmp, trim(l.obturacions) from pressupostos_tractaments l "
                   "join pressupostos p on p.preregistre = l.preregistre "
                   "join tractaments t on t.traregistre = l.traregistre "
                   "where p.pacregistre = :patient and l.peca1 <> 0 and l.data_inici is null "
                   "and p.preestat not in (2, 3) order by l.ptrregistre desc",
                   {{"patient", patient}})) {
        const int tooth = row[0].toInt();
        const int picture = row[1].toInt();
        if (picture != pictures::Filling) {
            laid.push_back({picture, tooth, true});
            continue;
        }
        const QString surfaces = row[2].toString();
        if (surfaces == "00000") {
            laid.push_back({pictures::filling(2), tooth, true});
            continue;
        }
        // Character i of the text stands for Surfaces[i], so "01001" lays two fillings, on
        // Surfaces[1] and Surfaces[4].
        for (int position = 0; position < 5; ++position)
            if (surfaces.mid(position, 1) == "1")
                laid.push_back({pictures::filling(Surfaces[position]), tooth, true});
    }
    return laid;
}

// Places 1 to 8 in four quadrants give 32 pictures, numbered 11 to 48. A mode outside 0 to 3 gives
// an empty list.
std::vector<LaidPicture> printedBase(int mode)
{
    std::vector<LaidPicture> laid;
    const auto lay = [&](int picture, int first, int last) {
        for (const int quadrant : {10, 20, 30, 40})
            for (int tooth = first; tooth <= last; ++tooth)
                laid.push_back({picture, quadrant + tooth});
    };
    if (mode == 3) {
        lay(25, 1, 5);
        lay(26, 6, 8);
    } else if (mode >= 0 && mode <= 2) {
        lay(27, 1, 8);
    }
    return laid;
}

void ActualitzaOdont(Odontogram& chart, db::Connection& db, int patient, OdontogramView view, QDate date)
{
    switch (view) {
    case OdontogramView::Initial: chart.setPictures(situationAt(db, patient, InitialSituation)); break;
    case OdontogramView::AtDate: chart.setPictures(situationAt(db, patient, date)); break;
    // This adds to the chart, so show another view first; asking for the plans twice in a row lays
    // them twice.
    case OdontogramView::Planned: chart.addPictures(plannedTreatments(db, patient)); break;
    }
}

Odontogram::Odontogram(const QString& name, db::Connection& db, QWidget* parent)
    : ScaledDrawing(name, OdontogramSize, parent), m_store(ToothPictures::of(db))
{
    // This tells Qt not to clear the widget before painting, so paintEvent must fill its whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Odontogram::~Odontogram() = default;

void Odontogram::setPictures(std::vector<LaidPicture> pictures)
{
    m_laid = std::move(pictures);
    update();
}

void Odontogram::addPictures(const std::vector<LaidPicture>& pictures)
{
    m_laid.insert(m_laid.end(), pictures.begin(), pictures.end());
    update();
}

int Odontogram::toothAt(QPoint position) const
{
    const QPointF logical = logicalAt(position);
    // Rounding down matters left of and above the drawing: -0.4 becomes -1, where a plain
    // conversion to int would give 0, a point inside it.
    return odontogramToothAt({int(std::floor(logical.x())), int(std::floor(logical.y()))});
}

QPoint Odontogram::positionOf(QPoint drawingPoint) const
{
    // Aims at the middle of the drawing's pixel, so that toothAt rounds back to the same one. At
    // scale 2, pixel 10 covers 20 to 22 from the origin and its middle is 21.
    return ScaledDrawing::positionOf(QPointF(drawingPoint) + QPointF(0.5, 0.5));
}

QSize Odontogram::sizeHint() const
{
    return OdontogramSize * 2;
}

QSize Odontogram::minimumSizeHint() const
{
    return OdontogramSize;
}

int Odontogram::heightForWidth(int width) const
{
    // Multiplying first keeps the proportion in whole numbers; the result is rounded down.
    return width * OdontogramSize.height() / OdontogramSize.width();
}

// The base shows the permanent teeth, so a missing or milk tooth appears only through a picture
// laid over it.
const QPixmap& Odontogram::base()
{
    return background([this](QPainter& painter, double s) {
        // The mouth's midline and the line between the arches.
        painter.setPen(QPen(QColor(0xc8, 0xcd, 0xd4), s * 0.6, Qt::DashLine));
        painter.drawLine(QPointF(197.5, 2) * s, QPointF(197.5, 266) * s);
        painter.setPen(QPen(QColor(0xc8, 0xcd, 0xd4), s * 0.6));
        painter.drawLine(QPointF(1, 132.5) * s, QPointF(394, 132.5) * s);
        for (const auto& arch : {DentsSuperiors, DentsInferiors})
            for (const int tooth : arch)
                if (const ToothPictures::Placement* placement = m_store->find(pictures::Definitive, tooth))
                    painter.drawPixmap(QPointF(placement->box.topLeft()) * s,
                                       m_store->pixmap(pictures::Definitive, tooth, s, devicePixelRatioF()));
    });
}

// A picture with no placement for its tooth is skipped without notice, frame included.
void Odontogram::drawPicture(QPainter& painter, const LaidPicture& laid)
{
    const ToothPictures::Placement* placement = m_store->find(laid.picture, laid.tooth);
    if (!placement)
        return;
    const double s = scale();
    painter.drawPixmap(QPointF(placement->box.topLeft()) * s,
                       m_store->pixmap(laid.picture, laid.tooth, s, devicePixelRatioF()));
    if (!laid.planned)
        return;
    // A planned treatment is framed by the box of the tooth's absence, a pixel in from its edges.
    if (const ToothPictures::Placement* frame = m_store->find(pictures::Absent, laid.tooth)) {
        painter.setPen(QPen(QColor(0, 0, 255), s));
        painter.setBrush(Qt::NoBrush);
        // The pen is s wide and centred on the rectangle, so moving it in by s / 2 keeps the
        // stroke inside the box. At scale 2, a box 20 wide takes 40 pixels: the rectangle runs
        // from 1 to 39 and its stroke from 0 to 40.
        painter.drawRect(QRectF(QPointF(frame->box.topLeft()) * s + QPointF(s / 2, s / 2),
                                QSizeF(frame->box.size()) * s - QSizeF(s, s)));
    }
}

void Odontogram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Filled before the translation, so that the margins around the drawing are painted too.
    painter.fillRect(rect(), Qt::white);
    painter.translate(origin());
    painter.drawPixmap(QPointF(), base());
    painter.setRenderHint(QPainter::Antialiasing);
    for (const LaidPicture& laid : m_laid)
        drawPicture(painter, laid);
}

void Odontogram::mousePressEvent(QMouseEvent* event)
{
    if (const int tooth = toothAt(event->position().toPoint())) {
        // Stored before the signal, so that a slot calling lastTooth() gets the new tooth. A press
        // outside the teeth changes nothing and emits nothing.
        m_lastTooth = tooth;
        emit toothPressed(tooth);
    }
}

// Qt sends this event in place of the second press, so a double click emits toothPressed at most
// once.
void Odontogram::mouseDoubleClickEvent(QMouseEvent*)
{
    // The press before it has chosen the tooth, or left the one chosen before.
    if (m_lastTooth)
        emit toothDoubleClicked(m_lastTooth);
}

}  // namespace chart
