/*
 * Turns picture files into text formats that carry the picture in their name as a base64 data URI,
 * and reads it back from such a name or from a document resource.
 */
#include "platform/richtext/Formats.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>
#include <QTextDocument>

namespace richtext {
namespace {

constexpr qint64 mostPixels = 50'000'000;

Picture encode(const QImage& image, bool jpeg)
{
    QBuffer buffer;
    image.save(&buffer, jpeg ? "JPEG" : "PNG", jpeg ? 90 : -1);
    return {buffer.data(), jpeg};
}

}  // namespace

std::optional<QTextImageFormat> pictureFormat(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // The size is checked before any decoding, so an oversized picture costs little: 8000 x 6000
    // passes, 10000 x 6000 does not. An unknown size is empty and refused too.
    if (size.isEmpty() || qint64(size.width()) * size.height() > mostPixels)
        return {};

    Picture picture{bytes, reader.format() == "jpeg"};
    if (!picture.jpeg && reader.format() != "png") {
        const QImage image = reader.read();
        if (image.isNull())
            return {};
        // Pictures with an alpha channel become PNG, because JPEG cannot hold transparency.
        picture = encode(image, !image.hasAlphaChannel());
    }
    QTextImageFormat format;
    format.setName("data:" + picture.mimeType() + ";base64," + picture.bytes.toBase64());
    format.setWidth(size.width());
    format.setHeight(size.height());
    return format;
}

std::optional<Picture> pictureOf(const QTextDocument& document, const QTextImageFormat& format)
{
    const QString name = format.name();
    const bool jpeg = name.startsWith("data:image/jpeg;base64,");
    if (jpeg || name.startsWith("data:image/png;base64,"))
        return Picture{QByteArray::fromBase64(name.section(',', 1).toLatin1()), jpeg};

    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    // A resource can be a file's bytes or a decoded image; anything else gives a null image and so
    // no picture.
    const QImage image = resource.typeId() == QMetaType::QByteArray ? QImage::fromData(resource.toByteArray())
                                                                    : resource.value<QImage>();
    if (image.isNull())
        return {};
    return encode(image, !image.hasAlphaChannel());
}

}  // namespace richtext
