/*
 * Draws three periodontal charts and turns clicks on them into tooth and quarter signals. Each
 * works in fixed logical coordinates, which the scale and origin of ScaledDrawing map to the
 * widget, so painting and hit testing share one geometry. The depth chart lays gum and bone lines
 * over a cached background, the bleeding chart uses a box per tooth with a mobility field, and the
 * plaque chart uses a circle per tooth. Bleeding and plaque marks change only through setMarks()
 * or clear(): a click emits a signal and leaves the marks alone.
 */
#include "chart/perio/PerioCharts.h"

#include "chart/odontogram/ToothArt.h"
#include "chart/perio/Periodontics.h"
#include "chart/teeth/Teeth.h"
#include "platform/forms/Components.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

namespace chart {

namespace {

const QColor Mark(0xd6, 0x2b, 0x2b);
const QColor Line(0x5f, 0x66, 0x70);
const QColor Number(0x3c, 0x44, 0x50);

QFont smallFont(double pixels)
{
    QFont font("Liberation Sans");
    // Qt needs a pixel size above zero, which a very small widget would otherwise round down to.
    font.setPixelSize(std::max(1, int(std::round(pixels))));
    return font;
}

/// Which of four quarters, split by the diagonals, a point lies in seen from the centre.
int quarterOf(QPointF fromCentre)
{
    // Quarters are 0 top, 1 right, 2 bottom and 3 left, with y growing downwards. Points exactly
    // on a diagonal go to top or bottom, and the centre itself to bottom. For example (5, -3)
    // gives 1 and (3, -5) gives 0.
    if (std::abs(fromCentre.y()) >= std::abs(fromCentre.x()))
        return fromCentre.y() < 0 ? 0 : 2;
    return fromCentre.x() > 0 ? 1 : 3;
}

QPolygonF quarterTriangle(QRectF box, int quarter)
{
    // Uses the same numbering as quarterOf(), so the triangle painted is the one that was clicked.
    const QPointF c = box.center();
    switch (quarter) {
    case 0: return {{box.topLeft(), box.topRight(), c}};
    case 1: return {{box.topRight(), box.bottomRight(), c}};
    case 2: return {{box.bottomRight(), box.bottomLeft(), c}};
    default: return {{box.bottomLeft(), box.topLeft(), c}};
    }
}

constexpr double BoxSize = 15;

QRectF boxOf(int tooth)
{
    // Tens digits 1 and 2 are the upper teeth, and 2 and 3 lie on the right of the drawing.
    const bool upper = tooth < 30;
    const bool right = (tooth / 10) == 2 || (tooth / 10) == 3;
    const auto& half = perioHalf(upper, right);
    const int column = int(std::ranges::find(half, tooth) - half.begin());
    // Columns are 18 apart and boxes 15 wide, leaving a gap of 3. The eighth column on the left
    // spans 130 to 145 and the one on the right 281 to 296, within the chart's width of 300.
    const double x0 = right ? 155 + 18 * column : 4 + 18 * column;
    return {x0, upper ? 29.0 : 92.0, BoxSize, BoxSize};
}

const std::map<int, QPointF>& circleCentres()
{
    // Centres in the plaque chart's 337 by 203 logical space, shared by its painting and its hit
    // test.
    static const std::map<int, QPointF> centres{
        {18, {31, 81}},   {17, {46, 69}},   {16, {62, 59}},   {15, {80, 49}},   {14, {99, 42}},   {13, {117, 36}},
        {12, {137, 34}},  {11, {157, 31}},  {21, {178, 32}},  {22, {199, 33}},  {23, {219, 36}},  {24, {237, 42}},
        {25, {257, 48}},  {26, {275, 56}},  {27, {290, 66}},  {28, {307, 76}},  {48, {32, 112}},  {47, {46, 124}},
        {46, {64, 134}},  {45, {80, 142}},  {44, {98, 150}},  {43, {117, 156}}, {42, {136, 161}}, {41, {157, 164}},
        {31, {177, 164}}, {32, {197, 162}}, {33, {217, 160}}, {34, {236, 154}}, {35, {257, 148}}, {36, {275, 138}},
        {37, {292, 128}}, {38, {306, 115}},
    };
    return centres;
}

constexpr double CircleRadius = 8.2;

}  // namespace

QColor fromStoredColour(int value)
{
    // Red is in the lowest byte, the reverse of Qt's own QRgb order: 255 is pure red and 0xff0000
    // pure blue.
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

int toStoredColour(const QColor& colour)
{
    // Alpha is not kept, so a translucent colour comes back opaque.
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

PerioChart::PerioChart(const QString& name, QWidget* parent) : ScaledDrawing(name, PerioSize, parent) {}

void PerioChart::setDepths(std::map<int, QString> values)
{
    // The texts are kept as given and parsed by readDepths() at each paint.
    m_values = std::move(values);
    update();
}

void PerioChart::setPens(const Pens& pens)
{
    m_pens = pens;
    update();
}

void PerioChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const double s = scale();
    // The background is rendered at the current scale already, so it is drawn before
    // painter.scale() is applied; the highlight below multiplies by s itself for the same reason.
    const QPixmap& chart = background([this](QPainter& drawing, double scale) {
        static const QByteArray art = perioBackground();
        QSvgRenderer(art).render(&drawing, QRectF(QPointF(), QSizeF(m_logical) * scale));
    });
    painter.translate(origin());
    if (m_selected) {
        // The tooth the depths will be asked for.
        const int first = siteX(m_selected, 0);
        const int last = siteX(m_selected, 2);
        const bool upper = m_selected < 30;
        // Reaches 4 units beyond the outer sites: with sites at 20 and 40 it runs from 16 to 44.
        // The upper half covers y 1 to 192 and the lower 193 to 384.
        painter.fillRect(QRectF((first - 4) * s, (upper ? 1 : 193) * s, (last - first + 8) * s, 191 * s),
                         QColor(0xe8, 0xf0, 0xfb));
    }
    // Multiplying lets the highlight show through the white of the background while dark lines
    // stay dark.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.drawPixmap(QPointF(), chart);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_values.empty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(s, s);
    // Gum first, then bone, so the bone line lies on top where they cross.
    for (const bool bone : {false, true}) {
        QPen pen(bone ? m_pens.bone : m_pens.gum, std::max(1, bone ? m_pens.boneWidth : m_pens.gumWidth));
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        for (const PerioRow row :
             {PerioRow::UpperFirst, PerioRow::UpperSecond, PerioRow::LowerFirst, PerioRow::LowerSecond}) {
            const bool upper = row == PerioRow::UpperFirst || row == PerioRow::UpperSecond;
            for (const bool right : {false, true}) {
                std::array<ToothDepths, 8> teeth;
                const auto& half = perioHalf(upper, right);
                // A tooth without an entry is read as an empty text, keeping its position in the
                // half so that its neighbours do not shift.
                for (size_t i = 0; i < half.size(); ++i)
                    teeth[i] = readDepths(m_values.contains(half[i]) ? m_values.at(half[i]) : QString());
                const std::vector<QPoint> points = perioLine(row, right, bone, teeth);
                QPolygonF line;
                for (const QPoint& p : points)
                    line << QPointF(p) + QPointF(0.5, 0.5);
                painter.drawPolyline(line);
            }
        }
    }
}

void PerioChart::mousePressEvent(QMouseEvent* event)
{
    const QPointF logical = logicalAt(event->position());
    // floor() rather than a cast, which would turn -0.4 into 0 and count a point just outside as
    // inside. A result of 0 means no tooth, and the earlier selection then stays.
    if (const int tooth = perioToothAt({int(std::floor(logical.x())), int(std::floor(logical.y()))})) {
        m_selected = tooth;
        update();
        emit toothSelected(tooth);
    }
}

void PerioChart::mouseDoubleClickEvent(QMouseEvent*)
{
    // The position is not looked at: Qt delivers a press before the double click, and that press
    // has already selected the tooth.
    if (m_selected)
        emit depthsRequested(m_selected);
}

BleedingChart::BleedingChart(const QString& name, QWidget* parent) : ScaledDrawing(name, {300, 130}, parent)
{
    for (const bool upper : {true, false}) {
        for (const bool right : {false, true}) {
            for (const int tooth : perioHalf(upper, right)) {
                auto* edit = forms::named(QString("M%1").arg(tooth), new QLineEdit(this));
                edit->setMaxLength(2);
                edit->setAlignment(Qt::AlignCenter);
                // Allows one or two digits. The mask can leave blanks in the text, hence the trim
                // below, and an emptied field is reported as mobility 0.
                edit->setInputMask("09");
                edit->setToolTip(tr("Movilidad de la pieza %1").arg(tooth));
                // textEdited fires only for the user's typing, so filling the fields in setMarks()
                // does not send mobilityEdited back.
                connect(edit, &QLineEdit::textEdited, this,
                        [this, tooth](const QString& text) { emit mobilityEdited(tooth, text.trimmed().toInt()); });
                m_mobility[tooth] = edit;
            }
        }
    }
}

void BleedingChart::setMarks(const std::map<int, QString>& values, const std::map<int, int>& mobility)
{
    m_marks.clear();
    for (const auto& [tooth, value] : values)
        m_marks[tooth] = readDepths(value).bleeding;
    // Goes through the fields rather than the values, so that teeth without mobility are blanked.
    for (const auto& [tooth, edit] : m_mobility)
        edit->setText(mobility.contains(tooth) ? QString::number(mobility.at(tooth)) : QString());
    update();
}

void BleedingChart::clear()
{
    // Only the marks go; the mobility fields keep their text.
    m_marks.clear();
    update();
}

bool BleedingChart::isMarked(int tooth, int quarter) const
{
    // The lookup comes first because at() throws for a tooth without marks. The quarter has to be
    // 0 to 3.
    return m_marks.contains(tooth) && m_marks.at(tooth)[quarter];
}

std::pair<int, int> BleedingChart::quarterAt(QPointF logical)
{
    for (const bool upper : {true, false})
        for (const bool right : {false, true})
            for (const int tooth : perioHalf(upper, right))
                if (const QRectF box = boxOf(tooth); box.contains(logical))
                    return {tooth, quarterOf(logical - box.center())};
    // Tooth 0 means the point is in no box, which mousePressEvent() tests for.
    return {0, 0};
}

QPointF BleedingChart::quarterCentre(int tooth, int quarter)
{
    const QRectF box = boxOf(tooth);
    // Goes the opposite way to quarterAt(): an offset of 4.5 stays inside the half width of 7.5,
    // so the point returned lies in the quarter asked for.
    const QPointF offsets[] = {{0, -4.5}, {4.5, 0}, {0, 4.5}, {-4.5, 0}};
    return box.center() + offsets[quarter];
}

void BleedingChart::resizeEvent(QResizeEvent* event)
{
    const double s = scale();
    for (const auto& [tooth, edit] : m_mobility) {
        const QRectF box = boxOf(tooth);
        const double y = tooth < 30 ? 48 : 112;
        // The fields are real child widgets that the painter's transform does not reach, so their
        // logical place is converted to widget pixels here. They sit below the boxes: upper boxes
        // end at 44 and fields start at 48, lower ones at 107 and 112.
        edit->setGeometry(QRectF(QPointF(box.center().x() - 8.5, y) * s + origin(), QSizeF(17, 14) * s).toRect());
        edit->setFont(smallFont(9 * s));
    }
    ScaledDrawing::resizeEvent(event);
}

void BleedingChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin());
    painter.scale(scale(), scale());
    painter.setFont(smallFont(7.5));
    for (const bool upper : {true, false}) {
        for (const bool right : {false, true}) {
            for (const int tooth : perioHalf(upper, right)) {
                const QRectF box = boxOf(tooth);
                painter.setPen(Number);
                painter.drawText(QRectF(box.left() - 3, box.top() - 10, box.width() + 6, 9), Qt::AlignCenter,
                                 QString::number(tooth));
                painter.setPen(Qt::NoPen);
                painter.setBrush(isEnabled() ? Qt::white : QColor(0xf6, 0xf7, 0xf9));
                painter.drawRect(box);
                for (int quarter = 0; quarter < 4; ++quarter) {
                    if (!isMarked(tooth, quarter))
                        continue;
                    painter.setBrush(Mark);
                    // Drawn slightly inside the box, so the red does not spill past the outline.
                    painter.drawPolygon(quarterTriangle(box.adjusted(0.6, 0.6, -0.6, -0.6), quarter));
                }
                // Without clearing the brush, the outline's rectangle would be filled and cover
                // the marks.
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(Line, 0.7));
                painter.drawRect(box);
                painter.drawLine(box.topLeft(), box.bottomRight());
                painter.drawLine(box.topRight(), box.bottomLeft());
            }
        }
    }
}

void BleedingChart::mousePressEvent(QMouseEvent* event)
{
    if (const auto [tooth, quarter] = quarterAt(logicalAt(event->position())); tooth)
        emit quarterClicked(tooth, quarter);
}

PlaqueChart::PlaqueChart(const QString& name, QWidget* parent) : ScaledDrawing(name, {337, 203}, parent) {}

void PlaqueChart::setMarks(std::map<int, std::array<bool, 4>> marks)
{
    m_marks = std::move(marks);
    update();
}

bool PlaqueChart::isMarked(int tooth, int sector) const
{
    return m_marks.contains(tooth) && m_marks.at(tooth)[sector];
}

std::pair<int, int> PlaqueChart::sectorAt(QPointF logical)
{
    for (const auto& [tooth, centre] : circleCentres()) {
        const QPointF from = logical - centre;
        // Accepts clicks up to 9 units from the centre, a little outside the circle. Teeth 45 and
        // 46 are about 17.9 apart, so these areas can just overlap, and the lower number, first in
        // the map, wins.
        if (std::hypot(from.x(), from.y()) <= CircleRadius + 0.8)
            return {tooth, quarterOf(from)};
    }
    return {0, 0};
}

QPointF PlaqueChart::sectorCentre(int tooth, int sector)
{
    const QPointF offsets[] = {{0, -4.5}, {4.5, 0}, {0, 4.5}, {-4.5, 0}};
    // The tooth must be one of the 32 in the table, as at() throws otherwise.
    return circleCentres().at(tooth) + offsets[sector];
}

void PlaqueChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin());
    painter.scale(scale(), scale());
    painter.setFont(smallFont(7.5));
    const QPointF middle(168, 98);
    for (const auto& [tooth, centre] : circleCentres()) {
        const QRectF circle(centre - QPointF(CircleRadius, CircleRadius), QSizeF(2 * CircleRadius, 2 * CircleRadius));
        painter.setPen(Qt::NoPen);
        painter.setBrush(isEnabled() ? Qt::white : QColor(0xf6, 0xf7, 0xf9));
        painter.drawEllipse(circle);
        for (int sector = 0; sector < 4; ++sector) {
            if (!isMarked(tooth, sector))
                continue;
            // Sectors start at the top and run clockwise; Qt counts angles anticlockwise from three o'clock.
            QPainterPath path(centre);
            // Sector 0 sweeps from 135 to 45 degrees, the top, and sector 1 from 45 to -45, the
            // right, matching quarterOf(). The path starts at the centre, which makes the arc a
            // closed wedge.
            path.arcTo(circle.adjusted(0.5, 0.5, -0.5, -0.5), 135 - 90 * sector, -90);
            path.closeSubpath();
            painter.setBrush(Mark);
            painter.drawPath(path);
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Line, 0.7));
        painter.drawEllipse(circle);
        // The diagonals' ends in x and y: 8.2 times 0.707 is about 5.8, which puts them exactly on
        // the circle.
        const double d = CircleRadius * M_SQRT1_2;
        painter.drawLine(centre + QPointF(-d, -d), centre + QPointF(d, d));
        painter.drawLine(centre + QPointF(d, -d), centre + QPointF(-d, d));
        // Each number outside its circle, away from the middle of the mouth.
        QPointF away = centre - middle;
        // Scaled to length 1; no circle is centred on the middle, so the length is not zero. Tooth
        // 18 at (31, 81) gets a direction of about (-0.99, -0.12), which puts its number near
        // (16.4, 79.2), to the left of the circle.
        away /= std::hypot(away.x(), away.y());
        const QPointF label = centre + away * (CircleRadius + 6.5);
        painter.setPen(Number);
        painter.drawText(QRectF(label - QPointF(8, 5), QSizeF(16, 10)), Qt::AlignCenter, QString::number(tooth));
    }
}

void PlaqueChart::mousePressEvent(QMouseEvent* event)
{
    if (const auto [tooth, sector] = sectorAt(logicalAt(event->position())); tooth)
        emit sectorClicked(tooth, sector);
}

}  // namespace chart
