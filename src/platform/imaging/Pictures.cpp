/*
 * Turns picture files and bytes into QImage and back, driven by one table of kinds that also
 * supplies the filters of the file dialogs. Reading goes from readPicture to decode, which picks a
 * kind by name and then by content and hands the bytes to Qt or GraphicsMagick; both routes end in
 * the same size check. Writing picks its kind by extension alone and encodes in memory before the
 * file is touched. Unusable input surfaces as BadPicture, a failure to write or encode as plain
 * Error.
 */
#include "platform/imaging/Pictures.h"

#include "platform/base/Files.h"
#include "platform/imaging/Codecs.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace imaging {

namespace {

// Free functions have no tr() of their own, so this fixes the context under which their messages
// are looked up.
QString tr(const char* text)
{
    return QCoreApplication::translate("imaging", text);
}

/// The kinds that Qt lacks are read and written by GraphicsMagick, always by name: it is never left to guess a
/// kind from the bytes, since some of its kinds read other files or run drawing commands.
enum class Library { Qt, Magick };

// Reader and writer are chosen separately: GIF, for one, is read by Qt but written by
// GraphicsMagick. An empty qtName goes only with kinds that GraphicsMagick both reads and writes.
struct Kind {
    Format format;
    Library reader;
    Library writer;
    QByteArray qtName;       ///< Qt's name of the kind
    std::string magickName;  ///< GraphicsMagick's
};

// The order here is the order of the dialog filters, and kindOf takes the first match, so an
// extension should stand in one row only. The two flags after the extensions are readable and
// writable.
const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all{
        {{"JPEG", {"jpg", "jpeg", "jpe", "jfif"}, true, true}, Library::Qt, Library::Qt, "jpeg", "JPEG"},
        {{"PNG", {"png"}, true, true}, Library::Qt, Library::Qt, "png", "PNG"},
        {{"TIFF", {"tif", "tiff"}, true, true}, Library::Qt, Library::Qt, "tiff", "TIFF"},
        {{"GIF", {"gif"}, true, true}, Library::Qt, Library::Magick, "gif", "GIF"},
        {{"BMP", {"bmp", "dib"}, true, true}, Library::Qt, Library::Qt, "bmp", "BMP"},
        {{"PCX", {"pcx"}, true, true}, Library::Magick, Library::Magick, {}, "PCX"},
        {{"PCX multipágina", {"dcx"}, true, true}, Library::Magick, Library::Magick, {}, "DCX"},
        {{"Targa", {"tga"}, true, true}, Library::Magick, Library::Magick, "tga", "TGA"},
        {{"PPM", {"ppm", "pnm"}, true, true}, Library::Qt, Library::Qt, "ppm", "PPM"},
        {{"PGM", {"pgm"}, true, true}, Library::Qt, Library::Qt, "pgm", "PGM"},
        {{"PBM", {"pbm"}, true, true}, Library::Qt, Library::Qt, "pbm", "PBM"},
        {{"WBMP", {"wbmp"}, true, false}, Library::Qt, Library::Qt, "wbmp", "WBMP"},
        {{"WebP", {"webp"}, true, false}, Library::Qt, Library::Qt, "webp", "WEBP"},
        {{"ICO", {"ico"}, true, false}, Library::Qt, Library::Qt, "ico", "ICO"},
        {{"CUR", {"cur"}, true, false}, Library::Qt, Library::Qt, "cur", "CUR"},
        {{"DICOM", {"dcm", "dicom"}, true, false}, Library::Magick, Library::Magick, {}, "DCM"},
    };
    return all;
}

// Only the part after the last dot counts, in lower case: "scan.old.TIF" is looked up as "tif". A
// kind that is known but not handled in the wanted direction gives null too, as "a.webp" does for
// writing. The pointer leads into the static table, so it stays valid.
const Kind* kindOf(const QString& fileName, bool forWriting)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const Kind& kind : kinds())
        if (kind.format.extensions.contains(extension) && (forWriting ? kind.format.writable : kind.format.readable))
            return &kind;
    return nullptr;
}

/// GraphicsMagick's kind for bytes we let it read, by their signature; empty for any other.
std::string magickKindOf(const QByteArray& bytes)
{
    if (bytes.startsWith(QByteArray::fromHex("b168de3a")))
        return "DCX";
    // The mark stands after 128 bytes that are not examined, so at least 132 bytes are needed
    // before looking.
    if (bytes.size() >= 132 && bytes.mid(128, 4) == "DICM")
        return "DCM";
    // ZSoft's signature: 10, a version of 0 to 5, run-length encoding 0 or 1, and 1, 2, 4 or 8 bits a pixel.
    if (bytes.size() >= 128 && bytes[0] == 10 && uchar(bytes[1]) <= 5 && uchar(bytes[2]) <= 1 &&
        QByteArray("\x01\x02\x04\x08", 4).contains(bytes[3]))
        return "PCX";
    // An empty result also covers Targa, which has no signature tested here and is therefore
    // reachable only through its file name.
    return {};
}

// The sides are taken as 64-bit so that the product cannot wrap: 100,000 x 100,000 would overflow
// an int and might pass. A picture of exactly MaxPixels, such as 10,000 x 10,000, is accepted.
void checkSize(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        throw BadPicture(tr("La imagen no tiene tamaño."));
    if (width * height > MaxPixels)
        throw BadPicture(tr("La imagen es demasiado grande (%1 x %2 píxeles); el máximo es de %3 megapíxeles.")
                             .arg(width)
                             .arg(height)
                             .arg(MaxPixels / 1'000'000));
}

/// A JPEG whose last scan is not closed was cut short; Qt would fill the rest with grey without a word.
bool isCutShortJpeg(const QByteArray& bytes)
{
    // Bytes without the JPEG opening marker are not judged, whatever format the reader reports.
    if (!bytes.startsWith("\xFF\xD8"))
        return false;
    // The end marker is sought after the last scan because an embedded preview can carry an end
    // marker of its own earlier in the file. Inside scan data an FF byte is followed by a stuffed
    // zero, so the pair FF D9 cannot turn up there by chance. A file with no scan at all counts as
    // cut short.
    const qsizetype lastScan = bytes.lastIndexOf("\xFF\xDA");
    return lastScan < 0 || bytes.indexOf("\xFF\xD9", lastScan) < 0;
}

QImage decodeWithQt(const QByteArray& bytes, QImageReader& reader)
{
    // Where the header gives the size, an oversized picture is refused before its pixels are
    // decoded. Some formats report no size in advance, hence the second check on the finished
    // image.
    const QSize size = reader.size();
    if (size.isValid())
        checkSize(size.width(), size.height());
    if (reader.format() == "jpeg" && isCutShortJpeg(bytes))
        throw BadPicture(tr("La imagen está incompleta."));
    // Applies the orientation stored in the file, so a photo taken sideways comes out upright,
    // with width and height possibly swapped against reader.size().
    reader.setAutoTransform(true);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw BadPicture(tr("La imagen está dañada: %1").arg(reader.errorString()));
    checkSize(image.width(), image.height());
    return image;
}

QImage decodeWithMagick(const QByteArray& bytes, const std::string& kind)
{
    // The codec reports trouble as text rather than by throwing, so the failure has to be tested
    // before size or pixels mean anything.
    const MagickPicture decoded = codecs().decode(bytes, kind, MaxPixels);
    if (!decoded.failure.isEmpty())
        throw BadPicture(tr("La imagen está dañada: %1").arg(decoded.failure));
    // The pixels are read only when the size is within bounds.
    checkSize(decoded.size.width(), decoded.size.height());
    return decoded.pixels;
}

void writeWithMagick(const QImage& image, const std::string& kind, const QString& path)
{
    QString failure;
    // Encoding finishes before writeFile is called, so a failure here leaves an existing file at
    // that path as it was.
    const QByteArray encoded = codecs().encode(image, kind, failure);
    if (!failure.isEmpty())
        throw Error(tr("No se puede escribir la imagen %1: %2").arg(path, failure));
    writeFile(path, encoded);
}

// Gives "*.tif *.tiff" for TIFF, the form that Qt's file dialogs expect between the brackets of a
// filter.
QString patterns(const Format& format)
{
    QStringList all;
    for (const QString& extension : format.extensions)
        all << "*." + extension;
    return all.join(' ');
}

QStringList filters(bool forWriting)
{
    QStringList each;
    QStringList together;
    for (const Format& format : formats()) {
        if (forWriting ? !format.writable : !format.readable)
            continue;
        each << QString("%1 (%2)").arg(format.name, patterns(format));
        together << patterns(format);
    }
    QStringList result;
    // Only the open dialog gets the combined entry and the one for all files. The save list holds
    // single writable kinds, so each entry stands for one kind.
    if (!forWriting)
        result << tr("Todas las imágenes (%1)").arg(together.join(' '));
    result << each;
    if (!forWriting)
        result << tr("Todos los archivos (*)");
    return result;
}

}  // namespace

// This is a copy of the formats in kinds(), while formatOf points into kinds() itself. Compare
// formats by name or extension, not by address.
const std::vector<Format>& formats()
{
    static const std::vector<Format> all = [] {
        std::vector<Format> result;
        for (const Kind& kind : kinds())
            result.push_back(kind.format);
        return result;
    }();
    return all;
}

QStringList openFilters()
{
    return filters(false);
}

QStringList saveFilters()
{
    return filters(true);
}

const Format* formatOf(const QString& fileName, bool forWriting)
{
    const Kind* kind = kindOf(fileName, forWriting);
    return kind ? &kind->format : nullptr;
}

// Goes by the extension alone; the file is not opened.
bool isVideoFile(const QString& fileName)
{
    static const QStringList videos{"avi", "mpg", "mpeg", "wmv", "mp4", "mov", "mkv"};
    return videos.contains(QFileInfo(fileName).suffix().toLower());
}

QImage decode(const QByteArray& bytes, const QString& fileName)
{
    if (bytes.isEmpty())
        throw BadPicture(tr("El archivo está vacío."));
    QBuffer buffer;
    // The data must be set before opening, as QBuffer ignores setData while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The kind the name gives is tried first: some kinds have no signature, or one that others share.
    if (const Kind* named = fileName.isEmpty() ? nullptr : kindOf(fileName, false)) {
        // GraphicsMagick is trusted with the named kind only if the signature agrees, Targa
        // excepted. DCX bytes named "fax.pcx" do not match "PCX", fall through to the search by
        // content and are decoded as DCX there.
        if (named->reader == Library::Magick &&
            (named->magickName == "TGA" || magickKindOf(bytes) == named->magickName))
            return decodeWithMagick(bytes, named->magickName);
        if (named->reader == Library::Qt) {
            reader.setFormat(named->qtName);
            if (reader.canRead())
                return decodeWithQt(bytes, reader);
        }
    }
    reader.setFormat({});
    // From here the file name plays no part: the format set earlier is cleared and the bytes
    // decide.
    reader.setDecideFormatFromContent(true);
    // Only the kinds we offer, and only those with a signature of their own.
    const bool known = reader.canRead() && reader.format() != "wbmp" && reader.format() != "tga" &&
                       std::ranges::any_of(kinds(), [&](const Kind& kind) {
                           // Qt may recognise more formats through its plugins, SVG for instance;
                           // one that the table does not assign to Qt is not accepted.
                           return kind.reader == Library::Qt && kind.qtName == reader.format();
                       });
    if (known)
        return decodeWithQt(bytes, reader);
    const std::string kind = magickKindOf(bytes);
    if (!kind.empty())
        return decodeWithMagick(bytes, kind);
    throw BadPicture(tr("El archivo no es una imagen de un tipo conocido."));
}

QImage readPicture(const QString& path)
{
    const QFileInfo file(path);
    // A file larger than any picture we would decode is refused before it is read whole.
    if (file.size() > MaxPixels * 4 + (1 << 20))
        throw BadPicture(tr("El archivo %1 es demasiado grande.").arg(file.fileName()));
    // Adds the file's name to what decode found wrong. A plain Error from readFile is not caught
    // here and keeps its own message.
    try {
        return decode(readFile(path), path);
    } catch (const BadPicture& failure) {
        throw BadPicture(file.fileName() + ": " + failure.message());
    }
}

void writePicture(const QImage& image, const QString& path)
{
    // Refuses an unsuitable extension before any encoding is done.
    const Kind* kind = kindOf(path, true);
    if (!kind)
        throw Error(tr("No se pueden guardar imágenes del tipo de %1.").arg(QFileInfo(path).fileName()));
    if (kind->writer == Library::Magick)
        return writeWithMagick(image, kind->magickName, path);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The format has to be given, as a memory buffer has no file name from which the writer could
    // infer it.
    QImageWriter writer(&buffer, kind->qtName);
    if (kind->qtName == "jpeg")
        writer.setQuality(StoredQuality);
    // PBM stores one bit a pixel, so the picture is reduced to black and white first.
    const QImage pixels = kind->qtName == "pbm" ? image.convertToFormat(QImage::Format_Mono) : image;
    if (!writer.write(pixels))
        throw Error(tr("No se puede escribir la imagen %1: %2").arg(path, writer.errorString()));
    writeFile(path, buffer.data());
}

QByteArray encodeJpeg(const QImage& image, int quality)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    // JPEG has no transparency: what was clear becomes white, not black.
    QImage opaque = image;
    if (image.hasAlphaChannel()) {
        opaque = QImage(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so the drawing is complete
        // before the writer reads the image.
        QPainter(&opaque).drawImage(0, 0, image);
    }
    if (!writer.write(opaque))
        throw Error(tr("No se puede codificar la imagen: %1").arg(writer.errorString()));
    return buffer.data();
}

// Works in integers, so ties are found exactly: 5 / 2 leaves twice the remainder equal to 2 with
// an even quotient and gives 2, while 7 / 2 has the odd quotient 3 and gives 4.
int roundHalfEven(qint64 numerator, qint64 denominator)
{
    const qint64 quotient = numerator / denominator;
    const qint64 twice = 2 * (numerator % denominator);
    if (twice > denominator || (twice == denominator && quotient % 2 == 1))
        return int(quotient + 1);
    return int(quotient);
}

// 4000 x 3000 gives 180 x 135, and 8 x 1 gives 180 x 22, as 22.5 goes to the even side. The lower
// bound of 1 keeps thin pictures visible: 10,000 x 10 would otherwise round to a height of 0. A
// square takes the second branch.
QSize thumbnailSize(QSize size)
{
    if (size.height() < size.width())
        return {ThumbnailSide, std::max(1, roundHalfEven(qint64(size.height()) * ThumbnailSide, size.width()))};
    return {std::max(1, roundHalfEven(qint64(size.width()) * ThumbnailSide, size.height())), ThumbnailSide};
}

QByteArray thumbnail(const QImage& image, const QByteArray& stored, bool always)
{
    if (!always && !stored.isEmpty() && image.width() <= ThumbnailSide && image.height() <= ThumbnailSide)
        return stored;
    // The size already carries the proportion, so Qt is told to ignore it and does no rounding of
    // its own. Small pictures that get here are enlarged: 90 x 60 becomes 180 x 120.
    return encodeJpeg(image.scaled(thumbnailSize(image.size()), Qt::IgnoreAspectRatio, Qt::FastTransformation),
                      ThumbnailQuality);
}

}  // namespace imaging
