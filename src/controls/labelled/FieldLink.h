#pragma once

#include "platform/data/DataSet.h"

namespace controls {

/// Ties an editor to a field: it tells the editor what to show, and keeps what the user typed until it is handed over.
class FieldLink : public QObject {
public:
    FieldLink(data::DataSet& set, QString field, QObject* editor);

    /// Shows the value; called whenever it may have changed, unless that would overwrite what is being typed.
    std::function<void(const db::Value&)> show;
    /// Whether the user may change the field now; called whenever that may have changed.
    std::function<void(bool)> allowChange;
    /// What the editor holds.
    std::function<db::Value()> typed;
    /// After the field has received it.
    std::function<void()> handedOver;

    data::DataSet* dataSet() const { return m_set; }
    const QString& fieldName() const { return m_field; }
    /// Null while the dataset is closed.
    const data::Field* field() const { return m_set ? m_set->findField(m_field) : nullptr; }
    db::Value value() const { return m_set ? (*m_set)[m_field] : db::Value(); }
    bool isEditing() const { return m_set && m_set->isEditing(); }
    bool isPending() const { return m_pending; }
    void bindTo(data::DataSet& set, const QString& field);

    /// The user changed the editor. Starts an edit; when that cannot be, the editor shows the value again.
    bool userChanged();
    /// Puts what was typed into the field. When the field refuses it, this throws and it stays pending.
    void handOver();
    /// Starts an edit and sets the field, as when the user picks from a list.
    void write(const db::Value& value);
    /// Forgets what was typed and shows the field.
    void revert();

private:
    void follow();

    QPointer<data::DataSet> m_set;
    QString m_field;
    db::Value m_shown;
    bool m_pending = false;
    bool m_startingEdit = false;
};

}  // namespace controls
