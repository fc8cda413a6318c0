#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace chart {

/// What the workspace keeps for each user: the notes page in front, and the clinical summary's three filters, which
/// are kept as they were stored until a summary is there to set them.
struct WorkspaceLayout {
    int notesPage = 0;
    bool myVisits = true;
    bool mySpeciality = true;
    bool inCourse = true;
};

/// The layout that a stored text gives, over `defaults`: it is read as pairs of a name and a value; names it does not
/// know are passed over, and a filter whose value is not "True" is off.
WorkspaceLayout readLayout(const QString& text, WorkspaceLayout defaults);
/// The stored text: always the four pairs, in the same order.
QString layoutText(const WorkspaceLayout& layout);

/// The user's layout; the clinic's setting CURSCLINIC_VEURETOT says whether the filters start off.
WorkspaceLayout userLayout(db::Connection& db, int user);
void storeUserLayout(db::Connection& db, int user, const WorkspaceLayout& layout);

}  // namespace chart
