/*
 * Checks the RTF reader and writer against each other, against RTF in the style of other programs,
 * and against damaged input. `sampleRtf` builds a document with formats, lists, a table, a merge
 * item and a picture and returns it as RTF; the storing, outside reader and damage tests all start
 * from it. The outside reader is the unrtf program, which must be installed. The damage test draws
 * from a fixed seed and limits the time each input may take.
 */
#include "platform/richtext/Rtf.h"

#include "platform/richtext/Formats.h"

#include <gmock/gmock.h>

using namespace richtext;

namespace {

// Encodes the same small red image on every call, so a test can ask for the bytes again and
// compare them with what a document kept. `save` opens the buffer by itself.
QByteArray pictureBytes(const char* kind)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    image.save(&buffer, kind);
    return buffer.data();
}

/// A text that uses everything the writer knows.
QString sampleRtf()
{
    QTextDocument document;
    // The braces and the backslash are RTF syntax and must be escaped, while the euro sign and the
    // emoji lie outside Latin-1. The emoji even takes two UTF-16 units.
    document.setHtml(R"(<p align="center" style="margin-left:20px; line-height:150%">Informe
        <b>clínico</b> <span style="font-family:Arial; font-size:14pt; color:#c00000; background:#ffff00">{€ 😀\}</span>
        <a href="https://example.org/a?b=1">enlace</a></p>
        <ol><li>uno</li><ul><li>dentro</li></ul><li>dos</li></ol>
        <table border="1"><tr><td colspan="2" bgcolor="#00ff00">ancha</td><td rowspan="2">alta</td></tr>
        <tr><td>a<br>b</td><td><p>c</p><p>d</p></td></tr></table><p>fin</p>)");
    // HTML has no notion of a merge item, so the item and the picture are added through a cursor.
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat item;
    item.setProperty(ItemName, "PACIENTE");
    cursor.insertText("{PACIENTE}", item);
    cursor.insertImage(*pictureFormat(pictureBytes("JPEG")));
    return toRtf(document);
}

// A missing text is reported but does not stop the test; the caller then goes on with a null
// cursor. A successful match is selected, so `charFormat` gives the format of the found text.
QTextCursor find(const QTextDocument& document, const QString& text)
{
    const QTextCursor found = document.find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    return found;
}

}  // namespace

TEST(Rtf, KeepsEverythingThroughStoring)
{
    const QString stored = sampleRtf();
    QTextDocument document;
    load(document, stored);
    // Reading and writing again must give the same string, or a text would drift a little each
    // time it is stored.
    EXPECT_EQ(toRtf(document).toStdString(), stored.toStdString());

    EXPECT_EQ(find(document, "clínico").charFormat().fontWeight(), QFont::Bold);
    // Text without a size of its own must come back without one, not with the default written into
    // it.
    EXPECT_FALSE(find(document, "Informe").charFormat().hasProperty(QTextFormat::FontPointSize));
    const QTextCharFormat loud = find(document, "{€ 😀\\}").charFormat();
    EXPECT_EQ(loud.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(loud.fontPointSize(), 14);
    EXPECT_EQ(loud.foreground().color(), QColor("#c00000"));
    EXPECT_EQ(loud.background().color(), QColor("#ffff00"));
    EXPECT_EQ(find(document, "enlace").charFormat().anchorHref(), "https://example.org/a?b=1");
    EXPECT_EQ(find(document, "{PACIENTE}").charFormat().stringProperty(ItemName), "PACIENTE");

    const QTextBlockFormat first = document.firstBlock().blockFormat();
    EXPECT_EQ(first.alignment(), Qt::AlignHCenter);
    EXPECT_EQ(first.leftMargin(), 20);
    EXPECT_EQ(first.lineHeight(), 150);

    const QTextCursor second = find(document, "dos");
    ASSERT_TRUE(second.currentList());
    // The nested item between "uno" and "dos" must not restart the numbering.
    EXPECT_EQ(second.currentList()->itemText(second.block()), "2.");
    EXPECT_EQ(find(document, "dentro").currentList()->format().indent(), 2);

    const QTextTable* table = find(document, "ancha").currentTable();
    ASSERT_TRUE(table);
    // "ancha" covers columns 0 and 1 and "alta" stands in column 2 across both rows, which makes
    // three columns.
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 0).format().background().color(), QColor("#00ff00"));
    EXPECT_EQ(table->cellAt(0, 2).rowSpan(), 2);

    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    // JPEG loses detail when encoded again, so the original bytes have to be kept, not just a
    // similar picture.
    EXPECT_EQ(pictureOf(document, end.charFormat().toImageFormat())->bytes, pictureBytes("JPEG"));
}

TEST(Rtf, ReadsTheTextOfWhatOthersWrite)
{
    const std::pair<QString, QString> cases[] = {
        {"plain {text}\r\n\\b", "plain {text}\n\\b"},
        {R"({\rtf1\ansi Ma\'f1ana \'80\par dos\par})", "Mañana €\ndos"},
        {R"({\rtf1 decodificado: ñ€})", "decodificado: ñ€"},
        {R"({\rtf1\ansicpg1250 \'b3})", "ł"},
        {R"({\rtf1{\fonttbl{\f1\fcharset204 A;}{\f2\fcharset128 B;}}\f1\'c4\'e0 \f2\'82\'a0})", "Да あ"},
        {R"({\rtf1\uc2\u8364\'80\'80a{\uc0\u-10179\u-8704}b\u241??c})", "€a😀bñc"},
        {R"({\rtf1{\info{\title x}}{\*\unknown y}{\header z}{\v oculto}a\tab b\line c})", "a\tb\nc"},
        {R"({\rtf1{\listtext 1.\tab}uno\par{\pict\bin3 }}}}fin})", "uno\nfin"},
        {R"({\rtf1\trowd\cellx900\cellx1800\intbl a\cell b\cell\row\pard fin})", "a\tb\nfin"},
        {R"({\rtf1\intbl a\cell sin cerrar)", "a\tsin cerrar"},
        {R"({\rtf1 dentro} fuera)", "dentro"},
    };
    for (const auto& [stored, text] : cases)
        EXPECT_EQ(toPlainText(stored).toStdString(), text.toStdString());

    // RTF bytes are read by the code page they declare. Other text counts as UTF-8 if it is valid,
    // and otherwise as Windows-1252, where F1 is ñ and 80 is the euro sign.
    EXPECT_EQ(toPlainText(fromBytes("{\\rtf1\\ansicpg1251 \xC4\xE0}")), "Да");
    EXPECT_EQ(fromBytes("a\xF1o \x80"), "año €");
    EXPECT_EQ(fromBytes("año"), "año");
}

TEST(Rtf, ReadsABitmapAtItsWantedSize)
{
    QTextDocument document;
    // An RTF bitmap lacks the 14-byte header of a BMP file, so it is cut off. The wanted width of
    // 600 twips is 40 pixels at 96 per inch, and the scale of 50 percent halves it to 20.
    load(document, "{\\rtf1{\\pict\\dibitmap0\\picwgoal600\\picscalex50 " + pictureBytes("BMP").mid(14).toHex() + "}}");
    const QTextImageFormat format = QTextCursor(&document).charFormat().toImageFormat();
    EXPECT_EQ(format.width(), 20);
    const QImage image = QImage::fromData(pictureOf(document, format).value().bytes);
    // Swapped colour channels would turn the red to blue; the margins allow for small differences
    // in shade.
    EXPECT_GT(image.pixelColor(1, 1).red(), 240);
    EXPECT_LT(image.pixelColor(1, 1).blue(), 15);
}

TEST(Rtf, AnOutsideReaderUnderstandsIt)
{
    QProcess unrtf;
    unrtf.start("unrtf", {"--html", "--nopict"});
    unrtf.write(sampleRtf().toLatin1());
    // unrtf reads its input to the end, so the channel must be closed before waiting for it to
    // finish.
    unrtf.closeWriteChannel();
    ASSERT_TRUE(unrtf.waitForFinished());
    EXPECT_THAT(unrtf.readAll().toStdString(),
                testing::AllOf(testing::HasSubstr("<b>cl&iacute;nico</b>"), testing::HasSubstr("<table")));
}

TEST(Rtf, DamagedTextNeverCrashesOrHangs)
{
    QLoggingCategory::setFilterRules("qt.gui.imageio*=false");
    const QString sample = sampleRtf();
    // Fragments with structural control words, unfinished escapes and extreme numbers; the longest
    // \cellx value does not fit in 32 bits.
    const QStringList splinters =
        QString(
            R"({ } \ \' \u \u-536 \uc9 \bin9 \cell \row \trowd \intbl \pard \par \cellx-5 \cellx99999999999 \clmrg )"
            R"(\clvmrg \* \pict \fonttbl \colortbl \pn \fldinst \fs99999 \li-9 \sl1\slmult1 \ilvl99 \cf77 \page)")
            .split(' ');
    QStringList inputs;
    // Repeating a piece 3000 times brings out deep nesting and costs that grow faster than the
    // input.
    for (const char* piece : {"{", "\\cell ", "a\\cell\\row ", "\\tx9", "{\\pict}", "\\clvmrg\\cellx1\\cell\\row"})
        inputs << "{\\rtf1 " + QString(piece).repeated(3000);
    QRandomGenerator random(7);
    // When set, the variable replaces the 1500 rounds, so it can lower them as well.
    for (int round = qEnvironmentVariableIsSet("FUZZ_ROUNDS") ? qEnvironmentVariableIntValue("FUZZ_ROUNDS") : 1500;
         round > 0; --round) {
        QString damaged = sample;
        for (int wounds = random.bounded(1, 25); wounds > 0; --wounds) {
            // Positions start at 6, which leaves the opening "{\rtf1" alone; without it the input
            // would pass as plain text and skip the parser. A wound replaces up to 11 characters.
            damaged.replace(random.bounded(6, int(damaged.size()) + 1), random.bounded(12),
                            splinters[random.bounded(splinters.size())]);
        }
        // `left(-1)` keeps the whole text, so one round in four is cut short at a random place.
        inputs << damaged.left(round % 4 ? -1 : random.bounded(damaged.size()));
    }

    for (const QString& input : inputs) {
        QElapsedTimer timer;
        timer.start();
        QTextDocument document;
        load(document, input);
        // A bad table may load quietly and fail only when laid out, so a width is set and the size
        // is asked for, which forces the layout.
        document.setTextWidth(500);
        document.size();
        toPlainText(toRtf(document));
        // The limit is per input and covers loading, layout, writing and reading back together.
        ASSERT_LT(timer.elapsed(), 20'000) << input.left(3000).toStdString();
    }
}
