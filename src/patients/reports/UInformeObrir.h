#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TEditFind;

namespace db {
class Connection;
}
namespace patients::reports {
class TemplateTree;
}

/// Starts a report from a model for any patient, with an optional professional, a title and a date.
class TFInformeObrir : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFInformeObrir(QWidget* parent = nullptr);

    patients::reports::TemplateTree& tree() { return *m_tree; }
    /// The report started last; 0 while none.
    int report() const { return m_report; }

private:
    void followNode();
    void followChoice();
    void start();

    db::Connection& m_db;
    patients::reports::TemplateTree* m_tree;
    QComboBox* m_professional;
    TEditFind* m_patient;
    QLineEdit* m_title;
    QDateEdit* m_date;
    QPushButton* m_start;
    bool m_expanded = true;
    int m_report = 0;
};
