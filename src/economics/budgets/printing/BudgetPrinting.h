#pragma once

#include "economics/budgets/records/Budgets.h"

#include <QByteArray>

namespace db {
class Connection;
}

namespace economics::budgets {

/// The listing that prints each layout.
int listingOf(Layout layout);

/// The master statement of a layout over a budget; for the odontogram's, with the picture kept under that key.
QString budgetMaster(db::Connection& db, Layout layout, int budget, int picture = 0);

/// The budget's odontogram as a PNG: its base teeth, for mode 0 the patient's situation at the budget's date, and
/// the budget's own treatments on top. The entries it lays for them never outlive the drawing.
QByteArray budgetOdontogram(db::Connection& db, int budget);

/// A picture kept in IMATGE_TEMPORAL while one printing runs, whatever becomes of it.
class PrintedPicture {
public:
    PrintedPicture(db::Connection& db, int budget, const QByteArray& png);
    ~PrintedPicture();
    PrintedPicture(const PrintedPicture&) = delete;
    PrintedPicture& operator=(const PrintedPicture&) = delete;

    int key() const { return m_key; }

private:
    db::Connection& m_db;
    int m_key = 0;
};

}  // namespace economics::budgets
