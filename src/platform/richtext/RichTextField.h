#pragma once

#include "platform/richtext/RichEdit.h"

#include <QPointer>

namespace data {
class DataSet;
}

namespace richtext {

/// Shows a dataset's rich-text field, and edits it while the dataset can be edited. An emptied text is stored as null.
class RichTextField : public RichEdit {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isLocked WRITE setLocked)

public:
    RichTextField(const QString& name, data::DataSet& set, QString field);

    /// A locked field only shows, whatever the dataset's state.
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked);

private:
    void followDataSet();
    void startEditing();
    void handOver();

    QPointer<data::DataSet> m_set;
    QString m_field;
    QString m_shown;
    bool m_locked = false;
    bool m_loading = false;
};

}  // namespace richtext
