/*
 * Prints a picture scaled to one page, and previews it through the same drawing code, so that
 * preview and paper agree.
 */
#include "platform/imaging/Printing.h"

#include "platform/base/Error.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace imaging {

void printPicture(QPrinter& printer, const QImage& picture)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QCoreApplication::translate("imaging", "No se puede imprimir en %1.").arg(printer.printerName()));
    const QRect page = painter.viewport();
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Spare width is split evenly, spare height stays below: 600 on a page 1000 wide starts at
    // 200.
    painter.drawImage(QRect(page.topLeft() + QPoint((page.width() - size.width()) / 2, 0), size), picture);
}

void previewPicture(QWidget* parent, const QImage& picture)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName("PrintPreview");
    // Capturing by reference holds because exec() blocks until the dialog closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&picture](QPrinter* target) { printPicture(*target, picture); });
    preview.exec();
}

}  // namespace imaging
