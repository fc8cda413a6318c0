/*
 * Tests the word processor window as a user meets it: tabs, status bar, zoom, page setup, ruler,
 * table menu, and find and replace. Each test gets a fresh window with one document of 70 short
 * paragraphs, long enough for two pages. Controls are found by object name and entries by their
 * visible text, so renaming either breaks the tests. What the window did is then read from the
 * current document, its editor or its view.
 */
#include "platform/richtext/WordProcessor.h"
#include "platform/richtext/FindReplaceDialog.h"
#include "platform/richtext/Formats.h"
#include "platform/richtext/PageSetupDialog.h"
#include "platform/richtext/Ruler.h"

#include "support/Ui.h"

#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextTable>

#include <gmock/gmock.h>

using namespace richtext;

namespace {

QString paragraphs(int count)
{
    // The escape \'ed is í, so paragraph 1 reads "Línea 1 de la historia." The blank after \par
    // ends the control word and adds no text.
    QString rtf = R"({\rtf1\ansi )";
    for (int i = 1; i <= count; ++i)
        rtf += QString(R"(\pard L\'ednea %1 de la historia.\par )").arg(i);
    return rtf + "}";
}

class Processor : public testing::Test {
protected:
    void SetUp() override
    {
        // The size is set before anything is shown, since the fits and the scroll range depend on
        // it.
        window.resize(1100, 700);
        window.addDocument("Informe", paragraphs(70));
        showWindow(window);
    }

    WordProcessor window;
};

TEST_F(Processor, DocumentsLiveInTabsAndTheLastOneStays)
{
    click(window, "acNuevo");
    EXPECT_EQ(window.count(), 2);
    EXPECT_TRUE(window.currentDocument().body().isEmpty());
    QStringList asked;
    // Notes the title while the tab still exists and agrees to close index 1 alone.
    window.setClosingCheck([&](int index) {
        asked << find<QTabWidget>(window, "pcDocumentos").tabText(index);
        return index == 1;
    });
    EXPECT_FALSE(window.closeDocument(0));
    EXPECT_TRUE(window.closeDocument(1));
    // The last document is refused without consulting the check, which is why `asked` holds two
    // titles after three calls.
    EXPECT_FALSE(window.closeDocument(0));
    EXPECT_EQ(asked, QStringList({"Informe", "Documento 2"}));
    EXPECT_EQ(window.count(), 1);
    EXPECT_EQ(window.currentDocument().body().begin().text(), "Línea 1 de la historia.");
}

TEST_F(Processor, TheStatusBarFollowsTheCaretAcrossPages)
{
    // The expected texts below assume two pages, so the test stops if the layout gives another
    // number.
    ASSERT_EQ(window.currentDocument().pageCount(), 2);
    EXPECT_EQ(window.status(), QStringList({"Página 1", "Página 1 de 2", "Línea 1", "Columna 1"}));
    QTextCursor cursor = window.currentEditor().textCursor();
    cursor.movePosition(QTextCursor::End);
    // The last paragraph, "Línea 70 de la historia.", has 24 characters and columns count from 1,
    // so its end is column 25 and three steps back is column 22.
    cursor.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, 3);
    window.currentEditor().setTextCursor(cursor);
    settle();
    const QStringList status = window.status();

    // The first panel is left out because it follows the scroll position, not the caret.
    EXPECT_EQ(status.mid(1), QStringList({"Página 2 de 2", "Línea 70", "Columna 22"}));
    // The first panel tells the page in the middle of the view.
    window.view(0).verticalScrollBar()->setValue(window.view(0).verticalScrollBar()->maximum());
    EXPECT_EQ(window.status()[0], "Página 2");
    // Scrolling alone changes the panel; the caret is still on page 2.
    window.view(0).verticalScrollBar()->setValue(0);
    EXPECT_EQ(window.status()[0], "Página 1");
}

TEST_F(Processor, ZoomEntriesFitThePage)
{
    PageView& view = window.view(0);
    choose(window, "cbZoom", "50");
    EXPECT_DOUBLE_EQ(view.zoom(), 0.5);
    choose(window, "cbZoom", "Página entera");
    // Turns the first page's rectangle into viewport pixels, to check that all of it can be seen.
    const QRect page =
        view.mapFromScene(QRectF({0, 0}, window.currentDocument().layout().paperPixels())).boundingRect();
    EXPECT_TRUE(view.viewport()->rect().contains(page));
    choose(window, "cbZoom", "Ancho de página");
    EXPECT_EQ(view.fit(), PageView::PageWidth);
    // A new document opens at the chosen fit.
    click(window, "acNuevo");
    // The second document has had no zoom chosen for it, so its fit can only come from the earlier
    // choice.
    EXPECT_EQ(window.view(1).fit(), PageView::PageWidth);
}

TEST_F(Processor, PageSetupSpeaksTheChosenUnitAndRefusesMarginsWithoutRoom)
{
    choose(window, "cbUnidades", "Centímetros");
    // The handler is set up before the click further down that opens the dialog, because it has to
    // run while the dialog is open.
    onDialog("FPagina", [](QDialog& dialog) {
        // The dialog shows centimetres while the layout stores millimetres, so the standard 20 mm
        // appear as 2.0.
        EXPECT_DOUBLE_EQ(find<QDoubleSpinBox>(dialog, "eIzquierdo").value(), 2.0);
        choose(dialog, "cbPapel", "A5");
        choose(dialog, "cbOrientacion", "Horizontal");
        // A5 is 14.8 by 21 cm, and turning it sideways makes the long side the width.
        EXPECT_DOUBLE_EQ(find<QDoubleSpinBox>(dialog, "eAncho").value(), 21.0);
        // Two margins of 10 cm leave 1 cm of the 21 for text, which is too little to accept.
        find<QDoubleSpinBox>(dialog, "eIzquierdo").setValue(10);
        find<QDoubleSpinBox>(dialog, "eDerecho").setValue(10);
        // The warning appears during the next click, so its handler too must be in place first.
        onDialog("", [](QDialog& box) {
            EXPECT_THAT(dynamic_cast<QMessageBox&>(box).text().toStdString(), testing::HasSubstr("márgenes"));
        });
        click(dialog, "sbAceptar");
        // A refusal keeps the dialog open with its values. Margins of 1.5 cm leave 18 cm, and the
        // second click goes through.
        EXPECT_TRUE(dialog.isVisible());
        find<QDoubleSpinBox>(dialog, "eIzquierdo").setValue(1.5);
        find<QDoubleSpinBox>(dialog, "eDerecho").setValue(1.5);
        click(dialog, "sbAceptar");
    });
    click(window, "acPagina");
    const PageLayout& layout = window.currentDocument().layout();
    // Back in millimetres: 21.0 cm is 210 and the margin of 1.5 cm is 15. The smaller page makes
    // the same text take three pages instead of two.
    EXPECT_EQ(layout.paper, QSizeF(210, 148));
    EXPECT_DOUBLE_EQ(layout.margins.left(), 15);
    EXPECT_EQ(window.currentDocument().pageCount(), 3);
    EXPECT_TRUE(window.currentDocument().isModified());
}

TEST_F(Processor, TheRulerSetsTabsAndIndents)
{
    auto& ruler = find<Ruler>(window, "RulerH");
    // At 100 percent a pixel on the ruler equals a pixel in the document, so the distances below
    // need no scaling.
    window.chooseZoom("100");
    settle();
    const Ruler::Markers before = ruler.markers();
    // Markers are measured from the edge of the paper, so the left one stands at the margin of 20
    // mm.
    EXPECT_NEAR(before.left, pixels(20), 0.5);
    // Where the ruler shows the left margin plus 50 pixels, a click sets a tab 50 pixels into the text.
    const int x = ruler
                      .mapFromGlobal(window.view(0).viewport()->mapToGlobal(
                          window.view(0).mapFromScene(QPointF(before.left + 50, 0))))
                      .x();
    QTest::mouseClick(&ruler, Qt::LeftButton, {}, QPoint(x, 16));
    // Tab positions are measured from the start of the text, so the margin is not part of the 50.
    const QList<QTextOption::Tab> tabs = window.currentEditor().textCursor().blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_NEAR(tabs[0].position, 50, 1.5);

    const int left =
        ruler
            .mapFromGlobal(window.view(0).viewport()->mapToGlobal(window.view(0).mapFromScene(QPointF(before.left, 0))))
            .x();
    // Pressing exactly on the left marker takes hold of it, where a click on a free spot would set
    // a tab.
    QTest::mousePress(&ruler, Qt::LeftButton, {}, QPoint(left, 16));
    // The event is built by hand so that it reports the left button as held down, which is what
    // makes the move a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(left + 30, 16), ruler.mapToGlobal(QPointF(left + 30, 16)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&ruler, &move);
    QTest::mouseRelease(&ruler, Qt::LeftButton, {}, QPoint(left + 30, 16));
    EXPECT_NEAR(window.currentEditor().textCursor().blockFormat().leftMargin(), 30, 1.5);
    // The tab set earlier must still be alone: the drag neither adds one nor removes it.
    EXPECT_EQ(window.currentEditor().textCursor().blockFormat().tabPositions().size(), 1);
}

TEST_F(Processor, TablesGrowAndShrinkFromTheirMenu)
{
    window.currentEditor().moveCursor(QTextCursor::End);
    window.insertTable(2, 3);
    // The document owns the table, and the pointer serves to watch it change through the menu
    // entries.
    QTextTable* table = window.currentEditor().textCursor().currentTable();
    ASSERT_TRUE(table);
    QMenu* menu = find<QAction>(window, "acTabla").menu();
    // An unknown text triggers nothing and raises no error; the counts checked afterwards would
    // show it.
    const auto run = [&](const QString& text) {
        for (QAction* entry : menu->actions())
            if (entry->text() == text)
                entry->trigger();
    };
    run("Insertar fila debajo");
    run("Insertar columna a la derecha");
    // From 2 rows and 3 columns, one insertion of each kind gives 3 and 4, and the removal brings
    // the columns back to 3.
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 4);
    run("Eliminar columna");
    EXPECT_EQ(table->columns(), 3);
    // Tables survive storing with the page.
    PagedDocument read;
    // Storing, reading and storing again must still give cell borders, so the table came through
    // as a table.
    read.setStored(window.currentDocument().stored());
    EXPECT_THAT(read.stored().toStdString(), testing::HasSubstr("\\cellx"));
}

TEST_F(Processor, FindAndReplacePassesOverMergeItems)
{
    PageEdit& editor = window.currentEditor();
    editor.setStored("");
    // The word stands here in capitals and later in small letters, with the merge item of the same
    // name between them.
    QTextCursor(editor.document()).insertText("Revisión de la FECHA: ");
    editor.moveCursor(QTextCursor::End);
    editor.insertItem("FECHA");
    editor.textCursor().insertText(" y otra fecha");
    FindReplaceDialog dialog(editor);
    dialog.setSearch("fecha", "cita");
    // Case is ignored, so both plain words are replaced, and the item is not counted.
    EXPECT_EQ(dialog.replaceAll(), 2);
    EXPECT_EQ(editor.toPlainText(), "Revisión de la cita: {FECHA} y otra cita");
    // A single undo reverts both replacements, so they must form one step.
    editor.undo();
    EXPECT_EQ(editor.toPlainText(), "Revisión de la FECHA: {FECHA} y otra fecha");

    editor.moveCursor(QTextCursor::Start);
    EXPECT_TRUE(dialog.findNext());
    // "Revisión de la " has 15 characters, so the first match starts at 15. The next search must
    // jump over the item to the last word.
    EXPECT_EQ(editor.textCursor().selectionStart(), 15);
    EXPECT_TRUE(dialog.findNext());
    EXPECT_EQ(editor.textCursor().selectedText(), "fecha");
    dialog.setSearch("nada", "");
    EXPECT_FALSE(dialog.findNext());
}

TEST_F(Processor, ReadOnlyTextsOnlyShow)
{
    window.setReadOnly(true);
    // Taken after the switch, so the comparison covers just the two attempts below: one through
    // the window's own method, the other through the keyboard.
    const QString before = window.currentDocument().stored();
    window.insertTable(1, 1);
    EXPECT_FALSE(isEnabled(window, "acPagina"));
    QTest::keyClicks(&window.currentEditor(), "x");
    EXPECT_EQ(window.currentDocument().stored(), before);
}

using ProcessorScreenshots = Processor;

// The alias gives these pictures a suite name of their own over the same fixture, so they can be
// selected or left out by name.
TEST_F(ProcessorScreenshots, Window)
{
    window.currentDocument().setShowsPageNumbers(true);
    QTextCursor(&window.currentDocument().header()).insertText("Clínica Dental Sol · Informe clínico");
    // `chooseZoom` takes fixed keys such as "PageWidth", unlike the zoom box, whose entries are
    // chosen by their visible text.
    window.chooseZoom("PageWidth");
    screenshot(window, "word-processor");
    window.chooseZoom("FullPage");
    screenshot(window, "word-processor-whole-page");
}

}  // namespace
