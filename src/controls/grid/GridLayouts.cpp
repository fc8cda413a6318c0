/*
 * Stores the arrangement of a grid's columns and brings it back, either in database tables under
 * the layout's name or in QSettings under a key for that grid. Both loaders work on a copy of the
 * grid's columns: each stored entry takes its column out of that copy, and adopt puts what is left
 * behind the arranged ones before handing the whole list to the grid. Until then the grid is
 * untouched, so a failed or empty load changes nothing. Both savers write the columns in their
 * present order. TriaColumnes needs no store and rearranges the columns through a dialog.
 */
#include "controls/grid/GridLayouts.h"

#include "controls/grid/DadesGrid.h"
#include "controls/grid/GridModel.h"
#include "controls/grid/GridSizing.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QListWidget>
#include <QSettings>

namespace controls {
namespace {

// The position in this list is the number stored in the database: 0 left, 1 right, 2 centred.
// Changing the order would change the meaning of layouts already stored.
const QList<Qt::Alignment> alignments{Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};

// Loading and saving both cut the name to 50 characters here, so they agree on the key; names that
// differ only after that share one layout.
QString layoutName(const TDadesGrid& grid)
{
    return grid.options().layoutName.left(50);
}

// Qt reports a width of 0 for a hidden column, so its natural width is stored instead and it has a
// usable size when shown again.
int shownWidth(const TDadesGrid& grid, int column)
{
    return grid.isColumnHidden(column) ? naturalWidth(grid, column) : grid.columnWidth(column);
}

/// Takes the column of that field out of the list; a plain one when it has none.
GridColumn takeColumn(GridColumns& columns, const QString& field)
{
    const auto found = std::ranges::find(columns, field.toUpper(), &GridColumn::FieldName);
    if (found == columns.end())
        return GridColumn(field);
    // Moving the column out and erasing it leaves in the list just the columns not yet placed,
    // which adopt later appends. It also keeps what the stores don't hold, such as callbacks and
    // images.
    GridColumn column = std::move(*found);
    columns.erase(found);
    return column;
}

// The prefix picks the set of columns: "" reads color and font_color for the cells, "tit_" reads
// tit_color and tit_font_color for the title. A null or negative colour becomes an invalid QColor,
// meaning none was set.
CellStyle readStyle(const db::Row& row, const QString& prefix)
{
    const auto colourIn = [&](const char* name) {
        const db::Value& stored = row[prefix + name];
        return stored.isNull() || stored.toLongLong() < 0 ? QColor() : forms::colour(stored.toLongLong());
    };
    // Padding to four characters keeps the four lookups below in range when the text is short or
    // empty. The order is bold, italic, underline, strike-out, as writeStyle puts them: "101"
    // gives bold and underline.
    const QString flags = row[prefix + "font_style"].toString().leftJustified(4);
    return {colourIn("color"), colourIn("font_color"), flags[0] == u'1',
            flags[1] == u'1',  flags[2] == u'1',       flags[3] == u'1'};
}

// The counterpart of readStyle: an invalid colour is stored as null, and the flags as four digits,
// so bold with underline gives "1010".
void writeStyle(db::Params& row, const QString& prefix, const CellStyle& style)
{
    const auto stored = [](const QColor& colour) {
        return colour.isValid() ? forms::storedColour(colour) : db::Value();
    };
    QString flags;
    for (const bool flag : {style.bold, style.italic, style.underline, style.strikeOut})
        flags += flag ? u'1' : u'0';
    row.set(prefix + "color", stored(style.background)).set(prefix + "font_color", stored(style.text));
    row.set(prefix + "font_style", flags);
}

// Two decimals give "#,0.00", none gives "#,0". noteOf compares against this exact text, so the
// two must stay in step.
QString patternWithDecimals(int decimals)
{
    return decimals > 0 ? "#,0." + QString(decimals, u'0') : "#,0";
}

// Reads the two notes that the decimales column can hold. "2dec" sets the pattern "#,0.00", with
// the sign dropped and at most 9 decimals. "B1&0" makes a check column whose checked value is "1"
// and unchecked value "0"; the leading B is tested so that such values may contain "dec". Other
// text leaves the column as it was.
void applyNote(GridColumn& column, const QString& note)
{
    if (const qsizetype end = note.toLower().indexOf("dec"); end >= 0 && !note.startsWith(u'B'))
        column.pattern = patternWithDecimals(std::min(std::abs(note.left(end).toInt()), 9));
    else if (const QStringList values = note.mid(1).split(u'&'); note.startsWith(u'B') && values.size() == 2)
        column.check(values[0], values[1]);
}

// Counts what follows the first point of the pattern and rebuilds the pattern from that count.
// "#,0.00" comes back the same and gives "2dec"; "0.0##" counts 3, differs from "#,0.000" and
// gives an empty note, which on loading leaves the declared pattern in place.
QString noteOf(const GridColumn& column)
{
    const int decimals = int(column.pattern.section(u'.', 1).size());
    return column.pattern == patternWithDecimals(decimals) ? QString::number(decimals) + "dec" : QString();
}

// Overwrites the stored properties of a column that takeColumn has supplied. A null alignment
// keeps the declared one, and a number outside the list means left.
void readColumn(GridColumn& column, const db::Row& row)
{
    column.visible = row["visible"].toInt() == 1;
    column.WidthVisible = row["ancho"].toInt();
    if (!row["alineacion"].isNull())
        column.alignment = alignments.value(row["alineacion"].toInt(), Qt::AlignLeft);
    column.title = row["tit_caption"].toString();
    column.style = readStyle(row, "");
    column.titleStyle = readStyle(row, "tit_");
    column.Check = row["marca"].toInt() == 1;
    column.Ordenar = row["ordena"].toInt() == 1;
    column.OrdenTxt = row["ordentxt"].toString();
    // Skipping empty parts makes an empty text an empty list, which GridModel::image reads as "the
    // value is itself the index"; a plain split would give one empty entry.
    column.ImageValues = row["imagevalues"].toString().split(u'\n', Qt::SkipEmptyParts);
    column.ValueChecked = row["valuechecked"].toString();
    column.ValueUnchecked = row["valueunchecked"].toString();
    applyNote(column, row["decimales"].toString());
}

// The order number starts at 1 and follows the grid's columns, and CarregaDisseny sorts by it. The
// title stored is the one shown, so a title that came from the field becomes the column's own once
// the layout is loaded.
void insertColumn(db::Connection& db, const TDadesGrid& grid, int layout, int index)
{
    const GridColumn& column = grid.columns()[index];
    db::Params row{{"gridregistre", layout},
                   {"colregistre", index + 1},
                   {"orden", index + 1},
                   {"visible", int(column.visible)},
                   {"fieldname", column.FieldName},
                   {"ancho", shownWidth(grid, index)},
                   {"anchovisible", column.WidthVisible},
                   {"alineacion", column.alignment ? alignments.indexOf(*column.alignment) : db::Value()},
                   {"tit_caption", grid.gridModel().title(index)},
                   {"marca", int(column.Check)},
                   {"ordena", int(column.Ordenar)},
                   {"ordentxt", column.OrdenTxt},
                   {"imagevalues", column.ImageValues.join(u'\n')},
                   {"valuechecked", column.ValueChecked},
                   {"valueunchecked", column.ValueUnchecked},
                   {"decimales", noteOf(column)}};
    writeStyle(row, "", column.style);
    writeStyle(row, "tit_", column.titleStyle);
    QStringList names;
    for (const auto& [name, value] : row)
        names << name;
    // Names and placeholders come from the same list, so a column added to the row above needs no
    // change here. The format supplies the first colon and the join the others: names a and b give
    // "(a, b) values (:a, :b)".
    db.execute(QString("insert into s_grids_consultas_cols (%1) values (:%2)").arg(names.join(", "), names.join(", :")),
               row);
}

/// An unnamed grid is known by its window and its own name, so that no two share a key.
QString settingsGroup(const TDadesGrid& grid)
{
    const QWidget* owner = forms::ownerOf(&grid);
    const QString& name = grid.options().RegistrySaveName;
    return "Grids/" + (name.isEmpty() ? (owner ? owner->objectName() : "DadesGrid") + u'.' + grid.objectName() : name);
}

void adopt(TDadesGrid& grid, GridColumns arranged, const GridColumns& remaining)
{
    arranged.insert(arranged.end(), remaining.begin(), remaining.end());
    grid.setColumns(std::move(arranged));
}

}  // namespace

void CarregaDisseny(TDadesGrid& grid)
{
    GridColumns declared = grid.columns();
    GridColumns arranged;
    try {
        // The rows come in stored order, and each is applied to its column as soon as that is
        // appended. An Error halfway drops the partial list with the return below.
        for (const db::Row& row : DMArxius.FIBDades().select(R"(
                 select c.* from s_grids_consultas g
                 join s_grids_consultas_cols c on c.gridregistre = g.gridregistre
                 where g.nombre = :nombre order by c.orden)",
                                                             {{"nombre", layoutName(grid)}}))
            readColumn(arranged.emplace_back(takeColumn(declared, row["fieldname"].toString())), row);
    } catch (const Error&) {
        return;  // the list is still usable as it was declared
    }
    if (!arranged.empty())
        adopt(grid, std::move(arranged), declared);
}

void DesaDisseny(const TDadesGrid& grid)
{
    const auto db = DMArxius.FIBDades().fork();  // apart from whatever transaction the window has open
    const db::Params name{{"nombre", layoutName(grid)}};
    db::Transaction transaction(*db);
    db::Value layout = db->selectValue("select gridregistre from s_grids_consultas where nombre = :nombre", name);
    // A name not stored yet gets a new header row, numbered one above the highest, or 1 in an
    // empty table. Either way layout then holds the number that the column rows refer to.
    if (layout.isNull())
        layout = db->call(R"(insert into s_grids_consultas (gridregistre, nombre, titulo)
                             values ((select coalesce(max(gridregistre), 0) + 1 from s_grids_consultas), :nombre, '')
                             returning gridregistre)",
                          name)[0];
    // The old column rows go first, so columns the grid no longer has don't linger in the layout.
    // Deleting and inserting share the transaction, so an interrupted save does not leave the
    // layout without columns.
    db->execute("delete from s_grids_consultas_cols where gridregistre = :layout", {{"layout", layout}});
    for (int column = 0; column < int(grid.columns().size()); ++column)
        insertColumn(*db, grid, layout.toInt(), column);
    transaction.commit();
}

void CarregaDissenyRegistre(TDadesGrid& grid)
{
    // Matches "True|NAME,120" and also "NAME,120" without the first part. Only the word "False"
    // hides a column, so the shorter form is shown.
    static const QRegularExpression entry(R"(^(?:(\w+)\|)?([^,]*),(\d+)$)");
    QSettings settings("Ambrela", "Ambrela");
    settings.beginGroup(settingsGroup(grid));
    GridColumns declared = grid.columns();
    GridColumns arranged;
    // Entries are numbered from 0 without gaps, and the first missing number ends the list. An
    // entry that doesn't match, or whose field the grid doesn't have, is passed over.
    for (int i = 0; settings.contains("Column" + QString::number(i)); ++i) {
        const QRegularExpressionMatch stored = entry.match(settings.value("Column" + QString::number(i)).toString());
        if (stored.hasMatch() && grid.columnOf(stored.captured(2)) >= 0)
            arranged.push_back(takeColumn(declared, stored.captured(2))
                                   .hidden(stored.captured(1) == "False")
                                   .pixels(stored.captured(3).toInt()));
    }
    if (!arranged.empty())
        adopt(grid, std::move(arranged), declared);
}

void DesaDissenyRegistre(const TDadesGrid& grid)
{
    QSettings settings("Ambrela", "Ambrela");
    settings.beginGroup(settingsGroup(grid));
    // An empty key removes the whole group. Otherwise, after saving 5 columns over 8, Column5 to
    // Column7 would still be there and the loader would read on into them.
    settings.remove("");
    for (int i = 0; i < int(grid.columns().size()); ++i) {
        const GridColumn& column = grid.columns()[i];
        settings.setValue(
            "Column" + QString::number(i),
            QString("%1|%2,%3").arg(column.visible ? "True" : "False", column.FieldName).arg(shownWidth(grid, i)));
    }
}

void TriaColumnes(TDadesGrid& grid)
{
    using namespace forms;
    Dialog dialog("FSelectColumns", TDadesGrid::tr("Select columns"), &grid);
    auto* list = new QListWidget;
    list->setObjectName("lbColumns");
    list->setDragDropMode(QAbstractItemView::InternalMove);
    for (int i = 0; i < int(grid.columns().size()); ++i) {
        const QString title = grid.gridModel().title(i);
        auto* item = new QListWidgetItem(title.isEmpty() ? grid.columns()[i].FieldName : title, list);
        // Dragging changes the order of the items, but each keeps the index of its column in the
        // grid, which is how accept finds it again.
        item->setData(Qt::UserRole, i);
        item->setCheckState(grid.columns()[i].visible ? Qt::Checked : Qt::Unchecked);
    }

    GridColumns chosen;
    const auto accept = [&] {
        // The user can press the button again after the message below, so the list is built afresh
        // each time.
        chosen.clear();
        for (int i = 0; i < list->count(); ++i) {
            chosen.push_back(grid.columns()[list->item(i)->data(Qt::UserRole).toInt()]);
            chosen.back().visible = list->item(i)->checkState() == Qt::Checked;
        }
        // With no column visible the dialog stays open and the grid is not changed.
        if (std::ranges::any_of(chosen, &GridColumn::visible))
            dialog.accept();
        else
            Missatge(Msg::Attention, {}, TDadesGrid::tr("At least one column must be visible!"));
    };
    Column{list, Buttons{acceptButton("OKBtn", TDadesGrid::tr("Aceptar"), accept),
                         rejectButton("CancelBtn", TDadesGrid::tr("Cancelar"))}}
        .attachTo(&dialog);
    if (!dialog.run())
        return;
    // OnCustomize comes after setColumns, so whoever handles it finds the new arrangement in the
    // grid.
    grid.setColumns(std::move(chosen));
    grid.OnCustomize();
}

}  // namespace controls
