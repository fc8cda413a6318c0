/*
 * Sets up a labelled edit whose button opens a calendar, a list or a calculator, and passes what
 * is chosen there to picked() or pickedItem(), which subclasses turn into text or a field's value.
 * The options fix the width, the icon and the drop-down. Keys go through filterKey(), which can
 * swallow them or press the button instead.
 */
#include "controls/labelled/AidedEdit.h"

#include "controls/labelled/DropDowns.h"
#include "platform/base/Text.h"
#include "platform/forms/Guard.h"

#include <QKeyEvent>

namespace controls {

AidedEdit::AidedEdit(const QString& name, const QString& caption, TRoundEdit* editor, EditOptions options)
    : Labelled(name, caption), OnEnter(editor->OnEnter), OnExit(editor->OnExit), OnKeyPress(editor->OnKeyPress),
      m_editor(editor), m_options(std::move(options))
{
    // The parameter has been moved from by now, so the set-up reads the member.
    const EditOptions& o = m_options;
    addEditor(editor);
    editor->setCharacters(o.width > 0 ? o.width : o.O_Calendari ? 10 : o.O_Calculadora ? 11 : 0);
    editor->setMajuscules(o.Majuscules);
    if (o.password)
        editor->setEchoMode(QLineEdit::Password);
    forms::on(editor, &QLineEdit::textChanged, this, [this] { OnChange(); });
    OnKeyPress.add(this, [this](QKeyEvent& key) { filterKey(key); });

    const QString icon = o.O_Calendari          ? "view-calendar-day"
                         : o.O_Calculadora      ? ":/controls/calculator.svg"
                         : !o.O_Combo.isEmpty() ? "arrow-down"
                                                : o.buttonIcon;
    if (!icon.isEmpty()) {
        Boto = addButton(icon, {}, [this] { pressButton(); });
        Boto->setHidden(!o.O_Boto_Visible);
        openWithKeys(editor, Boto);
    }
    setEditable(o.Editable);
}

void AidedEdit::filterKey(QKeyEvent& key)
{
    // Control characters are not printable, so Tab, Enter and shortcuts such as Ctrl+C pass
    // through.
    const bool printable = !key.text().isEmpty() && key.text()[0].isPrint();
    if (!items().isEmpty() && (printable || key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete ||
                               key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut))) {
        key.accept();  // a listed field changes only through its list
        if (printable)
            Boto->click();
    } else if (m_options.O_Calendari && printable && !key.text()[0].isDigit()) {
        // Slashes about to be overwritten do not count: with "12/05/2024" a third slash is
        // swallowed, unless the selection holds one of the two. Every other printable non-digit is
        // swallowed.
        const qsizetype slashes = text().count(u'/') - m_editor->selectedText().count(u'/');
        key.setAccepted(key.text() != u"/" || slashes > 1);
    }
}

void AidedEdit::pressButton()
{
    m_editor->setFocus();
    if (!mayPick())
        return;
    // Fires before items() and the text are read, so a handler can still refill the list for this
    // press.
    OnClickButton();
    if (m_options.O_Calendari)
        dropCalendar(*m_editor, parseDate(text()), [this](QDate date) { picked(date); });
    else if (!items().isEmpty())
        dropList(*m_editor, items(), int(items().indexOf(text())), [this](int index) { pickedItem(index); });
    else if (m_options.O_Calculadora)
        dropCalculator(*m_editor, Decimal::parse(text()).value_or(0),
                       [this](Decimal number) { picked(number.rounded(m_options.O_Decimals)); });
}

}  // namespace controls
