#include "platform/report/exports/Export.h"
#include "Reports.h"
#include "platform/base/Files.h"

namespace report {
namespace {

using testing::AllOf;
using testing::HasSubstr;

/// What an outside program, given the export as "$0", prints about it.
std::string readBack(const Document& document, Format format, const QString& command)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("report." + formats()[size_t(format)].extension);
    exportToFile(document, format, file);
    QProcess tool;
    tool.start("sh", {"-c", command, file});
    tool.waitForFinished();
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(tool.readAllStandardError(), "");
    return tool.readAllStandardOutput().toStdString();
}

TEST(Exports, APdfHasRealTextEmbeddedFontsAndItsAuthor)
{
    Document document = run(everything);
    document.author = "Clínica (Sur)";
    EXPECT_THAT(readBack(document, Format::Pdf, "pdftotext -layout $0 -; pdffonts $0; pdfinfo $0"),
                AllOf(HasSubstr("Núñez; \"Pepe\""), HasSubstr("1.234,86"), HasSubstr("Una negrita, 3"),
                      HasSubstr("Texto con formato"), testing::ContainsRegex("LiberationSans.* yes "),
                      HasSubstr("Clínica (Sur)"), HasSubstr("(A4)"), HasSubstr("1.7")));
}

TEST(Exports, RichTextRunsOverPagesWithEachLineOnce)
{
    QString rtf = "{\\rtf1 ", expected;
    for (int i = 0; i < 2500; ++i) {
        rtf += QString("w%1 ").arg(i) + (i % 300 == 299 ? "\\par " : "");
        expected += QString("w%1 ").arg(i);
    }
    const Document document = run("<rich field='Notes'/>", {.variables = {{"Notes", rtf + '}'}}});
    EXPECT_GT(document.sheets.size(), 1u);
    EXPECT_EQ(QString::fromStdString(readBack(document, Format::Pdf, "pdftotext -raw $0 -")).simplified(),
              expected.trimmed());
}

TEST(Exports, OutsideToolsReadTheOtherFormats)
{
    const Document document = run(everything);
    EXPECT_THAT(readBack(document, Format::Excel, "xlsx2csv -f %Y-%m-%d $0"),
                AllOf(HasSubstr("=1+1,2024-02-02,0.2"), HasSubstr("Total,,1234.86")));
    EXPECT_THAT(readBack(document, Format::Rtf, "cd $(dirname $0); unrtf --html $0"),
                AllOf(HasSubstr("1.234,86"), HasSubstr("N&uacute;&ntilde;ez"), HasSubstr("<img")));
    EXPECT_THAT(
        readBack(document, Format::Xml, "xmllint --xpath '//row[cell=\"03/02/2024\"][3=count(cell)]/cell/text()' $0"),
        HasSubstr("Çelik"));
    EXPECT_THAT(readBack(document, Format::Html, "xmllint --xpath 'string(//body)' $0"),
                AllOf(HasSubstr("<b>Çelik</b>"), HasSubstr("Texto con formato")));
    EXPECT_THAT(exported(document, Format::Text).toStdString(), testing::ContainsRegex("=1\\+1 +02/02/2024 +0,20\r\n"));
    EXPECT_TRUE(exported(document, Format::DotMatrix)
                    .contains("N\xfa\xf1"
                              "ez"));
}

TEST(Exports, CsvIsOneTableInTheWindowsCodePageAndCarriesNoFormula)
{
    const QByteArray csv = exported(run(visitsTable), Format::Csv);
    EXPECT_TRUE(csv.startsWith("Paciente;Fecha;Importe\r\nAna;;\r\n\"N\xfa\xf1"
                               "ez; \"\"Pepe\"\"\";01/02/2024;0,10\r\n'=1+1;"))
        << csv.toStdString();
    EXPECT_EQ(
        exported(run("<table><col title='Número' field='-N'/></table>", numbers(200)), Format::Csv).count("\r\n-"),
        200);
}

TEST(Exports, ATiffHoldsEveryPage)
{
    QByteArray tiff =
        exported(run("<report paper='A6'><data newpage='1'><shape fill='red' h='30'/></data></report>"), Format::Tiff);
    QBuffer buffer(&tiff);
    QImageReader reader(&buffer, "tiff");
    EXPECT_EQ(reader.imageCount(), 3);
    reader.jumpToImage(2);
    EXPECT_EQ(reader.read().pixelColor(200, 120), QColor(Qt::red));
}

}  // namespace
}  // namespace report
