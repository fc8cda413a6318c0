/*
 * Gives AidedEdit a free-standing text that can also be read and set as a date, a number or a list
 * entry. The text is the source of the value; m_lastDate and m_index only remember what it no
 * longer tells.
 */
#include "controls/labelled/EditLabelO.h"

#include "platform/base/Text.h"

TEditLabelO::TEditLabelO(const QString& name, const QString& caption, const controls::EditOptions& options)
    : AidedEdit(name, caption, options.O_Calculadora ? new TRoundEditCalc({}, options.O_Decimals) : new TRoundEdit,
                options),
      Edit(static_cast<TRoundEdit*>(focusProxy()))
{
    if (options.MaxLength > 0)
        Edit->setMaxLength(options.MaxLength);
    if (!options.O_Calendari)
        return;
    // O_Calendari_Data() falls back on m_lastDate, so text that is no date leaves the last one as
    // it was.
    OnChange.add(this, [this] { m_lastDate = O_Calendari_Data(); });
    OnExit.add(this, [this] {
        if (date().isValid())
            setDate(date());
    });
}

void TEditLabelO::setText(const QString& text)
{
    if (text == Edit->text())
        return;
    Edit->setText(text);
    // A long text then shows from its beginning, and the cursor of a user who is typing is left
    // alone.
    if (!Edit->hasFocus())
        Edit->setCursorPosition(0);
}

QDate TEditLabelO::date() const
{
    return parseDate(text());
}

void TEditLabelO::setDate(QDate date)
{
    // Set before the text, so an invalid date also wipes the remembered one.
    m_lastDate = date;
    setText(formatDate(date));
}

Decimal TEditLabelO::O_Calculadora_Float() const
{
    return Decimal::parse(text()).value_or(0).rounded(options().O_Decimals);
}

void TEditLabelO::setNumber(Decimal number)
{
    setText(number.format(controls::numberFormat(options().O_Decimals)));
}

int TEditLabelO::itemIndex() const
{
    // Entries may repeat, so the one chosen comes before any that merely reads the same.
    return m_index >= 0 && items().value(m_index) == text() ? m_index : int(items().indexOf(text()));
}

void TEditLabelO::ComboItemClick(int index)
{
    if (index < 0 || index >= items().size())
        return;
    // Set first, because setText() fires OnChange, whose handlers may ask for itemIndex().
    m_index = index;
    setText(items()[index]);
}

void TEditLabelO::picked(const db::Value& value)
{
    if (options().O_Calendari)
        setDate(value.toDate());
    else
        setNumber(value.toDecimal());
}

TDtLabel::TDtLabel(const QString& name, const QString& caption, QDate date)
    : TEditLabelO(name, caption, {.O_Calendari = true})
{
    setDate(date);
}
