/*
 * Builds Excel workbooks with libxlsxwriter, either from a laid-out document or from a plain
 * table. Both ways pass a callback to writtenBook, which opens the workbook, lets the callback
 * fill it, closes it and returns the file's bytes. For a document, SheetWriter chooses the kind of
 * cell from the value together with its printed text; for a table, the value's type alone decides.
 * The workbook owns its sheets and formats, so their pointers are not freed here and must not be
 * used after it is closed.
 */
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/report/engine/Values.h"
#include "platform/report/exports/Export.h"
#include "platform/report/exports/Writers.h"

#include <xlsxwriter.h>

namespace report {
namespace {

/// The spreadsheet's format for a number that was printed as `text`.
QByteArray numberFormat(const QString& text)
{
    // Counts the digits after the decimal comma: "1.234,50" has two and gives "#,##0.00". Without
    // a comma the format is "0", which shows no thousands separators.
    static const QRegularExpression decimals(",(\\d+)");
    const qsizetype count = decimals.match(text).capturedLength(1);
    return count > 0 ? "#,##0." + QByteArray(count, '0') : QByteArray("0");
}

class SheetWriter {
public:
    explicit SheetWriter(lxw_workbook* book) : m_book(book), m_sheet(workbook_add_worksheet(book, nullptr)) {}

    void write(const std::vector<MarkRow>& table)
    {
        // Keeps the narrowest mark of each column, so a wide title does not stretch the column it
        // starts in. Widths of 300 and 90 leave 90, which makes 90 / 6 = 15; a width of 30 would
        // make 5 and is raised to 8.
        std::map<lxw_col_t, double> widths;
        for (lxw_row_t row = 0; row < table.size(); ++row)
            for (lxw_col_t column = 0; column < table[row].size(); ++column)
                if (const Mark* mark = table[row][column]) {
                    writeCell(row, column, *mark);
                    widths[column] =
                        std::min(widths.emplace(column, mark->rect.width()).first->second, mark->rect.width());
                }
        for (const auto& [column, width] : widths)
            worksheet_set_column(m_sheet, column, column, std::clamp(width / 6, 8.0, 80.0), nullptr);
    }

private:
    void writeCell(lxw_row_t row, lxw_col_t column, const Mark& mark)
    {
        const int type = mark.value.typeId();
        // Stays invalid for other types, and an invalid date's year is 0, so the test for years
        // after 1900 fails for them. That test also keeps out days before Excel's calendar begins.
        // The "/" in the text tells numeric dates from those printed in words, which are written
        // as text to keep their wording.
        const QDateTime moment =
            type == QMetaType::QDate || type == QMetaType::QDateTime ? mark.value.toDateTime() : QDateTime();
        if (mark.text.isEmpty()) {
            // The printed text decides, so a zero that its format blanks stays blank here too. The
            // cell is still written, as it carries the item's fill.
            worksheet_write_blank(m_sheet, row, column, formatOf(*mark.item, {}));
        } else if (isNumber(mark.value)) {
            // The cell holds the value itself, and the format shows as many decimals as were
            // printed.
            worksheet_write_number(m_sheet, row, column, toDouble(mark.value),
                                   formatOf(*mark.item, numberFormat(mark.text)));
        } else if (moment.date().year() > 1900 && mark.text.contains('/')) {
            lxw_datetime when{moment.date().year(), moment.date().month(),  moment.date().day(),
                              moment.time().hour(), moment.time().minute(), double(moment.time().second())};
            worksheet_write_datetime(m_sheet, row, column, &when,
                                     formatOf(*mark.item, mark.text.contains(':') ? "dd/mm/yyyy hh:mm" : "dd/mm/yyyy"));
        } else {
            // Excel takes at most 32767 characters in a cell, and the library refuses longer
            // texts, so they are cut before that.
            worksheet_write_string(m_sheet, row, column, mark.text.left(32000).toUtf8(), formatOf(*mark.item, {}));
        }
    }

    lxw_format* formatOf(const Item& item, const QByteArray& numbers)
    {
        // A reference into the map, so the assignment below also stores the new format. An item
        // printed on 500 rows with the same number format thus uses one format object. The key is
        // the item's address, so the items must stay alive and in place while the writer is in
        // use.
        lxw_format*& format = m_formats[{&item, numbers}];
        if (format)
            return format;
        format = workbook_add_format(m_book);
        format_set_font_name(format, item.font.toUtf8());
        format_set_font_size(format, item.size);
        // The library wants plain RGB, so the alpha byte is masked off.
        format_set_font_color(format, item.color.rgb() & 0xffffff);
        format_set_align(format, item.align == Align::Right    ? LXW_ALIGN_RIGHT
                                 : item.align == Align::Center ? LXW_ALIGN_CENTER
                                                               : LXW_ALIGN_LEFT);
        if (item.bold)
            format_set_bold(format);
        if (item.italic)
            format_set_italic(format);
        if (item.fill.isValid())
            format_set_bg_color(format, item.fill.rgb() & 0xffffff);
        if (!numbers.isEmpty())
            format_set_num_format(format, numbers);
        return format;
    }

    lxw_workbook* m_book;
    lxw_worksheet* m_sheet;
    std::map<std::pair<const Item*, QByteArray>, lxw_format*> m_formats;
};

/// The library writes only to files: a workbook in a folder of its own, read back once closed.
QByteArray writtenBook(const std::function<void(lxw_workbook*)>& write)
{
    // The folder is deleted when this function returns, after readFile has fetched the contents.
    const QTemporaryDir folder;
    const QString path = folder.filePath("report.xlsx");
    lxw_workbook* book = folder.isValid() ? workbook_new(QFile::encodeName(path)) : nullptr;
    if (book)
        write(book);
    // Closing is what writes the file, and it frees the workbook as well, so it comes before the
    // reading and happens once. Without a folder or a workbook, `write` is not called and the same
    // error is thrown.
    if (!book || workbook_close(book) != LXW_NO_ERROR)
        throw Error(QObject::tr("No se ha podido crear la hoja de cálculo."));
    return readFile(path);
}

}  // namespace

QByteArray spreadsheetOf(const Table& table, const QString& header, const QString& footer)
{
    return writtenBook([&](lxw_workbook* book) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "dd/mm/yyyy");
        lxw_format* money = workbook_add_format(book);
        format_set_num_format(money, "#,##0.00");
        if (!header.isEmpty())
            worksheet_set_header(sheet, header.toUtf8());
        if (!footer.isEmpty())
            worksheet_set_footer(sheet, footer.toUtf8());
        // Data starts on the first row when there are no column names, and on the second
        // otherwise.
        lxw_row_t row = 0;
        if (!table.columns.isEmpty()) {
            for (lxw_col_t column = 0; column < lxw_col_t(table.columns.size()); ++column)
                worksheet_write_string(sheet, row, column, table.columns[int(column)].toUtf8(), bold);
            ++row;
        }
        for (const QVariantList& cells : table.rows) {
            for (lxw_col_t column = 0; column < lxw_col_t(cells.size()); ++column) {
                const QVariant& cell = cells[int(column)];
                const int type = cell.typeId();
                // The cell is left unwritten, but the column still counts, so later values stay
                // under their headings.
                if (cell.isNull() || (type == QMetaType::QString && cell.toString().isEmpty())) {
                    continue;
                } else if (type == QMetaType::Int || type == QMetaType::LongLong) {
                    worksheet_write_number(sheet, row, column, cell.toDouble(), nullptr);
                } else if (type == QMetaType::Double) {
                    // Doubles show two decimals, 1234.5 as 1234.50 with separators, while integers
                    // above keep the default format.
                    worksheet_write_number(sheet, row, column, cell.toDouble(), money);
                } else if (type == QMetaType::QDate) {
                    const QDate day = cell.toDate();
                    lxw_datetime when{day.year(), day.month(), day.day(), 0, 0, 0};
                    // Excel stores a date as a number of days, and without the format it would
                    // show that number.
                    worksheet_write_datetime(sheet, row, column, &when, date);
                } else {
                    worksheet_write_string(sheet, row, column, cell.toString().left(32000).toUtf8(), nullptr);
                }
            }
            ++row;
        }
        // Widths follow the headings, not the data: a heading of 7 characters gives 11, and one of
        // 2 gives 6, raised to 10.
        for (lxw_col_t column = 0; column < lxw_col_t(table.columns.size()); ++column)
            worksheet_set_column(sheet, column, column,
                                 std::clamp(double(table.columns[int(column)].size()) + 4, 10.0, 40.0), nullptr);
    });
}

QByteArray writeExcel(const Document& document)
{
    // The writer can go before the workbook is closed, as it holds pointers to the formats but
    // does not own them.
    return writtenBook([&](lxw_workbook* book) { SheetWriter(book).write(tableOf(document)); });
}

}  // namespace report
