/*
 * Makes pictures from file bytes or from images in memory, refusing files by size, leading bytes
 * and dimensions before decoding them. The original bytes are kept beside the decoded image, so a
 * loaded file is stored again unchanged rather than re-encoded.
 */
#include "questionnaires/items/Picture.h"

#include "platform/base/Error.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QImageWriter>

namespace questionnaires {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("questionnaires::Picture", text);
}

/// The format that the file's first bytes declare, or none.
QByteArray declaredFormat(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (bytes.startsWith("\xff\xd8\xff"))
        return "jpeg";
    if (bytes.startsWith("BM"))
        return "bmp";
    return {};
}

}  // namespace

Picture Picture::fromFile(const QByteArray& bytes)
{
    if (bytes.size() > maxBytes)
        throw Error(tr("la imagen ocupa más de 4 MiB"));
    const QByteArray format = declaredFormat(bytes);
    if (format.isEmpty())
        throw Error(tr("la imagen no es PNG, JPEG ni BMP"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Holds the reader to the format found from the first bytes instead of letting it try others.
    reader.setDecideFormatFromContent(false);
    // In megabytes: 4096 x 4096 pixels of 4 bytes make 64, and one more leaves some margin.
    reader.setAllocationLimit(maxSide * maxSide * 4 / (1024 * 1024) + 1);
    // Asked before read(), so a picture too large is refused without decoding its pixels.
    const QSize size = reader.size();
    if (!size.isValid())
        throw Error(tr("la imagen no se puede leer"));
    if (size.width() > maxSide || size.height() > maxSide)
        throw Error(tr("la imagen mide más de 4096 x 4096 píxeles"));
    Picture picture;
    picture.m_image = reader.read();
    if (picture.m_image.isNull())
        throw Error(tr("la imagen no se puede leer: %1").arg(reader.errorString()));
    picture.m_bytes = bytes;
    return picture;
}

Picture Picture::fromImage(const QImage& image)
{
    Picture picture;
    // A null image gives an empty picture without bytes, equal to a default one.
    if (image.isNull())
        return picture;
    picture.m_image = image;
    QBuffer buffer(&picture.m_bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return picture;
}

}  // namespace questionnaires
