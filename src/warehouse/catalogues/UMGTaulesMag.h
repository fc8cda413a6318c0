#pragma once

#include "controls/Controls.h"
#include "platform/data/Query.h"

namespace warehouse {

/// One of the warehouse's small catalogues: its table, fields and list, declared once and shown by one page class.
struct StoreCatalogue {
    QString page;  ///< the tab's established name
    QString title;
    data::Statements statements;
    QString generator;
    QString search;   ///< lookup definition of the search button
    QString listing;  ///< listing group of the print button
    QString codeField;
    QString blankCode;  ///< the warning when the code is blank
    std::vector<std::vector<std::function<QWidget*(data::DataSet&)>>> fields;
    GridColumns list;
    db::Params newValues;
};

class StoreCataloguePage : public forms::Panel {
    Q_OBJECT

public:
    explicit StoreCataloguePage(StoreCatalogue catalogue);

    const StoreCatalogue& catalogue() const { return m_catalogue; }
    /// Opens the table; the formats, in the program's language.
    void open();

    data::Query table;
    TBBNavigator* const bar;
    TDadesGrid* const list;

private:
    StoreCatalogue m_catalogue;
};

}  // namespace warehouse

/// The warehouse's auxiliary catalogues: warehouses, locations, departments, families, subfamilies and formats. Only
/// the table of the tab shown is open, and the tab cannot change while a row is being edited.
class TFMGTaulesMag : public forms::Form {
    Q_OBJECT

public:
    TFMGTaulesMag();

    /// The page of a tab's established name.
    warehouse::StoreCataloguePage& page(const QString& name) const;

private:
    void formShow() override;
    bool formCloseQuery() override;
    void formClose() override;
    void showPage();
    bool editing() const;

    forms::Tabs* m_tabs;
    std::vector<warehouse::StoreCataloguePage*> m_pages;
};
