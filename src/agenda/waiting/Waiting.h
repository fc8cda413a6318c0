#pragma once

#include <QDate>
#include <QObject>
#include <QString>

namespace db {
class Connection;
}

/// The waiting lists: each entry, its comments, its moves to another list and what each user last looked at.
namespace agenda::waiting {

/// One entry of a list, as its dialog edits it.
struct Entry {
    int key = 0;  ///< 0 for a new one
    int list = 0;
    int patient = 0;
    int tariff = 0;
    int professional = 0;
    QDate joined;
    int priority = 0;
    QString remarks;
    int user = 0;  ///< who adds it
};

/// Stores a new entry, which waits, or the changes to one. Returns its key.
int saveEntry(db::Connection& db, const Entry& entry);

/// Takes the entry off its list: it shows only among the removed ones.
void removeEntry(db::Connection& db, int entry);

/// Adds a comment to the entry and, when `list` is another, moves the entry there, where it waits again. Returns the
/// comment's key.
int addComment(db::Connection& db, int entry, int list, const QString& comment, int user);

/// What a user's waiting-list window showed last.
struct Choices {
    int list = 0;
    bool booked = false;
    bool removed = false;
};

Choices readChoices(db::Connection& db, int user);
void storeChoices(db::Connection& db, int user, const Choices& choices);

/// The entry's comments as the windows show them, newest first.
QString history(db::Connection& db, int entry);

}  // namespace agenda::waiting
