#include "platform/report/render/Painting.h"
#include "platform/report/render/Typesetting.h"

#include <QPainter>

namespace report {
namespace {

QColor seriesColor(size_t index)
{
    constexpr QRgb colors[] = {0x2f7199, 0xe0913a, 0x4f9d69, 0xc4524d, 0x8268ab, 0x5ab4c4, 0xc9b145, 0x8a949e};
    return colors[index % std::size(colors)];
}

/// A round distance between grid lines that gives about five of them.
double gridStep(double span)
{
    const double power = std::pow(10, std::floor(std::log10(span / 5)));
    for (double factor : {1, 2, 5})
        if (span / (factor * power) <= 6)
            return factor * power;
    return 10 * power;
}

void paintPie(QPainter& painter, const Mark& mark)
{
    const Item& item = *mark.item;
    const QRectF area = mark.inner();
    const double side = std::min(area.height(), area.width() / 2), step = item.lineHeight() * 1.3;
    double total = 0, angle = 90;
    for (const ChartPoint& point : mark.points)
        total += std::max(point.value, 0.0);

    QRectF entry(area.left() + side + 8 * mm, area.top(), area.width() - side - 8 * mm, step);
    for (size_t i = 0; i < mark.points.size(); ++i, entry.translate(0, step)) {
        const ChartPoint& point = mark.points[i];
        const double sweep = total > 0 ? 360 * std::max(point.value, 0.0) / total : 0;
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(seriesColor(i));
        painter.drawPie(QRectF(area.topLeft(), QSizeF(side, side)), qRound(angle * 16), qRound(-sweep * 16));
        angle -= sweep;
        if (entry.bottom() <= area.bottom()) {
            painter.fillRect(QRectF(entry.left(), entry.center().y() - 1.2 * mm, 2.4 * mm, 2.4 * mm), seriesColor(i));
            drawCaption(painter, item, entry.adjusted(4 * mm, 0, 0, 0), point.label + ": " + point.shown, Align::Left);
        }
    }
}

void paintAxes(QPainter& painter, const Mark& mark)
{
    const Item& item = *mark.item;
    const auto [least, most] = std::ranges::minmax(mark.points, {}, &ChartPoint::value);
    const double span = std::max(most.value, 0.0) - std::min(least.value, 0.0);
    const double step = gridStep(span > 1e-6 ? span : 1);
    const int lowest = int(std::floor(std::min(least.value, 0.0) / step));
    const int highest = std::max(int(std::ceil(most.value / step)), std::max(lowest + 1, 0));
    const double line = item.lineHeight();
    const QRectF plot = mark.inner().adjusted(16 * mm, line, 0, -1.5 * line);
    const auto heightOf = [&](double value) {
        return plot.bottom() - (value / step - lowest) / (highest - lowest) * plot.height();
    };

    for (int i = lowest; i <= highest; ++i) {
        const double y = heightOf(i * step);
        painter.fillRect(QRectF(plot.left(), y, plot.width(), 0.5), QColor(i == 0 ? 0x5f6b78 : 0xdde3e9));
        const QString label = QLocale(QLocale::Spanish).toString(i * step, 'f', step < 1 ? 2 : 0);
        drawCaption(painter, item, {plot.left() - 16 * mm, y - line / 2, 14.5 * mm, line}, label, Align::Right);
    }

    const double slot = plot.width() / double(mark.points.size());
    const size_t labelEvery = size_t(std::ceil(10 * mm / std::max(slot, 0.01)));
    QPolygonF curve;
    for (size_t i = 0; i < mark.points.size(); ++i) {
        const ChartPoint& point = mark.points[i];
        const QPointF top(plot.left() + (double(i) + 0.5) * slot, heightOf(point.value));
        curve << top;
        if (item.plot == Plot::Bars)
            painter.fillRect(
                QRectF(QPointF(top.x() - 0.32 * slot, top.y()), QPointF(top.x() + 0.32 * slot, heightOf(0)))
                    .normalized(),
                seriesColor(0));
        if (textWidth(item, point.shown) < slot)
            drawCaption(painter, item, {top.x() - slot / 2, std::min(top.y(), heightOf(0)) - 1.1 * line, slot, line},
                        point.shown, Align::Center);
        const double room = slot * double(labelEvery);
        if (i % labelEvery == 0)
            drawCaption(painter, item, {top.x() - room / 2, plot.bottom() + line / 2, room, line}, point.label,
                        Align::Center);
    }
    if (item.plot == Plot::Lines) {
        painter.setPen(QPen(seriesColor(0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(curve);
    }
}

}  // namespace

void paintChart(QPainter& painter, const Mark& mark)
{
    if (!mark.points.empty())
        mark.item->plot == Plot::Pie ? paintPie(painter, mark) : paintAxes(painter, mark);
}

}  // namespace report
