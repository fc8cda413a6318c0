#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}
namespace patients::reports {
class TemplateTree;
}

/// The designer's list of templates: it starts, edits and deletes them, under the kind they belong to.
class TFInformeNou : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFInformeNou(QWidget* parent = nullptr);

    patients::reports::TemplateTree& tree() { return *m_tree; }

private:
    void reopen();
    void followNode();
    void startNew();
    void followTitle();
    void begin();
    void endNew();
    void edit();
    void remove();
    void toggleTree();

    db::Connection& m_db;
    patients::reports::TemplateTree* m_tree;
    QLineEdit* m_title;
    QLabel* m_specialityCaption;
    QComboBox* m_speciality;
    QPushButton* m_new;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_begin;
    QPushButton* m_cancel;
    bool m_expanded = true;
};
