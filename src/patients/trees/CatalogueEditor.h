#pragma once

#include "patients/trees/NodeTree.h"
#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QToolBar;

namespace patients {

/// A catalogue's tree with the buttons that maintain it. Every change is stored at once.
class CatalogueEditor : public forms::Panel {
    Q_OBJECT

public:
    /// `select` lists the nodes in key order.
    CatalogueEditor(CatalogueTable table, const QString& select, const QString& renameText);

    void open(const db::Params& params = {});
    /// Hides the buttons and allows no change; items can still be dragged out.
    void onlyShow();

    NodeTree& tree() const { return *m_tree; }
    QToolBar& buttons() const { return *m_buttons; }
    data::DataSet& nodes() { return m_nodes; }

    void NouGrup();
    void NouItem();
    void Up_Down(Direction direction);

private:
    void startRenaming(int key);
    void storeTitle(QTreeWidgetItem* item);
    void remove();
    void followCurrent();

    CatalogueTable m_table;
    db::Connection& m_db;
    data::Query m_nodes;
    NodeTree* m_tree;
    QToolBar* m_buttons;
    QAction* m_addGroup;
    QList<QAction*> m_belowRoots;
};

}  // namespace patients
