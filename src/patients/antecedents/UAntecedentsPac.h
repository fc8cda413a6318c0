#pragma once

#include "patients/trees/CatalogueTable.h"
#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QLabel;

namespace patients {
class NodeTree;
}

/// A patient's antecedents and drugs, beside the catalogue that they are picked from.
class TFAntecedentsPac : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFAntecedentsPac(QWidget* parent = nullptr);

    bool Mostrar(int patient);

private:
    void setUpTree();
    void add(const patients::Node& item, const patients::Node& heading);
    void remove();
    void move(patients::Direction direction);
    void editRemark();
    void print();
    void followCurrent();

    db::Connection& m_db;
    data::Query m_nodes;
    int m_patient = 0;
    bool m_changed = false;
    QLabel* m_name;
    patients::NodeTree* m_tree;
    QList<QAction*> m_onItems;
};
