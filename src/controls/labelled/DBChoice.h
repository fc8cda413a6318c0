#pragma once

#include "controls/labelled/Labelled.h"

#include <QComboBox>

namespace controls {

/// A labelled list of texts, each standing for a value: a state, a kind, a row of a small table.
class Choice : public Labelled {
    Q_OBJECT

public:
    using Options = std::vector<std::pair<db::Value, QString>>;
    /// From a select of the value and its text.
    static Options optionsFrom(const db::Rows& rows);

    /// Bound to nothing; it starts on the first option.
    Choice(const QString& name, const QString& caption, const Options& options = {});
    /// Bound to a field.
    Choice(const QString& name, const QString& caption, data::DataSet& set, const QString& field,
           const Options& options = {});

    /// Keeps the value when the new options have it.
    void setOptions(const Options& options);
    /// Null when nothing is chosen.
    db::Value value() const;
    /// For an unbound list; a value that it lacks leaves nothing chosen.
    void setValue(const db::Value& value);

    /// The user chose an option.
    Event<> OnChange;
    QComboBox* const Combo;

private:
    Options m_options;
    FieldLink* m_link = nullptr;
};

}  // namespace controls

/// A field's value as plain text.
class TDBText : public QLabel {
    Q_OBJECT

public:
    TDBText(const QString& name, data::DataSet& set, const QString& field, const QString& format = {});
};
