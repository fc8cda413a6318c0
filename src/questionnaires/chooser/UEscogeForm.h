#pragma once

#include "platform/forms/Form.h"

class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace db {
class Connection;
}

/// Picks the questionnaire model to fill in, from the models that the context allows, in folders by type and
/// speciality. Made on the stack for every use.
class TFEscogeForm : public forms::Dialog {
    Q_OBJECT

public:
    /// `user` is the one whose models are listed; the designer passes its own connection and user, and has no
    /// button to fold the tree.
    TFEscogeForm(db::Connection& db, int user, bool designer = false, QWidget* parent = nullptr);

    /// Shows the models for the origin ("GV" visits, "GI" economic management, anything else all of them). On
    /// Accepted, `model` receives the chosen one; otherwise it is left as it was.
    int Mostrar(const QString& origin, int& model);

    /// The filter that an origin asks the database for: 0 for "GV", 1 for "GI", 2 for any other.
    static int filterOf(const QString& origin);
    /// The folder rows' PADRE.
    static constexpr int folder = -100000;

private:
    void formShow() override;
    void dxButton3Click();
    void dxDBTreeView2DblClick(QTreeWidgetItem* node);
    void tZezozudadaruzAfterScroll(QTreeWidgetItem* node);

    db::Connection& m_db;
    int m_user;
    int m_filter = 2;
    bool m_expanded = false;
    QTreeWidget* m_tree;
    QToolButton* m_fold;
    QPushButton* m_select;
};
