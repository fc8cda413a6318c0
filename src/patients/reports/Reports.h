#pragma once

#include "platform/db/Row.h"

#include <QDateTime>
#include <QStringList>

namespace db {
class Connection;
}
namespace richtext {
class PagedDocument;
}
class QTextDocument;

/// Report templates and the reports written from them, both rows of INFORMES.
namespace patients::reports {

enum Kind { General = 0, Medical = 1, Administration = 2 };

/// The merge items that templates may name, in the order the database gives them.
QStringList itemNames(db::Connection& db);

/// The values of a report's merge items, one column per item.
db::Row itemValues(db::Connection& db, int report);

/// Replaces every merge item of the document, table cells included, by its value: a text keeps the item, so that it
/// can be merged again; a rich text or a memo takes the item's place. Throws, changing nothing, when an item is not
/// among the values.
void mergeItems(QTextDocument& document, const db::Row& values);
/// The same in the body, the header and the footer.
void mergeItems(richtext::PagedDocument& document, const db::Row& values);

/// A text written before the page layout was kept: A4 with 20 mm margins, header and footer at 10 mm, no page numbers.
void convertLayout(richtext::PagedDocument& document);

/// Inserts an empty template and returns its key.
int newTemplate(db::Connection& db, const QString& title, int speciality, Kind kind, int user);

struct NewReport {
    int model = 0;
    int professional = 0;
    int visit = 0;
    int patient = 0;
    QString title;
    QDateTime date;
};

struct Created {
    int key = 0;
    QString stored;  ///< The template's text with the items merged; the row keeps none until it is saved.
};

/// Inserts the report and merges the template's items for it, all or nothing: a failed merge leaves no row. A
/// template of the older layout is converted and stored back. Nothing when the template does not exist.
std::optional<Created> createReport(db::Connection& db, const NewReport& report, int user);

/// Stores a template's or report's text, as now in the current layout.
void saveDocument(db::Connection& db, int key, const QString& stored, int user);

void deleteDocument(db::Connection& db, int key);

}  // namespace patients::reports
