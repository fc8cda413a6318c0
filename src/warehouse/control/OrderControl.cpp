/*
 * Runs the control of orders in the warehouse with one window class for two uses: goods received
 * on purchases, and internal exits. goodsReceived() and internalExits() describe what differs,
 * from statements and columns to filters, captions and rules, in a ControlShape that the
 * constructor turns into a window. The chosen filter drives reload(), which lists the orders;
 * follow() then opens the lines and movements of the current one, and enable() sets the buttons
 * from its state. The actions pass the order and the shape's rules to functions that change the
 * database, run through attempt(), and then read the list again.
 */
#include "warehouse/control/OrderControl.h"

#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "warehouse/Refusal.h"
#include "warehouse/documents/DirectDocument.h"
#include "warehouse/orders/OrderWindow.h"

using namespace forms;

namespace warehouse {

namespace {

// The functions that describe the shapes are not members of a QObject, so they need a translation
// function with a context of its own.
QString tr(const char* text)
{
    return QCoreApplication::translate("OrderControl", text);
}

// Kept in parentheses because it is inserted into larger statements as a single value.
const char* const language = "(select idioma from parametres where terminal = 1)";

// Writes the select of the orders for either kind. `party` packs three names separated by dots:
// "m_proveidors.pronom.proregistre" gives the table to join, the column shown as `party` and the
// key that joins them. `p` is the prefix of the order's columns, so "cpr" makes cprdata and
// cprsituacio. The common aliases let both windows share their icon columns.
QString ordersOf(const QString& header, const QString& p, const QString& party, const QString& stateTable,
                 const QString& kindTable)
{
    // situacio1 is 0 when no authorisation is needed, 1 while it is awaited and 2 once given.
    // situacio2 turns situations below 4 into 0. Orders in situation 0 that need no authorisation
    // are also listed by filters starting below 5: a filter from 3 to 5 shows them, one from 5 to
    // 5 does not. The names of who authorised and who cancelled are joined only when that has
    // happened.
    return QString("select c.*, x.%6 party, m.magdescripcio, s.nomestat situacio, t.nomestat tipus, "
                   "iif(c.%2autoritzable = 1, iif(c.%2autoritzacio = 0, 1, 2), 0) situacio1, "
                   "iif(c.%2situacio < 4, 0, c.%2situacio) situacio2, "
                   "u.usrnom, ua.usrnom usr_aut, uc.usrnom usr_can "
                   "from %1 c left join %3 x on x.%7 = c.%7 "
                   "left join m_magatzems m on m.magregistre = c.magregistre "
                   "left join s_usuaris u on u.usrregistre = c.usrregistre "
                   "left join s_usuaris ua on ua.usrregistre = c.%2autoritzacio_usr and c.%2autoritzacio = 1 "
                   "left join s_usuaris uc on uc.usrregistre = c.%2cancelacio_usr and c.%2cancelacio = 1 "
                   "left join s_estados s on s.tabla = '%4' and s.estat = c.%2situacio and s.idioma = %8 "
                   "left join s_estados t on t.tabla = '%5' and t.estat = c.%2tipus and t.idioma = %8 "
                   "where c.%2tipus between :kind_from and :kind_to "
                   "and (c.%2situacio between :situation_from and :situation_to "
                   "or (c.%2situacio = 0 and c.%2autoritzable = 0 and :situation_from < 5)) "
                   "and (:awaiting = 0 or (c.%2autoritzable = 1 and c.%2autoritzacio = 0)) "
                   "order by c.%2data, c.%2registre")
        .arg(header, p, party.section('.', 0, 0), stateTable, kindTable, party.section('.', 1, 1),
             party.section('.', 2, 2), language);
}

// Kind 1 is the one the filters of direct purchases and direct deliveries select; other kinds
// share the second icon.
QIcon kindIcon(const data::Record& row, const char* field)
{
    return QIcon::fromTheme(row[field].toInt() == 1 ? "go-jump" : "document-send");
}

// Follows the codes of situacio1 in ordersOf(): 1, still awaited, is a warning, 2 is given, and 0
// shows nothing.
QIcon authorisationIcon(const data::Record& row)
{
    const int code = row["SITUACIO1"].toInt();
    return code == 1 ? QIcon::fromTheme("dialog-warning") : code == 2 ? QIcon::fromTheme("dialog-ok") : QIcon();
}

// Situations 4 to 9 have an icon. An order in situation 3 arrives here as 0, is not in the map and
// leaves the cell empty.
QIcon situationIcon(const data::Record& row)
{
    static const std::map<int, const char*> icons{{4, "document-open"}, {5, "view-task"},    {6, "task-complete"},
                                                  {7, "edit-clear"},    {8, "process-stop"}, {9, "edit-delete"}};
    const auto found = icons.find(row["SITUACIO2"].toInt());
    return found == icons.end() ? QIcon() : QIcon::fromTheme(found->second);
}

/// The movements of an order, each article's together: its code, description and units ordered show on its first row
/// alone, so that its movements read as a group.
QString groupedByArticle(const QString& moves, const QString& order)
{
    // `moves` must supply article_row, artcodi, concepte and demanades. `order` must sort by
    // article first and then as article_row was numbered, or the row numbered 1 would not head its
    // group. With three receipts of an article, the first shows code, description and units
    // ordered, and the other two show null there.
    return "select m.*, iif(m.article_row = 1, m.artcodi, null) grup_artcodi, "
           "iif(m.article_row = 1, m.concepte, null) grup_concepte, "
           "iif(m.article_row = 1, m.demanades, null) grup_demanades from (" +
           moves + ") m order by " + order;
}

// The names are those the constructor gives the buttons and enable() asks about, so a button
// renamed in one place has to be renamed in the three.
std::vector<rights::Component> buttonRights(const QString& moveCaption, const QString& reverseCaption)
{
    return {rights::control("bsAut", "Autorizar pedido"), rights::control("bsAnu", "Anular/Desaut."),
            rights::control("bsEntrar", moveCaption), rights::control("bsCancela", "Cancelar pedido"),
            rights::control("bsborraEnt", reverseCaption)};
}

// The shapes keep a pointer to these forms, so they live at namespace level and outlast the
// windows.
const rights::ProtectedForm receivedRights{"TFMGEntradesMag", "Entradas y compras directas",
                                           buttonRights("Entrar artículos", "Anular entrada")};
const rights::ProtectedForm exitsRights{"TFMGSortidesMag", "Salidas de consumo interno",
                                        buttonRights("Entregar pedido", "Anular salida")};

}  // namespace

// The shape for purchases. A filter gives its caption, the range of kinds, the range of
// situations, whether only orders awaiting authorisation are listed, and whether lines can be
// marked: "Pedidos pendientes" takes kinds 0 to 1 and situations 0 to 5, with marking. The
// positions matter as well, because the code uses 1 for not authorised, 2 for direct and 3 for
// pending, so both shapes must keep that order.
ControlShape goodsReceived()
{
    return {
        .form = "FMGEntradesMag",
        .caption = tr("Recepción de materiales y entradas a almacén"),
        .rules = &purchases,
        .filterCaption = tr(" Estado pedidos "),
        .unitCaptions = {tr("Pedidas"), tr("Servidas"), tr("Pendientes"), tr("Canceladas")},
        .header = {.prefix = "CPR", .partyCaption = tr("Proveedor"), .partyName = "eProveidor", .delivery = true},
        .orders = ordersOf("m_comandespro", "cpr", "m_proveidors.pronom.proregistre", "M_CPR_ESTAT", "M_COMANDESPRO"),
        .lines = "select l.* from m_comandespro_l l where l.cprregistre = :order order by l.ordre, l.cprllinia",
        .moves = groupedByArticle("select e.*, a.artcodi, e.entrconcepte concepte, g.magcodi, "
                                  "l.cprlunitatsdemanades demanades, row_number() over (partition by e.artregistre "
                                  "order by e.data_operacio, e.entrregistre) article_row from m_entrades e "
                                  "join m_comandespro_l l on l.cprlregistre = e.cprlregistre "
                                  "left join m_articles a on a.artregistre = e.artregistre "
                                  "left join m_magatzems g on g.magregistre = e.magregistre "
                                  "where e.cprregistre = :order",
                                  "m.artregistre, m.data_operacio, m.entrregistre"),
        .orderColumns = {GridColumn("CPRTIPUS", tr("T"), 3).icon([](auto& row) { return kindIcon(row, "CPRTIPUS"); }),
                         GridColumn("SITUACIO1", tr("A"), 3).icon(authorisationIcon),
                         GridColumn("CPRDATA", tr("Fecha"), 10),
                         {"CPRCOMANDA", tr("Pedido"), 11},
                         GridColumn("CPRDATAENTREGA", tr("Entrega"), 10),
                         GridColumn("PARTY", tr("Proveedor"), 18).stretch(),
                         {"MAGDESCRIPCIO", tr("Almacén"), 14},
                         GridColumn("CPROBSERVACIONS", tr("Observaciones"), 10).stretch(),
                         GridColumn("CPRTOTAL", tr("Importe "), 9).money(),
                         GridColumn("SITUACIO2", tr("E"), 3).icon(situationIcon)},
        .lineColumns = {{"ARTCODI", tr("Código"), 8},
                        GridColumn("CPRLCONCEPTE", tr("Artículo"), 24).stretch().readOnly(),
                        GridColumn("CPRLUNITATS", tr("Unds."), 6).format(",0.00").readOnly(),
                        GridColumn("CPRLPREU", tr("Precio"), 8).format(",0.0000").readOnly(),
                        GridColumn("CPRLDTE", tr("Dto %"), 5).format("0.00").readOnly(),
                        GridColumn("CPRLPREUNET", tr("Precio Neto"), 8).format(",0.0000").readOnly(),
                        GridColumn("CPRLTOTAL", tr("Total "), 8).money().readOnly(),
                        GridColumn("CPRLUNITATSPENDENTS", tr("Pendiente "), 7).format(",0.00").readOnly(),
                        GridColumn("SELECCIO", tr("X"), 3).check("1", "0").readOnly(),
                        GridColumn("SELECCIO_UNITATS", tr("Unidades"), 7).format(",0.00"),
                        GridColumn("SELECCIO_PREU", tr("Precio Neto "), 8).format(",0.0000")},
        .moveColumns = {{"GRUP_ARTCODI", tr("Código"), 8},
                        GridColumn("GRUP_CONCEPTE", tr("Artículo"), 24).stretch(),
                        GridColumn("GRUP_DEMANADES", tr("Un. pedidas "), 7).format(",0.00"),
                        GridColumn("ENTRDATA", tr("Fecha entrada"), 10),
                        GridColumn("ENTRUNITATS", tr("Un. entradas"), 7).format(",0.00"),
                        GridColumn("ENTRPREUNET", tr("Precio "), 8).format(",0.0000"),
                        GridColumn("ENTMOTIU_VARIACIONS", tr("Motivo variaciones"), 18).stretch(),
                        GridColumn("DATA_OPERACIO", tr("F. operación"), 16).format("dd/mm/yyyy hh:nn"),
                        {"MAGCODI", tr("Alm."), 4}},
        .filters = {{tr("Todos"), 0, 1, 0, 9, false, true},
                    {tr("No autorizados"), 0, 0, 0, 9, true, false},
                    {tr("Compras directas"), 1, 1, 4, 9, false, false},
                    {tr("Pedidos pendientes"), 0, 1, 0, 5, false, true},
                    {tr("Entrados parcial"), 0, 1, 5, 5, false, true},
                    {tr("Entrados total"), 0, 1, 6, 6, false, false},
                    {tr("Cancelados parcial"), 0, 1, 7, 7, false, true},
                    {tr("Cancelados total"), 0, 1, 8, 8, false, false},
                    {tr("Anulados"), 0, 0, 9, 9, false, false}},
        .pendingFilter = 3,
        .moveButton = tr("Entrar artículos"),
        .moveCaption = tr(" Detalle de entradas "),
        .reverseCaption = tr("Anular entrada"),
        .auditSection = "Pedidos proveedor",
        .reverseSection = "Entradas Almacén",
        .reverseOperation = "Anula entrada",
        .reverseQuestion = 1104,
        .document = "COMANDA_PROVEIDOR",
        .listing = "1510",
        .listingGroups = "M_COMANDESPRO,M_ESTOCS",
        .highlight = QColor(223, 249, 255),
        .rights = &receivedRights,
        .directCaption = tr("Compra directa"),
    };
}

// The shape for internal orders. Unlike purchases it has no prices to select, and the filters from
// pending onwards take kind 0 alone, leaving direct deliveries to filter 2. Pending starts at
// situation 3, yet an order in situation 0 that needs no authorisation is still listed, by the
// exception in ordersOf(). The highlight is unpacked with red in the lowest byte: 16775647 gives
// 223, 249 and 255, the same colour as for purchases.
ControlShape internalExits()
{
    return {
        .form = "FMGSortidesMag",
        .caption = tr("Salidas de Almacén"),
        .rules = &internalOrders,
        .filterCaption = tr(" Estado pedidos int."),
        .unitCaptions = {tr("Und. pedidas"), tr("Und. servidas"), tr("Und. pendientes"), tr("Und. canceladas")},
        .header = {.prefix = "CIN", .partyCaption = tr("Departamento"), .partyName = "eDepartament"},
        .orders = ordersOf("m_comandesint", "cin", "m_departaments.depdescripcio.depregistre", "M_CIN_ESTAT",
                           "M_COMANDESINT"),
        .lines = "select l.*, a.artdescripcio from m_comandesint_l l "
                 "left join m_articles a on a.artregistre = l.artregistre "
                 "where l.cinregistre = :order order by l.cinllinia",
        .moves = groupedByArticle("select s.*, a.artcodi, a.artdescripcio concepte, g.magcodi, "
                                  "l.cinlunitatsdemanades demanades, row_number() over (partition by s.artregistre "
                                  "order by s.sorregistre) article_row from m_sortides s "
                                  "join m_comandesint_l l on l.cinlregistre = s.cinlregistre "
                                  "left join m_articles a on a.artregistre = s.artregistre "
                                  "left join m_magatzems g on g.magregistre = s.magregistre "
                                  "where s.cinregistre = :order",
                                  "m.artregistre, m.sorregistre"),
        .orderColumns = {GridColumn("CINTIPUS", tr("T"), 3).icon([](auto& row) { return kindIcon(row, "CINTIPUS"); }),
                         GridColumn("SITUACIO1", tr("A"), 3).icon(authorisationIcon),
                         GridColumn("CINDATA", tr("Fecha"), 10),
                         {"CINCOMANDA", tr("Pedido"), 11},
                         GridColumn("PARTY", tr("Departamento"), 22).stretch(),
                         {"MAGDESCRIPCIO", tr("Almacén"), 14},
                         GridColumn("CINOBSERVACIONS", tr("Observaciones"), 16).stretch(),
                         GridColumn("SITUACIO2", tr("E"), 3).icon(situationIcon)},
        .lineColumns = {GridColumn("ARTCODI", tr("Código"), 8).readOnly(),
                        GridColumn("ARTDESCRIPCIO", tr("Artículo"), 24).stretch().readOnly(),
                        GridColumn("CINLUNITATS", tr("Unds."), 6).format(",0.00").readOnly(),
                        GridColumn("CINLUNITATSPENDENTS", tr("Pendiente "), 7).format(",0.00").readOnly(),
                        GridColumn("SELECCIO", tr("X"), 3).check("1", "0").readOnly(),
                        GridColumn("SELECCIO_UNITATS", tr("Unidades"), 7).format(",0.00")},
        .moveColumns = {{"GRUP_ARTCODI", tr("Código"), 8},
                        GridColumn("GRUP_CONCEPTE", tr("Artículo"), 24).stretch(),
                        GridColumn("GRUP_DEMANADES", tr("Un. pedidas "), 7).format(",0.00"),
                        GridColumn("SORDATA", tr("Fecha salida"), 10),
                        GridColumn("SORUNITATS", tr("Un. salidas"), 7).format(",0.00"),
                        GridColumn("SORPREU", tr("Precio "), 8).format(",0.0000"),
                        GridColumn("SORMOTIU_VARIACIONS", tr("Motivo variaciones"), 18).stretch(),
                        {"MAGCODI", tr("Alm."), 4}},
        .filters = {{tr("Todos"), 0, 1, 0, 9, false, true},
                    {tr("No autorizados"), 0, 0, 0, 9, true, false},
                    {tr("Entregas directas"), 1, 1, 4, 9, false, false},
                    {tr("Pedidos pendientes"), 0, 0, 3, 5, false, true},
                    {tr("Servidos parcial"), 0, 0, 5, 5, false, true},
                    {tr("Servidos total"), 0, 0, 6, 6, false, false},
                    {tr("Cancelados parcial"), 0, 0, 7, 7, false, true},
                    {tr("Cancelados total"), 0, 0, 8, 8, false, false},
                    {tr("Anulados"), 0, 0, 9, 9, false, false}},
        .pendingFilter = 3,
        .moveButton = tr("Entregar pedido"),
        .moveCaption = tr(" Detalle de salidas "),
        .reverseCaption = tr("Anular salida"),
        .auditSection = "Pedidos internos",
        .reverseSection = "Salidas Almacén",
        .reverseOperation = "Anula salida",
        .reverseQuestion = 1187,
        .document = "COMANDA_INTERNA",
        .listing = "1540",
        .listingGroups = "M_COMANDESINT,M_ESTOCS",
        .highlight = QColor::fromRgb(16775647 & 0xFF, (16775647 >> 8) & 0xFF, 16775647 >> 16),
        .rights = &exitsRights,
        .directCaption = tr("Entrega directa"),
    };
}

// The initialisers depend on the order in which the members are declared: the three queries read
// `shape` before it is moved into m_shape, and the controls after it read m_shape. TLinies alone
// is given a table and key, because it is the one query edited here.
OrderControl::OrderControl(ControlShape shape)
    : Form(shape.form, shape.caption), TComandes(DMArxius.FIBDades(), shape.orders),
      TLinies(DMArxius.FIBDades(), {.select = shape.lines, .table = shape.rules->lines, .key = shape.rules->lineKey}),
      TMoviments(DMArxius.FIBDades(), shape.moves), m_shape(std::move(shape)),
      m_filter(new controls::Choice("rgEstats", m_shape.filterCaption)), m_pages(new Tabs("PageControl1")),
      m_date(new TEditLabelO("eDataEnt", tr("Fecha Ent."), {.width = 10, .O_Calendari = true})),
      m_document(new TEditLabelO("eDocument", tr("Documento"), {.width = 14, .MaxLength = 20})),
      m_units(new LineUnits(TLinies, m_shape.rules->purchase ? "CPRL" : "CINL", m_shape.unitCaptions)),
      m_rights(this, *m_shape.rights)
{
    TComandes.setReadOnly(true);
    TMoviments.setReadOnly(true);
    const bool purchase = m_shape.rules->purchase;
    // The value of each option is its position in the filters, which is how filter() finds it
    // again.
    controls::Choice::Options filters;
    for (size_t i = 0; i < m_shape.filters.size(); ++i)
        filters.emplace_back(int(i), m_shape.filters[i].caption);
    m_filter->setOptions(filters);

    auto* orders = new TDadesGrid("DGComandes", &TComandes, m_shape.orderColumns);
    orders->setReadOnly(true);
    auto* lines = new TDadesGrid("DGLinies", &TLinies, m_shape.lineColumns,
                                 {.HighlightColor = m_shape.highlight, .HighlightFontColor = Qt::black});
    auto* moves = new TDadesGrid("DGMoviments", &TMoviments, m_shape.moveColumns);
    moves->setReadOnly(true);
    // The mark is not typed in its cell, which is read-only; a click on it goes through
    // toggleMark(), so that the rules decide whether the line can be marked.
    lines->OnCellClick.add(this, [this](const QString& field) {
        if (field == "SELECCIO")
            toggleMark();
    });

    std::vector<Item> detail{m_date};
    if (purchase) {
        detail.push_back(m_document);
    } else {
        // Exits name no document; the field stays the window's, hidden and empty.
        m_document->setParent(this);
        m_document->hide();
    }
    // These fields edit the current line of TLinies, not the movement itself: units, price and
    // reason are stored with the line until the marked ones are moved. The price appears on
    // purchases alone.
    detail.push_back(new TDBCalcLabel("eSelUnitats", tr("Unidades"), TLinies, "SELECCIO_UNITATS", 2));
    if (purchase) {
        detail.push_back(new TDBCalcLabel("eSelPreu", tr("Precio neto"), TLinies, "SELECCIO_PREU", 4));
    }
    // The reason, and on a receipt the line's warehouse, below the units.
    std::vector<Item> below{
        grow(new TDBEditLabel("eSelMotiu", purchase ? tr("Motivo variación precio") : tr("Motivo variación"), TLinies,
                              "SELECCION_MOTIU_VARIACIONS", {.MaxLength = 50}))};
    if (purchase)
        below.push_back(new TDBFind("fSelMagatzem", tr("Almacén"), TLinies, "MAGREGISTRE",
                                    {.O_SQLConsulta = "M_MAGATZEMS_ACT",
                                     .O_SQLSentencia = "select magdescripcio from m_magatzems where magregistre = ?",
                                     .WidthCodi = 3,
                                     .WidthDisplay = 12}));
    const Item marking = Column{Row(detail), Row(below)};
    // Creates a button and files it in m_buttons under its name, where enable() looks it up.
    const auto action = [this](const char* name, const QString& text, const char* icon, std::function<void()> run) {
        QPushButton* made = button(name, text, icon, std::move(run));
        m_buttons[name] = made;
        return made;
    };
    // The order of the tabs counts: enable() takes index 0 as the lines and 1 as the movements,
    // and reverse() goes back to index 1.
    withPages(m_pages,
              {{"tsLinies", purchase ? tr(" Artículos solicitados ") : tr(" Artículos solicitados"),
                Column{grow(lines),
                       purchase ? Row{grow(Group{tr("Detalle ENTRADAS"), marking}), Group{tr(" Unidades "), m_units}}
                                : Item(Group{tr("Detalle salidas"), Row{grow(marking), m_units}})}},
               {"tsMoviments", m_shape.moveCaption, Column{grow(moves)}},
               {"tsDades", tr(" Datos pedido "), new OrderHeader(TComandes, m_shape.header)}});
    // The splitter takes the spare height, with the orders above and their tabs below; the filter
    // and the actions keep to the rows under it.
    Column{
        grow(SplitColumn{orders, m_pages}),
        Row{m_filter, stretch(), action("bsDirecta", m_shape.directCaption, "document-new", [this] { writeDirect(); }),
            action("bsNou", tr("Nuevo pedido"), "list-add", [this] { newOrder(); })},
        Row{stretch(), action("bsAut", tr("Autorizar pedido"), "dialog-ok", [this] { authorise(); }),
            action("bsAnu", tr("Anular/Desaut."), "edit-undo", [this] { deauthoriseOrAnnul(); }),
            action("bsEntrar", m_shape.moveButton, purchase ? "archive-insert" : "archive-extract",
                   [this] { moveMarked(); }),
            action("bsborraEnt", m_shape.reverseCaption, "edit-delete", [this] { reverse(); }),
            action("bsCancela", tr("Cancelar pedido"), "process-stop", [this] { cancelPending(); }),
            action("bsImprimir", tr("Imprimir pedido"), "document-print",
                   [this] {
                       // There must be a current order, because its key goes into the statement.
                       if (TComandes.isEmpty())
                           return;
                       // The statement to print is stored in s_sql under the shape's document
                       // type. PARAMETRE01 in its text is replaced by the key of the current order
                       // before it is passed to the listing.
                       const QString sql = DMArxius.FIBDades()
                                               .selectValue("select sentencia from s_sql where modulo = 'LLISTATS' "
                                                            "and tipo = :kind",
                                                            {{"kind", m_shape.document}})
                                               .toString()
                                               .replace("PARAMETRE01", TComandes[m_shape.rules->key].toString());
                       Llistar(m_shape.listing, this, sql);
                   }),
            action("bsSelector", tr("Selector de listados"), "view-list-details",
                   [this] { Llistar(m_shape.listingGroups, this); })},
    }
        .attachTo(this);
    resize(1240, 700);

    // These connections keep the window in step: another filter lists the orders again, another
    // order opens its lines and movements, and another line, movement or tab reviews the buttons.
    // A new line also redraws its unit counts.
    m_filter->OnChange.add(this, [this] { reload(); });
    TComandes.afterScroll.add(this, [this] { follow(); });
    TLinies.afterScroll.add(this, [this] {
        m_units->paint();
        enable();
    });
    TMoviments.afterScroll.add(this, [this] { enable(); });
    m_pages->pageChanged.add(this, [this] { enable(); });
}

// The value is held within the list, so the index is valid whatever the control returns: with nine
// filters, 9 gives the last one, 8, and -1 gives 0. The list must not be empty.
const SituationFilter& OrderControl::filter() const
{
    return m_shape.filters[std::clamp(m_filter->value().toInt(), 0, int(m_shape.filters.size()) - 1)];
}

// The window starts with today as the date of movement and the pending orders listed.
void OrderControl::formShow()
{
    m_date->setDate(Clock::today());
    m_filter->setValue(m_shape.pendingFilter);
    reload();
}

// The details are closed before the orders they depend on.
void OrderControl::formClose()
{
    TMoviments.close();
    TLinies.close();
    TComandes.close();
}

// Used after writing a document or an order, to show the list where it should now appear. The
// index is a position in the shape's filters.
void OrderControl::chooseFilter(int index)
{
    m_filter->setValue(index);
    reload();
}

/// The list again with its filter, on the same order while it is still listed.
void OrderControl::reload()
{
    // The key is read before the query is opened again, as opening replaces the rows. It stays
    // null on the first call or with an empty list, and then nothing is searched for.
    const db::Value order = TComandes.isOpen() && !TComandes.isEmpty() ? TComandes[m_shape.rules->key] : db::Value();
    const SituationFilter& shown = filter();
    TComandes.open({{"kind_from", shown.kindFrom},
                    {"kind_to", shown.kindTo},
                    {"situation_from", shown.situationFrom},
                    {"situation_to", shown.situationTo},
                    {"awaiting", shown.awaitingOnly ? 1 : 0}});
    if (!order.isNull())
        TComandes.locate(m_shape.rules->key, order);
    // Called directly so that lines and movements match the list even when it comes back empty.
    follow();
}

void OrderControl::follow()
{
    // With no order the details are opened for key 0, so the rows of the previous order do not
    // stay on screen.
    const db::Value order = TComandes.isEmpty() ? db::Value(0) : TComandes[m_shape.rules->key];
    // Filters without marking show the lines but do not let units, price or reason be changed.
    TLinies.setReadOnly(!filter().marking);
    TLinies.open({{"order", order}});
    TMoviments.open({{"order", order}});
    // Comes after both queries are open, since the reversal button depends on the current
    // movement.
    enable();
}

// Sets the buttons from the filter, the tab, the order's situation and the current movement. It
// reads and changes no data, so it can be called after any change.
void OrderControl::enable()
{
    const bool any = TComandes.isOpen() && !TComandes.isEmpty();
    const QString p = m_shape.rules->prefix;
    // -1 matches none of the situations tested below, so an empty list does not pass for an order
    // in situation 0.
    const int situation = any ? TComandes[p + "situacio"].toInt() : -1;
    const bool needsAuthorisation = any && TComandes[p + "autoritzable"].toInt() == 1;
    const int shown = m_filter->value().toInt();
    const bool onLines = m_pages->currentIndex() == 0, onMoves = m_pages->currentIndex() == 1;
    // Authorising is offered under filter 1, not authorised, for an order still in situation 0.
    m_buttons["bsAut"]->setEnabled(any && shown == 1 && situation == 0);
    // Offered under filter 1 or 3 and in situations 0 or 3; an order in situation 5, partly
    // served, therefore leaves it disabled.
    m_buttons["bsAnu"]->setEnabled(any && (shown == 1 || shown == 3) && (situation == 0 || situation == 3));
    // Moving and cancelling share one condition: the lines tab must be shown and takesMovements()
    // must accept the situation, given whether the order needs authorisation.
    const bool moving = any && onLines && takesMovements(situation, needsAuthorisation);
    m_buttons["bsEntrar"]->setEnabled(moving);
    m_buttons["bsCancela"]->setEnabled(moving);
    // A movement can be reversed from its own tab while the order's situation is 6 or lower. One
    // flagged in ANULACIO, or whose units are zero or negative, cannot.
    m_buttons["bsborraEnt"]->setEnabled(any && onMoves && !TMoviments.isEmpty() && situation <= 6 &&
                                        TMoviments["ANULACIO"].toInt() == 0 &&
                                        TMoviments[m_shape.rules->moveUnits].toDecimal() > Decimal());
    m_buttons["bsImprimir"]->setEnabled(any);
    // The administrator's "NO" keeps a button disabled whatever the order allows.
    for (const char* name : {"bsAut", "bsAnu", "bsEntrar", "bsCancela", "bsborraEnt"})
        if (m_rights.ValorPropiedad(name, "enabled").compare("NO", Qt::CaseInsensitive) == 0)
            m_buttons[name]->setEnabled(false);
}

// Marks the current line, or removes its mark. The filter is tested again here because the click
// comes from the grid and not from a button that enable() could disable.
void OrderControl::toggleMark()
{
    if (!filter().marking || TLinies.isEmpty())
        return;
    // What has been typed in the line is saved first, as the refresh below reads the rows again.
    if (TLinies.isEditing())
        TLinies.post();
    const int line = TLinies[m_shape.rules->lineKey].toInt();
    // Asks for the opposite of the present mark: SELECCIO 0 asks for true and 1 for false. The
    // change is made in the database, so the rows are read again and the line, whose key was kept,
    // is found once more.
    if (attempt([&] { markLine(DMArxius.FIBDades(), *m_shape.rules, line, TLinies["SELECCIO"].toInt() != 1); })) {
        TLinies.refresh();
        TLinies.locate(m_shape.rules->lineKey, line);
    }
}

// Records the movements of the marked lines. The function called receives the order and not the
// lines, so units or prices still being edited have to be posted before it runs.
void OrderControl::moveMarked()
{
    if (TComandes.isEmpty())
        return;
    if (TLinies.isEditing())
        TLinies.post();
    const int order = TComandes[m_shape.rules->key].toInt();
    if (attempt([&] {
            // The `warehouse::` is needed: without it the name would mean this member, which hides
            // the function of the same name. The same goes for cancelPending() and authorise().
            warehouse::moveMarked(DMArxius.FIBDades(), *m_shape.rules, order,
                                  {.date = m_date->date(), .document = m_document->text(), .user = FValors.Usuari});
        }))
        m_document->clear();
    // Done after a refusal too, so the window shows what the database holds. The document number
    // is cleared only on success and stays for another try otherwise.
    reload();
}

void OrderControl::reverse()
{
    if (TMoviments.isEmpty() || !PreguntaSiNo(strmsg(m_shape.reverseQuestion)))
        return;
    // The key and the order's code are taken now, because reload() may leave another row current.
    const int movement = TMoviments[m_shape.rules->moveKey].toInt();
    // The column name is the prefix plus "comanda", as in CPRCOMANDA for a purchase; the audit
    // entry identifies the order by it.
    const QString code = TComandes[QString(m_shape.rules->prefix) + "comanda"].toString();
    int reversal = 0;
    if (attempt([&] {
            // The reversal is a movement of its own, dated today, and its key is kept so that it
            // can be selected below.
            reversal = reverseMovement(DMArxius.FIBDades(), *m_shape.rules, movement, Clock::today(), FValors.Usuari);
        }))
        core::audit(m_shape.reverseSection, m_shape.reverseOperation, code);
    reload();
    // Comes after reload(), which opens the movements again; the reversal could not be found in
    // the rows read before it. The buttons are then reviewed for the movement selected.
    m_pages->setCurrentIndex(1);
    TMoviments.locate(m_shape.rules->moveKey, reversal);
    enable();
}

// Cancels what is pending on the current order once the user confirms. The list is read again
// whether or not it went through, as the order may now belong to another filter.
void OrderControl::cancelPending()
{
    if (TComandes.isEmpty() || !PreguntaDefecteNo(strmsg(1053)))
        return;
    const int order = TComandes[m_shape.rules->key].toInt();
    attempt([&] { warehouse::cancelPending(DMArxius.FIBDades(), *m_shape.rules, order); });
    reload();
}

void OrderControl::authorise()
{
    if (TComandes.isEmpty())
        return;
    // The second button authorises the orders listed and the third the current one alone; any
    // other answer leaves without changes. The button is enabled under filter 1, so the orders
    // listed are those awaiting authorisation.
    const int answer = Missatge(Msg::Question, strmsgt(1), strmsg(1065), strmsg(1066), ThirdButton);
    if (answer != SecondButton && answer != ThirdButton)
        return;
    // Keys and codes are gathered before anything is changed, so the loop that authorises does not
    // depend on the query's position.
    std::vector<std::pair<int, QString>> chosen;
    const QString key = m_shape.rules->key, code = QString(m_shape.rules->prefix) + "comanda";
    if (answer == ThirdButton)
        chosen.emplace_back(TComandes[key].toInt(), TComandes[code].toString());
    else
        for (const data::Record& row : TComandes)
            chosen.emplace_back(row[key].toInt(), row[code].toString());
    // Each order has its own attempt, so a refusal does not hold back the rest: of three orders
    // with the second refused, the first and third are authorised and audited. The list is read
    // again once, at the end.
    for (const auto& [order, text] : chosen)
        if (attempt([&] {
                warehouse::authorise(DMArxius.FIBDades(), *m_shape.rules, order, FValors.Usuari, Clock::today());
            }))
            core::audit(m_shape.auditSection, "Autoriza", text);
    reload();
}

// One button serves two actions on the current order: the third answer annuls it, the second
// withdraws its authorisation, and any other leaves it as it is.
void OrderControl::deauthoriseOrAnnul()
{
    if (TComandes.isEmpty())
        return;
    const int answer = Missatge(Msg::Question, strmsgt(1), strmsg(1064), strmsg(1068), ThirdButton);
    if (answer != SecondButton && answer != ThirdButton)
        return;
    const int order = TComandes[m_shape.rules->key].toInt();
    const QString code = TComandes[QString(m_shape.rules->prefix) + "comanda"].toString();
    const bool annulling = answer == ThirdButton;
    // Both actions share the attempt, and the audit entry is written only if the one chosen
    // succeeded. Annulling also records the user, the date and a text; withdrawing the
    // authorisation needs just the order.
    if (attempt([&] {
            if (annulling)
                annul(DMArxius.FIBDades(), *m_shape.rules, order, FValors.Usuari, Clock::today(), strmsg(1067));
            else
                deauthorise(DMArxius.FIBDades(), *m_shape.rules, order);
        }))
        core::audit(m_shape.auditSection, annulling ? "Anula" : "Desautoriza", code);
    reload();
}

// The dialog has finished when exec() returns. If it generated a document the list moves to filter
// 2, the direct ones; otherwise the filter and the current order are left alone.
void OrderControl::writeDirect()
{
    DirectDocument document(m_shape.rules->purchase, this);
    document.exec();
    if (document.generated())
        chooseFilter(2);
}

void OrderControl::newOrder()
{
    // The cast gives both branches of the conditional the same type, which two different window
    // classes would not have by themselves.
    OrderWindow* orders = m_shape.rules->purchase ? static_cast<OrderWindow*>(ObrirFormulari<TFMGComandes>())
                                                  : ObrirFormulari<TFMGConsumsInt>();
    // This window is disabled while the order is written elsewhere, and enabled again when that
    // window is destroyed, however it was closed. Passing `this` as context drops the connection
    // if this window goes first. Filter 1 is then chosen, the orders awaiting authorisation.
    setEnabled(false);
    connect(orders, &QObject::destroyed, this, [this] {
        setEnabled(true);
        chooseFilter(1);
    });
    orders->DeEntrades();
}

}  // namespace warehouse
