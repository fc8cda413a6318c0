/*
 * Writes one little-endian TIFF: a header with values all pages share, then for each sheet a
 * directory followed by its compressed pixels. Each directory points to the next. Offsets are
 * calculated before the bytes they refer to are written, so the size constants must match what is
 * streamed.
 */
#include "platform/report/exports/Writers.h"
#include "platform/report/render/Pictures.h"

// Qt's own writer makes one picture a file; a report needs all its pages in one.
namespace report {
namespace {

constexpr int dpi = 150;

// QImage pads its lines to 4 bytes and TIFF does not expect that, so lines are copied without the
// padding: 5 pixels take 15 bytes of a 16-byte line.
QByteArray deflatedPixels(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    return qCompress(pixels, 3).mid(4);  // without Qt's length prefix
}

}  // namespace

QByteArray writeTiff(const Document& document)
{
    enum Type : quint16 { Short = 3, Long = 4, Rational = 5 };
    struct Field {
        quint16 tag;
        Type type;
        quint32 count, value;
    };
    // The three 16-bit depths fill bytes 8 to 13 and the resolution's two 32-bit numbers 14 to 21,
    // so the first directory is at 22. A directory is a 2-byte count, twelve entries of 12 bytes
    // and a 4-byte link, 150 in all; a new field changes this size.
    constexpr quint32 depthsAt = 8, resolutionAt = 14, firstPageAt = 22, directorySize = 2 + 12 * 12 + 4;

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0x4949) << quint16(42) << firstPageAt << quint16(8) << quint16(8) << quint16(8) << quint32(dpi)
        << quint32(1);
    for (const Sheet& sheet : document.sheets) {
        const QImage picture = sheetPicture(sheet, dpi);
        QByteArray strip = deflatedPixels(picture);
        // The pixels come right after the directory about to be written: 22 + 150 = 172 for the
        // first sheet. The size is taken before the padding below, so the directory states the
        // true length.
        const quint32 width = picture.width(), height = picture.height(), size = strip.size(),
                      stripAt = file.size() + directorySize;
        strip.append(size % 2, 0);  // directories begin at even offsets
        // TIFF requires the tags in ascending order. A Short can be streamed as 32 bits because in
        // little-endian order its value comes first.
        const Field fields[] = {
            {256, Long, 1, width},
            {257, Long, 1, height},
            {258, Short, 3, depthsAt},
            {259, Short, 1, 8},  // deflate
            {262, Short, 1, 2},  // RGB
            {273, Long, 1, stripAt},
            {277, Short, 1, 3},
            {278, Long, 1, height},
            {279, Long, 1, size},
            {282, Rational, 1, resolutionAt},
            {283, Rational, 1, resolutionAt},
            {296, Short, 1, 2},  // per inch
        };
        out << quint16(std::size(fields));
        for (const Field& field : fields)
            out << field.tag << quint16(field.type) << field.count << field.value;
        // The next directory starts where the padded pixels end; 0 marks the last page.
        out << quint32(&sheet == &document.sheets.back() ? 0 : stripAt + strip.size());
        out.writeRawData(strip.constData(), int(strip.size()));
    }
    return file;
}

}  // namespace report
