/*
 * Shows what insurers owe by invoice and advance, and lets the user enter, change and delete
 * collections. reload() fills the filters and the list, and follow() then loads the collections
 * and treatment lines of the current row. The navigator bar works on m_collections, a table in
 * memory, whose beforePost and beforeDelete events call save() and remove() to reach the database.
 * The chosen kind and the state of m_collections decide together what is enabled, and setEditing()
 * applies both. Ticks on lines go to the database as they are made, so cancelling a collection by
 * items has to clear them.
 */
#include "economics/insurers/CollectionsPage.h"

#include "controls/Controls.h"
#include "controls/lookup/Navigator.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "economics/insurers/InsurerOperations.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using namespace forms;

namespace economics::insurers {

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

// The captions above the two detail grids, by their established names; the current row's invoice and insurer follow.
const char* const IDS_1 = QT_TRANSLATE_NOOP("economics::insurers::CollectionsPage", "Detalle de cobros ");
const char* const IDS_2 = QT_TRANSLATE_NOOP("economics::insurers::CollectionsPage", "Detalle de tratamientos ");

// Ids run from 0 in the order of the list, and callers read meaning into them, so the order of the
// buttons matters. The list may not be empty, since button 0 is checked at the end. The buttons
// are also appended to the row, which the caller lays out.
QButtonGroup* radios(QObject* owner, const std::vector<std::pair<QString, QString>>& buttons, std::vector<Item>& row)
{
    auto* group = new QButtonGroup(owner);
    int id = 0;
    for (const auto& [name, text] : buttons) {
        auto* button = named(name, new QRadioButton(text));
        group->addButton(button, id++);
        row.push_back(button);
    }
    group->button(0)->setChecked(true);
    return group;
}

}  // namespace

// Builds the controls first and connects them afterwards, so that filling them here sets nothing
// off. The list stays closed until reload() is called. In the query of the lines, the test against
// 0 keeps key 0, used when there is no current row, from bringing in lines that carry 0 as their
// invoice.
CollectionsPage::CollectionsPage(QWidget* parent)
    : QWidget(parent),
      m_list(database(), "select * from dame_cobros_mutua(:trf_ini, :trf_fin, :pendents, :emp_ini, :emp_fin) "
                         "order by fecha, factura"),
      m_collections({{"CBMREGISTRE", db::Kind::Integer},
                     {"CBMDATA", db::Kind::Date},
                     {"COBNUMERO", db::Kind::Text, 15},
                     {"NOMBRE", db::Kind::Text, 50},
                     {"TOTAL", db::Kind::Decimal, 8, 2},
                     {"FORMA_PAGO", db::Kind::Integer},
                     {"OBSERVACIONS", db::Kind::Text, 70},
                     {"FRMREGISTRE", db::Kind::Integer},
                     {"TRFREGISTRE", db::Kind::Integer},
                     {"CIERRE", db::Kind::Integer}}),
      m_lines(database(),
              "select l.*, p.pacnomcomplert, f.prfnomcomplert from visites_tractaments l "
              "left join s_pacients p on p.pacregistre = l.pacregistre "
              "left join s_professionals f on f.prfregistre = l.prfregistre "
              "where l.factura_mutua = :frmregistre and l.factura_mutua <> 0 order by l.data, l.trvregistre")
{
    setObjectName("tsCobrosFra");
    std::vector<Item> showRow;
    // The ids 0, 1 and 2 given here index the pendents array in reload(), so a change of order has
    // to be made in both places.
    m_show = radios(this, {{"rbPendents", tr("Pendientes")}, {"rbPagades", tr("Pagadas")}, {"rbTotes", tr("Todas")}},
                    showRow);
    m_company = named("JvDBSearchComboBox6", new QComboBox);
    m_insurer = named("JvDBSearchComboBox7", new QComboBox);
    m_search = named("Edit1", new QLineEdit);
    m_search->setPlaceholderText(tr("Factura"));
    m_searchDelay = new QTimer(this);
    m_searchDelay->setObjectName("Timer2");
    m_searchDelay->setSingleShot(true);
    m_searchDelay->setInterval(800);
    auto* clearSearch = button("bNeteja", {}, "edit-clear", [this] {
        m_search->clear();
        // Clearing the text fires textChanged, which starts the timer, so the stop has to come
        // after the clear.
        m_searchDelay->stop();
        if (m_list.isOpen() && !m_list.isEmpty())
            m_list.first();
    });
    clearSearch->setToolTip(tr("Limpiar texto"));
    std::vector<Item> kindRow;
    // The order must match the enum Kind: Advance is 0, Direct is 1 and ByItems is 2.
    m_kind = radios(this,
                    {{"RadioButton5", tr("Anticipo")},
                     {"RadioButton4", tr("Importe directo")},
                     {"RadioButton3", tr("Selección de items")}},
                    kindRow);
    m_kind->button(Direct)->setChecked(true);
    m_date = new TDtLabel("dtCobro", tr("Fecha cobro"), Clock::today());
    m_amount = new TEditLabelO("eImportCobro", tr("Importe cobro"), {.width = 12, .O_Calculadora = true});
    m_method = new TEditFind("dbFormaPago", tr("Forma de pago"),
                             {.O_SQLConsulta = "FORMA_PAGO",
                              .O_SQLSentencia = "select nombre, forma_pago from formas_pago where forma_pago = :codi "
                                                "and coalesce(inactiva, 0) = 0",
                              .WidthCodi = 4,
                              .WidthDisplay = 20});
    m_remarks = named("eObservacions", new QLineEdit);
    // The same 70 characters as the OBSERVACIONS field of m_collections.
    m_remarks->setMaxLength(70);

    m_listGrid = new TDadesGrid("DadesGrid5", &m_list,
                                {{"FECHA", tr("Fecha"), 10},
                                 {"FACTURA", tr("Factura"), 10},
                                 GridColumn("IMPORTE", tr("Importe "), 10).money(),
                                 GridColumn("COBRADO", tr("Cobrado "), 10).money(),
                                 GridColumn("PENDIENTE", tr("Pendiente "), 10).money(),
                                 GridColumn("DEPOSITO", tr("Deposito "), 10).money(),
                                 GridColumn("MUTUA", tr("Mutua"), 16).stretch()});
    m_listGrid->setReadOnly(true);
    // An advance is blue in all its cells, the pending amount included, because that test comes
    // first. In the other rows only the pending amount is coloured.
    m_listGrid->OnApplyCellAttribute = [](const data::Record& row, const GridColumn& column, CellStyle& style) {
        if (row["ANTICIPO"].toInt() == 1)
            style.text = Qt::blue;
        else if (column.FieldName == "PENDIENTE")
            style.text = Qt::red;
    };
    m_collectionsGrid = new TDadesGrid("DadesGrid4", &m_collections,
                                       {{"CBMDATA", tr("Fecha"), 10},
                                        {"COBNUMERO", tr("Recibo"), 8},
                                        GridColumn("NOMBRE", tr("Forma de pago"), 14).stretch(),
                                        GridColumn("TOTAL", tr("Importe "), 10).money()});
    m_collectionsGrid->setReadOnly(true);
    m_linesGrid = new TDadesGrid("DadesGrid3", &m_lines,
                                 {{"DATA", tr("Fecha"), 10},
                                  GridColumn("TEXTE", tr("Tratamiento / Concepto"), 20).stretch(),
                                  GridColumn("UNITATS", tr("Unds. "), 4).centred(),
                                  GridColumn("IMPORTE_MUTUA", tr("Importe "), 9).money(),
                                  GridColumn("TOTAL_MUTUA", tr("Total "), 9).money(),
                                  GridColumn("NETO_MUTUA", tr("Imp. Neto "), 9).money(),
                                  GridColumn("COBRADO_MUT", tr("Cobrado "), 9).money(),
                                  GridColumn("SELEC_COBRO", " ", 6).check()});
    m_linesGrid->setReadOnly(true);
    m_collectionsTitle = label({}, "lDetalleCobros");
    m_linesTitle = label({}, "lDetalleTratamientos");
    for (QLabel* title : {m_collectionsTitle, m_linesTitle}) {
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
    }
    m_checkAll = toolButton("bCheckAll2", tr("Marcar / desmarcar todas"), "checkbox", [this] { toggleAllLines(); });
    // The button is a child of the grid and belongs to no layout, so placeCheckAll() has to
    // position it by hand and show it.
    m_checkAll->setParent(m_linesGrid);
    m_checkAll->setAutoRaise(true);
    m_checkAll->hide();

    m_bar = new TNavVc("NavVc2", m_collections);
    m_bar->DelMessage = tr("Quieres borrar el registro ?");
    m_bar->DelCaption = tr("Información");
    m_bar->RefreshOnPost = false;  // the page reads the list again after each button
    m_bar->EditControl = m_date;
    // A false from beforeButton() holds the button back, and afterButton() then brings the list up
    // to date with what was written.
    m_bar->OnBeforeBtnClick = [this](TBBNavigateBtn which) { return beforeButton(which); };
    m_bar->OnAfterBtnClick = [this](TBBNavigateBtn which) { afterButton(which); };
    m_fields = Column{Row{m_date, m_amount, stretch()}, m_method,
                      new controls::Labelled("lObservacions", tr("Observaciones"), m_remarks)}
                   .toWidget();

    showRow.push_back(new controls::Labelled("lEmpresa6", tr("Empresa"), m_company));
    showRow.push_back(new controls::Labelled("lMutua7", tr("Mutua"), m_insurer));
    showRow.push_back(new controls::Labelled("lCerca", tr("Buscar factura"), m_search));
    showRow.push_back(clearSearch);
    showRow.push_back(stretch());
    kindRow.push_back(stretch());
    Column{
        Group{tr("Ver factura"), Row(showRow)},
        grow(Row{grow(m_listGrid), Column{Group{tr("Tipo de cobro"), Row(kindRow)}, m_fields, m_collectionsTitle,
                                          grow(Row{grow(m_collectionsGrid), m_bar})}}),
        m_linesTitle,
        grow(m_linesGrid),
    }
        .attachTo(this);

    // reload() refills these same lists, and blocks their signals while it does, or it would call
    // itself from here.
    for (QComboBox* list : {m_company, m_insurer})
        on(list, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    on(m_show, &QButtonGroup::idClicked, this, [this] { reload(); });
    // idClicked comes only from a click, not from setChecked, so the default set above does not
    // pass through here. The ticks are cleared before the lines are read again, so that the grid
    // shows them gone. An advance has no invoice whose ticks could be cleared.
    on(m_kind, &QButtonGroup::idClicked, this, [this](int kind) {
        // Ticks belong to a collection by items being entered.
        if (kind != ByItems && m_list.isOpen() && !m_list.isEmpty() && m_list["ANTICIPO"].toInt() == 0)
            clearCollectionTicks(database(), m_list["FRMREGISTRE"].toInt());
        m_lines.reopen();
        kindChanged();
    });
    // Typing waits for a pause, so that a number typed searches once.
    on(m_search, &QLineEdit::textChanged, this, [this] { m_searchDelay->start(); });
    on(m_searchDelay, &QTimer::timeout, this, [this] { search(); });
    m_list.afterScroll.add(this, [this] { follow(); });
    m_collections.afterScroll.add(this, [this] { showCollection(); });
    m_collections.stateChange.add(this, [this] { setEditing(m_collections.isEditing()); });
    // Key 0 stands for a collection not yet written; save() replaces it with the key it gets back.
    m_collections.newRecord.add(this, [this] { m_collections.set("CBMREGISTRE", 0); });
    m_collections.afterInsert.add(this, [this] { newCollection(); });
    m_collections.beforePost.add(this, [this] { save(); });
    m_collections.beforeDelete.add(this, [this] { remove(); });
    m_collections.afterCancel.add(this, [this] { showCollection(); });
    m_linesGrid->OnCellClick.add(this, [this](const QString& field) {
        if (field == "SELEC_COBRO")
            toggleLine();
    });
    on(m_linesGrid, &TDadesGrid::columnsLaidOut, this, [this] { placeCheckAll(); });
    // No change of state has happened yet, so the first state of the controls is set by hand.
    setEditing(false);
}

// Reads everything again while keeping the user's place: the filters by key, the list by row
// number. It also runs after a collection is saved or deleted, as the amounts of the list change
// with it.
void CollectionsPage::reload()
{
    // Keys run parallel to the entries of the list, with -1 for the first one, which stands for
    // all. A list with nothing chosen, or on its first entry, is remembered as -1 too.
    const auto fillList = [](QComboBox* list, std::vector<int>& keys, const QString& sql) {
        const int kept = list->currentIndex() > 0 ? keys[size_t(list->currentIndex())] : -1;
        const QSignalBlocker quiet(list);
        list->clear();
        keys = {-1};
        list->addItem(tr("Todas"));
        for (const db::Row& row : database().select(sql)) {
            keys.push_back(row[0].toInt());
            list->addItem(row[1].toString());
        }
        // A key that has gone falls back to the first entry, because find() then gives the size
        // and the remainder is 0. With keys -1, 4 and 9, a kept 9 gives 2 % 3 = 2, while a kept 7
        // gives 3 % 3 = 0.
        list->setCurrentIndex(std::max(0, int(std::ranges::find(keys, kept) - keys.begin()) % int(keys.size())));
    };
    fillList(m_company, m_companies, "select distinct empregistre, empnom from wfactures_mutua order by 1");
    fillList(m_insurer, m_insurers,
             "select trfregistre, trfdescripcio from tarifes where trfregistre > 0 and inactiva = 0 "
             "order by trfdescripcio");
    const int company = m_companies[size_t(std::max(0, m_company->currentIndex()))];
    const int insurer = m_insurers[size_t(std::max(0, m_insurer->currentIndex()))];
    // The place is a row number and not a key, so when a paid invoice drops out of the pending
    // ones, the next one takes its row.
    const int kept = m_list.isOpen() && !m_list.isEmpty() ? m_list.row() : 0;
    // Indexed by the id of the button: pending asks for 1, paid for 2 and all for 0.
    const int pendents[] = {1, 2, 0};
    // The query takes ranges. One company or insurer is a range with equal ends, and all of them
    // is 0 to 99999999.
    m_list.open({{"trf_ini", insurer < 0 ? 0 : insurer},
                 {"trf_fin", insurer < 0 ? 99999999 : insurer},
                 {"pendents", pendents[m_show->checkedId()]},
                 {"emp_ini", company < 0 ? 0 : company},
                 {"emp_fin", company < 0 ? 99999999 : company}});
    // The list may have become shorter: with row 5 kept and 5 rows left, it goes to row 4, the
    // last.
    if (!m_list.isEmpty())
        m_list.moveTo(std::min(kept, m_list.recordCount() - 1));
    // Called directly so that an empty list, where no row is moved to, also empties the details.
    follow();
}

// Goes to the first row, in the order of the list, whose number starts with the text, so "12" can
// stop at "120" if that comes earlier. When nothing matches, the current row stays where it is.
void CollectionsPage::search()
{
    const QString text = m_search->text();
    if (text.isEmpty() || !m_list.isOpen())
        return;
    // The number as typed, capitals and all.
    int row = 0;
    for (const auto& line : m_list) {
        if (line["FACTURA"].toString().startsWith(text, Qt::CaseSensitive)) {
            m_list.moveTo(row);
            return;
        }
        ++row;
    }
}

// Brings the collections, fields, captions and lines into step with the current row of the list.
// Without a row all the keys are 0, which empties both grids.
void CollectionsPage::follow()
{
    const bool any = m_list.isOpen() && !m_list.isEmpty();
    const db::Params row{{"anticipo", any ? m_list["ANTICIPO"].toInt() : 0},
                         {"frmregistre", any ? m_list["FRMREGISTRE"].toInt() : 0},
                         {"cbmregistre", any ? m_list["CBMREGISTRE"].toInt() : 0}};
    // An invoice brings all the collections that carry its key, while an advance is itself one
    // collection and is found by its own key. The test against 0 keeps an empty list from matching
    // collections that have no invoice.
    m_collections.load(
        database().select("select c.*, f.nombre from tarifes_cobraments c "
                          "left join formas_pago f on f.forma_pago = c.forma_pago "
                          "where (:anticipo = 0 and c.frmregistre = :frmregistre and c.frmregistre <> 0) "
                          "or (:anticipo = 1 and c.cbmregistre = :cbmregistre) "
                          "order by c.cbmdata, c.cbmregistre",
                          row));
    showCollection();
    const QString document = any ? m_list["FACTURA"].toString() + " - " + m_list["MUTUA"].toString() : QString();
    m_collectionsTitle->setText(tr(IDS_1) + document);
    m_linesTitle->setText(tr(IDS_2) + document);
    m_lines.open({{"frmregistre", any ? m_list["FRMREGISTRE"].toInt() : 0}});
    kindChanged();
}

// Runs on a click, on each new row and on a new collection, so it must bear being repeated.
// Advances use a lookup of payment methods of their own. While lines are being ticked, the amount
// is taken from what the ticked lines owe.
void CollectionsPage::kindChanged()
{
    const int kind = m_kind->checkedId();
    m_method->options.O_SQLConsulta = kind == Advance ? "FORMA_PAGODEP" : "FORMA_PAGO";
    if (isTicking() && m_list.isOpen() && !m_list.isEmpty())
        m_amount->setNumber(tickedOwed(database(), m_list["FRMREGISTRE"].toInt()));
    // The editing state has not changed, but the amount field and the edit button depend on the
    // kind too, so they are set again.
    setEditing(m_collections.isEditing());
}

// Gives -1 when all insurers are shown, so callers test for a value above 0. reload() must have
// run before, as it fills m_insurers.
int CollectionsPage::chosenInsurer() const
{
    return m_insurers[size_t(std::max(0, m_insurer->currentIndex()))];
}

// Copies the current collection to the fields, or blanks them when there is none. It does nothing
// during editing, since it would overwrite what the user is typing.
void CollectionsPage::showCollection()
{
    if (m_collections.isEditing())
        return;
    const bool any = m_collections.isOpen() && !m_collections.isEmpty();
    m_date->setDate(any ? m_collections["CBMDATA"].toDate() : QDate());
    m_amount->setNumber(any ? m_collections["TOTAL"].toDecimal() : Decimal());
    m_method->setCode(any ? m_collections["FORMA_PAGO"] : db::Value());
    m_remarks->setText(any ? m_collections["OBSERVACIONS"].toString() : QString());
}

void CollectionsPage::newCollection()
{
    m_date->setDate(Clock::today());
    m_amount->setNumber(0);
    m_remarks->clear();
    if (m_kind->checkedId() == Advance)
        m_method->setCode(database().selectValue("select first 1 forma_pago from wfpago_a_deposito"));
    else
        m_method->clear();
    // Has to come last: for a collection by items it replaces the 0 set above with the sum owed by
    // the lines already ticked.
    kindChanged();
}

// Ticking belongs only to a new collection by items. Changing an existing one never ticks,
// whatever kind is chosen.
bool CollectionsPage::isTicking() const
{
    return m_collections.state() == data::State::Insert && m_kind->checkedId() == ByItems;
}

// Locks the list, the filters and the kind during editing, because save() reads the invoice from
// the current row of the list and the kind from its buttons.
void CollectionsPage::setEditing(bool editing)
{
    m_fields->setEnabled(editing);
    // By items the amount comes from the ticked lines, so it may not be typed.
    m_amount->setEnabled(editing && m_kind->checkedId() != ByItems);
    for (QAbstractButton* kind : m_kind->buttons())
        kind->setEnabled(!editing);
    for (QAbstractButton* show : m_show->buttons())
        show->setEnabled(!editing);
    for (QWidget* filter : std::initializer_list<QWidget*>{m_company, m_insurer, m_search, m_listGrid})
        filter->setEnabled(!editing);
    // A collection by items is made of the lines it takes: it is entered afresh, not changed.
    TButtonSet offered{nvInsertar, nvEsborrar, nvGravar, nvCancelar};
    if (m_kind->checkedId() != ByItems)
        offered.append(nvEditar);
    m_bar->setButtonsVisibles(offered);
    m_linesGrid->changeColumn("SELEC_COBRO", [this](GridColumn& column) { column.title = isTicking() ? "V" : " "; });
    // Follows the change of title, because the button shows only while ticking.
    placeCheckAll();
}

void CollectionsPage::placeCheckAll()
{
    const QRect title = m_linesGrid->titleRect("SELEC_COBRO");
    const bool shown = isTicking() && m_lines.isOpen() && !m_lines.isEmpty() && title.isValid();
    if (shown) {
        // At the title's left, beside its "V".
        const int side = title.height() - 2;
        // The square is two pixels lower than the title and centred in height: a title 22 high
        // gives a side of 20, starting 10 above the centre.
        m_checkAll->setGeometry(title.left() + 1, title.center().y() - side / 2, side, side);
        m_checkAll->raise();
    }
    m_checkAll->setVisible(shown);
}

// Decides whether a button of the bar may act. An advance has no invoice to take its insurer from,
// so one must be chosen in the filter, and "all" is refused.
bool CollectionsPage::beforeButton(TBBNavigateBtn which)
{
    const bool onList = m_list.isOpen() && !m_list.isEmpty();
    if (which == nvInsertar && m_kind->checkedId() == Advance && chosenInsurer() <= 0) {
        Missatge(Msg::Attention, tr("Atención"), tr("Debe indicar una mutua"));
        return false;
    }
    // A collection of an invoice needs one.
    if (which == nvInsertar && m_kind->checkedId() != Advance && (!onList || m_list["ANTICIPO"].toInt() == 1))
        return false;
    if (which == nvGravar && !m_date->date().isValid()) {
        Missatge(Msg::NotAllowed, tr("Atención"), tr("Introduzca una fecha válida"));
        return false;
    }
    return true;
}

void CollectionsPage::afterButton(TBBNavigateBtn which)
{
    // A save that failed leaves the record in editing; the list is then not read again and the
    // typed values stay.
    if (which == nvGravar && !m_collections.isEditing())
        reload();
    else if (which == nvEsborrar)
        reload();
    else if (which == nvCancelar && m_kind->checkedId() == ByItems && m_list.isOpen() && !m_list.isEmpty() &&
             m_list["ANTICIPO"].toInt() == 0) {
        // The ticks were written as they were clicked, so cancelling the record does not undo
        // them.
        clearCollectionTicks(database(), m_list["FRMREGISTRE"].toInt());
        m_lines.reopen();
    }
}

// Writes the opposite tick, reads the row back and only then asks for the amount, which therefore
// counts the new tick. Clicks made when not ticking are ignored.
void CollectionsPage::toggleLine()
{
    if (!isTicking() || !m_lines.isOpen() || m_lines.isEmpty())
        return;
    tickForCollection(database(), m_lines["TRVREGISTRE"].toInt(), m_lines["SELEC_COBRO"].toInt() != 1);
    m_lines.refreshRow();
    m_amount->setNumber(tickedOwed(database(), m_list["FRMREGISTRE"].toInt()));
}

void CollectionsPage::toggleAllLines()
{
    if (!isTicking() || !m_lines.isOpen() || m_lines.isEmpty())
        return;
    // The first line still owed sets the mark that all of them take.
    for (const auto& line : m_lines) {
        // A line is still owed when its net differs from what was collected. If the first such
        // line is unticked, the whole invoice is ticked, and if it is ticked, all is unticked.
        // When every line is paid, nothing is written.
        if (line["NETO_MUTUA"].toDecimal() != line["COBRADO_MUT"].toDecimal()) {
            tickAllForCollection(database(), m_list["FRMREGISTRE"].toInt(), line["SELEC_COBRO"].toInt() != 1);
            break;
        }
    }
    // Reopening loses the place, so it is kept as a row number and held within the rows that come
    // back.
    const int row = m_lines.row();
    m_lines.reopen();
    if (!m_lines.isEmpty())
        m_lines.moveTo(std::min(row, m_lines.recordCount() - 1));
    m_amount->setNumber(tickedOwed(database(), m_list["FRMREGISTRE"].toInt()));
}

// Runs before the post and writes the collection to the database from the fields. A change keeps
// the invoice and insurer of its own record, and the kind chosen on the page plays no part in it.
void CollectionsPage::save()
{
    const bool changing = m_collections.state() == data::State::Edit;
    const int kind = m_kind->checkedId();
    InsurerCollection collection{.date = m_date->date(),
                                 .amount = m_amount->O_Calculadora_Float(),
                                 .method = m_method->code().toInt(),
                                 .byItems = !changing && kind == ByItems,
                                 .remarks = m_remarks->text()};
    if (changing) {
        collection.key = m_collections["CBMREGISTRE"].toInt();
        collection.invoice = m_collections["FRMREGISTRE"].toInt();
        collection.insurer = m_collections["TRFREGISTRE"].toInt();
    } else if (kind == Advance) {
        const int chosen = chosenInsurer();
        // The insurer in the filter wins over that of the current row of the list.
        collection.insurer = chosen > 0 ? chosen : m_list["TRFREGISTRE"].toInt();
    } else {
        collection.invoice = m_list["FRMREGISTRE"].toInt();
    }
    int saved = 0;
    // Abort leaves the event by exception, so a failed write does not reach the key set below.
    if (!attempt([&] { saved = saveCollection(database(), collection); }))
        throw Abort();
    // Puts the real key in place of the 0 that a new record starts with.
    m_collections.set("CBMREGISTRE", saved);
}

// Runs before the row is deleted from the table in memory; if the database refuses, Abort stops
// the handler there.
void CollectionsPage::remove()
{
    if (!attempt([&] { deleteInsurerCollection(database(), m_collections["CBMREGISTRE"].toInt()); }))
        throw Abort();
}

}  // namespace economics::insurers
