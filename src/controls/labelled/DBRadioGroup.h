#pragma once

#include "controls/labelled/FieldLink.h"

#include <QButtonGroup>
#include <QGroupBox>

namespace controls {

/// A titled frame of round buttons bound to a field, each button standing for a value; "name_0", "name_1"... in order.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    using Options = std::vector<std::pair<db::Value, QString>>;

    RadioGroup(const QString& name, const QString& title, data::DataSet& set, const QString& field,
               const Options& options);

    /// Null when no button stands for the field's value.
    db::Value value() const;

private:
    void showValue(const db::Value& value);

    Options m_options;
    QButtonGroup* const m_buttons;
    FieldLink* const m_link;
};

}  // namespace controls
