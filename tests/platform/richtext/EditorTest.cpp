/*
 * Exercises the rich text editor with its format bar, the replacement of markers in a document,
 * and the spell checker. The editor test drives the bar's actions by object name and judges the
 * result by the stored text and the caret's format. The other two work on a bare QTextDocument
 * without any widget.
 */
#include "platform/richtext/Editing.h"
#include "platform/richtext/FormatBar.h"
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/Rtf.h"
#include "platform/richtext/Spelling.h"

#include <gmock/gmock.h>

using namespace richtext;

TEST(Editor, ButtonsFormatTheSelectionUnlessItIsReadOnly)
{
    RichEdit editor;
    FormatBar bar(&editor);
    // The lookup is by object name and its result is used unchecked, so a renamed action crashes
    // the test.
    const auto press = [&](const char* name) { bar.findChild<QAction*>(name)->trigger(); };
    editor.setStored("uno\ndos");
    editor.selectAll();
    for (const char* name : {"format-text-bold", "format-text-italic", "format-text-underline", "format-list-ordered"})
        press(name);
    // Moving to the end drops the selection, so the indent applies to "dos" alone. Undoing it must
    // put the paragraph back in the first list, as number 2.
    editor.moveCursor(QTextCursor::End);
    press("format-indent-more");
    EXPECT_THAT(editor.stored().toStdString(), testing::HasSubstr("\\ilvl1 {\\b\\i\\ul dos}"));
    press("format-indent-less");
    EXPECT_EQ(editor.textCursor().currentList()->itemText(editor.textCursor().block()), "2.");
    press("format-list-ordered");
    EXPECT_FALSE(editor.textCursor().currentList());

    // Read-only blocks the changes, undo included, yet the bar still shows the format of the
    // selection.
    editor.setReadOnly(true);
    editor.selectAll();
    const QString before = editor.stored();
    for (const char* name : {"format-text-bold", "format-justify-right", "edit-undo"})
        press(name);
    EXPECT_EQ(editor.stored(), before);
    EXPECT_TRUE(bar.findChild<QAction*>("format-text-bold")->isChecked());

    // The new text must not inherit the earlier bold, and with rich text off it is stored without
    // RTF around it.
    editor.setStored("otro");
    editor.setAcceptRichText(false);
    EXPECT_EQ(editor.stored(), "otro");
    EXPECT_FALSE(editor.currentFont().bold());
}

TEST(Editor, MarkersAreReplacedOnceAndKeepTheirFormat)
{
    QTextDocument document;
    load(document, R"({\rtf1 a {\b [paciente]}[VACIO][PRF] [PACIENTE]})");
    // Markers match in any case. The [PRF] that arrives inside "ANA [PRF]" stays as it is because
    // inserted text is not searched again, and an empty value just removes its marker.
    replaceMarkers(document, {{"[PACIENTE]", "ANA [PRF]"}, {"[PRF]", "GIL"}, {"[VACIO]", ""}});
    EXPECT_EQ(document.toPlainText(), "a ANA [PRF]GIL ANA [PRF]");
    EXPECT_TRUE(document.find("ANA").charFormat().font().bold());
    EXPECT_FALSE(document.find("GIL").charFormat().font().bold());
}

TEST(Spelling, FindsMistakesInSpanishAndCatalan)
{
    // Both dictionaries are needed below, so the test stops here without them.
    ASSERT_EQ(SpellChecker::dictionaries(), QStringList({"ca_ES", "es_ES"}));
    QTextDocument document("Revisión del 36a en ana@clinica.es\nLa ensía está inflamada");
    SpellChecker spanish("es_ES");
    // The number with a letter and the mail address in the first paragraph must be passed over to
    // reach this word.
    EXPECT_EQ(spanish.nextMistake(document, 0).selectedText(), "ensía");
    EXPECT_TRUE(spanish.suggestions("ensía").contains("encía"));
    spanish.ignore("ensía");
    EXPECT_TRUE(spanish.nextMistake(document, 0).isNull());

    // The middle dot and the curved apostrophe belong to Catalan spelling, so the first mistake is
    // the last word.
    document.setPlainText("Cal col·locar l’implant i donar-li hora demá");
    EXPECT_EQ(SpellChecker("ca_ES").nextMistake(document, 0).selectedText(), "demá");
}
