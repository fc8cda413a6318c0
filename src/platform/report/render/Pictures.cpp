/*
 * Paints a sheet, or one mark wrapped in a sheet of its own, into an image through paintSheet, and
 * encodes images as PNG.
 */
#include "platform/report/render/Pictures.h"

#include "platform/report/render/Painting.h"

#include <QBuffer>
#include <QPainter>

namespace report {
namespace {

QImage render(const Sheet& sheet, const QRectF& area, int dpi, QImage::Format format, QColor background)
{
    constexpr double widest = 8000;
    // Caps the longer side at 8000 pixels: 1000 units at 960 dpi would take 10000, so the scale
    // drops from 10 to 8.
    const double scale = std::min(dpi / 96.0, widest / std::max({area.width(), area.height(), 1.0}));
    // At least one pixel each way, since QPainter cannot paint on a null image.
    QImage image((area.size() * scale).toSize().expandedTo({1, 1}), format);
    image.fill(background);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    paintSheet(painter, sheet);
    return image;
}

}  // namespace

QImage sheetPicture(const Sheet& sheet, int dpi)
{
    return render(sheet, QRectF({}, sheet.paper), dpi, QImage::Format_RGB32, Qt::white);
}

QImage markPicture(const Mark& mark, int dpi)
{
    // The mark keeps its place on the page; render() moves the area's corner to the origin.
    return render({.marks = {mark}}, mark.rect.adjusted(-1, -1, 1, 1), dpi, QImage::Format_ARGB32_Premultiplied,
                  Qt::transparent);
}

QByteArray pngBytes(const QImage& picture)
{
    QBuffer buffer;
    picture.save(&buffer, "PNG");
    return buffer.data();
}

}  // namespace report
