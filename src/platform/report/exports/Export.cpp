/*
 * Picks a writer from a fixed table by format and runs it on a laid-out document, returning the
 * bytes or handing them to writeFile. The bytes are complete before writeFile is called, so a
 * writer that throws never reaches the file.
 */
#include "platform/report/exports/Export.h"

#include "platform/base/Files.h"
#include "platform/report/exports/Writers.h"

namespace report {

const std::vector<FormatInfo>& formats()
{
    // Built once, on the first call, so the translated names keep the language in force at that
    // moment.
    static const std::vector<FormatInfo> all{
        {Format::Csv, QObject::tr("Formato CSV"), "csv", writeCsv},
        {Format::Excel, QObject::tr("Formato EXCEL"), "xlsx", writeExcel},
        {Format::Html, QObject::tr("Formato HTML"), "html", writeHtml},
        {Format::Pdf, QObject::tr("Formato PDF"), "pdf", writePdf},
        {Format::Rtf, QObject::tr("Formato RTF"), "rtf", writeRtf},
        {Format::Tiff, QObject::tr("Formato TIFF"), "tif", writeTiff},
        {Format::Text, QObject::tr("Formato TXT"), "txt", writeText},
        {Format::Xml, QObject::tr("Formato XML"), "xml", writeXml},
        {Format::DotMatrix, QObject::tr("Impresora matricial"), "prn", writeDotMatrix},
    };
    return all;
}

QByteArray exported(const Document& document, Format format)
{
    // The enumerator is the index: Format::Html is 2 and takes the third row.
    return formats()[size_t(format)].write(document);
}

void exportToFile(const Document& document, Format format, const QString& fileName)
{
    writeFile(fileName, exported(document, format));
}

}  // namespace report
