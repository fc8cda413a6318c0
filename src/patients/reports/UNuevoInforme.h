#pragma once

#include "platform/forms/Form.h"

class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}
namespace patients::reports {
class TemplateTree;
}

/// Chooses the template that a new report starts from, and its title.
class TFNuevoInforme : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFNuevoInforme(QWidget* parent = nullptr);

    /// `context` is the caller's: "GV" from the visits, "GI" from the integrated economic window, empty elsewhere.
    /// True on "Iniciar informe", with the template and the title.
    bool Mostrar(const QString& context, int& model, QString& title);

    patients::reports::TemplateTree& tree() { return *m_tree; }

private:
    void followNode();

    db::Connection& m_db;
    patients::reports::TemplateTree* m_tree;
    QLineEdit* m_title;
    QPushButton* m_start;
};
