#pragma once

#include "controls/Controls.h"
#include "platform/data/Query.h"

class QRadioButton;
class QTabBar;

namespace warehouse {
class DateFilter;
class FilterList;
}  // namespace warehouse

/// The stock of the articles in each warehouse over a period, and the movements of chosen articles. The user's
/// filter lists stay from one use to the next.
class TFMGConsultaMov : public forms::Form {
    Q_OBJECT

public:
    TFMGConsultaMov();
    ~TFMGConsultaMov() override;

    /// Runs the stock query.
    void Obrir();
    /// Runs the movements query of the article tab chosen.
    void ObrirM();

    data::Query TEstocs;
    data::Query TMoviments;

    warehouse::DateFilter* stockDates;
    warehouse::DateFilter* movementDates;
    warehouse::FilterList* movementArticles;

private:
    void formShow() override;
    void formClose() override;
    void rebuildTabs();
    void placeBand();
    int chosenArticle() const;

    forms::Tabs* m_pages;
    TDadesGrid* m_stock;
    std::vector<QLabel*> m_band;
    QMetaObject::Connection m_following;
    std::vector<warehouse::FilterList*> m_stockLists;
    warehouse::FilterList* m_movementWarehouses;
    QTabBar* m_articleTabs;
    std::vector<QRadioButton*> m_kinds;
    bool m_rebuilding = false;
};
