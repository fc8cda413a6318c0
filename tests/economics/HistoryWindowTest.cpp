#include "LedgerTest.h"
#include "controls/grid/DadesGrid.h"
#include "controls/grid/GridExport.h"
#include "core/windows/ModuleWindows.h"
#include "economics/history/UHistoric_Factures.h"
#include "economics/insurers/InsurerOperations.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>

using testing::HasSubstr;

namespace {

class HistoryWindow : public WithBooks<Clinic> {
protected:
    HistoryWindow()
    {
        run("insert into tarifes (trfregistre, trfdescripcio, trfnif, irpf) values (5, 'SEGURMED', 'A08000001', 15);");
        const int visit = books.visit(Ana, {30});
        db.execute("update visites_tractaments set trfregistre = 5, importe_mutua = 100 where trvregistre = :line",
                   {{"line", books.addLine(visit, 0)}});
        processVisit(db, {.visit = visit});
        db.execute("update visites_tractaments set seleccionar = 1 where total_mutua <> 0");
        const int invoice =
            economics::insurers::invoice(db, {.insurer = 5, .company = 1, .from = today, .to = today, .date = today})
                ->first;
        economics::insurers::saveCollection(db, {.invoice = invoice, .date = today, .amount = 60, .method = 2});
        books.collect(Ana, {value("select carregistre from visites where visregistre = :v", {{"v", visit}}).toInt()},
                      30);
    }

    TFHistoric_Factures& open()
    {
        auto& window = *ObrirFormulari<TFHistoric_Factures>();
        showWindow(window);
        return window;
    }

    /// What a tool reads in the grid's export in that format.
    std::string readBack(TDadesGrid& grid, controls::ExportFormat format, const QString& extension,
                         const QString& command)
    {
        const QTemporaryDir folder;
        const QString file = folder.filePath("export." + extension);
        controls::exportGridToFile(grid, format, file, {.now = QDateTime(today, QTime(12, 30))});
        QProcess tool;
        tool.start("sh", {"-c", command, file});
        tool.waitForFinished();
        EXPECT_EQ(tool.exitCode(), 0) << extension.toStdString();
        return tool.readAllStandardOutput().toStdString();
    }
};

}  // namespace

TEST_F(HistoryWindow, TheInsurersChargeShowsWhatTheInsurerPaidAndOwesAndEachExportReadsBack)
{
    auto& window = open();
    EXPECT_FALSE(isEnabled(window, "AdvGlowButton1"));
    click(window, "AdvGB1");
    EXPECT_THAT(columnTexts(window, "DadesGrid4", "NOMESTAT"), ElementsAre("Cargo", "Cargo a mutua"));
    EXPECT_THAT(columnTexts(window, "DadesGrid4", "TOTAL_COBRAT"), ElementsAre("30,00", "60,00"));
    EXPECT_THAT(columnTexts(window, "DadesGrid4", "PENDENT_COBRAR"), ElementsAre("0,00", "25,00"));
    EXPECT_THAT(columnTexts(window, "DadesGrid4", "DOCUMENTO"), testing::Contains("30-00001"));

    click(window, "AdvOCG1_0");
    EXPECT_THAT(columnTexts(window, "DadesGrid4", "NOMESTAT"), IsEmpty()) << "a change of filter empties the list";
    click(window, "AdvGB1");
    EXPECT_THAT(columnTexts(window, "DadesGrid4", "NOMESTAT"), ElementsAre("Cargo a mutua"));
    click(window, "AdvOCG1_1");
    click(window, "AdvOCG1_2");
    click(window, "AdvGB1");
    EXPECT_THAT(columnTexts(window, "DadesGrid4", "NOMESTAT"), IsEmpty()) << "no kind of document";
    click(window, "AdvOCG1_0");
    click(window, "AdvOCG1_1");
    click(window, "AdvGB1");

    auto& grid = find<TDadesGrid>(window, "DadesGrid4");
    using enum controls::ExportFormat;
    EXPECT_THAT(readBack(grid, Spreadsheet, "xlsx", "xlsx2csv $0"),
                AllOf(HasSubstr("Nº,Fecha,Tipo documento"), HasSubstr("Cargo a mutua"), HasSubstr(",100,60,25")));
    EXPECT_THAT(readBack(grid, Spreadsheet, "xlsx", "unzip -p $0 xl/worksheets/sheet1.xml"),
                HasSubstr("Página &amp;P de &amp;N"));
    EXPECT_THAT(readBack(grid, Html, "html", "cat $0"),
                AllOf(HasSubstr("<th>Tipo documento</th>"), HasSubstr("<td>GARCÍA, ANA</td>"),
                      HasSubstr("Exportado el 10/03/2026 12:30")));
    EXPECT_THAT(readBack(grid, WordProcessor, "doc", "cat $0"),
                AllOf(HasSubstr("urn:schemas-microsoft-com:office:word"), HasSubstr("<td>25,00</td>")));
    EXPECT_THAT(readBack(grid, Rtf, "rtf", "cat $0"), AllOf(HasSubstr("{\\rtf1"), HasSubstr("GARC\\u205?A, ANA")));
    EXPECT_THAT(readBack(grid, Text, "txt", "cat $0"), HasSubstr("Cargo a mutua"));
    EXPECT_THAT(readBack(grid, Csv, "csv", "cat $0"), HasSubstr("\"GARCÍA, ANA\""));
    EXPECT_THAT(readBack(grid, Tab, "tab", "cat $0"), HasSubstr("\tGARCÍA, ANA\t"));
    EXPECT_THAT(readBack(grid, Dif, "dif", "cat $0"), AllOf(HasSubstr("TABLE\r\n0,1"), HasSubstr("0,25\r\nV")));
    EXPECT_THAT(readBack(grid, Sylk, "slk", "cat $0"), AllOf(HasSubstr("ID;P"), HasSubstr(";K25\r\n")));
    controls::exportGridToFile(grid, Clipboard, {});
    EXPECT_THAT(QGuiApplication::clipboard()->text().toStdString(), HasSubstr("Cargo a mutua\t"));

    find<QTabWidget>(window, "PageControl1").setCurrentIndex(1);
    click(window, "AdvGlowButton2");
    EXPECT_THAT(columnTexts(window, "DadesGrid2", "COBRO"), ElementsAre("Cobro", "Cobro mutua"));
    click(window, "AdvOCG6_0");
    click(window, "AdvGlowButton2");
    EXPECT_THAT(columnTexts(window, "DadesGrid2", "PACIENT"), ElementsAre("SEGURMED"));
    EXPECT_EQ(balance(db, Ana), 0);
}
