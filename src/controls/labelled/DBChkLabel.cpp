/*
 * Binds a check box to a field through a FieldLink, which shows the field's value and takes the
 * user's clicks.
 */
#include "controls/labelled/DBChkLabel.h"

#include "platform/forms/Guard.h"

TDBChkLabel::TDBChkLabel(const QString& name, const QString& caption, data::DataSet& set, const QString& field,
                         db::Value checked, db::Value unchecked)
    : Labelled(name, {}), CheckBox(new QCheckBox(caption)), m_link(new controls::FieldLink(set, field, this))
{
    addEditor(CheckBox);
    // Any value other than `checked` shows as an empty box.
    m_link->show = [this, checked](const db::Value& value) { CheckBox->setChecked(value == checked); };
    m_link->revert();
    forms::on(CheckBox, &QCheckBox::clicked, this, [=, this](bool on) {
        // The click has already flipped the box, so it is set back from the field.
        if (!isEditable())
            return m_link->revert();
        m_link->write(on ? checked : unchecked);
        if (m_link->isEditing())
            OnClikChk();
    });
}

void TDBChkLabel::applyEditable()
{
    CheckBox->setFocusPolicy(isEditable() ? Qt::StrongFocus : Qt::NoFocus);
}
