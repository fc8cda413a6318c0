#pragma once

#include "controls/Controls.h"
#include "platform/data/Query.h"

namespace admin {
class OdontogramOptions;
}

/// The treatment groups of the active specialities.
class TFGrups_Tractaments : public forms::Form {
    Q_OBJECT

public:
    TFGrups_Tractaments();

    data::Query TGrups;

private:
    void formShow() override;
    bool formCloseQuery() override;
    void formClose() override;
    bool event(QEvent* event) override;
    void follow();

    data::Query m_sameSpeciality;
    TBBNavigator* m_bar;
    forms::Tabs* m_pages;
    /// While the list follows the main dataset, the main dataset does not follow the list.
    bool m_following = false;
    admin::OdontogramOptions* m_odontogram;
    TDBFind* m_speciality;
};
