#pragma once

#include <QDate>

namespace db {
class Connection;
}

namespace chart {

/// The date that a preset of the next-visit list gives; 0 gives today, for the user to change.
QDate nextVisitDate(int preset, QDate today, QDate chosen);
/// The same for the recall list, whose months are 31 days, and whose 0 keeps the date `chosen`.
QDate recallDate(int preset, QDate today, QDate chosen);
/// No one is called back on a Sunday: it moves to the Monday.
QDate skipSunday(QDate date);

/// The visit's one next-visit row, written afresh.
void saveNextVisit(db::Connection& db, int visit, int patient, int professional, QDate date, int preset);
/// The visit's one recall notice, written afresh.
void saveRecall(db::Connection& db, int visit, int patient, int professional, QDate date, int preset, int kind,
                const QString& text);

}  // namespace chart
