#pragma once

#include "core/security/RightsDocument.h"

namespace db {
class Connection;
}

/// The rows of S_CONFIG. A row's owner is a form's class name, alone or followed by a holder: the software level's
/// name, profileHolder() or a user's name.
namespace rights {

/// The name of the software level that has the whole program.
inline const QString FullLevel = "PROGRAMA COMPLETO";

struct Row {
    int id = 0;
    QString owner;
    QString document;
};

QString profileHolder(int profile);

/// Every rights row, deciphered, in the order of their keys.
std::vector<Row> readRows(db::Connection& db);

/// Keeps other workstations from changing the rights until the caller's transaction ends.
void lockRows(db::Connection& db);

/// Inserts the row when its id is 0, and otherwise updates it.
void writeRow(db::Connection& db, const Row& row);

/// The entries of a row that describes a form; nothing for any other row.
std::optional<Entries> formDescription(const Row& row);

/// Brings the application row and the rows of this program's protected forms up to date.
void publishForms(db::Connection& db);

void deleteRights(db::Connection& db, const QString& holder);

/// Replaces the rights of `target` with those of `source`.
void copyRights(db::Connection& db, const QString& source, const QString& target);

/// Keeps a readable copy of every row in ID_3 and ID_4.
void writePlainCopies(db::Connection& db);

}  // namespace rights
