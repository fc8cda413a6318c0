#pragma once

#include "controls/Controls.h"
#include "platform/data/Query.h"

/// The articles: their stock control, formats and costs, what they are for, and the specialities that sell them.
class TFMGArticles : public forms::Form {
    Q_OBJECT

public:
    TFMGArticles();

    data::Query TArticles;
    data::Query TModuls;
    data::Query THistoric;

    /// Adds a speciality that sells the article, saving a new article first.
    void addSpeciality();
    void removeSpeciality();

private:
    void formShow() override;
    bool formCloseQuery() override;
    void formClose() override;
    /// Code and description; throws Abort after saying so.
    void checkCodeAndDescription();
    void destinationChanged();
    void follow();
    void enable();

    TBBNavigator* m_bar;
    controls::RadioGroup* m_vat;
    controls::RadioGroup* m_destination;
    TDBDtLabel* m_obsoleteSince;
    QPushButton* m_add;
    QPushButton* m_remove;
    /// While the article is posted to add its first speciality, the speciality check waits.
    bool m_savingForSpeciality = false;
};
