/*
 * Sends a grid's rows out as a text file or as a previewed report. The file takes the grid's
 * visible columns in their order, while the report takes the fields of the dataset, whether or not
 * a column shows them. For the report the rows are flattened into one record per cell, and the
 * layout's crosstab builds the table again from those records.
 */
#include "controls/grid/GridOutput.h"

#include "controls/grid/DadesGrid.h"
#include "controls/grid/GridModel.h"
#include "core/session/UFValors.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/os/Paths.h"
#include "platform/report/engine/Prepare.h"
#include "platform/report/model/TemplateFile.h"
#include "platform/report/preview/PreviewWindow.h"

namespace controls {
namespace {

// The crosstab groups the records by FILA into lines and by CAMPO into columns. FILA itself is not
// printed, since the row headings are off.
constexpr char layout[] = R"(
<report landscape="1" margin="10">
  <title><text font="Arial" size="10" bold="1" align="center">[Table]</text><space h="3"/></title>
  <band><cross set="cells" row="FILA" column="CAMPO" field="VALOR" rowheadings="0" totals="0" bold="1"
               fill="#D8E9DC"/></band>
  <pagefooter><text>[Page]</text></pagefooter>
</report>)";

bool isPrintable(const data::Field& field)
{
    // A match on either of the field's two names keeps it out of the printout. The comparison is
    // case-sensitive.
    static const QStringList secrets{"USRCLAU", "FE_PASS"};
    return !field.isBlob() && field.kind != db::Kind::Bytes && !secrets.contains(field.name) &&
           !secrets.contains(field.field);
}

}  // namespace

QString Exporta(const TDadesGrid& grid, const QString& fileName)
{
    QString text;
    for (const data::Record row : *grid.dataSet()) {
        QStringList cells;
        // Line breaks inside a value are flattened here, because a row must stay on one line of
        // the file.
        for (int column = 0; column < int(grid.columns().size()); ++column)
            if (grid.columns()[column].visible)
                cells << grid.gridModel().text(row, column).remove(u'\r').replace(u'\n', u' ');
        text += cells.join(QLatin1Char(char(grid.options().ExportDelimiter))) + "\r\n";
    }
    const QString path = os::nativePath(fileName.isEmpty() ? "DataExport.Dat" : fileName);
    writeFile(path, toWindows1252(text));
    grid.dataSet()->first();
    return path;
}

report::Table printedCells(const TDadesGrid& grid)
{
    QList<const data::Field*> fields;
    QStringList headings;
    for (const data::Field* field : grid.dataSet()->fields()) {
        const int column = grid.columnOf(field->name);
        const QString heading = column < 0 ? field->heading() : grid.gridModel().title(column);
        if (isPrintable(*field)) {
            fields << field;
            // CAMPO identifies a column of the crosstab, so two fields with one heading would fall
            // into the same column. The second "Total" is therefore headed by its field name, as
            // is a field with no heading.
            headings << (heading.isEmpty() || headings.contains(heading) ? field->name : heading);
        }
    }
    report::Table cells{{"FILA", "CAMPO", "VALOR"}};
    for (const data::Record row : *grid.dataSet())
        for (int i = 0; i < fields.size(); ++i)
            cells.rows.push_back({row.row(), headings[i], fields[i]->display(row[*fields[i]])});
    return cells;
}

void previewGrid(TDadesGrid& grid)
{
    const QString& caption = grid.options().ReportCaption;
    report::Data data{.sets = {report::fixedDataSet("cells", printedCells(grid))}};
    data.title = caption.isEmpty() ? TDadesGrid::tr("Previsualización de datos") : caption;
    // Fills the [Table] placeholder in the layout's title.
    data.variables["Table"] = data.title;
    const report::Template printout = report::readTemplate(layout);
    report::Document document = report::prepare(printout, data);
    report::showPreview(std::move(document), grid.window(),
                        {.editable = FValors.PreviewEditable, .layout = printout, .data = data});
}

}  // namespace controls
