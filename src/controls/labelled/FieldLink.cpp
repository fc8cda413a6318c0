/*
 * Keeps an editor and a dataset field in step. Typing goes through userChanged(), which starts an
 * edit and marks the text pending, and handOver() later stores it; write() stores a finished value
 * at once. The way back, from the field to the editor, is revert().
 */
#include "controls/labelled/FieldLink.h"

#include "platform/forms/Guard.h"
#include "platform/forms/Tabs.h"

namespace controls {

FieldLink::FieldLink(data::DataSet& set, QString field, QObject* editor) : QObject(editor)
{
    bindTo(set, field);
}

void FieldLink::bindTo(data::DataSet& set, const QString& field)
{
    if (m_set) {
        m_set->disconnect(this);
        m_set->collectEdits.remove(this);
    }
    m_set = &set;
    m_field = field;
    forms::on(&set, &data::DataSet::currentChanged, this, [this] { follow(); });
    set.collectEdits.add(this, [this] {
        try {
            handOver();
        } catch (const std::exception&) {
            forms::reveal(static_cast<QWidget*>(parent()));
            throw;
        }
    });
    // During construction `show` is not set yet; the editor sets it and calls revert() itself.
    if (show)
        revert();
}

void FieldLink::follow()
{
    // Starting the edit may signal a change, and following it would overwrite what the user has
    // just entered.
    if (m_startingEdit)
        return;
    // Pending text survives only while the edit lasts and the field has not been changed from
    // elsewhere.
    if (!m_pending || !isEditing() || value() != m_shown)
        revert();
}

void FieldLink::revert()
{
    m_pending = false;
    m_shown = value();
    const bool mayEdit =
        field() && !field()->readOnly &&
        (isEditing() || (m_set->autoEdit && (m_set->isEmpty() ? m_set->canInsert() : m_set->canEdit())));
    if (allowChange)
        allowChange(mayEdit);
    show(m_shown);
}

bool FieldLink::userChanged()
{
    {
        const QScopedValueRollback starting(m_startingEdit, true);
        if (m_set)
            forms::guarded([this] { m_set->beginUserEdit(); });
    }
    if (!isEditing()) {
        revert();
        return false;
    }
    m_shown = value();
    m_pending = true;
    return true;
}

void FieldLink::handOver()
{
    if (!m_pending || !isEditing())
        return;
    // If this throws, the text stays pending and can still be corrected.
    const db::Value accepted = m_set->field(m_field).accept(typed());
    m_pending = false;
    m_set->set(m_field, accepted);
    revert();
    if (handedOver)
        handedOver();
}

void FieldLink::write(const db::Value& value)
{
    if (!userChanged())
        return;
    m_pending = false;
    // Shows the field again even when set() throws.
    const auto showField = qScopeGuard([this] { revert(); });
    m_set->set(m_field, value);
}

}  // namespace controls
