#include "platform/imaging/Pictures.h"
#include "platform/base/Files.h"
#include "platform/imaging/Codecs.h"
#include "platform/imaging/PdfPages.h"
#include "platform/imaging/Printing.h"
#include "platform/imaging/Processing.h"
#include "support/Paths.h"
#include "support/Tools.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

namespace imaging {
namespace {

using testing::HasSubstr;

/// Four quarters of different colours, so that a turn, a flip or a mix-up of channels shows.
QImage quarters(int width = 64, int height = 48)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::white);
    return image;
}

QByteArray pdfOf(int pages, QSizeF millimetres = {210, 297})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(millimetres, QPageSize::Millimeter));
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.fillRect(QRect(0, 0, painter.device()->width() / 2, painter.device()->height() / 2), Qt::black);
    }
    painter.end();
    return bytes;
}

/// A DICOM file of 8-bit greys, as a radiograph's is made.
QByteArray dicomOf(int width, int height)
{
    const auto element = [](quint16 group, quint16 number, const char* vr, const QByteArray& value) {
        QByteArray e;
        QDataStream out(&e, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out << group << number;
        out.writeRawData(vr, 2);
        if (QByteArray(vr) == "OB")
            out << quint16(0) << quint32(value.size());
        else
            out << quint16(value.size());
        out.writeRawData(value.constData(), int(value.size()));
        return e;
    };
    const auto word = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    const QByteArray meta = element(2, 0x10, "UI", QByteArray("1.2.840.10008.1.2.1", 20));
    QByteArray pixels(width * height, 0);
    for (int i = 0; i < pixels.size(); ++i)
        pixels[i] = char(i * 255 / pixels.size());
    quint32 length = quint32(meta.size());
    return QByteArray(128, 0) + "DICM" + element(2, 0, "UL", QByteArray(reinterpret_cast<char*>(&length), 4)) + meta +
           element(0x28, 2, "US", word(1)) + element(0x28, 4, "CS", "MONOCHROME2 ") +
           element(0x28, 0x10, "US", word(quint16(height))) + element(0x28, 0x11, "US", word(quint16(width))) +
           element(0x28, 0x100, "US", word(8)) + element(0x28, 0x101, "US", word(8)) +
           element(0x28, 0x102, "US", word(7)) + element(0x28, 0x103, "US", word(0)) +
           element(0x7FE0, 0x10, "OB", pixels);
}

QString identify(const QString& file)
{
    return runTool("gm", {"identify", "-format", "%m %wx%h", file}).out.trimmed();
}

TEST(Pictures, EveryKindWeWriteIsReadBackByUsAndByAnOutsideTool)
{
    const QTemporaryDir folder;
    for (const Format& format : formats()) {
        if (!format.writable)
            continue;
        SCOPED_TRACE(format.name.toStdString());
        const QString file = folder.filePath("picture." + format.extensions.first());
        writePicture(quarters(), file);
        const QImage back = readPicture(file);
        EXPECT_EQ(back.size(), QSize(64, 48));
        // Lossy kinds and black and white ones keep at least the light corner light and the dark one dark.
        EXPECT_GT(qGray(back.pixel(48, 36)), 200);
        if (format.name != "PBM" && format.name != "PGM") {
            EXPECT_LT(qGreen(back.pixel(8, 8)), 100) << "red stays red";
        }
        EXPECT_THAT(identify(file).toStdString(), HasSubstr("64x48"));
    }
}

TEST(Pictures, KindsWeOnlyReadAreRead)
{
    const QTemporaryDir folder;
    const std::vector<std::pair<QString, QByteArray>> written{
        {"wbmp", "wbmp"}, {"webp", "webp"}, {"ico", "ico"}, {"cur", "cur"}};
    for (const auto& [extension, kind] : written) {
        SCOPED_TRACE(extension.toStdString());
        const QString file = folder.filePath("picture." + extension);
        ASSERT_TRUE(quarters(32, 32).save(file, kind.constData()));
        EXPECT_EQ(readPicture(file).size(), QSize(32, 32));
    }
    // The codecs of the kinds that Qt lacks weigh on a start, so only the first such picture loads them. Run alone,
    // as the suite runs each test, nothing has loaded them before.
    const auto mapped = [] { return readFile("/proc/self/maps"); };
    if (!codecs.isLoaded()) {
        EXPECT_FALSE(mapped().contains("GraphicsMagick") || mapped().contains("libavformat"));
    }
    const QImage radiograph = decode(dicomOf(40, 30));
    EXPECT_TRUE(codecs.isLoaded());
    EXPECT_TRUE(mapped().contains("GraphicsMagick"));
    EXPECT_EQ(radiograph.size(), QSize(40, 30));
    EXPECT_LT(qGray(radiograph.pixel(0, 0)), qGray(radiograph.pixel(39, 29)));
    for (const Format& format : formats())
        EXPECT_TRUE(format.readable) << format.name.toStdString();
}

TEST(Pictures, BadInputGivesAClearMessage)
{
    const QByteArray jpeg = encodeJpeg(quarters(400, 300));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    quarters(400, 300).save(&buffer, "png");
    const std::vector<std::pair<const char*, QByteArray>> cases{
        {"vacío", {}},
        {"incompleta", jpeg.left(jpeg.size() / 2)},
        {"dañada", png.left(png.size() / 2)},
        {"tipo conocido", "just some text that is no picture at all"},
        {"tipo conocido", "%PDF-1.4 not a picture"},
        // A header that promises 20,000 x 20,000 pixels is refused before anything is decoded.
        {"demasiado grande", QByteArray("P5\n20000 20000\n255\n") + QByteArray(1000, 0)},
        {"La imagen", dicomOf(1, 1).replace(QByteArray("\x10\x00US\x02\x00\x01\x00", 8),
                                            QByteArray("\x10\x00US\x02\x00\x20\x4e", 8))},
    };
    for (const auto& [message, bytes] : cases) {
        try {
            decode(bytes);
            ADD_FAILURE() << message << " was decoded";
        } catch (const BadPicture& failure) {
            EXPECT_THAT(failure.message().toStdString(), HasSubstr(message));
        }
    }
}

// Both libraries read through one libtiff, whose error handlers are the process's. Whichever read a TIFF before, a
// damaged one must be refused, not end the program in the other library's handler.
TEST(Pictures, ADamagedTiffIsRefusedWhicheverLibraryReadOneBefore)
{
    QByteArray tiff;
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(quarters().save(&buffer, "tiff"));
    const QByteArray damaged = readFile(sourcePath("tests/platform/imaging/data/damaged-header.tif"));
    // A name of a kind that GraphicsMagick reads lets it read the TIFF that the bytes hold.
    for (const QString& name : {QString("scan.tga"), QString(), QString("scan.tif")}) {
        SCOPED_TRACE(name.toStdString());
        try {
            decode(tiff, name);
        } catch (const BadPicture&) {
        }
        EXPECT_THROW(decode(damaged, name), BadPicture);
        EXPECT_THROW(decode(damaged), BadPicture);
    }
    EXPECT_EQ(decode(tiff).size(), QSize(64, 48));
}

TEST(Pictures, AThumbnailKeepsTheLongerSideAt180RoundingHalfToEven)
{
    const std::vector<std::pair<QSize, QSize>> sizes{{{400, 400}, {180, 180}}, {{200, 85}, {180, 76}},
                                                     {{85, 200}, {76, 180}},   {{4000, 3000}, {180, 135}},
                                                     {{181, 1}, {180, 1}},     {{3000, 4}, {180, 1}}};
    for (const auto& [from, to] : sizes)
        EXPECT_EQ(thumbnailSize(from), to) << from.width() << "x" << from.height();

    const QByteArray small = encodeJpeg(quarters(180, 120));
    EXPECT_EQ(thumbnail(decode(small), small), small) << "a small picture is its own thumbnail";
    const QImage large = decode(thumbnail(quarters(400, 300), encodeJpeg(quarters(400, 300))));
    EXPECT_EQ(large.size(), QSize(180, 135));
}

TEST(Pictures, APdfsFirstPageMakesItsThumbnailAndADamagedOneIsRefused)
{
    const QByteArray pdf = pdfOf(3);
    EXPECT_EQ(pdfPageCount(pdf), 3);
    const QImage page = decode(pdfThumbnail(pdf));
    EXPECT_EQ(page.size(), QSize(127, 180));
    EXPECT_LT(qGray(page.pixel(10, 10)), 60) << "the page's drawing";
    EXPECT_GT(qGray(page.pixel(120, 170)), 200) << "on white";
    EXPECT_EQ(decode(pdfThumbnail(pdfOf(1, {297, 210}))).size(), QSize(180, 127));

    for (const QByteArray& bad :
         {QByteArray("%PDF-1.4\nnothing else"), pdf.left(pdf.size() / 3), QByteArray("PK\x03\x04 an odt")})
        EXPECT_THROW(pdfThumbnail(bad), BadPicture);
}

TEST(Processing, EveryFilterResamplesToTheSizeAskedAndKeepsTheColours)
{
    const QImage source = quarters(200, 100);
    for (int f = 0; f < int(filterNames().size()); ++f) {
        SCOPED_TRACE(filterNames()[f].toStdString());
        for (const QSize size : {QSize(50, 25), QSize(333, 211)}) {
            const QImage result = resample(source, size, Filter(f));
            ASSERT_EQ(result.size(), size);
            EXPECT_EQ(QColor(result.pixel(2, 2)), QColor(Qt::red));
            EXPECT_EQ(QColor(result.pixel(size.width() - 3, size.height() - 3)), QColor(Qt::white));
        }
    }
    // Between two halves a smooth kernel mixes them, the nearest pixel does not.
    const QImage smooth = resample(quarters(4, 4), {8, 8}, Filter::Lanczos3);
    const QColor middle(smooth.pixel(3, 0));
    EXPECT_GT(middle.green(), 0);
    EXPECT_GT(middle.red(), 0);
}

TEST(Processing, TurningFlippingAndColoursDoWhatTheySay)
{
    const QImage turned = rotate(quarters(64, 48), 90, false);
    EXPECT_EQ(turned.size(), QSize(48, 64));
    EXPECT_EQ(QColor(turned.pixel(40, 5)), QColor(Qt::red)) << "the red top left goes to the top right";

    const QImage lighter = adjustColours(quarters(), {.brightness = 40});
    EXPECT_EQ(qRed(lighter.pixel(48, 8)), 40);
    const QImage greyer = adjustColours(quarters(), {.saturation = -100});
    EXPECT_EQ(qRed(greyer.pixel(8, 8)), qGreen(greyer.pixel(8, 8)));
    const QImage shifted = adjustColours(quarters(), {.hue = 120});
    EXPECT_GT(qGreen(shifted.pixel(8, 8)), 200) << "red turned by 120 degrees is green";
    EXPECT_EQ(negative(quarters()).pixel(48, 36), qRgb(0, 0, 0));
    EXPECT_EQ(countColours(quarters()), 4);
    EXPECT_LE(countColours(reduceColours(resample(quarters(), {200, 200}, Filter::Lanczos3), 8)), 8);
    EXPECT_LE(countColours(reduceColours(quarters(), 2)), 2);
    EXPECT_EQ(countColours(blackAndWhite(quarters(), 128)), 2);
    EXPECT_EQ(
        countColours(applyEffect(QImage(quarters(10, 10)).convertToFormat(QImage::Format_RGB32), Effect::RemoveNoise)),
        4);
    const QImage edges = applyEffect(quarters(), Effect::Edges);
    EXPECT_EQ(edges.pixel(8, 8), qRgb(0, 0, 0)) << "inside a flat quarter there is no edge";
    EXPECT_NE(edges.pixel(31, 8), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace imaging

namespace imaging {
namespace {

TEST(Printing, APictureIsPrintedOnOnePageThatAnOutsideToolReads)
{
    const QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("picture.pdf"));
    printPicture(printer, quarters(800, 600));
    EXPECT_THAT(toolSays("pdfinfo", {folder.filePath("picture.pdf")}), testing::ContainsRegex("Pages: +1"));
    EXPECT_THAT(toolSays("pdfimages", {"-list", folder.filePath("picture.pdf")}), testing::HasSubstr("800   600"));
}

}  // namespace
}  // namespace imaging
