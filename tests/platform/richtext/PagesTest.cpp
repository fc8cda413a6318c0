/*
 * Tests paged documents from storing to PDF, and the editor and view that show them.
 * `PagedDocument` holds a body, header, footer and page layout that travel together as one RTF
 * string; the tests store it, read it into a second object and compare. The `Items` tests send
 * real key and mouse events to a `PageEdit` to check that a merge item behaves as one unit. The
 * PDF test runs the external tools pdfinfo and pdftotext, so both must be installed. The
 * screenshot test at the end produces pictures and asserts nothing itself.
 */
#include "platform/richtext/Pages.h"
#include "platform/richtext/Formats.h"
#include "platform/richtext/PageEdit.h"
#include "platform/richtext/Rtf.h"

#include "support/Tools.h"
#include "support/Ui.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gmock/gmock.h>

using namespace richtext;
using testing::HasSubstr;

namespace {

void fill(PagedDocument& pages, int paragraphs)
{
    QTextCursor cursor(&pages.body());
    cursor.movePosition(QTextCursor::End);
    for (int i = 1; i <= paragraphs; ++i) {
        // An empty body already has one block, which takes the first paragraph; otherwise a new
        // one is opened. The empty formats keep the style of the preceding text from carrying
        // over.
        if (i > 1 || !pages.body().isEmpty())
            cursor.insertBlock({}, {});
        cursor.insertText(QString("Párrafo %1 del informe clínico.").arg(i));
    }
}

TEST(Pages, LayoutHeaderAndFooterTravelInsideTheRtf)
{
    PagedDocument pages;
    EXPECT_EQ(pages.layout(), PageLayout::standard());
    PageLayout letter;
    // Sizes are in millimetres, and a paper wider than it is high is what makes the page
    // landscape. The margins run left, top, right, bottom.
    letter.paper = {279.4, 215.9};
    letter.margins = {25, 15, 10, 30};
    letter.header = 8;
    letter.footer = 12;
    pages.setLayout(letter);
    QTextCursor(&pages.header()).insertText("Clínica Dental Sol");
    pages.setShowsPageNumbers(true);
    QTextCursor(&pages.body()).insertText("Cuerpo");
    EXPECT_TRUE(pages.isModified());

    const QString stored = pages.stored();
    // RTF measures in twips, 1440 to the inch of 25.4 mm. So 279.4 mm gives 15840, the left margin
    // of 25 mm gives 1417, the right one of 10 mm gives 567 and the top one of 15 mm gives 850.
    EXPECT_THAT(stored.toStdString(), HasSubstr("\\paperw15840\\paperh12240\\margl1417\\margr567\\margt850"));
    EXPECT_THAT(stored.toStdString(), HasSubstr("\\headery454\\footery680"));
    EXPECT_THAT(stored.toStdString(), HasSubstr("\\chpgn"));

    PagedDocument read;
    read.setStored(stored);
    EXPECT_TRUE(read.layout().landscape());
    // Rounding to whole twips shifts a length by less than 0.01 mm, well inside the tolerance.
    EXPECT_NEAR(read.layout().paper.width(), 279.4, 0.05);
    EXPECT_NEAR(read.layout().margins.bottom(), 30, 0.05);
    EXPECT_NEAR(read.layout().footer, 12, 0.05);
    EXPECT_EQ(read.header().toPlainText(), "Clínica Dental Sol");
    EXPECT_EQ(read.body().toPlainText(), "Cuerpo");
    EXPECT_TRUE(read.showsPageNumbers());
    // Loading a stored text does not count as a change.
    EXPECT_FALSE(read.isModified());
    // The body alone is what older readers of the column see.
    EXPECT_EQ(toPlainText(stored), "Cuerpo");

    // The number lives in the footer, so switching it off must leave no remains there.
    read.setShowsPageNumbers(false);
    EXPECT_FALSE(read.showsPageNumbers());
    EXPECT_EQ(read.footer().toPlainText(), "");
}

TEST(Pages, TextsWithoutAPageTakeTheStandardOne)
{
    // The first two texts give no page at all. The third has margins of 6000 twips on either side,
    // 12000 together, on a paper 11906 wide; with no room left for text, the standard margins
    // apply.
    for (const QString& stored : {QString("texto plano"), QString(R"({\rtf1 {\b negrita}\par})"),
                                  QString(R"({\rtf1\paperw11906\paperh16838\margl6000\margr6000 casi nada\par})")}) {
        PagedDocument pages;
        pages.setStored(stored);
        EXPECT_EQ(pages.layout().margins, PageLayout::standard().margins) << stored.toStdString();
        EXPECT_NEAR(pages.layout().paper.height(), 297, 0.05);
        EXPECT_EQ(pages.header().toPlainText(), "");
        EXPECT_FALSE(pages.body().toPlainText().isEmpty());
    }
}

TEST(Pages, ThePdfIsPaginatedAsOnScreen)
{
    PagedDocument pages;
    QTextCursor(&pages.header()).insertText("Clínica Dental Sol");
    QTextCursor(&pages.footer()).insertText("Pie de página");
    pages.setShowsPageNumbers(true);
    fill(pages, 80);
    // The later counts build on this one, so the test stops if the paragraphs do not fill exactly
    // two pages.
    ASSERT_EQ(pages.pageCount(), 2);
    QTextCursor cursor(&pages.body());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat breaking;
    // The forced break puts the signature on a page of its own, although page 2 may still have
    // room.
    breaking.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(breaking);
    cursor.insertText("Firma del paciente !!signature1!!");
    ASSERT_EQ(pages.pageCount(), 3);

    // The page break survives storing, and so does the pagination.
    PagedDocument read;
    read.setStored(pages.stored());
    EXPECT_EQ(read.pageCount(), 3);

    QTemporaryDir folder;
    const QString pdf = folder.filePath("informe.pdf");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The PDF comes from the copy that was read back, so it also proves what storing kept.
    file.write(read.toPdf("Informe"));
    // Closing writes out what is still buffered, before another process opens the file.
    file.close();
    const QString info = runTool("pdfinfo", {pdf}).out;
    EXPECT_THAT(info.toStdString(), HasSubstr("(A4)"));
    EXPECT_THAT(info.toStdString(), testing::ContainsRegex("Pages: +3"));
    for (int page = 1; page <= 3; ++page) {
        // Equal first and last page numbers extract a single page, and -layout keeps the text in
        // its printed arrangement, so the footer comes last.
        const QString text =
            runTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"}).out;
        EXPECT_THAT(text.toStdString(), HasSubstr("Clínica Dental Sol"));
        // The page number follows the footer's own text on the same line, as in "Pie de página 2".
        EXPECT_THAT(text.simplified().toStdString(),
                    testing::EndsWith(QString("Pie de página %1").arg(page).toStdString()));
    }
    EXPECT_THAT(runTool("pdftotext", {"-f", "3", "-l", "3", pdf, "-"}).out.toStdString(), HasSubstr("!!signature1!!"));
    EXPECT_THAT(runTool("pdftotext", {"-f", "1", "-l", "1", pdf, "-"}).out.toStdString(), HasSubstr("Párrafo 1 del"));
}

// Starts each test with one merge item in the middle of a sentence, in an editor that is shown and
// focused so that it can take simulated input. The positions 10 and 20 used throughout are the
// item's two edges.
class Items : public testing::Test {
protected:
    void SetUp() override
    {
        editor.setStored("Paciente:  y fin");
        QTextCursor cursor = editor.textCursor();
        // Position 10 lies between the two blanks, so the item ends up with one on either side.
        cursor.setPosition(10);
        editor.setTextCursor(cursor);
        editor.insertItem("PACIENTE");  // "Paciente: {PACIENTE} y fin", the item from 10 to 20.
        editor.show();
        editor.setFocus();
    }

    // Moves the anchor along with the caret, which drops any selection.
    void at(int position)
    {
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(position);
        editor.setTextCursor(cursor);
    }

    int caret() { return editor.textCursor().position(); }
    QString text() { return editor.toPlainText(); }

    // The editor keeps working on these pages, so they are declared first: built before it and
    // destroyed after it.
    PagedDocument pages;
    PageEdit editor{pages};
};

TEST_F(Items, TheCaretPassesAnItemAsOneUnit)
{
    EXPECT_EQ(text(), "Paciente: {PACIENTE} y fin");
    at(10);
    QTest::keyClick(&editor, Qt::Key_Right);
    EXPECT_EQ(caret(), 20);
    QTest::keyClick(&editor, Qt::Key_Left);
    EXPECT_EQ(caret(), 10);
    QTest::keyClick(&editor, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(editor.textCursor().selectedText(), "{PACIENTE}");
    // A click inside an item puts the caret at its nearer edge.
    QTextCursor inside = editor.textCursor();
    // This cursor only supplies coordinates; the editor's own caret moves by the click. Position
    // 12 is 2 from the left edge and 8 from the right, so the caret goes to 10, and from 18 it
    // goes to 20.
    inside.setPosition(12);
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, editor.cursorRect(inside).center());
    EXPECT_EQ(caret(), 10);
    inside.setPosition(18);
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, editor.cursorRect(inside).center());
    EXPECT_EQ(caret(), 20);
}

TEST_F(Items, TypingNeverEntersAnItem)
{
    // The far edge comes first, because typing at 10 would shift the item's end to 21.
    at(20);
    QTest::keyClicks(&editor, "X");
    at(10);
    QTest::keyClicks(&editor, "Y");
    EXPECT_EQ(text(), "Paciente: Y{PACIENTE}X y fin");
    // The text alone cannot show whether a letter joined the item. The fragments can: the one
    // marked with ItemName must still hold the bare item.
    const QTextBlock block = editor.document()->begin();
    QStringList items;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().hasProperty(ItemName))
            items << it.fragment().text();
    EXPECT_EQ(items, QStringList{"{PACIENTE}"});
    // An item at the start of a paragraph gives its format to nothing typed before it.
    editor.setStored("");
    editor.insertItem("EDAD");
    at(0);
    QTest::keyClicks(&editor, "Z");
    EXPECT_FALSE(editor.document()->begin().begin().fragment().charFormat().hasProperty(ItemName));
}

TEST_F(Items, ADeletionTakesTheItemWhole)
{
    at(20);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(text(), "Paciente:  y fin");
    // One undo has to bring back the whole item, so its removal must be a single step.
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "Paciente: {PACIENTE} y fin");
    at(10);
    QTest::keyClick(&editor, Qt::Key_Delete);
    EXPECT_EQ(text(), "Paciente:  y fin");
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);

    // A selection that reaches into an item takes all of it, whether deleted or typed over.
    QTextCursor cursor = editor.textCursor();
    // The selection from 5 to 14 ends inside the item and must grow to 20. Typing then leaves
    // "Pacie", the new letter and " y fin".
    cursor.setPosition(5);
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    QTest::keyClicks(&editor, "Q");
    EXPECT_EQ(text(), "PacieQ y fin");
    // The field must leave the stored RTF too, not just the visible text.
    EXPECT_EQ(editor.stored().contains("MERGEFIELD"), false);
}

TEST_F(Items, ItemsSurviveStoringAsMergeFields)
{
    const QString stored = editor.stored();
    EXPECT_THAT(stored.toStdString(), HasSubstr("MERGEFIELD PACIENTE"));
    PagedDocument read;
    read.setStored(stored);
    PageEdit other(read);
    // Position 15 is inside, so the item's bounds come back. An edge such as 10 belongs to no
    // item, which is reported as a pair of zeros.
    EXPECT_EQ(other.itemAround(15), std::pair(10, 20));
    EXPECT_EQ(other.itemAround(10), std::pair(0, 0));
}

TEST(PageView, FitsAPageToTheWindow)
{
    PagedDocument pages;
    fill(pages, 80);
    PageView view(pages);
    view.resize(900, 600);
    view.show();
    view.setFit(PageView::WholePage);
    // The first page starts at the scene's origin, so its paper size gives its rectangle, turned
    // here into viewport pixels.
    const QRect page = view.mapFromScene(QRectF(QPointF(0, 0), pages.layout().paperPixels())).boundingRect();
    EXPECT_TRUE(view.viewport()->rect().contains(page)) << page.width() << "x" << page.height();
    // The lower bound rules out a page that fits merely by being tiny: it must use most of the 600
    // pixels of height.
    EXPECT_GT(page.height(), 500);
    view.setFit(PageView::PageWidth);
    EXPECT_GT(view.zoom(), 0.9);
    // The fit stays in force, so a wider window must raise the zoom without another call.
    view.resize(1200, 600);
    EXPECT_GT(view.zoom(), 1.2);
    // An explicit zoom ends the automatic fit.
    view.setZoom(0.5);
    EXPECT_EQ(view.fit(), PageView::Percent);
    // The 80 paragraphs fill two pages. The editor keeps its full size in scene pixels even at
    // half zoom, since the view does the scaling.
    EXPECT_EQ(view.editor().height(), qRound(pages.layout().paperPixels().height() * 2));
}

TEST(PageViewScreenshots, AReportOnItsPages)
{
    PagedDocument pages;
    // Covers a header, a numbered footer, merge fields and a bordered table in one report. RTF
    // writes accented letters as hexadecimal escapes, so \'ed is í.
    pages.setStored(
        R"({\rtf1\ansi{\fonttbl{\f0 Liberation Sans;}}\fs22)"
        R"({\header\pard\qr{\b Cl\'ednica Dental Sol}\par\pard\qr\fs18 C/ Mayor 12, Girona\par})"
        R"({\footer\pard\qc\fs18 P\'e1gina {\chpgn}\par})"
        R"(\pard\qc{\b\fs32 Informe cl\'ednico}\par\pard\par)"
        R"(\pard Paciente: {\field{\*\fldinst MERGEFIELD PACIENTE}{\fldrslt \{PACIENTE\}}}\par)"
        R"(\pard Fecha: {\field{\*\fldinst MERGEFIELD FECHA}{\fldrslt \{FECHA\}}}\par\pard\par)"
        R"(\trowd\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx3000)"
        R"(\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx9600)"
        R"(\pard\intbl Diagn\'f3stico\cell\pard\intbl {\field{\*\fldinst MERGEFIELD DIAGNOSTICO}{\fldrslt \{DIAGNOSTICO\}}}\cell\row)"
        R"(\pard\par\pard Se aconseja control en seis meses.\par})");
    // These paragraphs are added after the text just loaded, each in a new block.
    fill(pages, 40);
    PageView view(pages);
    view.resize(1000, 680);
    view.setFit(PageView::PageWidth);
    screenshot(view, "page-editor");
    view.setFit(PageView::WholePage);
    screenshot(view, "page-editor-whole-page");
}

}  // namespace
