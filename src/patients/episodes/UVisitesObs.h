#pragma once

#include "platform/db/Connection.h"
#include "platform/forms/Form.h"

class QLabel;

namespace richtext {
class RichEdit;
}

/// The medical remarks of one visit.
class TFVisitesObs : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFVisitesObs(QWidget* parent = nullptr);

    /// 1 when the remarks were saved, else 0.
    int Mostrar(int visit, bool editable);

private:
    void save();

    db::Connection& m_db;
    int m_visit = 0;
    QLabel* m_title;
    richtext::RichEdit* m_remarks;
    QWidgetList m_whileEditing;
    QWidget* m_close;
};
