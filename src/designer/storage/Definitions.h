#pragma once

#include "platform/db/Error.h"
#include "questionnaires/items/StoredForm.h"

#include <QColor>

#include <vector>

namespace db {
class Connection;
}

/// A questionnaire's definition as stored: its header row and a row per item.
namespace designer {

/// The header of a questionnaire (CS_CUESTIONARIS).
struct Header {
    int number = 0;
    QString description;
    int type = 0;  ///< 0 "Ambito general", 1 "Especialidad", 2 "Administración"
    int module = 0;
    bool notLinked = false;
    int pages = 1;
    int width = 730;
    int height = 1040;
    QColor colour = Qt::white;
    /// The stored form of the page's font; empty for the stored form's default.
    QByteArray font;
    /// MODIFICABLE, kept as it was stored.
    int modifiable = 1;

    bool landscape() const { return height == 730; }
    bool operator==(const Header&) const = default;
};

struct Definition {
    Header header;
    std::vector<questionnaires::StoredRow> rows;
};

/// Reads a questionnaire, its header and rows in one snapshot, so that what another workstation saves meanwhile is
/// seen whole or not at all. The rows come in the order of their field numbers. Throws Error when there is none.
Definition readDefinition(db::Connection& db, int number);

/// The highest questionnaire number + 1.
int nextQuestionnaireNumber(db::Connection& db);

/// The items that could not be written, by their place on the page and why; the save wrote nothing.
class SaveFailed : public db::Error {
public:
    explicit SaveFailed(int failures);
    int failures() const { return m_failures; }

private:
    int m_failures;
};

/// Stores a questionnaire that was never stored, under its header's number: all or nothing. Throws Error when the
/// number is taken (typed, or stored meanwhile elsewhere), SaveFailed after trying every row when some could not be
/// written, each of them in the error log, and db::Error for what fails outside the rows.
void storeNew(db::Connection& db, const Header& header, const std::vector<questionnaires::StoredRow>& rows);
/// Rewrites a stored questionnaire whole: its header, and its rows replaced. All or nothing, as storeNew(); tried
/// again while it collides with another workstation's save of it.
void storeExisting(db::Connection& db, const Header& header, const std::vector<questionnaires::StoredRow>& rows);
/// Writes one row of a questionnaire under its number; the row must have a field number.
void insertRow(db::Connection& db, int number, const questionnaires::StoredRow& row);
/// Deletes a questionnaire and its rows.
void deleteQuestionnaire(db::Connection& db, int number);

/// The rows of a copy under another number: the references to its own fields ("[old." in formulas, hints and a
/// chart's lists) name the copy's.
std::vector<questionnaires::StoredRow> copiedRows(std::vector<questionnaires::StoredRow> rows, int from, int to);

/// The error log beside the program, an INI file of a section per writer.
QString errorLogPath();

}  // namespace designer
