#pragma once

#include "controls/Controls.h"
#include "core/security/FormSeguridad.h"
#include "platform/data/Query.h"
#include "warehouse/control/LineUnits.h"
#include "warehouse/control/OrderHeader.h"
#include "warehouse/stock/Orders.h"

namespace warehouse {

/// One entry of the situation filter: the kinds and situations of the orders it lists, and whether their lines can
/// be marked.
struct SituationFilter {
    QString caption;
    int kindFrom, kindTo;
    int situationFrom, situationTo;
    bool awaitingOnly;  ///< only those waiting for an authorisation
    bool marking;
};

/// What tells the goods received window from the exits window: one shape, two rule sets.
struct ControlShape {
    QString form;
    QString caption;
    const OrderRules* rules;
    QString filterCaption;
    QStringList unitCaptions;  ///< of a line's units ordered, served, pending and cancelled
    HeaderShape header;
    QString orders;  ///< the select of the list; :kind_from .. :awaiting give the filter
    QString lines;   ///< of :order
    QString moves;   ///< of :order
    GridColumns orderColumns, lineColumns, moveColumns;
    std::vector<SituationFilter> filters;
    int pendingFilter;  ///< the one shown at first
    QString moveButton, moveCaption, reverseCaption;
    QString auditSection, reverseSection, reverseOperation;
    int reverseQuestion;
    QString document;  ///< the S_SQL statement of the order's document
    QString listing;
    QString listingGroups;
    QColor highlight;
    const rights::ProtectedForm* rights;  ///< what the administrator may disable
    QString directCaption;                ///< the button that writes a direct purchase or delivery
};

/// Lists orders by situation; authorises, de-authorises and annuls them; receives or serves the marked lines,
/// reverses a movement and cancels what is pending, each through one operation.
class OrderControl : public forms::Form {
    Q_OBJECT

public:
    explicit OrderControl(ControlShape shape);

    data::Query TComandes;
    data::Query TLinies;
    data::Query TMoviments;

    void chooseFilter(int index);
    void toggleMark();
    void moveMarked();
    void reverse();
    void cancelPending();
    void authorise();
    void deauthoriseOrAnnul();
    /// Opens the direct purchase or delivery; once one is written, the list shows the direct ones.
    void writeDirect();
    /// Opens the orders window on a new order; this one waits until it closes, and then lists those to authorise.
    void newOrder();

private:
    void formShow() override;
    void formClose() override;
    void reload();
    void follow();
    void enable();
    const SituationFilter& filter() const;

    ControlShape m_shape;
    controls::Choice* m_filter;
    forms::Tabs* m_pages;
    TEditLabelO* m_date;
    TEditLabelO* m_document;
    LineUnits* m_units;
    std::map<QString, QPushButton*> m_buttons;
    TFormSeguridad m_rights;
};

ControlShape goodsReceived();
ControlShape internalExits();

}  // namespace warehouse

/// Goods received and direct purchases.
class TFMGEntradesMag : public warehouse::OrderControl {
    Q_OBJECT

public:
    TFMGEntradesMag() : OrderControl(warehouse::goodsReceived()) {}
};

/// What leaves the warehouse for the departments.
class TFMGSortidesMag : public warehouse::OrderControl {
    Q_OBJECT

public:
    TFMGSortidesMag() : OrderControl(warehouse::internalExits()) {}
};
