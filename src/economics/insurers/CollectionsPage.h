#pragma once

#include "platform/data/Query.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QTimer;
class TDadesGrid;
class TDtLabel;
class TEditFind;
class TEditLabelO;

namespace economics::insurers {

/// What the insurers owe and pay: their invoices and advances, the collections of each and the lines they paid.
class CollectionsPage : public QWidget {
    Q_OBJECT

public:
    explicit CollectionsPage(QWidget* parent = nullptr);

    void reload();

private:
    enum Kind { Advance = 0, Direct = 1, ByItems = 2 };

    void search();
    void follow();
    void kindChanged();
    void toggleLine();
    void save(bool changing);
    void cancel();
    void remove();

    data::Query m_list;
    data::Query m_collections;
    data::Query m_lines;
    std::vector<int> m_insurers, m_companies;
    QButtonGroup* m_show;
    QComboBox* m_company;
    QComboBox* m_insurer;
    QLineEdit* m_search;
    QTimer* m_searchDelay;
    QButtonGroup* m_kind;
    TDtLabel* m_date;
    TEditLabelO* m_amount;
    TEditFind* m_method;
    QLineEdit* m_remarks;
    TDadesGrid* m_listGrid;
    TDadesGrid* m_collectionsGrid;
    TDadesGrid* m_linesGrid;
};

}  // namespace economics::insurers
