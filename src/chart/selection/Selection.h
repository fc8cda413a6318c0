#pragma once

#include "chart/odontogram/BaseViews.h"
#include "chart/odontogram/Odontogram.h"
#include "platform/base/Decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

/// Many treatments chosen at once on an odontogram, written as the lines of a visit, a budget or a patient's initial
/// situation in place of those that may be replaced.
namespace chart {

/// Whose lines the selection replaces. The names are the codes callers know them by: "GVI", "PPTO" and "SBI".
enum class SelectionOwner { Visit, Budget, Situation };

/// One chosen line: a treatment on its teeth. A loaded one keeps the key of the owner's line it came from.
struct ChosenLine {
    int treatment = 0;
    QString name;
    QString code;
    int picture = 0;  ///< the treatment's own picture
    bool filling = false;
    int firstTooth = 0;          ///< deciduous teeth by their deciduous number
    int lastTooth = 0;           ///< 0 unless a range
    QString surfaces = "00000";  ///< '1' or '0' for each of the surfaces 2, 4, 5, 6 and 8
    int source = 0;              ///< the owner's line it was loaded from; 0 for one chosen here
    int units = 1;
    Decimal price;            ///< IMPORTE, the unit price
    Decimal discountPercent;  ///< DTO
    Decimal discountAmount;   ///< DTOIMPORTE
    QString remarks;
};

/// The pictures a chosen line lays, as the odontogram lays a stored one: a filling on each surface it marks, a bridge
/// as its two abutments and the pontics between them, a prosthesis on every tooth of its range, anything else on its
/// one tooth; nothing without a tooth or a picture, nor for a range of any other treatment.
std::vector<LaidPicture> chosenPictures(const ChosenLine& line);

/// The line's text: its treatment's name, then its teeth.
QString chosenLineText(const QString& name, int firstTooth, int lastTooth);

/// What the owner is: its patient, the tariff its treatments are priced at, its date (today for the initial
/// situation) and, for a budget, the view its odontogram is drawn on.
struct SelectionContext {
    int patient = 0;
    int tariff = 0;
    QDate date;
    BaseView view = BaseView::Current;
};
/// Nothing when the owner is gone.
std::optional<SelectionContext> selectionContext(db::Connection& db, SelectionOwner owner, int key);

/// The owner's lines that the selection may replace, in their order. A visit's lines with remarks, a budget line,
/// a voucher or a referral number, and a budget's started lines, are not among them.
std::vector<ChosenLine> replaceableLines(db::Connection& db, SelectionOwner owner, int key);

/// Whether any of the visit's lines has remarks, and so stays as it is.
bool visitHasRemarkedLines(db::Connection& db, int visit);

/// Replaces the owner's replaceable lines with `lines`, in one transaction that locks the owner first; for a budget
/// also stores the view. A line chosen here is priced at the owner's tariff and date; a loaded budget line keeps its
/// units, prices and remarks, a loaded situation record its units and remark, and a visit line comes back with one
/// unit at the current price. A charged visit is refused by the database.
void writeChosenLines(db::Connection& db, SelectionOwner owner, int key, const std::vector<ChosenLine>& lines,
                      BaseView view = BaseView::Current);

}  // namespace chart
