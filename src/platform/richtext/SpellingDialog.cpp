/*
 * Walks through an editor's spelling mistakes one at a time. showMistakeFrom finds and selects the
 * next one and fills the fields; each button then acts on m_mistake and searches on from behind
 * it. The search runs forward to the document's end, where the dialog accepts itself.
 */
#include "platform/richtext/SpellingDialog.h"

#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

using namespace forms;

namespace richtext {

SpellingDialog::SpellingDialog(QTextEdit& editor, const QString& dictionary)
    : Dialog("FCorrector", tr("Corrector"), &editor), m_editor(editor), m_checker(dictionary),
      m_word(heading({}, "lbParaula")), m_correction(named("eCorreccio", new QLineEdit)),
      m_suggestions(named("lbSuggeriments", new QListWidget))
{
    setTextColour(m_word, colours::danger);
    on(m_suggestions, &QListWidget::currentTextChanged, this,
       [this](const QString& text) { m_correction->setText(text); });
    on(m_suggestions, &QListWidget::itemDoubleClicked, this, [this] { replace(); });

    // Reads m_mistake when clicked, so it goes on from the mistake shown at that moment.
    const auto skip = [this] { showMistakeFrom(m_mistake.selectionEnd()); };
    const auto skipAlways = [this, skip] {
        // Ignored before moving on, or the search would stop at the word's next occurrence.
        m_checker.ignore(m_mistake.selectedText());
        skip();
    };
    Row{
        grow(Column{tr("No está en el diccionario"), m_word, tr("Cambiar por"), m_correction, grow(m_suggestions)}),
        Column{
            acceptButton("sbCambiar", tr("Cambiar"), [this] { replace(); }),
            button("sbOmitir", tr("Omitir"), {}, skip),
            button("sbOmitirTodas", tr("Omitir todas"), {}, skipAlways),
            stretch(),
            rejectButton("sbCerrar", tr("Cerrar")),
        },
    }
        .attachTo(this);
}

void SpellingDialog::showMistakeFrom(int position)
{
    m_mistake = m_checker.nextMistake(*m_editor.document(), position);
    if (m_mistake.isNull())
        return accept();
    const QString word = m_mistake.selectedText();
    const QStringList suggestions = m_checker.suggestions(word);
    m_editor.setTextCursor(m_mistake);
    m_word->setText(word);
    m_suggestions->clear();
    m_suggestions->addItems(suggestions);
    m_suggestions->setCurrentRow(0);
    // Set after the list, whose row changes write to this field too; without suggestions the word
    // itself is offered for editing.
    m_correction->setText(suggestions.value(0, word));
}

void SpellingDialog::replace()
{
    // Replaces the selected word and leaves the cursor behind the new text, so the correction
    // isn't checked again: three letters put at 10 continue the search from 13.
    m_mistake.insertText(m_correction->text());
    showMistakeFrom(m_mistake.position());
}

}  // namespace richtext
