/*
 * Turns a grid's rows into a file or clipboard content in one of several formats. cellsOf() first
 * collects the visible columns as headings, shown texts and typed values, and the writer for the
 * chosen format builds its output from that alone. exportGrid() picks the writer and the encoding,
 * exportGridToFile() delivers the bytes, and exportGridAsked() asks for a name and format and
 * shows progress. Since collecting ends before writing begins, a cancel, thrown as Abort, comes
 * before a file is touched.
 */
#include "controls/grid/GridExport.h"

#include "controls/grid/DadesGrid.h"
#include "controls/grid/GridModel.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/report/exports/Export.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QProgressDialog>

namespace controls {

namespace {

/// The cells to export: each as the grid shows it, and as a value for the formats that keep numbers and dates.
struct Cells {
    // Filled even when no headings are wanted, because plain() and dif() take the number of
    // columns from it.
    QStringList headings;
    // Has the same shape as values, so a writer can pick either one for a given row and column.
    std::vector<QStringList> texts;
    std::vector<QVariantList> values;
};

bool isNumeric(db::Kind kind)
{
    return kind == db::Kind::Integer || kind == db::Kind::Decimal || kind == db::Kind::Float;
}

Cells cellsOf(const TDadesGrid& grid, const ExportOptions& options)
{
    Cells cells;
    std::vector<int> columns;
    for (int column = 0; column < int(grid.columns().size()); ++column)
        if (grid.columns()[column].visible)
            columns.push_back(column);
    if (options.rowNumbers)
        cells.headings << QStringLiteral("Nº");
    for (const int column : columns)
        cells.headings << grid.gridModel().title(column).trimmed();

    data::DataSet& set = *grid.dataSet();
    const int total = set.recordCount();
    int written = 0;
    for (const data::Record row : set) {
        QStringList texts;
        QVariantList values;
        if (options.rowNumbers) {
            texts << QString::number(written + 1);
            values << written + 1;
        }
        for (const int column : columns) {
            // A cell becomes a single line, which the line-based formats rely on: "a\r\nb" gives
            // "a b". Tabs stay, and separated() deals with them.
            const QString text = grid.gridModel().text(row, column).remove(u'\r').replace(u'\n', u' ');
            texts << text;
            const data::Field* field = set.findField(grid.columns()[size_t(column)].FieldName);
            const db::Value value = field ? row[*field] : db::Value();
            // A check column exports its shown text even over a numeric field, and so do a null
            // and a column without a field.
            if (!field || value.isNull() || grid.columns()[size_t(column)].Check)
                values << text;
            else if (field->kind == db::Kind::Integer)
                values << value.toLongLong();
            else if (isNumeric(field->kind))
                values << value.toDecimal().toDouble();
            else if (field->kind == db::Kind::Date || field->kind == db::Kind::DateTime)
                values << value.toDate();
            else
                values << text;
        }
        cells.texts.push_back(texts);
        cells.values.push_back(values);
        ++written;
        // Called after each row with the count so far and the total; an answer of false ends the
        // export through Abort.
        if (options.progress && !options.progress(written, total))
            throw Abort();
    }
    return cells;
}

QString stampOf(const ExportOptions& options)
{
    // A valid options.now replaces the clock, which makes the stamp repeatable. In the pattern MM
    // is the month and mm the minutes.
    const QDateTime now = options.now.isValid() ? options.now : Clock::now();
    return QStringLiteral("Exportado el %1").arg(now.toString("dd/MM/yyyy hh:mm"));
}

QString html(const Cells& cells, const ExportOptions& options, bool forWord)
{
    // The word processor gets HTML too, with the Office namespaces in place of the doctype.
    QString out = forWord ? QStringLiteral("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                                           "xmlns:w=\"urn:schemas-microsoft-com:office:word\">")
                          : QStringLiteral("<!DOCTYPE html>\n<html>");
    // The declared charset must match the toUtf8() in exportGrid().
    out += "<head><meta charset=\"utf-8\"><style>table{border-collapse:collapse}td,th{border:1px solid #999;"
           "padding:2px 6px}th{background:#D8E9DC}</style></head><body>\n";
    if (options.timeStamp)
        out += "<p>" + stampOf(options).toHtmlEscaped() + "</p>\n";
    out += "<table>\n";
    if (options.headers) {
        out += "<tr>";
        for (const QString& heading : cells.headings)
            out += "<th>" + heading.toHtmlEscaped() + "</th>";
        out += "</tr>\n";
    }
    for (const QStringList& row : cells.texts) {
        out += "<tr>";
        for (const QString& text : row)
            out += "<td>" + text.toHtmlEscaped() + "</td>";
        out += "</tr>\n";
    }
    return out + "</table>\n</body></html>\n";
}

QString rtfText(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == '\\' || c == '{' || c == '}')
            out += '\\' + QString(c);
        else if (c.unicode() < 128)
            out += c;
        else
            out += QString("\\u%1?").arg(qint16(c.unicode()));
    }
    return out;
}

QString rtf(const Cells& cells, const ExportOptions& options)
{
    QString out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs18\n";
    if (options.timeStamp)
        out += rtfText(stampOf(options)) + "\\par\n";
    const auto row = [&](const QStringList& texts, bool bold) {
        out += "\\trowd\\trgaph60";
        // \cellx sets the right edge of a cell, not its width, so the edges grow: 1600, 3200, 4800
        // make equal columns.
        for (qsizetype column = 1; column <= texts.size(); ++column)
            out +=
                QString("\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\clbrdrl\\brdrs\\clbrdrr\\brdrs\\cellx%1").arg(column * 1600);
        out += "\n";
        // A single arg() call fills the three places at once, so a %3 inside the text is not taken
        // for a place.
        for (const QString& text : texts)
            out += QString("\\pard\\intbl%1 %2%3\\cell\n").arg(bold ? "\\b" : "", rtfText(text), bold ? "\\b0" : "");
        out += "\\row\n";
    };
    if (options.headers)
        row(cells.headings, true);
    for (const QStringList& texts : cells.texts)
        row(texts, false);
    return out + "}\n";
}

QString plain(const Cells& cells, const ExportOptions& options)
{
    // One width for each heading, measured only from the lines that will be printed. "Ana" and
    // "Bernat" give 6, so "Ana" is padded with three spaces before the two that part the columns.
    std::vector<qsizetype> widths(size_t(cells.headings.size()), 0);
    const auto measure = [&](const QStringList& texts) {
        for (qsizetype i = 0; i < texts.size(); ++i)
            widths[size_t(i)] = std::max(widths[size_t(i)], texts[i].size());
    };
    if (options.headers)
        measure(cells.headings);
    for (const QStringList& texts : cells.texts)
        measure(texts);
    QString out;
    if (options.timeStamp)
        out += stampOf(options) + "\r\n\r\n";
    const auto line = [&](const QStringList& texts) {
        QStringList padded;
        for (qsizetype i = 0; i < texts.size(); ++i)
            padded << texts[i].leftJustified(widths[size_t(i)]);
        out += padded.join("  ").trimmed() + "\r\n";
    };
    if (options.headers)
        line(cells.headings);
    for (const QStringList& texts : cells.texts)
        line(texts);
    return out;
}

QString separated(const Cells& cells, const ExportOptions& options, QChar separator)
{
    const auto quoted = [&](const QString& text) {
        // Tab-separated text gets no quotes, so a tab within a cell must become a space or it
        // would split the cell.
        if (separator == '\t')
            return QString(text).replace('\t', ' ');
        // Quotes go round an empty text and one with the separator, a quote or a space. Inner
        // quotes are doubled: 5" tub becomes "5"" tub".
        return text.contains(separator) || text.contains('"') || text.contains(' ') || text.isEmpty()
                   ? '"' + QString(text).replace("\"", "\"\"") + '"'
                   : text;
    };
    QString out;
    const auto line = [&](const QStringList& texts) {
        QStringList fields;
        for (const QString& text : texts)
            fields << quoted(text);
        out += fields.join(separator) + "\r\n";
    };
    if (options.headers)
        line(cells.headings);
    for (const QStringList& texts : cells.texts)
        line(texts);
    return out;
}

QString difString(const QString& text)
{
    // A DIF value takes two lines, its type and number and then its text; type 1 marks a string.
    return "1,0\r\n\"" + QString(text).replace("\"", "\"\"") + "\"\r\n";
}

QString dif(const Cells& cells, const ExportOptions& options)
{
    // The heading line counts as a tuple: 3 columns and 20 rows with headings give VECTORS 3 and
    // TUPLES 21.
    const qsizetype rows = qsizetype(cells.values.size()) + (options.headers ? 1 : 0);
    QString out =
        QString("TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,%1\r\n\"\"\r\nTUPLES\r\n0,%2\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n")
            .arg(cells.headings.size())
            .arg(rows);
    if (options.headers) {
        out += "-1,0\r\nBOT\r\n";
        for (const QString& heading : cells.headings)
            out += difString(heading);
    }
    for (size_t row = 0; row < cells.values.size(); ++row) {
        out += "-1,0\r\nBOT\r\n";
        for (qsizetype column = 0; column < cells.values[row].size(); ++column) {
            const QVariant& value = cells.values[row][column];
            // Int comes from the row number, LongLong from integer fields and Double from the
            // other numeric ones. The rest, dates included, goes out as the text shown. Fifteen
            // digits keep 0.1 from coming out as 0.10000000000000001.
            const int type = value.typeId();
            if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double)
                out += "0," + QString::number(value.toDouble(), 'g', 15) + "\r\nV\r\n";
            else
                out += difString(cells.texts[row][column]);
        }
    }
    return out + "-1,0\r\nEOD\r\n";
}

QString sylk(const Cells& cells, const ExportOptions& options)
{
    QString out = "ID;PAMBRELA\r\n";
    // A semicolon separates SYLK fields, so one in the text is doubled; a double quote would end
    // the text, so it becomes a single one.
    const auto text = [](const QString& value) {
        return '"' + QString(value).replace(';', ";;").replace('"', '\'') + '"';
    };
    // SYLK counts rows and columns from 1. With headings the first record goes to row 2, without
    // them to row 1.
    int row = 1;
    if (options.headers) {
        for (qsizetype column = 0; column < cells.headings.size(); ++column)
            out += QString("C;Y%1;X%2;K%3\r\n").arg(row).arg(column + 1).arg(text(cells.headings[column]));
        ++row;
    }
    for (size_t line = 0; line < cells.values.size(); ++line, ++row) {
        for (qsizetype column = 0; column < cells.values[line].size(); ++column) {
            const QVariant& value = cells.values[line][column];
            const int type = value.typeId();
            const QString content = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double
                                        ? QString::number(value.toDouble(), 'g', 15)
                                        : text(cells.texts[line][column]);
            // The content goes in last, so no later arg() can replace a %1 inside it.
            out += QString("C;Y%1;X%2;K%3\r\n").arg(row).arg(column + 1).arg(content);
        }
    }
    return out + "E\r\n";
}

}  // namespace

QByteArray exportGrid(const TDadesGrid& grid, ExportFormat format, const ExportOptions& options)
{
    const Cells cells = cellsOf(grid, options);
    switch (format) {
    case ExportFormat::Spreadsheet:
        // The spreadsheet takes the typed values rather than the texts. &L, &C, &P and &N are
        // Excel's header and footer codes for left, centre, page and number of pages.
        return report::spreadsheetOf({options.headers ? cells.headings : QStringList(), cells.values},
                                     options.timeStamp ? "&L" + stampOf(options) : QString(),
                                     QStringLiteral("&CPágina &P de &N"));
    case ExportFormat::Html: return html(cells, options, false).toUtf8();
    case ExportFormat::WordProcessor: return html(cells, options, true).toUtf8();
    case ExportFormat::Rtf: return rtf(cells, options).toLatin1();
    case ExportFormat::Text: return plain(cells, options).toUtf8();
    case ExportFormat::Csv: return separated(cells, options, ',').toUtf8();
    case ExportFormat::Tab:
    case ExportFormat::Clipboard: return separated(cells, options, '\t').toUtf8();
    case ExportFormat::Dif: return dif(cells, options).toUtf8();
    case ExportFormat::Sylk: return sylk(cells, options).toLatin1();
    }
    return {};
}

void exportGridToFile(const TDadesGrid& grid, ExportFormat format, const QString& fileName,
                      const ExportOptions& options)
{
    if (format != ExportFormat::Clipboard) {
        // exportGrid() finishes before writeFile() is called, so a cancelled export leaves an
        // existing file as it was.
        writeFile(fileName, exportGrid(grid, format, options));
        return;
    }
    ExportOptions plainOptions = options;
    // The plain text goes without the stamp, so that a paste into cells starts with the table; the
    // HTML keeps it if asked for.
    plainOptions.timeStamp = false;
    const QByteArray text = exportGrid(grid, ExportFormat::Tab, plainOptions);
    auto* mime = new QMimeData;
    mime->setText(QString::fromUtf8(text));
    mime->setHtml(QString::fromUtf8(exportGrid(grid, ExportFormat::Html, options)));
    // The clipboard takes ownership of mime.
    QApplication::clipboard()->setMimeData(mime);
}

// Returns false only when no file is chosen. A cancel during the export leaves as Abort, which is
// not caught here.
bool exportGridAsked(TDadesGrid& grid, const QString& suggestedName)
{
    struct Choice {
        ExportFormat format;
        const char* filter;
        const char* extension;
    };
    // An entry's place here is also its place in filters, and the first is the default. The texts
    // are only marked for translation, as the array is built once; tr() runs at each call.
    static const Choice choices[] = {
        {ExportFormat::Spreadsheet, QT_TRANSLATE_NOOP("TDadesGrid", "Hoja de cálculo (*.xlsx)"), "xlsx"},
        {ExportFormat::Html, QT_TRANSLATE_NOOP("TDadesGrid", "Página web (*.html *.htm)"), "html"},
        {ExportFormat::WordProcessor, QT_TRANSLATE_NOOP("TDadesGrid", "Procesador de textos (*.doc)"), "doc"},
        {ExportFormat::Rtf, QT_TRANSLATE_NOOP("TDadesGrid", "Texto enriquecido (*.rtf)"), "rtf"},
        {ExportFormat::Text, QT_TRANSLATE_NOOP("TDadesGrid", "Texto (*.txt)"), "txt"},
        {ExportFormat::Csv, QT_TRANSLATE_NOOP("TDadesGrid", "Separado por comas (*.csv)"), "csv"},
        {ExportFormat::Tab, QT_TRANSLATE_NOOP("TDadesGrid", "Separado por tabuladores (*.tab)"), "tab"},
        {ExportFormat::Dif, QT_TRANSLATE_NOOP("TDadesGrid", "DIF (*.dif)"), "dif"},
        {ExportFormat::Sylk, QT_TRANSLATE_NOOP("TDadesGrid", "SYLK (*.slk)"), "slk"},
        {ExportFormat::Clipboard, QT_TRANSLATE_NOOP("TDadesGrid", "Portapapeles (*.*)"), ""},
    };
    QStringList filters;
    for (const Choice& choice : choices)
        filters << TDadesGrid::tr(choice.filter);
    QString chosenFilter = filters[0];
    const QString file = QFileDialog::getSaveFileName(&grid, TDadesGrid::tr("Exportar datos"), suggestedName + ".xlsx",
                                                      filters.join(";;"), &chosenFilter);
    if (file.isEmpty())
        return false;
    const QString extension = QFileInfo(file).suffix().toLower();
    ExportFormat format = choices[std::max<qsizetype>(0, filters.indexOf(chosenFilter))].format;
    // A known extension wins over the filter: list.csv under the web page filter is written as
    // CSV. The clipboard's empty extension is skipped, or a name without a suffix would match it;
    // such a name keeps the filter's format.
    for (const Choice& choice : choices)
        if (*choice.extension &&
            (extension == choice.extension || (extension == "htm" && choice.extension == QString("html"))))
            format = choice.format;

    QProgressDialog progress(TDadesGrid::tr("Exportando datos..."), TDadesGrid::tr("Cancelar"), 0, 0, &grid);
    // With a modal dialog setValue() also processes events, which is how a click on Cancel reaches
    // wasCanceled().
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    ExportOptions options;
    // The range starts as 0 to 0, since the total is known only once cellsOf() reports it here.
    options.progress = [&](int written, int total) {
        progress.setMaximum(total);
        progress.setValue(written);
        return !progress.wasCanceled();
    };
    exportGridToFile(grid, format, file, options);
    return true;
}

}  // namespace controls
