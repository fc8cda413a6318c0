#pragma once

#include "listings/run/Request.h"
#include "listings/selector/Panel.h"

#include <QMap>

namespace listings {

struct Order {
    QString caption, expression;
};

std::vector<Order> ordersOf(const Definition& definition);

/// All that the user decides in the selector.
struct Selection {
    QString title;
    QDate date;
    std::vector<PanelValue> values;
    int order = 0;
    bool printSummary = true, printSystemLine = true;
};

PanelValue initialValue(db::Connection& db, const Panel& panel);
/// The description of a key of the panel's table; empty when there is no such key.
QString describe(db::Connection& db, const Panel& panel, const QString& key);
/// What the selector proposes for a listing.
Selection initialSelection(db::Connection& db, const Definition& definition);

/// Replaces every marker by its value in one pass, so that no value can be taken for a marker.
QString substitute(const QString& sql, const QMap<QString, QString>& values);

/// Runs the listing's preparatory statement, if it has one, and gives its other statements the selection's values.
Request applySelection(db::Connection& db, const Definition& definition, const Selection& selection);

}  // namespace listings
