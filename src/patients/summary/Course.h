#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace patients::course {

/// What the clinical course is filtered by: the professional's own visits, his speciality, the episodes in course.
struct Filters {
    bool myVisits = true;
    bool mySpeciality = true;
    bool inCourse = true;
};

/// What a click on an object of the course opens, by the object's tag text: "INFORMES,12", "IMATGES,40",
/// "CS_ENCUESTAS,3,7".
struct Clicked {
    enum class Kind { Report, StoreItem, Questionnaire } kind;
    int key = 0;
    int second = 0;
};
/// The item that a tag text names; none for any other text.
std::optional<Clicked> clickedItem(const QString& tagText);

/// A new episode of the visit's patient, opened on the visit's date, to which the visit then belongs. All or nothing;
/// returns its key.
int newEpisode(db::Connection& db, int visit);
/// Deletes an episode, keeping its visits, which belong then to none. All or nothing.
void deleteEpisode(db::Connection& db, int episode);
/// The visit follows that episode now.
void attachVisit(db::Connection& db, int visit, int episode);

}  // namespace patients::course
