#include "platform/report/exports/LegacyWorkbook.h"
#include "platform/base/Decimal.h"
#include "platform/base/Error.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

/// What a reader of the format finds in the file: the sheets' names, then a line per row of "type:value" cells.
QStringList readBack(const QByteArray& workbook)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("book.xls"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(workbook);
    file.close();
    QProcess python;
    python.start("/usr/bin/python3", {"-c", R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
print("|".join(book.sheet_names()))
sheet = book.sheet_by_index(0)
for r in range(sheet.nrows):
    cells = []
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        if cell.ctype == xlrd.XL_CELL_DATE:
            cells.append("date:" + xlrd.xldate_as_datetime(cell.value, book.datemode).isoformat())
        else:
            cells.append(xlrd.sheet.ctype_text[cell.ctype] + ":" + str(cell.value))
    print("|".join(cells))
)",
                                      file.fileName()});
    EXPECT_TRUE(python.waitForFinished(60'000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST(LegacyWorkbook, AReaderFindsTheSheetByNameAndEveryCellAsTyped)
{
    const std::vector<std::vector<QVariant>> rows = {
        {"430000123", "GARCÍA PEÑA, ANA €", 12, QVariant::fromValue(Decimal::parsePlain("1234.56").value())},
        {QDate(2026, 3, 10), QVariant(), -0.5, ""},
    };
    EXPECT_THAT(readBack(report::legacyWorkbook("APU", rows)),
                testing::ElementsAre("APU", "text:430000123|text:GARCÍA PEÑA, ANA €|number:12.0|number:1234.56",
                                     "date:2026-03-10T00:00:00|empty:|number:-0.5|text:"));
}

TEST(LegacyWorkbook, ALongSheetFillsManySectorsAndAnEmptyOneStillOpens)
{
    std::vector<std::vector<QVariant>> rows;
    for (int r = 0; r < 20000; ++r)
        rows.push_back({r, QString("Asiento %1").arg(r), QDate(2026, 1, 1).addDays(r % 365)});
    const QStringList read = readBack(report::legacyWorkbook("MAE", rows));
    ASSERT_EQ(read.size(), 20001);
    EXPECT_EQ(read.last(), "number:19999.0|text:Asiento 19999|date:2026-10-17T00:00:00");
    EXPECT_THAT(readBack(report::legacyWorkbook("CLI", {})), testing::ElementsAre("CLI"));
    EXPECT_THROW(report::legacyWorkbook("", {}), Error);
    EXPECT_THROW(report::legacyWorkbook("X", std::vector<std::vector<QVariant>>(65537, {1})), Error);
}
