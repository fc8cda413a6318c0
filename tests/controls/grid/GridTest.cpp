#include "controls/grid/DadesGridFooter.h"
#include "controls/grid/DadesGridQbf.h"
#include "controls/grid/GridLayouts.h"
#include "controls/grid/GridMenu.h"
#include "controls/grid/GridOutput.h"
#include "platform/base/Files.h"
#include "platform/data/MemTable.h"
#include "platform/data/Query.h"
#include "platform/forms/Components.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "platform/report/preview/PreviewView.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QTest>

using namespace controls;
using testing::ElementsAre;

namespace {

class Grid : public Clinic {
protected:
    Grid()
    {
        run(R"(create table items (id integer not null primary key, nom varchar(20), import numeric(15, 2),
                                   actiu varchar(1), dia date, nota blob sub_type text, foto blob, usrclau varchar(9));)");
        run(R"(insert into items (id, nom, import, actiu, dia, usrclau) values (1, 'Corona', 1340.5, '1', '2024-03-01', 'x');
               insert into items (id, nom, import, actiu, nota) values (2, 'Higiene', 55, '0', 'Cada seis meses');
               insert into items (id, nom, import) values (3, 'Empaste', 55);)");
        items.newRecord.add(&window, [this] { items.set("ID", 9); });
    }

    static GridColumns columns()
    {
        return {GridColumn("NOM", "Nombre", 12).stretch().sortable(),
                GridColumn("IMPORT", "Importe", 10).sortable(),
                GridColumn("ACTIU", "Activo").check(),
                {"DIA", "Fecha"},
                {"NOTA", "Nota", 16}};
    }

    void show(const GridOptions& options = {}, const GridColumns& shown = columns())
    {
        grid = new TDadesGrid("grid", &items, shown, options);
        footer = new TDadesGridFooter("footer", grid, {{"NOM", coCount, "", " filas"}, {"IMPORT", coSum}});
        forms::Column{footer->withGrid(), forms::named("other", new QLineEdit)}.attachTo(&window);
        items.open();
        window.resize(640, 300);
        showWindow(window);
        focus(window, "grid");
    }

    void clickTitle(const QString& field, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* titles = grid->horizontalHeader()->viewport();
        QTest::mouseClick(titles, Qt::LeftButton, modifiers, titles->mapFrom(grid, grid->titleRect(field).center()));
    }

    QStringList names() { return columnTexts(window, "grid", "NOM"); }

    data::Query items{DMArxius.FIBDades(),
                      {.select = "select * from items order by id", .table = "items", .key = "id"}};
    forms::Form window{"FPrueba", "Prueba"};
    TDadesGrid* grid = nullptr;
    TDadesGridFooter* footer = nullptr;
};

using GridScreenshots = Grid;

}  // namespace

TEST_F(Grid, AListMovesTheCursorAndChangesNothing)
{
    show();
    int opened = 0;
    grid->OnDblClick.add(grid, [&] { opened = items["ID"].toInt(); });
    EXPECT_EQ(grid->cellText(0, "IMPORT"), "1.340,50");
    EXPECT_EQ(grid->horizontalHeader()->length(), grid->viewport()->width());

    press(Qt::Key_End);
    press(Qt::Key_Return);
    EXPECT_EQ(opened, 3);
    doubleClickCell(window, "grid", 1, "ACTIU");
    typeKeys("x ");
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(items.isEditing());
    press(Qt::Key_Tab);
    EXPECT_TRUE(find(window, "other").hasFocus());
}

TEST_F(Grid, FetchesOnlyWhatItShowsAndKeepsTheCursorInView)
{
    run(R"(execute block as declare n integer = 10; begin
             while (n < 3000) do begin insert into items (id) values (:n); n = n + 1; end end;)");
    show();
    EXPECT_LT(items.fetchedCount(), 400);
    items.locate("ID", 2000);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->cellRect(items.row(), "NOM")));
    items.refresh();
    settle();
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->cellRect(items.row(), "NOM")));
}

TEST_F(Grid, CellsAreEditedFromTheKeyboard)
{
    show({.editable = true, .postOnExit = true});
    typeKeys("Puente");
    press(Qt::Key_Tab);
    typeKeys("12,5");
    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    press(Qt::Key_Down);
    EXPECT_THAT(texts("select nom, import, actiu from items where id = 1"), ElementsAre("Puente|12,5|0"));
    EXPECT_EQ(footer->text("IMPORT"), "122,50");

    press(Qt::Key_End);
    press(Qt::Key_F2);
    typeKeys(" o antes");
    focus(window, "other");
    EXPECT_EQ(value("select nota from items where id = 2").toString(), "Cada seis meses o antes");
}

TEST_F(Grid, WhatAFieldCannotHoldStaysInTheEditor)
{
    show({.editable = true});
    press(Qt::Key_Right);
    typeKeys("doce");
    expectMessage("doce");
    press(Qt::Key_Down);
    EXPECT_EQ(items.row(), 0);
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), "doce");

    press(Qt::Key_Escape);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_FALSE(items.isEditing());
}

TEST_F(Grid, AClickTurnsACheckBoxAndAnythingElseBecomesUnchecked)
{
    show({.editable = true});
    clickCell(window, "grid", 2, "ACTIU");
    EXPECT_EQ(items["ACTIU"], "0");
    clickCell(window, "grid", 2, "ACTIU");
    clickCell(window, "grid", 0, "NOM");
    EXPECT_EQ(value("select actiu from items where id = 3"), "1");
}

TEST_F(Grid, ACheckThatItsFieldCannotHoldIsReportedAndChangesNothing)
{
    show({.editable = true}, {GridColumn("NOM", "Nombre", 12), GridColumn("ACTIU", "Activo").check("SI", "NO")});
    expectMessage("demasiado largo");
    clickCell(window, "grid", 0, "ACTIU");
    EXPECT_EQ(items["ACTIU"], "1");
    items.cancel();
    EXPECT_EQ(value("select actiu from items where id = 1"), "1");
}

TEST_F(Grid, LeavingANewLastRowCancelsItOnlyWhenUntouched)
{
    show({.editable = true});
    items.append();
    press(Qt::Key_Down);
    EXPECT_EQ(items.recordCount(), 3);

    items.append();
    typeKeys("Nuevo");
    press(Qt::Key_Down);
    EXPECT_FALSE(items.isEditing());
    EXPECT_EQ(value("select nom from items where id = 9"), "Nuevo");
}

TEST_F(Grid, AColumnsOwnControlAndButtonServeTheirRow)
{
    auto* control = new QLineEdit;
    int pressedOn = 0;
    show({.editable = true}, {GridColumn("NOM").editedWith(control),
                              GridColumn("DIA").readOnly().button([&] { pressedOn = items["ID"].toInt(); })});
    press(Qt::Key_F2);
    EXPECT_TRUE(control->hasFocus());
    EXPECT_EQ(control->geometry(), grid->cellRect(0, "NOM"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(control->isVisible());

    const QRect cell = grid->cellRect(2, "DIA");
    clickAt(*grid->viewport(), {cell.right() - 8, cell.center().y()});
    EXPECT_EQ(pressedOn, 3);
}

TEST_F(Grid, TheViewerWritesAChangedPictureIntoTheRow)
{
    show({.editable = true, .DisplayPopupEditors = true}, {{"FOTO"}, {"NOM"}});
    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QApplication::clipboard()->setImage(picture);
    onDialog("DadesGridCtlsForm", [](QDialog& viewer) {
        click(viewer, "Paste1");
        click(viewer, "Okbtn");
    });
    press(Qt::Key_Return);
    items.post();
    EXPECT_EQ(QImage::fromData(value("select foto from items where id = 1").toBytes()).size(), picture.size());
}

TEST_F(Grid, SeveralRowsAreSelectedWithCtrlAndShift)
{
    show({.multiSelect = true});
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, grid->cellRect(2, "NOM").center());
    EXPECT_THAT(grid->selectedRows(), ElementsAre(0, 2));
    press(Qt::Key_Up);
    press(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_THAT(grid->selectedRows(), ElementsAre(0, 1));
    items.refresh();
    EXPECT_THAT(grid->selectedRows(), ElementsAre(0));
}

TEST_F(Grid, TitleClicksSortInTheDatabase)
{
    show();
    clickTitle("NOM");
    EXPECT_THAT(names(), ElementsAre("Corona", "Empaste", "Higiene"));
    clickTitle("NOM");
    EXPECT_THAT(names(), ElementsAre("Higiene", "Empaste", "Corona"));
    clickTitle("IMPORT");
    clickTitle("NOM", Qt::ControlModifier);
    EXPECT_THAT(names(), ElementsAre("Empaste", "Higiene", "Corona"));

    grid->changeColumn("DIA", [](GridColumn& column) { column.sortable("no_such_column"); });
    items.last();
    expectMessage("NO_SUCH_COLUMN");
    clickTitle("DIA");
    EXPECT_THAT(names(), ElementsAre("Empaste", "Higiene", "Corona"));
    EXPECT_EQ(items["NOM"], "Corona");
    EXPECT_EQ(grid->columns()[0].PosicionOrden, 1);
}

TEST_F(Grid, TotalsCoverExactlyTheRowsListed)
{
    show();
    const std::pair<QString, QString> cases[] = {
        {"select distinct import from items", "1.395,50"},
        {"select first 1 import from items order by import desc", "1.340,50"},
        {"select max(import) import from items group by actiu rows 3", "1.450,50"},
        {"select import from items union all select 1 from rdb$database order by 1", "1.451,50"},
        {"select a.id, b.id, a.import from items a join items b on b.id = a.id", "1.450,50"},
        {"select import from items where id = 0", ""},
    };
    for (const auto& [select, total] : cases) {
        items.setSelect(select);
        items.reopen();
        EXPECT_EQ(footer->text("IMPORT"), total) << select.toStdString();
    }
}

TEST_F(Grid, TheFooterCalculatesOnceForEachChange)
{
    show();
    int calculations = 0;
    footer->Columns.push_back({.FieldName = "NOTA", .SQL = "select nothing from nowhere"});
    footer->OnBeforeDisplayText.add(footer, [&](TFooterColumn& column, const db::Value& value) {
        if (column.Operation == coCount) {
            ++calculations;
            column.TextAfter = value == 2 ? " (dos)" : "";
            footer->CalculateTotals();
        }
    });
    items.next();
    window.resize(700, 300);
    items.remove();
    settle();
    EXPECT_EQ(calculations, 1);
    EXPECT_EQ(footer->text("NOM"), "2 (dos)");
    EXPECT_EQ(footer->text("NOTA"), "#ERR!");
}

TEST_F(Grid, AFootersNumberTakesItsFieldsFormatBeforeItsOwn)
{
    show();
    footer->Columns[0].format = footer->Columns[1].format = "0.0";
    footer->CalculateTotals();
    EXPECT_EQ(footer->text("NOM"), "3,0 filas") << "a text field has no format of its own";
    EXPECT_EQ(footer->text("IMPORT"), "1450,5");
    items.field("IMPORT").format = ",0.000";
    footer->CalculateTotals();
    EXPECT_EQ(footer->text("IMPORT"), "1.450,500");
}

TEST_F(Grid, ALayoutIsStoredWholeAndWithoutTheSortMarks)
{
    show({.layoutName = "PRUEBA"});
    clickTitle("NOM");
    clickTitle("IMPORT", Qt::ControlModifier);
    grid->horizontalHeader()->resizeSection(1, 133);
    grid->horizontalHeader()->moveSection(1, 0);
    settle();
    onDialog("FSelectColumns", [](QDialog& chooser) {
        find<QListWidget>(chooser, "lbColumns").item(3)->setCheckState(Qt::Unchecked);
        click(chooser, "OKBtn");
    });
    TriaColumnes(*grid);
    run("insert into s_grids_consultas (gridregistre, nombre) values (1, 'SIN COLUMNAS');");
    DesaDisseny(*grid);
    DesaDissenyRegistre(*grid);
    expectAllOrNothing(DMArxius.FIBDades(), [&] {
        grid->changeColumn("NOTA", [](GridColumn& column) { column.title = "Otra"; });
        DesaDisseny(*grid);
    });

    TDadesGrid stored("another", &items, columns(), {.layoutName = "PRUEBA"});
    EXPECT_EQ(stored.columns()[0].title, "Importe");
    EXPECT_EQ(stored.columnWidth(0), 133);
    EXPECT_FALSE(stored.columns()[0].style.background.isValid());
    EXPECT_TRUE(stored.isColumnHidden(stored.columnOf("DIA")));

    TDadesGrid unrelated("another", &items, columns());
    CarregaDissenyRegistre(unrelated);
    EXPECT_EQ(unrelated.columnOf("NOM"), 0);
    grid->setColumns(columns());
    CarregaDissenyRegistre(*grid);
    EXPECT_EQ(grid->columnOf("NOM"), 1);
}

TEST_F(Grid, TheMenuLocksColumns)
{
    show({.TitleCheck = true}, {{"ID", "Id", 4}, GridColumn("NOM").pixels(500), GridColumn("IMPORT").pixels(500)});
    QStringList entries;
    const QMenu* menu = makeOptionsMenu(*grid);
    for (const QAction* entry : menu->actions())
        entries << entry->text();
    entries.removeAll("");
    EXPECT_THAT(entries, ElementsAre("Columnas fijas", "Imprimir Rejilla", "Seleccionar Todo", "Personalizar"));

    menu->findChild<QMenu*>()->actions()[1]->trigger();
    grid->horizontalScrollBar()->setValue(200);
    EXPECT_EQ(grid->indexAt({5, 5}).column(), 0);
    EXPECT_EQ(grid->cellRect(0, "ID").left(), 0);
    EXPECT_LT(grid->cellRect(0, "NOM").left(), 0);
}

TEST_F(Grid, ExportsWhatItShowsAndPrintsMoneyButNoPassword)
{
    show();
    grid->setColumnVisible("NOTA", false);
    grid->dataSet()->last();
    EXPECT_EQ(readFile(Exporta(*grid)), "Corona|1.340,50|1|01/03/2024\r\nHigiene|55,00|0|\r\nEmpaste|55,00||\r\n");
    EXPECT_EQ(grid->dataSet()->row(), 0) << "the export ends on the first row";

    const report::Table cells = printedCells(*grid);
    EXPECT_THAT(cells.rows, testing::Contains(QVariantList{0, "Importe", "1.340,50"}));
    EXPECT_THAT(cells.rows, testing::Not(testing::Contains(testing::Contains(QVariant("USRCLAU")))));
}

TEST_F(Grid, QueryByFormServesOnlyTablesInMemory)
{
    show();
    expectMessage("wrong DataSource Type");
    ConsultaPerFormulari(*grid);

    data::MemTable table({{"NOM", db::Kind::Text}, {"IMPORT", db::Kind::Decimal}});
    table.load(db.select("select * from items order by id"));
    grid->setDataSet(&table);
    onDialog("dlgDadesGridQbf", [](QDialog& form) {
        find<QTableWidget>(form, "gridQBF").item(1, 0)->setText("55");
        click(form, "OKBtn");
    });
    ConsultaPerFormulari(*grid);
    EXPECT_THAT(names(), ElementsAre("Higiene", "Empaste"));
}

TEST_F(GridScreenshots, EditingAndPrinting)
{
    show({.editable = true, .TitleCheck = true});
    clickTitle("IMPORT");
    typeKeys("Puente");
    screenshot(window, "grid");
    onDialog("frxPreview", [](QDialog& preview) {
        const report::Document& printed = find<report::PreviewView>(preview, "Preview").document();
        ASSERT_EQ(printed.sheets.size(), 1u);
        EXPECT_TRUE(std::ranges::any_of(printed.sheets[0].marks,
                                        [](const report::Mark& mark) { return mark.text == "Corona"; }));
        screenshot(preview, "grid-printout");
    });
    previewGrid(*grid);
}
