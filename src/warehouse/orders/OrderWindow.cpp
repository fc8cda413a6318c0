/*
 * Edits orders as a header dataset with a dependent dataset of lines, for suppliers or for
 * departments according to one flag that picks tables, column prefixes, lookups and visible
 * controls. The constructor wires everything: new records get their defaults, a line is checked
 * before it is posted, and the totals are read again after a line is posted or deleted. Moving
 * through the headers or pressing a button of the header bar leads to follow, which decides from
 * the order's situation and edit state what can be used. The header must be saved before lines are
 * added, because they carry its key.
 */
#include "warehouse/orders/OrderWindow.h"

#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "warehouse/documents/QuickEntry.h"

using namespace forms;

namespace warehouse {

namespace {

controls::FindOptions activeLookup(const char* lookup, const char* sql)
{
    return {.O_SQLConsulta = lookup, .O_SQLSentencia = sql, .WidthCodi = 4};
}

// This is SQL text, not a value: the server evaluates it inside each query, so the captions come
// in the language of the current session. If the variable is not set it yields null, the caption
// joins match nothing, and the orders still appear without captions.
const char* const language = "cast(rdb$get_context('USER_SESSION', 'IDIOMA') as integer)";

// Builds the header query for either kind of order. The condition is pasted after the where
// clause, so it must start with "and" or "order by". The prefix completes the column names: with
// "cpr", c.%2situacio becomes c.cprsituacio. The users who authorised or cancelled are joined only
// when the matching flag is 1, so those names stay null otherwise. Record 0 is left out.
QString headerSelect(bool purchase, const QString& condition)
{
    const QString p = purchase ? "cpr" : "cin";
    return QString("select c.*, ua.usrnom usr_aut, uc.usrnom usr_can, u.usrnom, t.nomestat tipus, s.nomestat situacio "
                   "from %1 c "
                   "left join s_usuaris ua on ua.usrregistre = c.%2autoritzacio_usr and c.%2autoritzacio = 1 "
                   "left join s_usuaris uc on uc.usrregistre = c.%2cancelacio_usr and c.%2cancelacio = 1 "
                   "left join s_usuaris u on u.usrregistre = c.usrregistre "
                   "left join s_estados t on t.tabla = '%3' and t.estat = c.%2tipus and t.idioma = %5 "
                   "left join s_estados s on s.tabla = '%4' and s.estat = c.%2situacio and s.idioma = %5 "
                   "where c.%2registre <> 0 %6")
        .arg(purchase ? "m_comandespro" : "m_comandesint", p, purchase ? "M_COMANDESPRO" : "M_COMANDESINT",
             purchase ? "M_CPR_ESTAT" : "M_CIN_ESTAT", language, condition);
}

TDBEditLabel* shown(const char* name, const QString& caption, data::DataSet& set, const QString& field, int width = 0)
{
    return new TDBEditLabel(name, caption, set, field, {.width = width, .Editable = false});
}

}  // namespace

// The datasets are declared before the bars in the class and so are built first, which the bars
// need because they are given references to them. The refresh query selects one order by its key
// with the same joins as the full list, so the user names and captions are read again along with
// the row.
OrderWindow::OrderWindow(bool purchase)
    : Form(purchase ? "FMGComandes" : "FMGConsumsInt",
           purchase ? tr("Gestión de Pedidos") : tr("Pedidos de consumo interno")),
      TComandes(DMArxius.FIBDades(),
                {.select = headerSelect(purchase, purchase ? "order by c.cprcomanda" : "order by c.cincomanda"),
                 .table = purchase ? "m_comandespro" : "m_comandesint",
                 .key = purchase ? "cprregistre" : "cinregistre",
                 .refresh = headerSelect(purchase, purchase ? "and c.cprregistre = :cprregistre"
                                                            : "and c.cinregistre = :cinregistre")}),
      TLinies(DMArxius.FIBDades(),
              {.select = purchase ? "select l.* from m_comandespro_l l where l.cprregistre = :cprregistre "
                                    "order by l.ordre, l.cprllinia"
                                  : "select l.*, a.artdescripcio from m_comandesint_l l "
                                    "left join m_articles a on a.artregistre = l.artregistre "
                                    "where l.cinregistre = :cinregistre order by l.cinllinia",
               .table = purchase ? "m_comandespro_l" : "m_comandesint_l",
               .key = purchase ? "cprlregistre" : "cinlregistre"}),
      m_purchase(purchase), m_bar(new TBBNavigator("BBNavigator1", TComandes)),
      m_lineBar(new TNavVc("NavVC1", TLinies)), m_totals(label({}, "lTotals"))
{
    // The parameter in the lines' query has the name of the header's key column, which ties the
    // lines to the current order.
    TLinies.setMaster(TComandes);
    m_totals->setTextFormat(Qt::RichText);  // the figures are ours, formatted
    // Prefixes for the column names used below: with "CPRL", l + "UNITATS" is CPRLUNITATS.
    const QString p = purchase ? "CPR" : "CIN", l = purchase ? "CPRL" : "CINL";
    auto* date = new TDBDtLabel("eData", tr("Fecha"), TComandes, p + "DATA");
    auto* party =
        purchase
            ? new TDBFind("fProveidor", tr("Proveedor"), TComandes, "PROREGISTRE",
                          activeLookup("M_PROVEIDORS_ACT", "select pronom from m_proveidors where proregistre = ?"))
            : new TDBFind(
                  "fDepartament", tr("Departamento"), TComandes, "DEPREGISTRE",
                  activeLookup("M_DEPARTAMENTS_ACT", "select depdescripcio from m_departaments where depregistre = ?"));
    auto* store =
        new TDBFind("fMagatzem", tr("Almacén"), TComandes, "MAGREGISTRE",
                    activeLookup("M_MAGATZEMS_ACT", "select magdescripcio from m_magatzems where magregistre = ?"));
    // Each assignment pairs a column position of the lookup's select with the line field it fills,
    // so {1, "ARTREGISTRE"} takes the second column. Changing the order of a select means changing
    // its pairs too. The lookup accepts only articles that are not obsolete, and the ARTREGISTRE
    // it fills is what checkLine later requires.
    auto* article = new TDBFind(
        "fArticle", tr("Articulo"), TLinies, "ARTCODI",
        {.O_SQLConsulta = "M_ARTICLES_CODI_ACT",
         .O_SQLSentencia = purchase ? "select artdescripcio, artregistre, ivaregistre from m_articles "
                                      "where artcodi = ? and artobsolet = 0 and artregistre <> 0"
                                    : "select artdescripcio, artregistre from m_articles "
                                      "where artcodi = ? and artobsolet = 0 and artregistre <> 0",
         .O_SQLAssignacions =
             purchase
                 ? std::vector<std::pair<int, QString>>{{0, "CPRLCONCEPTE"}, {1, "ARTREGISTRE"}, {2, "IVAREGISTRE"}}
                 : std::vector<std::pair<int, QString>>{{0, "ARTDESCRIPCIO"}, {1, "ARTREGISTRE"}},
         .WidthCodi = 9});
    GridColumns columns{{"ARTCODI", tr("Código"), 9},
                        GridColumn(purchase ? "CPRLCONCEPTE" : "ARTDESCRIPCIO", tr("Articulo"), 24).stretch(),
                        GridColumn(l + "TXTADICIONAL", tr("Observaciones"), 16),
                        GridColumn(l + "UNITATS", tr("Unds."), 7).format(",0.00")};
    if (purchase) {
        columns.push_back(GridColumn("CPRLPREU", tr("Precio"), 8).format(",0.0000"));
        columns.push_back(GridColumn("CPRLDTE", tr("Dto %"), 5).format("0.00"));
        columns.push_back(GridColumn("CPRLIMPORTDTE", tr("Imp. Dto"), 8).money());
        columns.push_back(GridColumn("IVAPERCENT", tr("IVA %"), 5).format("0.00"));
        columns.push_back(GridColumn("CPRLTOTAL", tr("Total "), 9).money());
    }
    auto* lines = new TDadesGrid("DGLinies", &TLinies, columns);
    lines->setReadOnly(true);

    auto* lineRemarks = new TDBEditLabel("eObservacionsLinia", purchase ? tr("Observaciones") : tr("Observ."), TLinies,
                                         l + "TXTADICIONAL", {.MaxLength = 70});
    auto* lineUnits = new TDBCalcLabel("eUnitats", tr("Unidades"), TLinies, l + "UNITATS", 2);
    // An internal order's line is typed from the keyboard: its remarks come last and store it.
    std::vector<Item> editor{article, purchase ? Item(lineRemarks) : Item(lineUnits),
                             purchase ? Item(lineUnits) : Item(lineRemarks)};
    if (!purchase) {
        whenLeftForwards(lineRemarks, [this] {
            // Only a line being inserted is stored on leaving the field; one being edited waits
            // for the bar. If checkLine rejects the line, post throws and the next insert is not
            // started.
            if (TLinies.state() == data::State::Insert) {
                TLinies.post();
                m_lineBar->BtnClick(nvInsertar);
            }
        });
    }
    if (purchase) {
        editor.push_back(new TDBCalcLabel("ePreu", tr("Precio unitario"), TLinies, "CPRLPREU", 4));
        editor.push_back(new TDBCalcLabel("eDte", tr("% Dto."), TLinies, "CPRLDTE", 2));
    }
    // The line fields share one widget so that follow can enable or disable them together.
    m_lineEditor = Column{Row(editor)}.toWidget();
    auto* up = toolButton("sbPujar", tr("Subir"), "go-up", [this] { moveLine(-1); });
    auto* down = toolButton("sbBaixar", tr("Bajar"), "go-down", [this] { moveLine(1); });
    // Only purchase lines are sorted by ORDRE, the position that moveLine changes, so the buttons
    // are hidden for internal orders.
    up->setVisible(purchase);
    down->setVisible(purchase);

    Column{
        m_bar,
        Group{tr("Pedido"),
              Grid{{shown("eComanda", tr("Pedido"), TComandes, p + "COMANDA", 12), date,
                    new TDBDtLabel("eEntrega", purchase ? tr("Entrega") : tr("Entrega"), TComandes, p + "DATAENTREGA")},
                   {party, store,
                    new TDBChkLabel("cAutoritzable", tr(" Autorizable"), TComandes, p + "AUTORITZABLE", 1, 0)},
                   {span(new TDBEditLabel("eObservacions", tr("Observaciones"), TComandes, p + "OBSERVACIONS",
                                          {.MaxLength = 150}),
                         3)},
                   {shown("eAutoritzada", tr("Autorizada"), TComandes, "USR_AUT"),
                    shown("eAnulacio", tr("Anulación"), TComandes, "USR_CAN"),
                    shown("eUsuari", tr("Usuario"), TComandes, "USRNOM")},
                   {shown("eTipus", tr("Tipo"), TComandes, "TIPUS"),
                    shown("eEstat", tr("Estado actual"), TComandes, "SITUACIO"), stretch()}}},
        grow(Group{tr("Detalle de artículos para este pedido"),
                   Row{grow(Column{grow(lines), m_lineEditor, m_totals}), Column{m_lineBar, up, down, stretch()}}}),
    }
        .attachTo(this);
    resize(1100, 680);

    m_bar->EditControl = date;
    m_bar->DelMessage = purchase ? tr("Seguro que quiere eliminar este pedido?") : tr("Quieres borrar el registro ? ");
    m_bar->DelCaption = strmsgt(1);
    m_bar->OnClickCercar = [this, purchase] {
        ObrirConsultaLocalitza(purchase ? "M_COMANDESPRO" : "M_COMANDESINT", TComandes);
    };
    m_bar->OnClickFiltrar = [this, purchase] {
        // Without a current order there is no key to put in the listing's query.
        if (TComandes.isEmpty())
            return;
        // The listing's SQL is stored in s_sql by kind of order, and its PARAMETRE01 mark is
        // replaced with the key of the current order as text.
        const QString sql = DMArxius.FIBDades()
                                .selectValue("select sentencia from s_sql where modulo = 'LLISTATS' and tipo = :kind",
                                             {{"kind", purchase ? "COMANDA_PROVEIDOR" : "COMANDA_INTERNA"}})
                                .toString()
                                .replace("PARAMETRE01", TComandes[TComandes.statements().key].toString());
        Llistar(purchase ? "1510" : "1540", this, sql);
    };
    m_bar->setButtonsActius({nePrimer, neAnterior, neProper, neUltim, neInsertar, neEditar, neEsborrar, neRefrescar,
                             neCercar, neFiltrar, neSortir, neGravar, neCancelar});
    // A button can start or end editing without moving to another order, so afterScroll alone
    // would leave the controls out of step.
    m_bar->OnAfterBtnClick = [this](TBBNavigateBtn) { follow(); };
    // checkLine also uses this control, to send the user back to the article when none was chosen.
    m_lineBar->EditControl = article;
    m_lineBar->DelMessage = tr("Quieres borrar el registro ?");
    m_lineBar->DelCaption = tr("Información");

    // The key is taken from its generator when the record is created, not when it is saved.
    // Situation 0 makes the new order changeable in follow. A purchase order proposes today as its
    // delivery date, while an internal one leaves it null. Supplier or department and warehouse
    // start at 0 until chosen.
    TComandes.newRecord.add(this, [this, purchase, p] {
        const QDate today = Clock::today();
        TComandes.set({{TComandes.statements().key.toUpper(),
                        core::nextId(TComandes.connection(), purchase ? "C_COMANDESPRO" : "C_COMANDESINT")},
                       {purchase ? "PROREGISTRE" : "DEPREGISTRE", 0},
                       {"MAGREGISTRE", 0},
                       {p + "DATA", today},
                       {p + "DATAENTREGA", purchase ? db::Value(today) : db::Value()},
                       {"USRREGISTRE", FValors.Usuari},
                       {p + "SITUACIO", 0},
                       {p + "TIPUS", 0},
                       {p + "AUTORITZABLE", 1}});
    });
    // The line takes the key of the current header. ARTREGISTRE starts at 0, which checkLine
    // rejects, so a line can't be posted until the lookup has found an article. A purchase line
    // also starts with the header's warehouse.
    TLinies.newRecord.add(this, [this, purchase] {
        TLinies.set({{purchase ? "CPRREGISTRE" : "CINREGISTRE", TComandes[TComandes.statements().key]},
                     {"ARTCODI", ""},
                     {"ARTREGISTRE", 0}});
        if (purchase)
            TLinies.set("MAGREGISTRE", TComandes["MAGREGISTRE"]);
    });
    TLinies.beforePost.add(this, [this] { checkLine(); });
    // The totals are summed by the database, so they can be read only after the line has been
    // written or deleted.
    TLinies.afterPost.add(this, [this] { sumLines(); });
    TLinies.afterDelete.add(this, [this] { sumLines(); });
    TComandes.afterScroll.add(this, [this] { follow(); });
}

// The header is opened first because the lines take their parameter from its current row.
void OrderWindow::formShow()
{
    TComandes.open();
    TLinies.open();
    follow();
}

/// The header and its lines change only while the order is new or open, and the lines only once the header is saved.
void OrderWindow::follow()
{
    const QString p = m_purchase ? "CPRSITUACIO" : "CINSITUACIO";
    // An empty list counts as situation 0, so the first order can still be inserted.
    const int situation = TComandes.isEmpty() ? 0 : TComandes[p].toInt();
    const bool changeable = situation == 0 || situation == 4;
    if (changeable)
        m_bar->setButtonsActius({nePrimer, neAnterior, neProper, neUltim, neInsertar, neEditar, neEsborrar, neRefrescar,
                                 neCercar, neFiltrar, neSortir, neGravar, neCancelar});
    else
        m_bar->setButtonsActius(
            {nePrimer, neAnterior, neProper, neUltim, neInsertar, neRefrescar, neCercar, neFiltrar, neSortir});
    // Lines need a header that exists and is not being edited, so the line bar opens only after
    // the header has been saved or its changes cancelled.
    m_lineBar->setEnabled(changeable && !TComandes.isEditing() && !TComandes.isEmpty());
    m_lineEditor->setEnabled(changeable && !TComandes.isEditing());
    sumLines();
}

void OrderWindow::sumLines()
{
    if (!m_purchase || TComandes.isEmpty()) {
        m_totals->clear();
        return;
    }
    const db::Row totals = TComandes.connection().selectRow(
        "select coalesce(sum(round(cprlpreu * cprlunitats, 2)), 0), coalesce(sum(cprlimportdte), 0), "
        "coalesce(sum(ivaimport), 0), coalesce(sum(cprltotal), 0) from m_comandespro_l where cprregistre = :order",
        {{"order", TComandes["CPRREGISTRE"]}});
    // The figures are written the Spanish way whatever the system's locale: 12345.5 becomes
    // 12.345,50.
    const auto money = [](const db::Value& value) {
        return QLocale(QLocale::Spanish).toString(value.toDouble(), 'f', 2);
    };
    // Kept as written: rich text would fold the spaces between the figures into one.
    m_totals->setText("<span style='white-space:pre'>" +
                      tr("Importe bruto %1   Total Descuentos %2   Total Impuestos %3   <b>Importe TOTAL %4</b>")
                          .arg(money(totals[0]), money(totals[1]), money(totals[2]), money(totals[3])) +
                      "</span>");
}

// Runs before each post of a line, whether it comes from the bar or from leaving the remarks of an
// internal order. Throwing Abort stops the post, so the line stays in the editor with the focus on
// the article.
void OrderWindow::checkLine()
{
    if (TLinies["ARTREGISTRE"].toInt() <= 0) {
        Missatge(Msg::Attention, strmsgt(1), strmsg(1071));
        m_lineBar->EditControl->setFocus();
        throw Abort();
    }
}

// Moves the current line up with -1 or down with 1. The disabled line bar stands for an order that
// can't be changed, so follow's rule holds here without being repeated.
void OrderWindow::moveLine(int direction)
{
    if (TLinies.isEmpty() || TLinies.isEditing() || !m_lineBar->isEnabled())
        return;
    // The database procedure changes the positions and returns the line's new one, or -1 when
    // nothing was moved.
    const int moved =
        TLinies.connection()
            .call("execute procedure comandespro_ordre_art(:option, :order, :position)",
                  {{"option", direction}, {"order", TComandes["CPRREGISTRE"]}, {"position", TLinies["ORDRE"]}})[0]
            .toInt();
    if (moved == -1)
        return;
    // The rows are read again to show the new order, and the line is then found by its new
    // position: if the procedure returned 2, the line whose ORDRE is 2 becomes current, so
    // pressing again moves the same line.
    TLinies.refresh();
    TLinies.locate("ORDRE", moved);
}

void OrderWindow::DeEntrades()
{
    // The caller may use this before the window has been shown, and a record can be appended only
    // to an open dataset.
    if (!TComandes.isOpen())
        formShow();
    TComandes.append();
    // The header is now being edited, so this shuts the line controls until it is saved.
    follow();
}

bool OrderWindow::formCloseQuery()
{
    // The window refuses to close while the header has an edit or insert pending; it must be saved
    // or cancelled first.
    return !TComandes.isEditing();
}

void OrderWindow::formClose()
{
    // Closed in the reverse order of opening, so the lines never outlive the header they depend
    // on.
    TLinies.close();
    TComandes.close();
}

}  // namespace warehouse
