#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

/// Recall notices: reminders to call a patient back on a date, pending until marked.
namespace agenda::recalls {

/// Marks the notice as done, or makes it pending again.
void setMarked(db::Connection& db, int notice, bool marked);

/// Marks the notices of a month of every year: those that the month's letters and labels take, or every one. Returns
/// how many it marked.
int markMonth(db::Connection& db, int month, bool onlyLetters);

/// The statement of the month's letters (1039) or labels (1043): its pending notices of a type that takes a letter,
/// of every year.
QString monthListing(int month, bool labels);

/// A row of the month lists: "Todos" (month and year 0), then each year and month that has notices.
struct Month {
    int month = 0;
    int year = 0;
    QString label;
};

/// Of the pending notices, or of the marked ones, newest first, labelled in the language.
QList<Month> monthsWith(db::Connection& db, bool marked, int language);

}  // namespace agenda::recalls
