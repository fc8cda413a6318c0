/*
 * Works the design page in a visible window by mouse, keyboard, toolbar and inspector, then
 * compares item geometry, the page's stored form and the database rows. Many tests take form() at
 * one moment and compare it after an undo, a redo, a reopening or a refused action, so one
 * comparison covers the whole page. Positions are given in page coordinates and turned into points
 * of the layer by at(). The number of undo calls matters, because several tests claim that a
 * gesture is exactly one step.
 */
#include "Designer.h"

#include "designer/dialogs/Editors.h"
#include "designer/inspector/Inspector.h"
#include "designer/storage/Definitions.h"
#include "platform/base/Files.h"
#include "platform/design/PropertyGrid.h"
#include "platform/design/Surface.h"
#include "platform/os/Installation.h"
#include "questionnaires/items/ChartItem.h"
#include "questionnaires/items/PictureItems.h"
#include "questionnaires/items/TextItems.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace designer;
using questionnaires::Item;

namespace {

// Each test starts with the window shown, so that simulated mouse and key events can reach it, and
// with an unsaved questionnaire number 3 of two pages; that number is why the formulas refer to
// [3.Peso].
class Page : public Designer {
protected:
    Page()
    {
        showWindow(*window);
        startNew(3, "Revisión", 2);
    }
    design::Layer& layer() { return page().layer(); }
    /// Where a point of the page lies on the layer.
    QPoint at(int x, int y) { return layer().toWidget(0, QRectF(x, y, 0, 0)).topLeft().toPoint(); }
    // The rectangle is relative to the item's container, so for an item inside one it is not a
    // position on the page. The name must exist, as the item found is used directly.
    QRect rectOf(const QString& name) { return page().itemNamed(name)->storedGeometry(); }
    // Moves in four equal parts between press and release, so the layer receives real movement and
    // not a jump. A drag by (30, 20) passes through (15, 10) at the second part and ends exactly
    // at the target.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&layer(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(&layer(), from + (to - from) * step / 4);
        QTest::mouseRelease(&layer(), Qt::LeftButton, {}, to);
    }
    /// The page's stored form, to compare one moment with another.
    QList<QByteArray> form()
    {
        // One text per row, as name:container:text. The order of the rows counts in a comparison
        // too, and the container is part of it, so moving an item into another one shows up.
        QList<QByteArray> texts;
        for (const auto& row : page().state().rows)
            texts << row.name.toUtf8() + ":" + row.container.toUtf8() + ":" + row.text;
        return texts;
    }
    // Types into the field named after the property, such as p_Top, and finishes with Return,
    // which the inspector needs to apply the value.
    void inspect(const QString& property, const QString& text)
    {
        type(window->inspector(), "p_" + property, text);
        press(Qt::Key_Return);
    }
};

}  // namespace

TEST_F(Page, ItemsArePlacedByMouseAndByKeyboardAndEveryChangeIsUndoneAndRedone)
{
    // The form before any item exists, which undoing everything has to reach again.
    const QList<QByteArray> empty = form();
    // By mouse: a class armed, a press places it there and disarms.
    click(*window, "sbtPaletteCuadroTexto");
    QTest::mouseClick(&layer(), Qt::LeftButton, {}, at(40, 48));
    ASSERT_TRUE(page().itemNamed("CuadroTexto1"));
    EXPECT_EQ(rectOf("CuadroTexto1").topLeft(), QPoint(40, 48));
    QTest::mouseClick(&layer(), Qt::LeftButton, {}, at(300, 300));
    EXPECT_EQ(page().items().size(), 1) << "one press places one item";

    // By keyboard: the palette button pressed with the keyboard places at the visible page's corner.
    auto& button = *window->findChild<QWidget*>("tbComandos")->parentWidget()->findChild<QToolBar*>("pgcMain");
    // An action has no focus of its own; the button that the toolbar made for it is what can take
    // the keyboard.
    QWidget* labels = button.widgetForAction(window->findChild<QAction*>("sbtPaletteEtiqueta"));
    labels->setFocus();
    press(Qt::Key_Space);
    ASSERT_TRUE(page().itemNamed("Etiqueta1"));
    EXPECT_EQ(rectOf("Etiqueta1").topLeft(), QPoint(8, 8));

    // A drag moves the selection as one step; arrows move and size it, a run of one key being one step.
    page().selectItem(page().itemNamed("CuadroTexto1"));
    // A point inside the item, whose corner is at (40, 48). Dragging it by (30, 20) moves the
    // corner to (70, 68).
    const QPoint grip = at(50, 55);
    drag(grip, grip + QPoint(30, 20));
    EXPECT_EQ(rectOf("CuadroTexto1").topLeft(), QPoint(70, 68));
    layer().setFocus();
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Down, Qt::ShiftModifier);
    // Two presses of the plain arrow take x from 70 to 72; the arrow with Shift changes the height
    // and leaves the position alone.
    EXPECT_EQ(rectOf("CuadroTexto1").topLeft(), QPoint(72, 68));
    EXPECT_EQ(rectOf("CuadroTexto1").height(), 22);

    // Typed into the inspector: moved to page 2 and renamed.
    inspect("Top", "1100");
    inspect("Name", "Peso");
    EXPECT_EQ(rectOf("Peso").y(), 1100);
    expectMessage("Ya hay un control llamado «Etiqueta1»");
    inspect("Name", "Etiqueta1");
    EXPECT_TRUE(page().itemNamed("Peso")) << "a name taken is refused";

    const QList<QByteArray> done = form();
    // The limit of 12 keeps a history that never ran out from looping for ever; the check after it
    // makes sure the end was really reached.
    for (int step = 0; step < 12 && surface().canUndo(); ++step)
        surface().undo();
    EXPECT_EQ(form(), empty);
    EXPECT_FALSE(surface().canUndo());
    while (surface().canRedo())
        surface().redo();
    EXPECT_EQ(form(), done);
    EXPECT_TRUE(window->modified());
}

TEST_F(Page, ALockedItemResistsDraggingArrowsAndTheGrid)
{
    // Placed off the grid on purpose, so that aligning would visibly move it if the lock did not
    // hold.
    Item* box = add("CuadroTexto", 0, {43, 45}, "Peso");
    page().selectItem(box);
    click(*window, "sbtLock");
    EXPECT_TRUE(page().isLocked(box));
    const QRect before = box->storedGeometry();
    drag(at(50, 50), at(150, 150));
    layer().setFocus();
    press(Qt::Key_Left);
    press(Qt::Key_Right, Qt::ShiftModifier);
    click(*window, "sbtAlignToGrid");
    EXPECT_EQ(box->storedGeometry(), before);

    // The trial releases the lock button, and the item stays locked.
    click(*window, "sbtRun");
    EXPECT_FALSE(window->command("sbtLock")->isChecked());
    EXPECT_TRUE(page().isLocked(box));
    click(*window, "sbtRun");
    // Selected again after the trial, because the button shows the lock of the item that is
    // selected.
    page().selectItem(box);
    EXPECT_TRUE(window->command("sbtLock")->isChecked()) << "the button shows the item's lock";
    click(*window, "sbtLock");
    EXPECT_FALSE(page().isLocked(box));
    click(*window, "sbtAlignToGrid");
    // Unlocked, the same command now works: 43 and 45 go to the nearest multiples of 8, which are
    // 40 and 48.
    EXPECT_EQ(box->storedGeometry().topLeft(), QPoint(40, 48));
}

TEST_F(Page, DraggingOntoAContainerPutsTheItemInsideAsOneStepAndOutAgain)
{
    Item* habits = add("Contenedor", 0, {10, 300}, "Habitos");
    add("CuadroTexto", 0, {40, 40}, "Peso");
    Item* locked = add("CuadroTexto", 0, {300, 40}, "Talla");
    page().selectItem(locked);
    click(*window, "sbtLock");
    const QList<QByteArray> before = form();
    const auto parentOf = [&](const QString& name) { return page().itemNamed(name)->widget().parentWidget(); };

    drag(at(50, 50), at(100, 350));
    EXPECT_EQ(parentOf("Peso"), &habits->widget());
    // The drag moves Peso by (50, 300), from (40, 40) to (90, 340) on the page; less the
    // container's corner at (10, 300), that is (80, 40).
    EXPECT_EQ(rectOf("Peso").topLeft(), QPoint(80, 40)) << "from the container's corner, where it was dropped";
    EXPECT_EQ(page().selectedItem(), page().itemNamed("Peso"));
    const QList<QByteArray> inside = form();
    // The middle part of each text is the container's name, so this shows that the new parent is
    // in the stored form and not just in the widgets.
    EXPECT_TRUE(std::ranges::any_of(inside, [](const QByteArray& row) { return row.startsWith("Peso:Habitos:"); }));
    surface().undo();
    EXPECT_EQ(form(), before) << "the drag and the move into the container are one step";
    surface().redo();
    EXPECT_EQ(form(), inside);

    // A container dragged keeps what it holds and goes into nothing of its own.
    drag(at(400, 305), at(400, 405));
    EXPECT_EQ(parentOf("Habitos"), page().surface());
    EXPECT_EQ(rectOf("Habitos").top(), 400);
    // Peso keeps its place inside, so on the page it has moved down with the container from y 340
    // to 440.
    EXPECT_EQ(parentOf("Peso"), &habits->widget());

    // Out onto the page again; a locked item does not go in.
    drag(at(100, 450), at(100, 700));
    EXPECT_EQ(parentOf("Peso"), page().surface());
    // Peso was at (90, 440) on the page and the drag adds 250 downwards, which gives (90, 690).
    EXPECT_EQ(rectOf("Peso").topLeft(), QPoint(90, 690));
    drag(at(310, 45), at(310, 450));
    EXPECT_EQ(parentOf("Talla"), page().surface());
    EXPECT_EQ(rectOf("Talla").topLeft(), QPoint(300, 40));
}

TEST_F(Page, CutAndPasteIntoAContainerGivesANewItemAndAHostileClipboardPastesNothing)
{
    Item* box = add("CuadroTexto", 0, {20, 20}, "Peso");
    Item* group = add("Contenedor", 0, {10, 100}, "Habitos");
    window->save();
    // Saving gives an item its stored number, kept in Tag; 0 stands for an item not stored yet, as
    // the pasted one shows.
    EXPECT_EQ(box->Tag, 1);

    page().selectItem(box);
    window->cut();
    EXPECT_FALSE(page().itemNamed("Peso"));
    page().selectItem(group);
    window->paste();
    Item* pasted = page().itemNamed("Peso");
    ASSERT_TRUE(pasted);
    EXPECT_EQ(page().parentContainer(pasted), page().containerOf(group));
    EXPECT_EQ(pasted->Tag, 0) << "a pasted item is a new one";
    window->save();
    // Peso had number 1 before it was cut. The pasted item is new and takes 3, after Habitos with
    // 2; the number that was freed is not used again.
    EXPECT_EQ(storedRows(3), (QStringList{"2|Habitos|Contenedor||", "3|Peso|CuadroTexto|VALOR_TEXTO_CORTO|Habitos"}));

    // A second paste takes a free name.
    window->paste();
    // The first paste already took the name Peso, so this one gets a generated name.
    EXPECT_TRUE(page().itemNamed("CuadroTexto1"));

    const QList<QByteArray> before = form();
    // The three contents fail at different depths: text that is not JSON, valid JSON with a class
    // that is not an item's, and a known class with a word for its width, followed by a number
    // where an item belongs. The last one starts with a plausible item, so the unchanged form
    // shows that nothing is pasted halfway.
    for (
        const QByteArray& hostile :
        {QByteArray("not json"),
         QByteArray(R"({"designer": 1, "items": [{"item": 1, "class": "TProcess", "name": "x"}]})"),
         QByteArray(
             R"({"designer": 1, "items": [{"item": 1, "class": "CuadroTexto", "name": "ok", "properties": {"Width": "ancho"}}, 3]})")}) {
        auto* data = new QMimeData;
        data->setData("application/x-ambrela-questionnaire-items", hostile);
        // The clipboard takes ownership of the data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(data);
        EXPECT_THROW(window->paste(), Error) << hostile.toStdString();
        EXPECT_EQ(form(), before);
    }
    // Anything else on the clipboard is nothing to paste, and nothing to tell.
    QApplication::clipboard()->setText("Peso");
    window->paste();
    EXPECT_EQ(form(), before);
}

TEST_F(Page, WhatTheTrialTypesIsOneStepAndCounts)
{
    Item* box = add("CuadroTexto", 0, {20, 20}, "Peso");
    window->save();
    EXPECT_FALSE(window->modified());
    click(*window, "sbtRun");
    auto& edit = dynamic_cast<QLineEdit&>(box->widget());
    edit.setFocus();
    QTest::keyClicks(&edit, "72");
    // The first click starts the trial and this one ends it; what was typed in between is recorded
    // as a single step.
    click(*window, "sbtRun");
    EXPECT_TRUE(window->modified());
    EXPECT_EQ(edit.text(), "72");
    surface().undo();
    EXPECT_EQ(dynamic_cast<QLineEdit&>(page().itemNamed("Peso")->widget()).text(), "");
    // The single undo returns to the state that was saved, so nothing counts as changed any more.
    EXPECT_FALSE(window->modified());
}

TEST_F(Page, AFormulaIsBuiltFromThePickersFieldsAndKeepsItsBrackets)
{
    Item* weight = add("CuadroTexto", 0, {20, 20}, "Peso");
    add("CuadroTexto", 0, {20, 60}, "Talla");
    Item* index = add("CuadroTexto", 0, {20, 100}, "IMC");
    window->save();
    page().changeItem(index,
                      [&] { dynamic_cast<questionnaires::CuadroTexto&>(*index).setDato(questionnaires::Tdato(25)); });
    page().selectItem(index);
    onDialog("fExpresiones", [](QDialog& builder) {
        // The picker opens from inside the builder, so its answer is prepared here, before the
        // button that opens it is clicked.
        onDialog("FExprCampos", [](QDialog& picker) {
            auto& tree = *picker.findChild<QTreeWidget*>("Lista");
            const auto fields = tree.findItems("Peso", Qt::MatchRecursive);
            ASSERT_EQ(fields.size(), 1);
            tree.setCurrentItem(fields.first());
            click(picker, "BSeleccionar");
        });
        click(builder, "InsDBBtn");
        click(builder, "frSpeedButton4");
        typeKeys("2");
        click(builder, "OkBtn");
    });
    window->edit();
    auto& calculated = dynamic_cast<questionnaires::CuadroTexto&>(*index);
    // The picker gives [3.Peso], the button adds "/ " and the key adds 2; the builder then puts
    // the outer brackets round the whole.
    EXPECT_EQ(calculated.Formula(), "[[3.Peso]/ 2]");
    EXPECT_EQ(calculated.Hint(), "25 Formula: [[3.Peso]/ 2]");

    // Edited again unchanged, it stays as it was: the builder shows it without its outer brackets.
    onDialog("fExpresiones", [](QDialog& builder) {
        EXPECT_EQ(find<QPlainTextEdit>(builder, "ExprMemo").toPlainText(), "[3.Peso]/ 2");
        click(builder, "OkBtn");
    });
    window->edit();
    EXPECT_EQ(calculated.Formula(), "[[3.Peso]/ 2]");
    (void)weight;
}

TEST_F(Page, PicturesAndTextFilesAreCheckedBeforeTheyAreTaken)
{
    const QString folder = os::installationDir();
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(folder + "/small.png");
    // 102400 bytes is 100 * 1024, the first size refused. The next file, one byte shorter, passes
    // the size check and is refused because it holds no picture.
    writeFile(folder + "/huge.bin", QByteArray(102400, 'x'));
    writeFile(folder + "/limit.bin", QByteArray(102399, 'x'));
    writeFile(folder + "/text.txt", "Línea uno\nLínea dos");
    // The length is given explicitly because the zero byte in the middle would otherwise end the
    // text after abc.
    writeFile(folder + "/binary.txt", QByteArray("abc\0def", 7));
    // One byte more than 1 MiB.
    writeFile(folder + "/big.txt", QByteArray(1024 * 1024 + 1, 'a'));

    EXPECT_FALSE(readPictureFile(folder + "/small.png").isEmpty());
    EXPECT_THROW(readPictureFile(folder + "/huge.bin"), Error) << "100 KB is refused";
    EXPECT_THROW(readPictureFile(folder + "/limit.bin"), Error) << "under the limit, but no picture";

    TFCaptionLabel editor("antes");
    editor.load(folder + "/text.txt");
    EXPECT_EQ(editor.text(), "Línea uno\nLínea dos");
    EXPECT_EQ(textOf(editor, "LineCount"), "2 Lineas");
    for (const char* refused : {"/binary.txt", "/big.txt", "/missing.txt"}) {
        EXPECT_THROW(editor.load(folder + refused), Error) << refused;
        // A refused file leaves the text of the last good load in place.
        EXPECT_EQ(editor.text(), "Línea uno\nLínea dos");
    }
    // The first and last characters are removed although they do not belong to the same pair. The
    // next check shows that bracketedFormula puts them back.
    EXPECT_EQ(QuitarCorchetes("[A]+[B]"), "A]+[B");
    EXPECT_EQ(bracketedFormula("A]+[B"), "[A]+[B]");
    // The opening bracket is closed after A and not at the end, so a pair is added round the
    // whole. In the last case, [12.A], one pair already encloses everything and nothing is added.
    EXPECT_EQ(bracketedFormula("[A]+[B]"), "[[A]+[B]]");
    EXPECT_EQ(bracketedFormula("A+1"), "[A+1]");
    EXPECT_EQ(bracketedFormula("[12.A]"), "[12.A]");
}

TEST_F(Page, TheInspectorShowsTheDictionarysNamesInTheirOrder)
{
    add("Contenedor", 0, {10, 10}, "Grupo");
    // Collects the visible captions of the inspector's grid, leaving out empty labels and those
    // whose names start with p_, the prefix of the value fields.
    const auto labels = [&] {
        QStringList shown;
        for (QLabel* label : window->inspector().grid().findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty() && !label->objectName().startsWith("p_"))
                shown << label->text();
        return shown;
    };
    QStringList shown = labels();
    EXPECT_TRUE(shown.contains("TeTituloPanel")) << shown.join(',').toStdString();
    EXPECT_FALSE(shown.contains("TeTexto"));
    EXPECT_FALSE(shown.contains("Tag")) << "only the dictionary's";
    // Placing an item selects it, so the inspector now shows the properties of the label and not
    // those of the container.
    add("Etiqueta", 0, {10, 200}, "Titulo");
    shown = labels();
    EXPECT_TRUE(shown.contains("TeTexto"));
    // The first label is skipped and the next four are compared.
    EXPECT_EQ(shown.mid(1, 4), (QStringList{"AlinearVertical", "Alto", "Ancho", "Arriba"})) << "byte by byte";
}

TEST_F(Page, EveryClassOfThePaletteIsPlacedStoredAndReadBack)
{
    // Contenedor is the last class, so no later click falls inside it.
    const QStringList classes{"Etiqueta",       "CuadroTexto", "CuadroMarca",    "ListaDesplegable", "GrupoOpciones",
                              "TextoLargo",     "Dibujo",      "ImagenSinMarca", "Imagen",           "ImagenMultiCheck",
                              "ImagenPaciente", "Grafico",     "Contenedor"};
    // Items go 120 apart, which puts the thirteenth at 10 + 12 * 120 = 1450.
    int y = 10;
    for (const QString& className : classes) {
        click(*window, "sbtPalette" + className);
        QTest::mouseClick(&layer(), Qt::LeftButton, {}, at(10, y));
        ASSERT_TRUE(page().itemNamed(className + "1")) << className.toStdString();
        y += 120;
    }
    ASSERT_TRUE(window->save());
    const QList<QByteArray> before = form();
    // Reads the questionnaire back from the database, so the equal form below shows that storing
    // lost nothing for any of the classes.
    window->open(3);
    EXPECT_EQ(form(), before);
    EXPECT_EQ(storedRows(3).size(), classes.size());
}

TEST_F(Page, AlignSizeAndTabOrderAreStoredAndUndone)
{
    add("CuadroTexto", 0, {20, 20}, "Uno");
    add("CuadroTexto", 0, {45, 60}, "Dos");
    add("CuadroTexto", 0, {70, 100}, "Tres");
    surface().selectAll();
    surface().align(design::Alignment::Left);
    surface().resize({design::SizeRule::Largest}, {design::SizeRule::Value, 30});
    // The list gives the new order by present position: item 2 (Tres) comes first, then 0 (Uno),
    // then 1 (Dos). The stored TabOrder values are therefore 0, 1 and 2 in that order.
    page().setTabOrder(0, {2, 0, 1});
    EXPECT_EQ(rectOf("Tres").left(), 20);
    EXPECT_EQ(rectOf("Dos").height(), 30);
    ASSERT_TRUE(window->save());
    EXPECT_EQ(storedProperty(3, "Tres", "TabOrder").toInt(), 0);
    EXPECT_EQ(storedProperty(3, "Uno", "TabOrder").toInt(), 1);
    EXPECT_EQ(storedProperty(3, "Dos", "TabOrder").toInt(), 2);
    // Three undos for the three changes above: tab order, size and alignment. The last one puts
    // Tres back at 70.
    surface().undo();
    surface().undo();
    surface().undo();
    EXPECT_EQ(rectOf("Tres").left(), 70);
}

TEST_F(Page, AChartsListKeepsItsBracketsThroughTheBuilder)
{
    Item* chart = add("Grafico", 0, {20, 20}, "Evolucion");
    page().changeItem(chart, [&] {
        auto& plot = dynamic_cast<questionnaires::Grafico&>(*chart);
        plot.setSerie1({"", "[[12.A]*2]", "", ""});
    });
    // Edited twice without a change, since a pair of brackets lost or added in the first round
    // would show when the builder opens again.
    for (int edit = 0; edit < 2; ++edit) {
        onDialog("fExpresiones", [](QDialog& builder) {
            EXPECT_EQ(find<QPlainTextEdit>(builder, "ExprMemo").toPlainText(), "[12.A]*2");
            click(builder, "OkBtn");
        });
        click(window->inspector(), "pEditar_DatosY");
    }
    EXPECT_EQ(dynamic_cast<questionnaires::Grafico&>(*page().itemNamed("Evolucion")).Serie1().DatosY, "[[12.A]*2]");
}

TEST_F(Page, TheKeyboardAloneSelectsEditsAndReachesTheMenu)
{
    add("CuadroTexto", 0, {20, 20}, "Peso");
    add("CuadroMarca", 0, {20, 60}, "Fumador");
    // With nothing selected and the focus on the layer, Tab has to choose the first item and then
    // move on to another.
    page().selectItem(nullptr);
    layer().setFocus();
    press(Qt::Key_Tab);
    ASSERT_TRUE(page().selectedItem());
    const QString first = page().selectedItem()->widget().objectName();
    press(Qt::Key_Tab);
    ASSERT_TRUE(page().selectedItem());
    EXPECT_NE(page().selectedItem()->widget().objectName(), first);
    page().selectItem(page().itemNamed("Fumador"));
    onDialog("fExpresiones", [](QDialog& builder) {
        typeKeys("[3.Peso] > 100");
        click(builder, "OkBtn");
    });
    press(Qt::Key_Return);
    // Return opened the builder for the selected item, and the outer brackets were added to what
    // was typed.
    EXPECT_EQ(dynamic_cast<questionnaires::CuadroMarca&>(*page().itemNamed("Fumador")).Formula, "[[3.Peso] > 100]");

    // Copy and paste by their keys, only while the page has the focus.
    press(Qt::Key_C, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(page().itemNamed("CuadroMarca1"));
    press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(page().itemNamed("CuadroMarca2"));
    // The item just pasted is the selected one, so Delete removes it and leaves the others.
    press(Qt::Key_Delete);
    EXPECT_FALSE(page().itemNamed("CuadroMarca2"));
    const qsizetype items = page().items().size();
    press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    // The clipboard still holds the single item copied earlier, so one paste adds exactly one.
    EXPECT_EQ(page().items().size(), items + 1) << "Ctrl+Shift+C copied nothing new";
}

TEST_F(Page, AnImageTakesAPictureUnder100KBAndRefusesOneOf100)
{
    const QString folder = os::installationDir();
    // At 3 bytes a pixel, a row of 132 takes 396 bytes and needs no padding. With the 54 bytes of
    // BMP header, 255 rows make 101034 bytes, below 102400, and 259 rows make 102618, above it.
    QImage picture(132, 255, QImage::Format_RGB888);
    picture.fill(QColor(0xf4, 0xf1, 0xea));
    ASSERT_TRUE(picture.save(folder + "/99kb.bmp"));
    // Copying a rectangle taller than the picture adds the missing rows, which is how the second
    // file gets its four extra ones.
    ASSERT_TRUE(picture.copy(0, 0, 132, 259).save(folder + "/100kb.bmp"));
    ASSERT_LT(QFileInfo(folder + "/99kb.bmp").size(), 102400);
    ASSERT_GE(QFileInfo(folder + "/100kb.bmp").size(), 102400);

    Item* image = add("ImagenSinMarca", 0, {20, 20}, "Foto");
    const auto shown = [&] {
        return dynamic_cast<questionnaires::ImagenSinMarca&>(*page().itemNamed("Foto")).picture();
    };
    answerFileDialog(folder + "/100kb.bmp");
    expectQuestion("Solo se pueden cargar ficheros menores de 100 Kb", Answer::Yes);
    // Answering yes to the message opens the file dialog again; rejecting it there ends the edit
    // with no picture taken.
    onDialog("FileDialog", [](QDialog& dialog) { dialog.reject(); });
    window->edit();
    EXPECT_TRUE(shown().isNull());

    answerFileDialog(folder + "/99kb.bmp");
    window->edit();
    EXPECT_EQ(shown().image().size(), QSize(132, 255));
    surface().undo();
    EXPECT_TRUE(shown().isNull());
    (void)image;
}

TEST_F(Page, ASecondStartBringsTheWindowBack)
{
    window->showMinimized();
    // A change of window state arrives through events, so it is given time to take effect before
    // the next call.
    settle();
    window->comeForward();
    settle();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Page, TheInspectorsTextEditorChangesACaptionAndItsCancelChangesNothing)
{
    Item* title = add("Etiqueta", 0, {20, 20}, "Titulo");
    // Looks the item up at each call, so the reading stays valid after the undo at the end.
    const auto caption = [&] { return dynamic_cast<questionnaires::Etiqueta&>(*page().itemNamed("Titulo")).Caption(); };
    const QString before = caption();
    onDialog("FCaptionLabel", [](QDialog& editor) {
        find<QPlainTextEdit>(editor, "Memo").setPlainText("otro");
        click(editor, "CancelBtn");
    });
    click(window->inspector(), "pEditar_Caption");
    EXPECT_EQ(caption(), before);
    onDialog("FCaptionLabel", [](QDialog& editor) {
        find<QPlainTextEdit>(editor, "Memo").setPlainText("ANAMNESIS\nGENERAL");
        EXPECT_EQ(textOf(editor, "LineCount"), "2 Lineas");
        click(editor, "OKBtn");
    });
    click(window->inspector(), "pEditar_Caption");
    EXPECT_EQ(caption(), "ANAMNESIS\nGENERAL");
    surface().undo();
    EXPECT_EQ(caption(), before);
    (void)title;
}
