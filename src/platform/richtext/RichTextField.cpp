/*
 * Keeps an editor and one field of a dataset in step. Dataset signals lead to followDataSet, which
 * loads the value and sets the read-only state; typing leads to startEditing, which puts the
 * dataset into editing; collectEdits calls handOver, which writes the text back. The document's
 * modified flag separates the user's changes from loaded text, and m_shown holds the text last
 * exchanged with the dataset.
 */
#include "platform/richtext/RichTextField.h"

#include "platform/data/DataSet.h"
#include "platform/forms/Guard.h"
#include "platform/richtext/Rtf.h"

namespace richtext {

RichTextField::RichTextField(const QString& name, data::DataSet& set, QString field)
    : m_set(&set), m_field(std::move(field))
{
    setObjectName(name);
    forms::on(&set, &data::DataSet::reset, this, [this] { followDataSet(); });
    forms::on(&set, &data::DataSet::currentChanged, this, [this] { followDataSet(); });
    forms::on(this, &QTextEdit::textChanged, this, [this] { startEditing(); });
    set.collectEdits.add(this, [this] { handOver(); });
    followDataSet();
}

void RichTextField::setLocked(bool locked)
{
    m_locked = locked;
    followDataSet();
}

void RichTextField::followDataSet()
{
    if (!m_set)
        return;
    const db::Value value = m_set->isOpen() ? (*m_set)[m_field] : db::Value();
    const QString text = value.is<QByteArray>() ? fromBytes(value.toBytes()) : value.toString();
    // Reloads only for a different value or for changes left over after editing has ended, so that
    // unrelated signals don't move the caret.
    if (text != m_shown || (document()->isModified() && !m_set->isEditing())) {
        const QScopedValueRollback loading(m_loading, true);
        m_shown = text;
        setStored(text);
    }
    const bool editable = !m_locked && (m_set->isEditing() || (m_set->autoEdit && m_set->canEdit()));
    if (editable == isReadOnly())
        setReadOnly(!editable);
}

void RichTextField::startEditing()
{
    // Loading emits textChanged too; m_loading keeps that from counting as typing.
    if (m_loading || !m_set || m_set->isEditing() || !document()->isModified())
        return;
    // A refused change is taken back, though not from inside the editor's own change.
    QMetaObject::invokeMethod(
        this, [this] { forms::guarded([this] { followDataSet(); }); }, Qt::QueuedConnection);
    // The check is queued before this call, so it still runs if this throws.
    m_set->beginUserEdit();
}

void RichTextField::handOver()
{
    if (!m_set->isEditing() || !document()->isModified())
        return;
    const QString text = stored();
    // If set throws, the rollback restores the old m_shown and the document stays modified.
    QScopedValueRollback shown(m_shown, text);
    m_set->set(m_field, text.isEmpty() ? db::Value() : db::Value(text));
    document()->setModified(false);
    shown.commit();
}

}  // namespace richtext
