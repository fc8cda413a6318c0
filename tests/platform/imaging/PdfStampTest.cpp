#include "platform/imaging/PdfStamp.h"
#include "support/Tools.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QRegularExpression>

namespace imaging {
namespace {

using testing::HasSubstr;

/// A4 pages of text; `marked` pages also carry a mark at a known place.
QByteArray letter(int pages, const QList<int>& marked, const QString& mark = "!!signature1!!")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins({});
    writer.setResolution(72);  // one unit a point, so that the test can say where the mark is
    QPainter painter(&writer);
    painter.setFont(QFont("Liberation Sans", 10));
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.drawText(QPointF(72, 100), QString("Página %1 del consentimiento").arg(page + 1));
        if (marked.contains(page))
            painter.drawText(QPointF(300, 600), mark);
    }
    painter.end();
    return bytes;
}

QImage signature()
{
    QImage picture(500, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 10));
    painter.drawLine(20, 150, 480, 40);
    return picture;
}

TEST(PdfStamp, FindsEveryMarkAndDrawsOverItKeepingTheText)
{
    const QByteArray pdf = letter(3, {0, 2});
    const QList<PdfPlace> places = findPdfText(pdf, "!!signature1");
    ASSERT_EQ(places.size(), 2);
    EXPECT_EQ(places[0].page, 0);
    EXPECT_EQ(places[1].page, 2);
    // The mark's baseline was drawn at 600 points from the top, 300 from the left.
    EXPECT_NEAR(places[1].box.left(), 300, 2);
    EXPECT_GT(places[1].box.bottom(), 590);
    EXPECT_LT(places[1].box.top(), 600);
    EXPECT_TRUE(findPdfText(pdf, "!!signature2").isEmpty());

    QList<PdfStamp> stamps;
    for (const PdfPlace& place : places)
        stamps.append({place.page, QRectF(place.box.topLeft() - QPointF(10, 0), QSizeF(200, 80)), signature()});
    const QByteArray stamped = stampPdf(pdf, stamps);

    const ToolRun checked = runToolOn(stamped, "qpdf", {"--check", "%f"});
    EXPECT_EQ(checked.exitCode, 0) << checked.out.toStdString() << checked.err.toStdString();
    const QString images = runToolOn(stamped, "pdfimages", {"-list", "%f"}).out;
    const QStringList rows = images.split('\n').filter(QRegularExpression("^\\s+\\d+\\s+\\d+\\s+image"));
    ASSERT_EQ(rows.size(), 2) << images.toStdString();
    EXPECT_THAT(rows[0].simplified().toStdString(), testing::StartsWith("1 0 image 500 200"));
    EXPECT_THAT(rows[1].simplified().toStdString(), testing::StartsWith("3 1 image 500 200"));
    EXPECT_THAT(pdfText(stamped, {}), HasSubstr("Página 3 del consentimiento"));

    // The picture lies where it was asked for: its white covers the mark, its stroke is black.
    QPdfDocument check;
    QBuffer buffer;
    buffer.setData(stamped);
    buffer.open(QIODevice::ReadOnly);
    check.load(&buffer);
    // Two pixels a point; the page itself is drawn transparent where it has nothing.
    const QImage page = check.render(2, (check.pagePointSize(2) * 2).toSize());
    const auto at = [&](QPointF points) { return page.pixelColor((points * 2).toPoint()); };
    const QRectF box = stamps[1].box;
    EXPECT_EQ(at(box.topLeft() + QPointF(190, 5)), QColor(Qt::white));
    EXPECT_LT(at(box.topLeft() + QPointF(100, 38)).value(), 64);
    EXPECT_EQ(at(box.topLeft() + QPointF(-3, 5)).alpha(), 0);
}

TEST(PdfStamp, RefusesWhatIsNoReadableDocument)
{
    QByteArray truncated = letter(1, {0});
    truncated.truncate(truncated.size() / 3);
    const QByteArray noPages = "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                               "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n"
                               "trailer << /Root 1 0 R >>\n%%EOF\n";
    for (const QByteArray& bad : {QByteArray("not a pdf"), truncated, noPages}) {
        EXPECT_THROW(findPdfText(bad, "!!signature1"), BadPicture);
        EXPECT_THROW(stampPdf(bad, {{0, {0, 0, 200, 80}, signature()}}), BadPicture);
    }
    EXPECT_THROW(stampPdf(letter(1, {0}), {{1, {0, 0, 200, 80}, signature()}}), BadPicture);
}

}  // namespace
}  // namespace imaging
