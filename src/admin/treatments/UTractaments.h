#pragma once

#include "controls/Controls.h"
#include "platform/data/Query.h"

namespace admin {
class OdontogramOptions;
}

/// What the clinic charges and records: each treatment's price, duration, VAT, material cost, sessions and names in
/// the patients' languages.
class TFTractaments : public forms::Form {
    Q_OBJECT

public:
    TFTractaments();

    data::Query TTractaments;

private:
    void formShow() override;
    bool formCloseQuery() override;
    void formClose() override;
    void follow();
    void checkBeforeSaving();
    [[noreturn]] void refuse(int message, QWidget* control);

    data::Query m_sameGroup;
    data::Query m_languages;
    TBBNavigator* m_bar;
    forms::Tabs* m_pages;
    /// While the list follows the main dataset, the main dataset does not follow the list.
    bool m_following = false;
    admin::OdontogramOptions* m_odontogram;
    TDBEditLabel* m_name;
    TDBEditLabel* m_code;
    TDBEditLabel* m_minutes;
    TDBEditLabel* m_advance;
    TDBEditLabel* m_discount;
    TDBEditLabel* m_sessions;
    TDBEditLabel* m_fixedCost;
    controls::Choice* m_costKind;
    controls::Choice* m_costPrice;
    TDBChkLabel* m_laboratory;
    TDBChkLabel* m_bonus;
    TDBFind* m_group;
    QString m_deleted;
};
