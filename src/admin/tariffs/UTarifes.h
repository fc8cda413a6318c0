#pragma once

#include "controls/Controls.h"
#include "platform/data/Query.h"

class QCheckBox;

/// The tariffs: private patients' (tariff 0) and the insurers', with their fiscal data, groups, the specialities they
/// accept and, for each validity period, a price per treatment.
class TFTarifes : public forms::Form {
    Q_OBJECT

public:
    TFTarifes();

    /// The period whose prices are shown.
    int period() const;

    data::Query TTarifes;
    data::Query TPreus;
    data::Query TGrups;
    data::Query TEspecialitats;

private:
    void formShow() override;
    bool formCloseQuery() override;
    void formClose() override;

    void follow();
    void readPeriods(const db::Value& keep = {});
    void openPrices();
    void showPriceRow();
    void followStates();
    bool isSystemTariff() const { return TTarifes["TRFREGISTRE"].toInt() == 0; }

    void assignGroup();
    void leaveGroup();
    void copyTariff();
    void initialisePrices();
    void applyDiscount();
    void newPeriod();
    void applyRetroactively();
    void flipSpeciality(const QString& field);
    void searchTreatment();

    data::Query m_billed;
    data::Query m_groupTariffs;
    TBBNavigator* m_bar;
    TNavV* m_priceBar;
    TNavV* m_groupBar;
    forms::Tabs* m_pages;
    QWidget* m_top;
    QWidget* m_priceTools;
    QWidget* m_insurerPrice;
    TDBEditLabel* m_insurerAmount;
    TDBEditLabel* m_commission;
    QCheckBox* m_all;
    controls::Choice* m_periods;
    QPushButton* m_assign;
    QPushButton* m_leave;
    QPushButton* m_discount;
    QPushButton* m_initialise;
    QPushButton* m_retroactive;
    TDBEditLabel* m_nif;
    TDadesGrid* m_prices;
    bool m_reading = false;
};
