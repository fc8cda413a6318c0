/*
 * Builds a toolbar from the chosen groups and applies its actions to a RichEdit. Actions made by
 * add() share one wrapper, which runs their work only when the editor can be written to, then
 * refreshes the check marks and gives the focus back. Check marks are not kept as state of their
 * own: m_switches pairs an action with a function that reads the editor, and followCaret asks them
 * again whenever the caret or the format changes. The bar uses the editor through a plain pointer,
 * so the editor must be there as long as actions can run.
 */
#include "platform/richtext/FormatBar.h"

#include "platform/richtext/Editing.h"
#include "platform/richtext/RichEdit.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTextList>

namespace richtext {

FormatBar::FormatBar(RichEdit* editor, int groups, QWidget* parent) : QToolBar(parent), m_editor(editor)
{
    setIconSize({16, 16});
    // `groups` is a set of bits. The separator goes in only after earlier actions, so the bar does
    // not begin with one.
    const auto startGroup = [&](Group group) {
        if ((groups & group) && !actions().isEmpty())
            addSeparator();
        return groups & group;
    };
    if (startGroup(Clipboard))
        addClipboard();
    if (startGroup(History)) {
        add("edit-undo", tr("Deshacer"), {}, [this] { m_editor->undo(); });
        add("edit-redo", tr("Rehacer"), {}, [this] { m_editor->redo(); });
    }
    if (startGroup(Font))
        add("dialog-text-and-font", tr("Fuente"), {}, [this] { chooseFont(); });
    if (startGroup(Emphasis))
        addEmphasis();
    if (startGroup(Colours)) {
        add("format-text-color", tr("Color del texto"), {}, [this] { chooseColour(QTextFormat::ForegroundBrush); });
        add("format-fill-color", tr("Color de fondo"), {}, [this] { chooseColour(QTextFormat::BackgroundBrush); });
    }
    if (startGroup(Paragraph))
        addParagraph();
    if (startGroup(Objects)) {
        add("insert-link", tr("Hipervínculo"), {}, [this] { editLink(); });
        add("insert-image", tr("Insertar imagen"), {}, [this] { choosePicture(); });
    }
    connect(editor, &QTextEdit::cursorPositionChanged, this, &FormatBar::followCaret);
    // Needed besides the caret's signal: switching bold on without a selection changes the format
    // but moves nothing.
    connect(editor, &QTextEdit::currentCharFormatChanged, this, &FormatBar::followCaret);
    // Sets the first check marks, before a signal has come.
    followCaret();
}

QAction* FormatBar::add(const char* icon, const QString& text, const QKeySequence& keys, std::function<void()> run,
                        std::function<bool()> checked)
{
    QAction* action = addAction(QIcon::fromTheme(icon), text);
    // The icon's name also serves as the object name by which the action can be looked up.
    action->setObjectName(icon);
    action->setShortcut(keys);
    if (checked) {
        action->setCheckable(true);
        m_switches.emplace_back(action, std::move(checked));
    }
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        if (!m_editor->isReadOnly())
            run();
        // Qt has flipped the check mark by the time this runs. Reading the editor again puts it
        // right when nothing changed, as in a read-only editor.
        followCaret();
        m_editor->setFocus();
    });
    return action;
}

void FormatBar::addClipboard()
{
    add("edit-cut", tr("Cortar"), {}, [this] { m_editor->cut(); });
    // Connected directly, without the wrapper, because copying and selecting must also work in a
    // read-only editor.
    addAction(QIcon::fromTheme("edit-copy"), tr("Copiar"), m_editor, &QTextEdit::copy);
    add("edit-paste", tr("Pegar"), {}, [this] { m_editor->paste(); });
    addAction(QIcon::fromTheme("edit-select-all"), tr("Seleccionar todo"), m_editor, &QTextEdit::selectAll);
}

void FormatBar::addEmphasis()
{
    const auto addSwitch = [this](const char* icon, const QString& text, const QKeySequence& keys, int property, int on,
                                  int off, bool (QFont::*isOn)() const) {
        // Asks the editor, not the action, whose check mark has already flipped when the click
        // arrives.
        const auto checked = [this, isOn] { return (m_editor->currentCharFormat().font().*isOn)(); };
        const auto toggle = [=, this] {
            const int value = checked() ? off : on;
            // Qt reads italic and strike-out as booleans and would take a number for false; weight
            // and underline style are numbers.
            const bool flag = property == QTextFormat::FontItalic || property == QTextFormat::FontStrikeOut;
            setCharacters(property, flag ? QVariant(bool(value)) : QVariant(value));
        };
        add(icon, text, keys, toggle, checked);
    };
    // QFont::bold() holds for weights above medium, so semibold text counts as on and one click
    // makes it normal.
    addSwitch("format-text-bold", tr("Negrita"), QKeySequence::Bold, QTextFormat::FontWeight, QFont::Bold,
              QFont::Normal, &QFont::bold);
    addSwitch("format-text-italic", tr("Cursiva"), QKeySequence::Italic, QTextFormat::FontItalic, true, false,
              &QFont::italic);
    addSwitch("format-text-underline", tr("Subrayado"), QKeySequence::Underline, QTextFormat::TextUnderlineStyle,
              QTextCharFormat::SingleUnderline, QTextCharFormat::NoUnderline, &QFont::underline);
    addSwitch("format-text-strikethrough", tr("Tachado"), {}, QTextFormat::FontStrikeOut, true, false,
              &QFont::strikeOut);
}

void FormatBar::addParagraph()
{
    // No action group ties these buttons together. Choosing one clears the others because
    // followCaret tests each against the paragraph's alignment.
    const auto addAlignment = [this](const char* icon, const QString& text, Qt::AlignmentFlag alignment) {
        add(
            icon, text, {}, [=, this] { m_editor->setAlignment(alignment); },
            [=, this] { return m_editor->alignment().testFlag(alignment); });
    };
    addAlignment("format-justify-left", tr("Alinear a la izquierda"), Qt::AlignLeft);
    addAlignment("format-justify-center", tr("Centrar"), Qt::AlignHCenter);
    addAlignment("format-justify-right", tr("Alinear a la derecha"), Qt::AlignRight);
    addAlignment("format-justify-fill", tr("Justificar"), Qt::AlignJustify);
    addSeparator();

    const auto addList = [this](const char* icon, const QString& text, QTextListFormat::Style style) {
        add(
            icon, text, {}, [=, this] { toggleList(m_editor->textCursor(), style); },
            [=, this] {
                // Null outside a list. The test is the one toggleList makes, so a checked button
                // means that a click takes the paragraphs out.
                const QTextList* list = m_editor->textCursor().currentList();
                return list && list->format().style() == style;
            });
    };
    addList("format-list-unordered", tr("Viñetas"), QTextListFormat::ListDisc);
    addList("format-list-ordered", tr("Numeración"), QTextListFormat::ListDecimal);
    add("format-indent-less", tr("Disminuir sangría"), {}, [this] { changeIndent(m_editor->textCursor(), -1); });
    add("format-indent-more", tr("Aumentar sangría"), {}, [this] { changeIndent(m_editor->textCursor(), 1); });
}

void FormatBar::setCharacters(int property, const QVariant& value)
{
    // Holds this one property, so merging leaves the rest of the format alone. Without a selection
    // it applies to what is typed next.
    QTextCharFormat format;
    format.setProperty(property, value);
    m_editor->mergeCurrentCharFormat(format);
}

void FormatBar::chooseFont()
{
    bool chosen = false;
    // Text may set only part of its font; resolve() fills in the rest from the editor's, so the
    // dialog starts from the font in view.
    const QFont font = QFontDialog::getFont(&chosen, m_editor->currentFont().resolve(m_editor->font()), this);
    if (chosen)
        m_editor->setCurrentFont(font);
}

void FormatBar::chooseColour(int property)
{
    // Where the text has no such brush, the dialog starts at black.
    const QColor colour = QColorDialog::getColor(m_editor->currentCharFormat().brushProperty(property).color(), this);
    // Cancelling gives an invalid colour.
    if (colour.isValid())
        setCharacters(property, QBrush(colour));
}

void FormatBar::editLink()
{
    const QString typed = QInputDialog::getText(this, tr("Hipervínculo"), tr("Dirección"), QLineEdit::Normal,
                                                m_editor->currentCharFormat().anchorHref())
                              .trimmed();
    // Cancelling also gives an empty text, so neither that nor a blank address changes a link.
    if (typed.isEmpty())
        return;
    // Kept to be set again after the insertion, or the text typed next would go on as part of the
    // link.
    const QTextCharFormat around = m_editor->currentCharFormat();
    QTextCharFormat link = around;
    link.setAnchor(true);
    // An address with a colon is taken as complete. Otherwise an at sign makes it a mail address,
    // and its absence a web page.
    link.setAnchorHref(typed.contains(':') ? typed : (typed.contains('@') ? "mailto:" : "https://") + typed);
    link.setFontUnderline(true);
    link.setForeground(palette().link());
    // The selected text stays and takes the link's format. As that began as a copy of the caret's,
    // a selection in mixed formats becomes uniform.
    if (m_editor->textCursor().hasSelection())
        return m_editor->mergeCurrentCharFormat(link);
    // Without a selection the address itself becomes the text, as typed and without the added
    // prefix.
    m_editor->textCursor().insertText(typed, link);
    m_editor->setCurrentCharFormat(around);
}

void FormatBar::choosePicture()
{
    QFile file(QFileDialog::getOpenFileName(this, tr("Insertar imagen"), {},
                                            tr("Imágenes (*.png *.jpg *.jpeg *.gif *.bmp *.tif *.tiff *.ico)")));
    // An empty name means that the dialog was cancelled, which needs no warning. The order
    // matters: the file must be open before it is read, and either step failing leads to the
    // message.
    if (!file.fileName().isEmpty() && !(file.open(QIODevice::ReadOnly) && m_editor->insertPicture(file.readAll())))
        QMessageBox::warning(this, tr("Insertar imagen"), tr("No se puede leer la imagen."));
}

void FormatBar::followCaret()
{
    // setChecked() does not emit triggered(), so refreshing a mark does not run its action.
    for (const auto& [action, checked] : m_switches)
        action->setChecked(checked());
}

}  // namespace richtext
