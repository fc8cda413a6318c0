#pragma once

#include "platform/db/Row.h"
#include "questionnaires/items/Data.h"

#include <QDateTime>

namespace db {
class Connection;
}

namespace questionnaires {

/// The automatic data that a questionnaire's text items show: the patient's, the professional's, the clinic's and
/// the first budget's. Rows are read once per patient or professional.
class AutomaticData {
public:
    explicit AutomaticData(db::Connection& db) : m_db(db) {}

    void setPatient(int patient);
    void setProfessional(int professional);
    /// The questionnaire's own date, at which the age is reckoned.
    void setDate(const QDateTime& date) { m_date = date; }

    /// The text of a datum of the clinic's records; empty for the others (formulas, counters, the questionnaire's
    /// own data) and when there is nothing to show.
    QString text(Tdato datum);

private:
    const db::Row& patient();
    const db::Row& professional();
    const db::Row& clinic();
    db::Value firstBudget(const char* column);

    db::Connection& m_db;
    int m_patient = 0;
    int m_professional = 0;
    QDateTime m_date;
    std::optional<db::Row> m_patientRow, m_professionalRow, m_clinicRow;
};

/// Whole years from the birth date to the day; 0 before the first birthday.
int ageAt(QDate birth, QDate day);

}  // namespace questionnaires
