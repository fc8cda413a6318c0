#include "platform/report/render/Painting.h"
#include "platform/report/render/Typesetting.h"

#include <QPainter>
#include <QPainterPath>

#include <zint.h>

namespace report {

void paintBarcode(QPainter& painter, const Mark& mark)
{
    if (mark.text.isEmpty())
        return;
    constexpr int symbologies[] = {BARCODE_CODE128, BARCODE_CODE39,     BARCODE_EANX,
                                   BARCODE_QRCODE,  BARCODE_DATAMATRIX, BARCODE_PDF417};
    const Item& item = *mark.item;
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = symbologies[int(item.code)];
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    QByteArray content = mark.text.toUtf8();
    QRectF area = mark.inner();
    if (ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<uchar*>(content.data()), int(content.size()),
                                          0) >= ZINT_ERROR)
        return drawCaption(painter, item, area, QObject::tr("Código no válido: %1").arg(mark.text), item.align);

    const QSizeF own(symbol->vector->width, symbol->vector->height);
    if (item.code < Symbology::Qr) {
        area.setHeight(std::max(0.0, area.height() - item.lineHeight()));
        drawCaption(painter, item, {area.left(), area.bottom(), area.width(), item.lineHeight()}, mark.text,
                    Align::Center);
    } else {
        const QSizeF fitted = own.scaled(area.size(), Qt::KeepAspectRatio);
        const double across = item.align == Align::Center ? 0.5 : item.align == Align::Right ? 1 : 0;
        area = QRectF(QPointF(area.left() + (area.width() - fitted.width()) * across, area.top()), fitted);
    }
    QPainterPath bars;
    bars.setFillRule(Qt::WindingFill);
    for (const zint_vector_rect* bar = symbol->vector->rectangles; bar; bar = bar->next)
        bars.addRect(bar->x, bar->y, bar->width, bar->height);
    const QTransform toArea = QTransform::fromTranslate(area.left(), area.top())
                                  .scale(area.width() / own.width(), area.height() / own.height());
    painter.fillPath(toArea.map(bars), item.color);
}

}  // namespace report
