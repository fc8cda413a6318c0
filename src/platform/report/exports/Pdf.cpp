/*
 * Has Qt paint the pages into memory and then edits the finished bytes: the version in the first
 * line and, when there is an author, an update appended at the end. PDF finds its objects by byte
 * offset, so what is already written may not change length.
 */
#include "platform/report/exports/Writers.h"
#include "platform/report/render/Painting.h"

#include <QBuffer>
#include <QPdfWriter>

namespace report {
namespace {

// A hexadecimal string in UTF-16 with its byte order mark, which takes any character without
// escaping: "A" gives <FEFF0041>.
QByteArray pdfText(const QString& text)
{
    return "<FEFF" + QByteArray(QStringEncoder(QStringEncoder::Utf16BE)(text)).toHex() + '>';
}

/// Qt writes no author, so the file gets an incremental update with a new information dictionary.
void appendInformation(QByteArray& pdf, const Document& document)
{
    // The text from the last trailer to the end also includes startxref, so number can read the
    // old table's position from it as well.
    const QString trailer = QString::fromLatin1(pdf.mid(pdf.lastIndexOf("trailer")));
    const auto number = [&](const QString& key) {
        return QRegularExpression(key + "\\s+(\\d+)").match(trailer).captured(1).toLatin1();
    };
    // Reusing the old dictionary's object number makes the new one replace it. The offset is taken
    // before appending and padded to the ten digits a table entry must have.
    const QByteArray info = number("/Info"), objectAt = QByteArray::number(pdf.size()).rightJustified(10, '0');
    pdf += info + " 0 obj\n<< /Title " + pdfText(document.title) + " /Author " + pdfText(document.author) +
           " /Creator " + pdfText(QCoreApplication::applicationName()) + " >>\nendobj\n";
    const QByteArray tableAt = QByteArray::number(pdf.size());
    // /Prev leads to the earlier table, through which all other objects are still found.
    pdf += "xref\n" + info + " 1\n" + objectAt + " 00000 n \ntrailer\n<< /Size " + number("/Size") + " /Info " + info +
           " 0 R /Root " + number("/Root") + " 0 R /Prev " + number("startxref") + " >>\nstartxref\n" + tableAt +
           "\n%%EOF\n";
}

}  // namespace

QByteArray writePdf(const Document& document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        writer.setTitle(document.title);
        writer.setCreator(QCoreApplication::applicationName());
        paintPages(writer, document, allSheets(document));
    }
    QByteArray pdf = buffer.data();
    // Eight characters for eight, so the offsets stay valid.
    pdf.replace(0, 8, "%PDF-1.7");  // which only adds to 1.6
    if (!document.author.isEmpty())
        appendInformation(pdf, document);
    return pdf;
}

}  // namespace report
