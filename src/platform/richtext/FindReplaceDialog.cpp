/*
 * Searches the document of a QTextEdit and replaces what it finds. Both findNext and replaceAll go
 * through next(), which reads the text and options from the fields at each call and passes over
 * merge items; findNext starts again at the top, replaceAll goes through the document once. The
 * dialog keeps a reference to the editor, which must outlive it.
 */
#include "platform/richtext/FindReplaceDialog.h"

#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/richtext/Formats.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>

using namespace forms;

namespace richtext {
namespace {

bool inItem(const QTextCursor& match)
{
    QTextCursor probe(match);
    // A cursor's format is that of the character before it, so a match from 4 to 7 is probed at 5,
    // 6 and 7. One character of an item is enough to rule out the match.
    for (int at = match.selectionStart() + 1; at <= match.selectionEnd(); ++at) {
        probe.setPosition(at);
        if (probe.charFormat().hasProperty(ItemName))
            return true;
    }
    return false;
}

}  // namespace

FindReplaceDialog::FindReplaceDialog(QTextEdit& editor)
    : Dialog("FBuscar", tr("Buscar y reemplazar"), &editor), m_editor(editor), m_found(named("eBuscar", new QLineEdit)),
      m_replacement(named("eReemplazar", new QLineEdit)),
      m_case(named("cbMayusculas", new QCheckBox(tr("Distinguir mayúsculas")))),
      m_words(named("cbPalabras", new QCheckBox(tr("Palabras completas")))), m_outcome(note({}, "lbResultado"))
{
    m_found->setText(editor.textCursor().selectedText());
    Row{
        grow(Column{Grid{{tr("Buscar"), m_found}, {tr("Reemplazar por"), m_replacement}}, m_case, m_words, m_outcome}),
        Column{
            acceptButton("sbSiguiente", tr("Buscar siguiente"),
                         [this] { m_outcome->setText(findNext() ? QString() : tr("No se ha encontrado el texto.")); }),
            button("sbReemplazar", tr("Reemplazar"), {}, [this] { replace(); }),
            button("sbReemplazarTodo", tr("Reemplazar todo"), {},
                   [this] { m_outcome->setText(tr("%n reemplazos.", nullptr, replaceAll())); }),
            stretch(),
            rejectButton("sbCerrar", tr("Cerrar")),
        },
    }
        .attachTo(this);
}

void FindReplaceDialog::setSearch(const QString& found, const QString& replacement)
{
    m_found->setText(found);
    m_replacement->setText(replacement);
}

QTextCursor FindReplaceDialog::next(const QTextCursor& from) const
{
    // The null cursor counts as no match, so an empty field neither selects nor replaces.
    if (m_found->text().isEmpty())
        return {};
    QTextDocument::FindFlags flags;
    if (m_case->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (m_words->isChecked())
        flags |= QTextDocument::FindWholeWords;
    const QTextDocument& document = *m_editor.document();
    QTextCursor match = document.find(m_found->text(), from, flags);
    // A search from a cursor with a selection starts at the end of that selection, so each round
    // moves past the rejected match.
    while (!match.isNull() && inItem(match))
        match = document.find(m_found->text(), match, flags);
    return match;
}

bool FindReplaceDialog::findNext()
{
    QTextCursor from = m_editor.textCursor();
    from.setPosition(from.selectionEnd());
    QTextCursor match = next(from);
    // Second try, from the top. It can come back to the match already selected when there is no
    // other.
    if (match.isNull())
        match = next(QTextCursor(m_editor.document()));
    if (match.isNull())
        return false;
    m_editor.setTextCursor(match);
    return true;
}

void FindReplaceDialog::replace()
{
    QTextCursor selected = m_editor.textCursor();
    const Qt::CaseSensitivity sensitivity = m_case->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Replaces only a selection that equals the text sought. With something else selected, the
    // first click just finds a match and the second replaces it.
    if (!m_editor.isReadOnly() && selected.hasSelection() && !inItem(selected) &&
        selected.selectedText().compare(m_found->text(), sensitivity) == 0)
        selected.insertText(m_replacement->text());
    findNext();
}

int FindReplaceDialog::replaceAll()
{
    if (m_editor.isReadOnly())
        return 0;
    int replaced = 0;
    QTextCursor step(m_editor.document());
    // An edit block holds for the whole document, so it also takes in the changes made through the
    // other cursors below.
    step.beginEditBlock();
    // The cursor stands behind the new text after the insertion, so replacing "a" by "aa" does not
    // find its own result and comes to an end.
    for (QTextCursor match = next(QTextCursor(m_editor.document())); !match.isNull(); match = next(match)) {
        match.insertText(m_replacement->text());
        ++replaced;
    }
    step.endEditBlock();
    return replaced;
}

}  // namespace richtext
