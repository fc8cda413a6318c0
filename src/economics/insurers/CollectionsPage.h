#pragma once

#include "platform/data/MemTable.h"
#include "platform/data/Query.h"

#include "controls/lookup/Navigator.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class TDadesGrid;
class TDtLabel;
class TEditFind;
class TEditLabelO;
class TNavVc;

namespace economics::insurers {

/// What the insurers owe and pay: their invoices and advances, the collections of each and the lines they paid.
class CollectionsPage : public QWidget {
    Q_OBJECT

public:
    explicit CollectionsPage(QWidget* parent = nullptr);

    void reload();
    /// True while a collection is being written, when the page may not be left.
    bool isEditing() const { return m_collections.isEditing(); }

private:
    enum Kind { Advance = 0, Direct = 1, ByItems = 2 };

    void search();
    void follow();
    void kindChanged();
    void showCollection();
    void newCollection();
    void setEditing(bool editing);
    bool beforeButton(TBBNavigateBtn which);
    void afterButton(TBBNavigateBtn which);
    bool isTicking() const;
    void toggleLine();
    void toggleAllLines();
    void placeCheckAll();
    void save();
    void remove();
    int chosenInsurer() const;

    data::Query m_list;
    data::MemTable m_collections;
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
    QWidget* m_fields;
    TNavVc* m_bar;
    QToolButton* m_checkAll;
    TDadesGrid* m_listGrid;
    QLabel* m_collectionsTitle;
    QLabel* m_linesTitle;
    TDadesGrid* m_collectionsGrid;
    TDadesGrid* m_linesGrid;
};

}  // namespace economics::insurers
