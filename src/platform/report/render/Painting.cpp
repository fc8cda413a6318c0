/*
 * Paints the marks of laid-out sheets with QPainter. paintPages sets the paper of a sheet, scales
 * the painter from report units, 96 to the inch, to the device and hands over to paintSheet, which
 * paints the marks in list order, so a later one covers an earlier one. paintMark finishes shapes
 * and lines in one step; for the other kinds it paints the background, then the content, then the
 * border. Several helpers leave their pen and brush set on the painter, so new painting code must
 * set what it needs.
 */
#include "platform/report/render/Painting.h"

#include "platform/base/Error.h"
#include "platform/report/render/Typesetting.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace report {
namespace {

QPen borderPen(const Item& item)
{
    // Qt draws a pen of width 0 as a hairline, so a missing width has to become no pen at all.
    if (item.borderWidth <= 0 || !item.borderColor.isValid())
        return Qt::NoPen;
    return QPen(item.borderColor, item.borderWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

/// Sides are thin rectangles, which meet cleanly and cost a PDF less than strokes.
void paintBorder(QPainter& painter, const Item& item, const QRectF& r)
{
    const double w = item.borderWidth;
    // Each letter names one side. Another letter, or a width of 0, gives an empty strip, which is
    // skipped.
    for (QChar side : item.border) {
        const QRectF strip = side == 'l'   ? QRectF(r.left(), r.top(), w, r.height())
                             : side == 'r' ? QRectF(r.right() - w, r.top(), w, r.height())
                             : side == 't' ? QRectF(r.left(), r.top(), r.width(), w)
                             : side == 'b' ? QRectF(r.left(), r.bottom() - w, r.width(), w)
                                           : QRectF();
        if (!strip.isEmpty() && item.borderColor.isValid())
            painter.fillRect(strip, item.borderColor);
    }
}

void paintShape(QPainter& painter, const Item& item, const QRectF& rect)
{
    painter.setPen(borderPen(item));
    // A default QBrush paints nothing, so a shape without a fill lets what lies below show
    // through.
    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush());
    switch (item.form) {
    case Form::Rectangle: painter.drawRect(rect); break;
    case Form::Rounded: painter.drawRoundedRect(rect, 1.5 * mm, 1.5 * mm); break;
    case Form::Ellipse: painter.drawEllipse(rect); break;
    }
}

void paintPicture(QPainter& painter, const Mark& mark)
{
    if (mark.picture.isNull())
        return;
    const Item& item = *mark.item;
    const QRectF area = mark.inner();
    const QSizeF own = mark.picture.size();
    // At its own size, a pixel takes one report unit. With Keep, a 200 by 100 picture in a 100 by
    // 100 area becomes 100 by 50.
    QRectF target({}, item.fit == Fit::Stretch ? area.size()
                      : item.fit == Fit::Keep  ? own.scaled(area.size(), Qt::KeepAspectRatio)
                                               : own);
    const double across = item.align == Align::Center ? 0.5 : item.align == Align::Right ? 1 : 0;
    // The number behind valign counts halves of the spare height: with 50 units to spare, a value
    // of 1 moves the picture down by 25.
    target.moveTo(area.left() + (area.width() - target.width()) * across,
                  area.top() + (area.height() - target.height()) * int(item.valign) / 2);
    painter.save();
    // Stretch and Keep stay within the area; only a picture at its own size can stick out.
    if (item.fit == Fit::None)
        painter.setClipRect(area, Qt::IntersectClip);
    painter.drawImage(target, mark.picture);
    painter.restore();
}

void paintTick(QPainter& painter, const Mark& mark)
{
    const QRectF r = mark.inner();
    const double side = std::min(r.width(), r.height());
    // Fractions of the shorter side, from the centre: with a side of 20 the elbow lies 1.6 to the
    // left and 4.8 below.
    const QPointF points[] = {r.center() + QPointF(-0.28, 0.02) * side, r.center() + QPointF(-0.08, 0.24) * side,
                              r.center() + QPointF(0.3, -0.24) * side};
    painter.setPen(QPen(mark.item->color, side / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points, 3);
}

void paintRules(QPainter& painter, const Item& item, const QRectF& area)
{
    painter.setPen(borderPen(item));
    // An area lower than one line still gets a rule at its foot: 10 units high with lines of 15,
    // the step is 10.
    const double step = std::min(item.lineHeight(), std::max(area.height(), 1.0));
    for (double y = area.top() + step; y <= area.bottom() + 0.5; y += step)
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
}

void paintContent(QPainter& painter, const Mark& mark)
{
    const Item& item = *mark.item;
    // Rich text comes before the kind, so a mark that carries it ignores its value and lines.
    if (mark.rich)
        return drawRich(painter, mark);
    switch (item.kind) {
    case ItemKind::Picture: return paintPicture(painter, mark);
    case ItemKind::Barcode: return paintBarcode(painter, mark);
    case ItemKind::Chart: return paintChart(painter, mark);
    case ItemKind::Check: return mark.value.toBool() ? paintTick(painter, mark) : void();
    default:
        if (item.ruled)
            paintRules(painter, item, mark.inner());
        drawLines(painter, item, mark.inner(), mark.lines);
    }
}

QPageLayout layoutOf(const Sheet& sheet)
{
    const bool landscape = sheet.paper.width() > sheet.paper.height();
    // The size is given upright and the orientation turns it: a sheet of 297 by 210 mm becomes 210
    // by 297, landscape.
    const QPageSize size((landscape ? sheet.paper.transposed() : sheet.paper) / mm, QPageSize::Millimeter);
    QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, {});
    // Puts the origin at the corner of the paper, where the sheet's own coordinates start.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

}  // namespace

void paintMark(QPainter& painter, const Mark& mark)
{
    const Item& item = *mark.item;
    // Shapes and lines use the border as their pen, so they return before the box border below
    // would be painted as well.
    if (item.kind == ItemKind::Shape)
        return paintShape(painter, item, mark.rect);
    if (item.kind == ItemKind::Line) {
        painter.setPen(borderPen(item));
        return painter.drawLine(mark.rect.topLeft(), mark.rect.bottomRight());
    }
    if (item.kind == ItemKind::Gradient) {
        QLinearGradient gradient(mark.rect.topLeft(), mark.rect.topRight());
        gradient.setStops(
            {{0, item.fill.isValid() ? item.fill : Qt::white}, {1, item.fillTo.isValid() ? item.fillTo : Qt::white}});
        painter.fillRect(mark.rect, gradient);
    } else if (item.fill.isValid()) {
        // Overlapping a little, or viewers show a seam between neighbouring cells.
        painter.fillRect(mark.rect.adjusted(0, 0, item.tall ? 0.6 : 0, 0), item.fill);
    }
    paintContent(painter, mark);
    paintBorder(painter, item, mark.rect);
}

void paintSheet(QPainter& painter, const Sheet& sheet)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    for (const Mark& mark : sheet.marks)
        paintMark(painter, mark);
}

void paintPages(QPagedPaintDevice& device, const Document& document, const QList<int>& sheets)
{
    if (sheets.isEmpty())
        throw Error(QObject::tr("El documento no tiene páginas."));
    QPainter painter;
    for (int index : sheets) {
        const Sheet& sheet = document.sheets.at(size_t(index));
        device.setPageLayout(layoutOf(sheet));
        // The first sheet begins the painter and later ones add a page. Either way the layout must
        // be set before, since it applies to the page that starts next.
        if (!(painter.isActive() ? device.newPage() : painter.begin(&device)))
            throw Error(QObject::tr("No se ha podido imprimir el documento."));
        // Replaces the transform instead of adding to it, or the scale would grow with each page.
        // At 1200 dpi it is 12.5.
        painter.setTransform(QTransform::fromScale(device.logicalDpiX() / 96.0, device.logicalDpiY() / 96.0));
        paintSheet(painter, sheet);
    }
}

QList<int> allSheets(const Document& document)
{
    QList<int> sheets(qsizetype(document.sheets.size()));
    std::iota(sheets.begin(), sheets.end(), 0);
    return sheets;
}

}  // namespace report
