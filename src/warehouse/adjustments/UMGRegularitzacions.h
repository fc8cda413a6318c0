#pragma once

#include "controls/Controls.h"
#include "platform/data/Query.h"

/// Regularisations of an article's stock in a warehouse, and transfers between warehouses. The stock before and after
/// is shown as the ledger has it at the document's date; the database stores it with the row.
class TFMGRegularitzacions : public forms::Form {
    Q_OBJECT

public:
    TFMGRegularitzacions();

    data::Query TRegularitzacions;
    data::Query TTraspassos;

private:
    void formShow() override;
    bool formCloseQuery() override;
    void formClose() override;
    void articleLeft();
    void unitsLeft();
    void transferChanged();
    Decimal stock(int warehouse, const QDate& date, int excluding, bool transfer) const;
};
