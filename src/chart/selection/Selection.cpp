/*
 * Turns chosen treatments into pictures on the arches and into stored lines of a visit, a budget
 * or a patient's situation. replaceableLines loads the lines that a new selection may replace;
 * writeChosenLines deletes those lines and inserts the list it is given. A line's source is 0 when
 * it was chosen now and the key of its old row when it was loaded, which decides whether a budget
 * or situation line keeps its own values. Writing takes row locks and may be repeated from the
 * start after a conflict.
 */
#include "chart/selection/Selection.h"

#include "chart/odontogram/ToothArt.h"
#include "chart/teeth/Teeth.h"
#include "platform/db/Retrying.h"

#include <QCoreApplication>

namespace chart {

namespace {

/// The place of a tooth along both arches, as S_PIEZAS numbers them: 1 to 16 above, 17 to 32 below.
int archOrder(int tooth)
{
    // A deciduous tooth takes the place of the tooth that permanentTooth returns for it. A lower
    // tooth at position 3 becomes 19. A number with no place on the arches gives 0, which must be
    // tested before calling toothAtOrder.
    const int permanent = permanentTooth(tooth);
    const int position = archPosition(permanent);
    return position == 0 ? 0 : (isUpperTooth(permanent) ? position : position + 16);
}

/// The tooth at a place along the arches.
int toothAtOrder(int order)
{
    // Takes 1 to 32 only: 19 reads DentsInferiors[2], while 0 would read before the start of the
    // array.
    return order <= 16 ? DentsSuperiors[order - 1] : DentsInferiors[order - 17];
}

// Bridge and Prosthesis are the two pictures that a line may spread over several teeth. For a
// bridge over a range the other three are laid instead, so picture 20 itself is laid only on a
// line with a single tooth.
constexpr int Bridge = 20;
constexpr int Prosthesis = 9;
constexpr int LeftAbutment = 22;
constexpr int RightAbutment = 21;
constexpr int Pontic = 23;

QString mark(const QString& surfaces, int position)
{
    // mid() past the end gives an empty string, so missing positions count as unmarked: "101" has
    // marks at positions 0 and 2 and none at 3 and 4.
    return surfaces.mid(position, 1) == "1" ? "1" : "0";
}

/// The visit lines the selection leaves alone: those with remarks, and those tied to a budget line, a voucher or a
/// referral, which a new line would not be tied to again.
const char* const KeptVisitLine =
    "(char_length(trim(coalesce(l.observacions, ''))) > 0 or l.ptrregistre <> 0 or l.bonregistre <> 0 "
    "or char_length(trim(coalesce(l.num_volante, ''))) > 0)";

// Columns are read by alias, so each query in replaceableLines must name peca1, peca2 and source
// alike, whatever its table calls them. The caller fills in surfaces, prices and remarks. A null
// unitats counts as one unit.
ChosenLine fromRow(const db::Row& row)
{
    ChosenLine line;
    line.treatment = row["traregistre"].toInt();
    line.name = row["tranom"].toString();
    line.code = row["tracodi"].toString();
    line.picture = row["peptractamentbmp"].toInt();
    line.filling = row["traobturacio"].toString() == "1";
    line.firstTooth = row["peca1"].toInt();
    line.lastTooth = row["peca2"].toInt();
    line.source = row["source"].toInt();
    line.units = row["unitats"].isNull() ? 1 : row["unitats"].toInt();
    return line;
}

}  // namespace

std::vector<LaidPicture> chosenPictures(const ChosenLine& line)
{
    std::vector<LaidPicture> laid;
    int first = line.firstTooth;
    // A lastTooth of 0 means a single tooth, so the range starts and ends on the same one.
    int last = line.lastTooth == 0 ? first : line.lastTooth;
    if (line.picture == 0 || first == 0)
        return laid;
    // A filling lays one picture for each marked surface, all on the first tooth: surfaces "01010"
    // lay two. This comes before the range is looked at, so a last tooth makes no difference to
    // it.
    if (line.filling) {
        for (int position = 0; position < 5; ++position)
            if (mark(line.surfaces, position) == "1")
                laid.push_back({pictures::filling(Surfaces[position]), first});
        return laid;
    }
    if (first == last) {
        laid.push_back({line.picture, first});
        return laid;
    }
    if (line.picture != Bridge && line.picture != Prosthesis)
        return laid;
    int firstPlace = archOrder(first);
    int lastPlace = archOrder(last);
    if (firstPlace == 0 || lastPlace == 0)
        return laid;
    // The range may be chosen from either end. Places and teeth are swapped together so that first
    // still belongs to firstPlace.
    if (firstPlace > lastPlace) {
        std::swap(firstPlace, lastPlace);
        std::swap(first, last);
    }
    for (int place = firstPlace; place <= lastPlace; ++place) {
        int tooth = toothAtOrder(place);
        // The ends keep the numbers that were chosen, as the arch table would turn a deciduous
        // tooth into the permanent one in its place. Between them, a range whose first tooth is
        // above 50 shifts the teeth ending in 1 to 5 to deciduous numbers; a 16 stays as it is.
        if (place == firstPlace)
            tooth = first;
        else if (place == lastPlace)
            tooth = last;
        else if (first > 50 && tooth % 10 <= 5)
            tooth += DeciduousOffset;
        // A bridge over four places lays 22, 23, 23 and 21 in arch order; a prosthesis repeats its
        // own picture on each tooth.
        const int picture = line.picture == Prosthesis ? Prosthesis
                            : place == firstPlace      ? LeftAbutment
                            : place == lastPlace       ? RightAbutment
                                                       : Pontic;
        laid.push_back({picture, tooth});
    }
    return laid;
}

// A tooth of 0 is left out of the text: "Puente" with 13 and 11 gives "Puente de la pieza 13 a la
// pieza 11", and with 13 and 0 it stops after 13. The cut to 250 characters falls on the end, so
// an overlong name loses the tooth numbers first.
QString chosenLineText(const QString& name, int firstTooth, int lastTooth)
{
    QString text = name;
    if (firstTooth != 0)
        text += QCoreApplication::translate("chart::Selection", " de la pieza ") + QString::number(firstTooth);
    if (lastTooth != 0)
        text += QCoreApplication::translate("chart::Selection", " a la pieza ") + QString::number(lastTooth);
    return text.left(250);
}

// Each query returns patient, tariff, date and view in that order, because the result is read by
// position. Only a budget has a view of its own to return, and a situation is dated today by the
// database. An owner that is not found gives nullopt.
std::optional<SelectionContext> selectionContext(db::Connection& db, SelectionOwner owner, int key)
{
    db::Row row;
    switch (owner) {
    case SelectionOwner::Visit:
        // The left join keeps a visit that has no appointment, with tariff 0, and an appointment
        // key of 0 is never matched.
        row = db.selectRow("select v.pacregistre, coalesce(c.trfregistre, 0), v.visdata, 0 from visites v "
                           "left join s_citacions c on c.citregistre = v.citregistre and v.citregistre <> 0 "
                           "where v.visregistre = :key",
                           {{"key", key}});
        break;
    case SelectionOwner::Budget:
        row = db.selectRow("select pacregistre, coalesce(trfregistre, 0), cast(predata as date), "
                           "coalesce(odontograma, 0) from pressupostos where preregistre = :key",
                           {{"key", key}});
        break;
    case SelectionOwner::Situation:
        row = db.selectRow("select pacregistre, 0, current_date, 0 from s_pacients where pacregistre = :key",
                           {{"key", key}});
        break;
    }
    if (!row)
        return std::nullopt;
    return SelectionContext{row[0].toInt(), row[1].toInt(), row[2].toDate(), baseViewOf(row[3].toInt())};
}

// The conditions here must stay the same as those of the deletes in writeChosenLinesOnce. A line
// deleted but not listed would be lost, and one listed but not deleted would be stored twice when
// the list is written back.
std::vector<ChosenLine> replaceableLines(db::Connection& db, SelectionOwner owner, int key)
{
    std::vector<ChosenLine> lines;
    const QString treatment = "t.traregistre, t.tranom, t.tracodi, t.peptractamentbmp, coalesce(t.traobturacio, '0') "
                              "traobturacio, ";
    switch (owner) {
    case SelectionOwner::Visit:
        // The flags are joined in the order 2, 4, 5, 6, 8, which has to be the order of Surfaces,
        // since mark() finds a surface by its position in the string.
        for (const db::Row& row :
             db.select("select " + treatment +
                           "coalesce(l.peca1, 0) peca1, coalesce(l.peca2, 0) peca2, l.trvregistre source, l.unitats, "
                           "coalesce(l.trvobt2, '0') || coalesce(l.trvobt4, '0') || coalesce(l.trvobt5, '0') "
                           "|| coalesce(l.trvobt6, '0') || coalesce(l.trvobt8, '0') surfaces, "
                           "l.trvimport_unitari importe, l.dto_percent dto, l.dto_import dtoimporte "
                           "from visites_tractaments l join tractaments t on t.traregistre = l.traregistre "
                           "where l.visregistre = :key and not " +
                           KeptVisitLine + " order by l.trvregistre",
                       {{"key", key}})) {
            ChosenLine line = fromRow(row);
            line.surfaces = row["surfaces"].toString();
            line.price = row["importe"].toDecimal();
            line.discountPercent = row["dto"].toDecimal();
            line.discountAmount = row["dtoimporte"].toDecimal();
            lines.push_back(line);
        }
        break;
    case SelectionOwner::Budget:
        // A blank obturacions reads as "11111", with all five surfaces marked. Lines with iniciat
        // 'X' or a data_inici are left out; "is distinct from" lets a null iniciat through, where
        // "<>" would not.
        for (const db::Row& row :
             db.select("select " + treatment +
                           "coalesce(l.peca1, 0) peca1, coalesce(l.peca2, 0) peca2, l.ptrregistre source, l.unitats, "
                           "coalesce(nullif(trim(l.obturacions), ''), '11111') surfaces, l.import_unitari importe, "
                           "l.predto dto, l.import_dte dtoimporte, l.observaciones "
                           "from pressupostos_tractaments l join tractaments t on t.traregistre = l.traregistre "
                           "where l.preregistre = :key and l.iniciat is distinct from 'X' and l.data_inici is null "
                           "order by l.ordre, l.ptrregistre",
                       {{"key", key}})) {
            ChosenLine line = fromRow(row);
            line.surfaces = row["surfaces"].toString();
            line.price = row["importe"].toDecimal();
            line.discountPercent = row["dto"].toDecimal();
            line.discountAmount = row["dtoimporte"].toDecimal();
            line.remarks = row["observaciones"].toString();
            lines.push_back(line);
        }
        break;
    case SelectionOwner::Situation:
        for (const db::Row& row : db.select(
                 "select " + treatment +
                     "coalesce(l.sitpeca, 0) peca1, coalesce(l.sitpeca2, 0) peca2, l.sitregistre source, l.unitats, "
                     "coalesce(l.sitobt2, '0') || coalesce(l.sitobt4, '0') || coalesce(l.sitobt5, '0') "
                     "|| coalesce(l.sitobt6, '0') || coalesce(l.sitobt8, '0') surfaces, l.sitobservacions "
                     "from situacio_bucal l join tractaments t on t.traregistre = l.traregistre "
                     "where l.pacregistre = :key order by l.sitregistre",
                 {{"key", key}})) {
            ChosenLine line = fromRow(row);
            line.surfaces = row["surfaces"].toString();
            line.remarks = row["sitobservacions"].toString();
            lines.push_back(line);
        }
        break;
    }
    return lines;
}

// Remarks made only of spaces do not count, as in KeptVisitLine, so true means that at least one
// line will stay beside the new selection.
bool visitHasRemarkedLines(db::Connection& db, int visit)
{
    return db.exists("select 1 from visites_tractaments where visregistre = :visit "
                     "and char_length(trim(coalesce(observacions, ''))) > 0",
                     {{"visit", visit}});
}

namespace {

/// The articles that the visit's product lines, those it replaces and those chosen, take out of their warehouses,
/// locked in the warehouse's order before any stock is written, as a receipt or an exit locks them.
void lockSoldArticles(db::Connection& db, int visit, const std::vector<ChosenLine>& lines)
{
    // The 0 keeps the "in" list from being empty when no line is chosen, which would not be valid
    // SQL.
    QStringList treatments{"0"};
    for (const ChosenLine& line : lines)
        treatments << QString::number(line.treatment);
    const db::Rows articles = db.select(
        QString(
            "select travenda from tractaments where travenda <> 0 and traregistre in (%1) "
            "union select t.travenda from visites_tractaments l join tractaments t on t.traregistre = l.traregistre "
            "where l.visregistre = :visit and t.travenda <> 0 and not %2 order by 1")
            .arg(treatments.join(','), QString(KeptVisitLine)),
        {{"visit", visit}});
    // The union drops duplicates and the order is by article key. Two visits that both sell
    // articles 5 and 9 lock 5 first, so neither holds one article while waiting for the other's.
    for (const db::Row& article : articles)
        db.select("select artregistre from m_articles where artregistre = :article with lock",
                  {{"article", article[0]}});
}

// Locks the owner, deletes its replaceable lines and inserts the given list in its own order. The
// row locks last no longer than the transaction, so the whole call belongs in one.
void writeChosenLinesOnce(db::Connection& db, SelectionOwner owner, int key, const std::vector<ChosenLine>& lines,
                          BaseView view)
{
    const db::Params keyed{{"key", key}};
    // The owner's row first: a second acceptance waits here, and then replaces the whole list of the first.
    switch (owner) {
    case SelectionOwner::Visit:
        // The patient first, as the front desk takes him before his visits and their charges, then the visit and
        // the articles that its products move.
        db.execute("execute procedure lock_patient(:patient)",
                   {{"patient", db.selectValue("select pacregistre from visites where visregistre = :key", keyed)}});
        db.selectValue("select visregistre from visites where visregistre = :key with lock", keyed);
        // This comes before the delete because it also looks up the articles of the lines about to
        // be deleted.
        lockSoldArticles(db, key, lines);
        // The alias l is required, as KeptVisitLine names its columns through it.
        db.execute(QString("delete from visites_tractaments l where l.visregistre = :key and not ") + KeptVisitLine,
                   keyed);
        break;
    case SelectionOwner::Budget:
        db.selectValue("select preregistre from pressupostos where preregistre = :key with lock", keyed);
        db.execute("delete from pressupostos_tractaments where preregistre = :key "
                   "and iniciat is distinct from 'X' and data_inici is null",
                   keyed);
        // The view is stored with a budget only; for a visit or a situation the argument has no
        // effect.
        db.execute("update pressupostos set odontograma = :view where preregistre = :key",
                   {{"key", key}, {"view", int(view)}});
        break;
    case SelectionOwner::Situation:
        db.selectValue("select pacregistre from s_pacients where pacregistre = :key with lock", keyed);
        db.execute("delete from situacio_bucal where pacregistre = :key", keyed);
        break;
    }

    const std::optional<SelectionContext> context = selectionContext(db, owner, key);
    // Without the owner there is no patient, tariff or date to price with, so nothing is inserted.
    if (!context)
        return;
    db::Row visit;
    QString closed;
    Decimal budgetDiscount;
    if (owner == SelectionOwner::Visit) {
        visit = db.selectRow("select prfregistre from visites where visregistre = :key", keyed);
        closed = db.selectValue("select coalesce(visitas_cerrar_tratamiento, '1') from parametres where terminal = 1")
                     .toString();
        // The coalesce in the query covers a null setting, and this test covers a missing row.
        if (closed.isEmpty())
            closed = "1";
    } else if (owner == SelectionOwner::Budget) {
        budgetDiscount =
            db.selectValue("select coalesce(predto_porcen, 0) from pressupostos where preregistre = :key", keyed)
                .toDecimal();
    }

    for (const ChosenLine& line : lines) {
        // The catalogue's name and code, as they are now.
        const db::Row treatment =
            db.selectRow("select tranom, tracodi from tractaments where traregistre = :t", {{"t", line.treatment}});
        const QString text = chosenLineText(treatment["tranom"].toString(), line.firstTooth, line.lastTooth);
        // Tariff and date come from the owner, so a line is priced as of the visit's or budget's
        // date and not as of today.
        const db::Params price{{"patient", context->patient},
                               {"treatment", line.treatment},
                               {"tariff", context->tariff},
                               {"on_date", context->date}};
        // One set of values serves the three inserts: each case adds its own, and each statement
        // names those it needs. The key is a visit, a budget or a patient, depending on the owner.
        db::Params values{{"key", key},
                          {"patient", context->patient},
                          {"treatment", line.treatment},
                          {"code", treatment["tracodi"]},
                          {"text", text},
                          {"first", line.firstTooth},
                          {"last", line.lastTooth}};
        for (int position = 0; position < 5; ++position)
            values.set(QString("s%1").arg(Surfaces[position]), mark(line.surfaces, position));
        switch (owner) {
        case SelectionOwner::Visit: {
            // A visit line is priced anew even if it was loaded with a price, so the unit price
            // and importe_mutua come from the same call.
            const db::Row priced =
                db.selectRow("select precio, mutua from dame_precio(:patient, :treatment, :tariff, :on_date)", price);
            values.set("price", priced["precio"]);
            values.set("insurer", priced["mutua"]);
            values.set("professional", visit[0]);
            values.set("tariff", context->tariff);
            values.set("on_date", context->date);
            values.set("closed", closed);
            db.execute("insert into visites_tractaments (visregistre, traregistre, peca1, peca2, num_visites, "
                       "pacregistre, trvobt2, trvobt4, trvobt5, trvobt6, trvobt8, unitats, hitregistre, tancat, "
                       "texte, trvimport_unitari, cost_material, cost_material_prf, prfregistre, sesion, "
                       "trfregistre, data, tracodi, importe_mutua) "
                       "values (:key, :treatment, :first, :last, 1, :patient, :s2, :s4, :s5, :s6, :s8, 1, "
                       "next value for c_historic_tra, :closed, :text, :price, 0, 0, :professional, 0, :tariff, "
                       ":on_date, :code, :insurer)",
                       values);
            break;
        }
        case SelectionOwner::Budget: {
            // A line chosen now gets the price from dame_precio, one unit, the budget's own
            // percentage and no remarks. A line loaded with source 57 goes back with the price,
            // units, discounts and remarks it had, so accepting an old budget again does not
            // reprice it.
            const bool chosenHere = line.source == 0;
            const Decimal unitPrice =
                chosenHere
                    ? db.selectValue("select precio from dame_precio(:patient, :treatment, :tariff, :on_date)", price)
                          .toDecimal()
                    : line.price;
            values.set("units", chosenHere ? 1 : line.units);
            values.set("price", unitPrice);
            values.set("percent", chosenHere ? budgetDiscount : line.discountPercent);
            values.set("amount", chosenHere ? Decimal() : line.discountAmount);
            values.set("remarks", chosenHere ? db::Value() : db::Value(line.remarks));
            values.set("surfaces", QString(mark(line.surfaces, 0) + mark(line.surfaces, 1) + mark(line.surfaces, 2) +
                                           mark(line.surfaces, 3) + mark(line.surfaces, 4)));
            db.execute("insert into pressupostos_tractaments (preregistre, pacregistre, traregistre, unitats, peca1, "
                       "peca2, import_unitari, texte, hitregistre, num_visites, tracodi, predto, obturacions, "
                       "import_dte, observaciones) "
                       "values (:key, :patient, :treatment, :units, :first, :last, :price, :text, "
                       "next value for c_historic_tra, 0, :code, :percent, :surfaces, :amount, :remarks)",
                       values);
            break;
        }
        case SelectionOwner::Situation:
            values.set("units", line.source == 0 ? 1 : line.units);
            // Only a loaded line brings remarks back, and empty ones are stored as null.
            values.set("remarks", line.source == 0 || line.remarks.isEmpty() ? db::Value() : db::Value(line.remarks));
            db.execute("insert into situacio_bucal (sitregistre, pacregistre, sitpeca, traregistre, sitobt2, sitobt4, "
                       "sitobt5, sitobt6, sitobt8, sitpeca2, texte, unitats, tracodi, sitobservacions) "
                       "values (next value for c_situacio_bucal, :key, :first, :treatment, :s2, :s4, :s5, :s6, :s8, "
                       ":last, :text, :units, :code, :remarks)",
                       values);
            break;
        }
    }
}

}  // namespace

// An attempt leaves nothing behind in memory: context, prices and articles are read again each
// time, so a repeat works from the rows as they are then. The list of lines is carried over, and
// it is never modified.
void writeChosenLines(db::Connection& db, SelectionOwner owner, int key, const std::vector<ChosenLine>& lines,
                      BaseView view)
{
    // A visit's product lines move the stock, which the warehouse writes too; a collision runs it all again.
    db::retryingConflicts(db, [&] { writeChosenLinesOnce(db, owner, key, lines, view); });
}

}  // namespace chart
