#include "platform/imaging/PdfPages.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfDocument>

namespace imaging {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("imaging", text);
}

/// Loads the document from memory; the buffer must outlive it.
void load(QPdfDocument& document, QBuffer& buffer)
{
    if (!looksLikePdf(buffer.data()))
        throw BadPicture(tr("El archivo no es un documento PDF."));
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    // A buffer holds every byte already, so loading ends at once.
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1)
        throw BadPicture(tr("El documento PDF está dañado."));
}

}  // namespace

bool looksLikePdf(const QByteArray& bytes)
{
    // The header may follow a few bytes of other matter, as readers allow.
    const qsizetype at = bytes.left(1024).indexOf("%PDF-");
    return at >= 0;
}

int pdfPageCount(const QByteArray& pdf)
{
    QBuffer buffer;
    buffer.setData(pdf);
    QPdfDocument document;
    load(document, buffer);
    return document.pageCount();
}

QImage renderFirstPage(const QByteArray& pdf, int side)
{
    QBuffer buffer;
    buffer.setData(pdf);
    QPdfDocument document;
    load(document, buffer);
    const QSizeF points = document.pagePointSize(0);
    if (points.isEmpty())
        throw BadPicture(tr("El documento PDF está dañado."));
    const double scale = side / std::max(points.width(), points.height());
    const QSize size(std::max(1, int(std::lround(points.width() * scale))),
                     std::max(1, int(std::lround(points.height() * scale))));
    const QImage page = document.render(0, size);
    if (page.isNull())
        throw BadPicture(tr("El documento PDF está dañado."));
    QImage result(page.size(), QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter(&result).drawImage(0, 0, page);
    return result;
}

QByteArray pdfThumbnail(const QByteArray& pdf)
{
    return thumbnail(renderFirstPage(pdf), {}, true);
}

}  // namespace imaging
