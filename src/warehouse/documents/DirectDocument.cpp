/*
 * Runs the dialog that writes a direct purchase or a direct delivery from lines typed on the spot.
 * The lines stay in TLinies, whose events do the work: a new record gets its defaults, a changed
 * figure is priced again, a post is checked and, for a purchase, taxed, and a stored or deleted
 * line refreshes the totals and the generate button. Nothing is passed on as a document until
 * generate(), which then empties the dialog for the next one. Whether it is a purchase is fixed at
 * construction.
 */
#include "warehouse/documents/DirectDocument.h"

#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "warehouse/Refusal.h"
#include "warehouse/documents/QuickEntry.h"
#include "warehouse/stock/Documents.h"

using namespace forms;

namespace warehouse {

// Chooses captions, party search, columns and editor by kind; a delivery has no totals label, so
// m_totals is null there. The event handlers are attached before the closing startNew(), which
// already needs the fields, the button and the label.
DirectDocument::DirectDocument(bool purchase, QWidget* parent)
    : Dialog(purchase ? "FMGCompresDirectes" : "FMGEntreguesDirectes",
             purchase ? tr("ENTRADAS - Compras directas") : tr("Entregas directas - Movimientos internos de almacén"),
             parent),
      TLinies({{"ARTREGISTRE", db::Kind::Integer},
               {"ARTCODI", db::Kind::Text, 10},
               {"CONCEPTE", db::Kind::Text, 70},
               {"MAGREGISTRE", db::Kind::Integer},
               {"MAGCODI", db::Kind::Text, 10},
               {"UNITATS", db::Kind::Decimal, 8, 2},
               {"PREU", db::Kind::Decimal, 8, 4},
               {"DTE", db::Kind::Decimal, 8, 2},
               {"PREUNET", db::Kind::Decimal, 8, 4},
               {"IMPORTDTE", db::Kind::Decimal, 8, 2},
               {"TOTAL", db::Kind::Decimal, 8, 2},
               {"IVAREGISTRE", db::Kind::Integer},
               {"IVAPERCENT", db::Kind::Decimal, 8, 2},
               {"IVAIMPORT", db::Kind::Decimal, 8, 2}}),
      m_purchase(purchase), m_date(new TDtLabel("eData", tr("Fecha"))),
      m_party(purchase ? new TEditFind("fProveidor", tr("Proveedor"),
                                       {.O_SQLConsulta = "M_PROVEIDORS_ACT",
                                        .O_SQLSentencia = "select pronom from m_proveidors where proregistre = ? "
                                                          "and proregistre <> 0",
                                        .WidthCodi = 4})
                       : new TEditFind("fDepartament", tr("Departamento"),
                                       {.O_SQLConsulta = "M_DEPARTAMENTS_ACT",
                                        .O_SQLSentencia = "select depdescripcio from m_departaments "
                                                          "where depregistre = ? and depregistre <> 0",
                                        .WidthCodi = 4})),
      m_warehouse(new TEditFind("fMagatzem", tr("Almacén"),
                                {.O_SQLConsulta = "M_MAGATZEMS_ACT",
                                 .O_SQLSentencia = "select magdescripcio from m_magatzems where magregistre = ? "
                                                   "and magregistre <> 0",
                                 .WidthCodi = 4})),
      m_remarks(new TEditLabelO("eObservacions", tr("Observaciones"), {.MaxLength = 150})),
      m_generate(
          acceptButton("sbGenerar", purchase ? tr("Generar entrada") : tr("Generar salida"), [this] { generate(); })),
      m_totals(purchase ? label({}, "lTotals") : nullptr)
{
    // A delivery lists just article and units, although TLinies has the price fields for both
    // kinds.
    GridColumns columns{{"ARTCODI", tr("Código"), 9}, GridColumn("CONCEPTE", tr("Artículo"), 26).stretch()};
    if (purchase)
        columns.push_back({"MAGCODI", tr("Alm."), 5});
    columns.push_back(GridColumn("UNITATS", tr("Unidades"), 7).format(",0.00"));
    if (purchase) {
        columns.push_back(GridColumn("PREU", tr("Precio"), 8).format(",0.0000"));
        columns.push_back(GridColumn("DTE", tr("Dto %"), 5).format("0.00"));
        columns.push_back(GridColumn("PREUNET", tr("Precio neto"), 8).format(",0.0000"));
        columns.push_back(GridColumn("TOTAL", tr("Total "), 9).money());
        m_totals->setTextFormat(Qt::RichText);  // the figures are ours, formatted
    }
    auto* lines = new TDadesGrid("DGLinies", &TLinies, columns);
    // Lines are changed through the editor fields below, which are bound to the same dataset and
    // so act on the current line.
    lines->setReadOnly(true);
    auto* bar = m_bar = new TNavVc("NavVC1", TLinies);
    // The numbers in the assignments are positions in the select: 0 is the description, 1 the
    // article's key, 2 its VAT class. Reordering the select without them would fill the wrong
    // fields. Obsolete articles are not found, so their key never reaches the line by this search.
    auto* article = new TDBFind("fArticle", tr("Artículo"), TLinies, "ARTCODI",
                                {.O_SQLConsulta = "M_ARTICLES_CODI_ACT",
                                 .O_SQLSentencia = "select artdescripcio, artregistre, ivaregistre from m_articles "
                                                   "where artcodi = ? and artobsolet = 0 and artregistre <> 0",
                                 .O_SQLAssignacions = {{0, "CONCEPTE"}, {1, "ARTREGISTRE"}, {2, "IVAREGISTRE"}},
                                 .WidthCodi = 9});
    auto* units = new TDBCalcLabel("eUnitats", tr("Unidades"), TLinies, "UNITATS", 2);
    // A purchase's line takes two rows: what and where, then how many and at what price.
    std::vector<Item> editor{article, units}, amounts;
    // Typed from the keyboard: the last field of a new line stores it and starts the next.
    controls::AidedEdit* last = units;
    if (purchase) {
        // The line is tied to its warehouse by MAGREGISTRE; position 1 of the select also fills
        // MAGCODI, which is what the grid shows.
        editor = {article, new TDBFind("fMagatzemLinia", tr("Almacén"), TLinies, "MAGREGISTRE",
                                       {.O_SQLConsulta = "M_MAGATZEMS_ACT",
                                        .O_SQLSentencia = "select magdescripcio, magcodi from m_magatzems "
                                                          "where magregistre = ? and magregistre <> 0",
                                        .O_SQLAssignacions = {{1, "MAGCODI"}},
                                        .WidthCodi = 3,
                                        .WidthDisplay = 19})};
        // The discount becomes the last field, since the net price and total after it cannot be
        // edited.
        amounts = {units,
                   new TDBCalcLabel("ePreu", tr("Precio"), TLinies, "PREU", 4),
                   last = new TDBCalcLabel("eDte", tr("% Dto."), TLinies, "DTE", 2),
                   new TDBEditLabel("ePreuNet", tr("Precio neto"), TLinies, "PREUNET",
                                    {.width = 9, .Editable = false, .format = ",0.0000"}),
                   new TDBEditLabel("eTotal", tr("Total"), TLinies, "TOTAL",
                                    {.width = 9, .Editable = false, .format = ",0.00"}),
                   stretch()};
    }
    // Leaving the field of a line that is already stored adds nothing; this applies to inserts. If
    // the check before posting throws Abort, nextLine() is not reached and the user stays on the
    // unfinished line.
    whenLeftForwards(last, [this] {
        if (TLinies.state() == data::State::Insert) {
            TLinies.post();
            nextLine();
        }
    });
    // The header's last field leads into the first line while there is nothing to generate yet.
    whenLeftForwards(m_remarks, [this] {
        if (!m_generate->isEnabled() && !TLinies.isEditing())
            nextLine();
    });
    Column{
        Grid{{m_date, m_party, m_warehouse}, {span(m_remarks, 3)}},
        grow(Row{grow(Column{grow(lines), Row(editor), purchase ? Row(amounts) : Item(static_cast<QWidget*>(nullptr)),
                             m_totals}),
                 Column{bar, stretch()}}),
        Buttons{m_generate, button("sbSortir", tr("SALIR"), "application-exit", [this] { leave(); })},
    }
        .attachTo(this);
    resize(900, 520);

    bar->EditControl = article;
    if (purchase) {
        // Moving may first post an open line, and that post can throw Abort.
        bar->OnClickBotonSubir = [this] { guarded([this] { moveLine(-1); }); };
        bar->OnClickBotonBajar = [this] { guarded([this] { moveLine(1); }); };
    }
    bar->DelMessage = tr("Quieres borrar el registro ?");
    bar->DelCaption = tr("Información");
    // Zero as article key means "none chosen yet", which both the check before posting and
    // generate() rely on. A purchase's line starts with the header's warehouse if one is chosen;
    // changing the header later does not touch lines already entered.
    TLinies.newRecord.add(this, [this] {
        TLinies.set({{"ARTREGISTRE", 0}, {"UNITATS", 0}, {"PREU", 0}, {"DTE", 0}, {"IVAREGISTRE", 0}});
        const int store = m_warehouse->code().toInt();
        if (m_purchase && store > 0)
            TLinies.set(
                {{"MAGREGISTRE", store},
                 {"MAGCODI", DMArxius.FIBDades().selectValue(
                                 "select magcodi from m_magatzems where magregistre = :store", {{"store", store}})}});
        price();
    });
    // The fields that price() writes are not among these three, so its own changes do not call it
    // again.
    TLinies.fieldChange.add(this, [this](const data::Field& field) {
        if (field.name == "UNITATS" || field.name == "PREU" || field.name == "DTE")
            price();
    });
    // Throwing Abort keeps a line without an article out of the dataset. The tax is worked out
    // here, once the line is complete, and not at each change.
    TLinies.beforePost.add(this, [this, article] {
        if (TLinies["ARTREGISTRE"].toInt() <= 0) {
            Missatge(Msg::Attention, strmsgt(1), strmsg(1071));
            article->EditCodi->setFocus();
            throw Abort();
        }
        if (m_purchase)
            tax();
    });
    // Generating is offered again after every line saved or deleted, as after a change of the header.
    TLinies.afterPost.add(this, [this] { reevaluate(); });
    TLinies.afterDelete.add(this, [this] { reevaluate(); });
    m_party->OnFound.add(this, [this] { reevaluate(); });
    m_warehouse->OnFound.add(this, [this] { reevaluate(); });
    startNew();
}

/// The line's net price, discount and total from its units, price and discount, rounded as its order line will be.
void DirectDocument::price()
{
    // A delivery has no amounts, and the fields can be set only while the line is being edited.
    if (!m_purchase || !TLinies.isEditing())
        return;
    const Decimal units = TLinies["UNITATS"].toDecimal(), gross = TLinies["PREU"].toDecimal(),
                  discount = TLinies["DTE"].toDecimal();
    // The net price is rounded to four decimals before it is multiplied. For 4 units at 10.50 less
    // 15 %, the net price is 10.50 * 85 / 100 = 8.9250 and the total 35.70.
    const Decimal net = (gross * (Decimal(100) - discount)).divided(100, 4);
    const Decimal total = (units * net).rounded(2);
    // The discount is the rounded gross less the total, 42.00 - 35.70 = 6.30 in that example, so
    // that the two add up to the gross to the cent.
    TLinies.set({{"PREUNET", net}, {"TOTAL", total}, {"IMPORTDTE", (units * gross).rounded(2) - total}});
}

/// The VAT contained in the line's total, at the rate of its class.
void DirectDocument::tax()
{
    // Brings TOTAL up to date first, because the tax is taken out of it.
    price();
    const Decimal rate =
        DMArxius.FIBDades()
            .selectValue("select m_vat_rate(:class) from rdb$database", {{"class", TLinies["IVAREGISTRE"].toInt()}})
            .toDecimal();
    const Decimal total = TLinies["TOTAL"].toDecimal();
    // The total already includes the tax. With 121.00 at 21 %, the base is 12100 / 121 = 100.00
    // and the tax 21.00; taking the tax as the difference makes both parts add up to the total.
    TLinies.set({{"IVAPERCENT", rate}, {"IVAIMPORT", total - (total * 100).divided(Decimal(100) + rate, 2)}});
}

// Adds up the lines for the label under the list; a delivery has none. The tax shown is part of
// the final total, not an addition to it.
void DirectDocument::sumLines()
{
    if (!m_totals)
        return;
    Decimal gross, discounts, taxes, total;
    for (const data::Record& line : TLinies) {
        // Gross is not stored in the line, so it is worked out again with the same rounding as in
        // price(); gross less discounts therefore equals the total.
        gross += (line["UNITATS"].toDecimal() * line["PREU"].toDecimal()).rounded(2);
        discounts += line["IMPORTDTE"].toDecimal();
        taxes += line["IVAIMPORT"].toDecimal();
        total += line["TOTAL"].toDecimal();
    }
    // Kept as written: rich text would fold the spaces between the figures into one.
    m_totals->setText("<span style='white-space:pre'>" +
                      tr("Importe bruto %1   Total Dtos. %2   Total Impuestos %3   <b>Importe TOTAL %4</b>")
                          .arg(gross.format(), discounts.format(), taxes.format(), total.format()) +
                      "</span>");
}

/// Swaps the current line with the one above or below it, which it stays on.
void DirectDocument::moveLine(int direction)
{
    // An open line is stored first; if its check fails, Abort leaves the order of the lines as it
    // was.
    if (TLinies.isEditing())
        TLinies.post();
    const int from = TLinies.row(), to = from + direction;
    // The first line cannot go up nor the last one down, and without a current line there is
    // nothing to move.
    if (from < 0 || to < 0 || to >= TLinies.recordCount())
        return;
    std::vector<std::vector<db::Value>> rows;
    for (const data::Record& line : TLinies) {
        std::vector<db::Value> values;
        // Values are gathered in the order of fields(), the order in which setRows() gets them
        // back.
        for (const data::Field* field : TLinies.fields())
            values.push_back(line[field->name]);
        rows.push_back(std::move(values));
    }
    std::swap(rows[from], rows[to]);
    TLinies.setRows(rows);
    // Replacing the rows does not by itself keep the user's place, so the moved line is made
    // current again.
    TLinies.moveTo(to);
}

// Empties header and lines, both at the start and after a document has been generated. With no
// lines left, reevaluate() disables the generate button.
void DirectDocument::startNew()
{
    TLinies.clear();
    TLinies.open();
    m_date->setDate(Clock::today());
    m_party->clear();
    m_warehouse->clear();
    m_remarks->clear();
    reevaluate();
    m_date->setFocus();
}

void DirectDocument::reevaluate()
{
    sumLines();
    // The button's state doubles as the answer to "is there a document to generate?": the remarks
    // field, generate() and leave() read it. Date and remarks play no part in it.
    m_generate->setEnabled(m_party->code().toInt() > 0 && m_warehouse->code().toInt() > 0 && !TLinies.isEmpty());
}

// Goes through the bar's insert button, so a line begun from the keyboard starts as one begun with
// a click.
void DirectDocument::nextLine()
{
    m_bar->BtnClick(nvInsertar);
}

// Returns true once the document is written. If the user declines or the operation fails, it
// returns false and the lines stay for another try.
bool DirectDocument::generate()
{
    // The line that typing left open, still without its article, is no part of the document.
    if (TLinies.state() == data::State::Insert && TLinies["ARTREGISTRE"].toInt() <= 0)
        TLinies.cancel();
    else if (TLinies.isEditing())
        TLinies.post();
    // Cancelling a line raises neither of the events that refresh the button, so its state is
    // worked out again before it is read.
    reevaluate();
    if (!m_generate->isEnabled() || !PreguntaSiNo(strmsg(m_purchase ? 1103 : 1050)))
        return false;
    Document document{.date = m_date->date(),
                      .party = m_party->code().toInt(),
                      .warehouse = m_warehouse->code().toInt(),
                      .remarks = m_remarks->text(),
                      .user = FValors.Usuari};
    // The price and discount are handed over as typed; net price, total and tax serve the display
    // here and are not passed on.
    for (const data::Record& line : TLinies)
        document.lines.push_back({.article = line["ARTREGISTRE"].toInt(),
                                  .description = line["CONCEPTE"].toString(),
                                  .units = line["UNITATS"].toDecimal(),
                                  .price = line["PREU"].toDecimal(),
                                  .discount = line["DTE"].toDecimal(),
                                  .warehouse = line["MAGREGISTRE"].toInt()});
    if (!attempt([&] {
            if (m_purchase)
                directPurchase(DMArxius.FIBDades(), document);
            else
                directDelivery(DMArxius.FIBDades(), document);
        }))
        return false;
    // Set only after success, and startNew() leaves it alone, so it remembers any document written
    // while the dialog was open.
    m_generated = true;
    startNew();
    return true;
}

void DirectDocument::leave()
{
    // Asks before dropping a document that could be generated; anything less complete is left
    // without a question.
    if (m_generate->isEnabled() && !PreguntaDefecteNo(strmsg(1070)))
        return;
    // Accepts if at least one document was written, even when a later one is abandoned, so the
    // caller can tell that there is something new to show.
    m_generated ? accept() : reject();
}

}  // namespace warehouse
