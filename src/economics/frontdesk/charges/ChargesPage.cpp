/*
 * Shows a patient's charges and, for the current one, its lines, its collections and a detail of
 * advances, with the commands that invoice, collect, credit and print. Moving in the charges
 * reopens the lines and collections; moving in either list recomputes the buttons and the detail.
 * The commands act on the current rows of m_charges and m_movements, through the dialogs or the
 * economics functions. Those that change the ledger end in afterCommand, which reloads the page
 * and emits ledgerChanged so that the desk can refresh its balance.
 */
#include "economics/frontdesk/charges/ChargesPage.h"

#include "controls/grid/DadesGrid.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "economics/frontdesk/MoneyDialogs.h"
#include "economics/ledger/Collections.h"
#include "economics/ledger/Credits.h"
#include "economics/ledger/Invoicing.h"
#include "economics/ledger/Ledger.h"
#include "economics/printing/Printing.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace forms;

namespace frontdesk {

namespace {

// The left join keeps charges without a tariff, and the state name is a subselect, so a charge
// whose state has no text is still listed, with a null name. The name is taken in the language of
// terminal 1. Newest charges come first.
const char* const chargesSql =
    "select c.carregistre, c.cardata, c.pacregistre, c.fraregistre, c.fradata, c.trfregistre, c.estat, c.serie, "
    // An insurer's charge shows what the insurer has paid and still owes for its lines.
    "c.total, iif(c.mutua > 0, insurer_charge_paid(c.carregistre), c.total_cobrat) total_cobrat, c.deposito, "
    "iif(c.mutua > 0, insurer_charge_owed(c.carregistre), c.pendent_cobrar) pendent_cobrar, c.exercici, "
    "coalesce(c.traspas_relacio, 0) traspas_relacio, "
    "c.reintegro, coalesce(c.rectifica_bestreta, 0) rectifica_bestreta, c.rectifica_fra, c.rectifica_fra_exercici, "
    "c.codi, t.trfdescripcio, "
    "(select first 1 e.nomestat from donem_estat_carrec(c.estat, c.carregistre, c.fraregistre, "
    "coalesce(c.traspas_relacio, 0), coalesce(c.rectifica_bestreta, 0)) d "
    "join s_estados e on e.tabla = 'CARREGS' and e.estat = d.estat_nou "
    "and e.idioma = (select idioma from parametres where terminal = 1)) nomestat "
    "from carregs c left join tarifes t on t.trfregistre = c.trfregistre "
    "where c.pacregistre = :patient and c.carregistre > 0 order by c.cardata desc, c.carregistre desc";

// One row per link between a collection and the charge, so a collection shared by several charges
// shows only its part here: of 100 split 60 and 40, the first charge shows 60. Deposit links take
// deposito_parcial instead. The left join keeps collections without a known payment method, whose
// bank and deposit fields are then null.
const char* const movementsSql =
    "select l.carregistre, l.cobregistre, l.vinculo, l.multi, m.cobdata, m.cobro_texto, m.es_deposito, m.devolucion, "
    "m.liqregistre, f.nombre, f.banregistre, f.deposito, coalesce(f.sistema, 0) sistema, "
    "iif(l.es_deposito = '1', l.deposito_parcial, l.import_parcial) importe "
    "from cobraments_carregs l join cobraments m on m.cobregistre = l.cobregistre "
    "left join formas_pago f on f.forma_pago = m.forma_pago where l.carregistre = :charge order by m.cobdata, m.cobregistre";

const GridOptions listOptions{.HighlightColor = QColor(202, 242, 255), .HighlightFontColor = Qt::black};

// The fixed height leaves any spare room to the grids above the buttons.
QPushButton* command(const QString& name, const QString& text, const QString& picture, Handler handler)
{
    QPushButton* pushed = button(name, text, picture, std::move(handler));
    pushed->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return pushed;
}

}  // namespace

// The queries only get their SQL here; rows arrive with the first TreuCarrecs, which supplies the
// patient.
ChargesPage::ChargesPage()
    : Panel("pCobros"), m_charges(DMArxius.FIBDades(), {.select = chargesSql, .key = "carregistre"}),
      m_lines(DMArxius.FIBDades(), "select * from dame_lineas_visita_cargo(:charge)"),
      m_movements(DMArxius.FIBDades(), movementsSql),
      m_detail(DMArxius.FIBDades(), "select * from donem_detall_bestreta(:opcio, :carregistre_ini, :cobregistre_ini)"),
      m_balance(label({}, "lSaldoCarrecs")), m_sums(label({}, "lSumes"))
{
    // Which buttons appear is decided once, while the page is built, so the hooks must be filled
    // before that; one filled later would leave its button hidden. The handlers fetch the hooks
    // again on each click.
    const MoneyDialogs& dialogs = moneyDialogs();
    m_chargeGrid = new TDadesGrid("DadesGrid4", &m_charges,
                                  {
                                      {"CARDATA", tr("Fecha"), 10},
                                      {"NOMESTAT", tr("Tipo documento"), 12},
                                      {"CODI", tr("Número Doc."), 14},
                                      {"FRADATA", tr("Fecha Doc."), 10},
                                      GridColumn("TRFDESCRIPCIO", tr("Tarifa"), 8).stretch(),
                                      GridColumn("TOTAL", tr("Total"), 8).money(),
                                      GridColumn("TOTAL_COBRAT", tr("Cobrado"), 8).money(),
                                      GridColumn("PENDENT_COBRAR", tr("Pendiente"), 8).money(),
                                      GridColumn("DEPOSITO", tr("Depósito"), 8).money(),
                                  },
                                  listOptions);
    // Any pending amount other than zero is coloured, negative ones included.
    m_chargeGrid->OnApplyCellAttribute = [](const data::Record& row, const GridColumn& column, CellStyle& style) {
        if (column.FieldName == "PENDENT_COBRAR" && !row["PENDENT_COBRAR"].toDecimal().isZero())
            style.text = QColor(204, 51, 74);
    };
    auto* lines = new TDadesGrid("DadesGrid2", &m_lines,
                                 {
                                     {"TRACODI", tr("Código"), 6},
                                     GridColumn("TEXTE", tr("Tratamiento"), 24).stretch(),
                                     {"OBSERVACIONS", tr("Observaciones"), 12},
                                     GridColumn("TRVIMPORT_UNITARI", tr("PVP Unitario"), 8).money(),
                                     {"DTO_PERCENT", tr("% Dto."), 5},
                                     GridColumn("DTO_IMPORT", tr("Importe Dto."), 8).money(),
                                     {"UNITATS", tr("Unidades"), 5},
                                     GridColumn("IMPORT_TOTAL", tr("Total"), 8).money(),
                                 },
                                 listOptions);
    auto* movements = new TDadesGrid("DadesGrid5", &m_movements,
                                     {
                                         {"COBDATA", tr("Fecha"), 10},
                                         {"COBRO_TEXTO", tr("Número"), 10},
                                         GridColumn("NOMBRE", tr("Forma de pago"), 8).stretch(),
                                         {"MULTI", tr("M"), 2},
                                         GridColumn("IMPORTE", tr("Total"), 9).money(),
                                     },
                                     listOptions);

    m_detailHeader = label({}, "lDetall");
    m_detailHeader->setAlignment(Qt::AlignCenter);
    m_detailHeader->setWordWrap(true);
    m_detailHeader->setStyleSheet("font-weight: bold");
    m_available = label({}, "lDisponible");
    m_available->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* detail = new TDadesGrid("DadesGrid6", &m_detail,
                                  {
                                      GridColumn("FORMA_PAG", tr("Forma de pago"), 10).stretch(),
                                      {"CODI", tr("Factura/Cargo"), 12},
                                      {"DATA", tr("Fecha"), 10},
                                      GridColumn("IMPORT", tr("Importe"), 8).money(),
                                  },
                                  listOptions);
    m_detailPanel = Column{m_detailHeader, grow(detail), m_available}.toWidget();
    m_detailPanel->setObjectName("Panel35");
    // Leads from a detail row to its charge and collection. Rows with a negative TIPUS lead
    // nowhere; 0 goes to the charge of origin and any other value to the charge paid.
    detail->OnDblClick.add(this, [this] {
        if (m_detail.isEmpty() || m_detail["TIPUS"].toInt() < 0)
            return;
        // Both numbers are copied before locating, because moving in the charges refreshes the
        // detail and with it the row being read. The charge goes first, since its scroll is what
        // loads the collections to search.
        const int movement = m_detail["COBREGISTRE"].toInt();
        const int charge = m_detail[m_detail["TIPUS"].toInt() != 0 ? "CARREC_PAGAT" : "CARREC_ORIGEN"].toInt();
        if (m_charges.locate("CARREGISTRE", charge))
            m_movements.locate("COBREGISTRE", movement);
    });
    const auto provided = [](QPushButton* pushed, bool present) {
        pushed->setVisible(present);
        return pushed;
    };
    m_collect = provided(command("sbCobro", tr("Efectuar cobro"), "wallet-open",
                                 [this] {
                                     if (moneyDialogs().collect(m_patient, m_charges["CARREGISTRE"].toInt(),
                                                                m_charges["TOTAL"].toDecimal()))
                                         afterCommand();
                                 }),
                         bool(dialogs.collect));
    m_printDocument =
        action(this, "Imp1", tr("Cargo/Factura/Abono"), "document-print", [this] { printDocument(1013); });
    m_printTicket = action(this, "Ticket1", tr("Ticket"), "document-print", [this] { printDocument(1380); });
    m_printReceipt =
        action(this, "Recibo1", tr("Recibo anticipo/reintegro/traspaso"), "document-print", [this] { printReceipt(); });
    // The button itself prints what suits the state: the receipt for state 3, which the detail
    // panel treats as an advance, and listing 1013 for the rest. Its arrow opens the menu with all
    // three prints.
    m_print = toolButton("sbImpFra", tr("Imprimir"), "document-print", [this] {
        if (m_charges["ESTAT"].toInt() == 3)
            printReceipt();
        else
            printDocument(1013);
    });
    m_print->setText(tr("Imprimir"));
    m_print->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_print->setPopupMode(QToolButton::MenuButtonPopup);
    m_print->setMenu(menu(this, {m_printDocument, m_printTicket, m_printReceipt}));
    // This dialog does not say whether it recorded anything, so the page reloads after it in any
    // case.
    m_invoice = provided(command("sbSiFra", tr("Generar factura"), "document-new",
                                 [this] {
                                     moneyDialogs().groupedInvoice(m_patient, m_charges["CARREGISTRE"].toInt());
                                     afterCommand();
                                 }),
                         bool(dialogs.groupedInvoice));
    m_uninvoice = command("sbNoFra", tr("Anular factura"), "edit-undo", [this] { cancelInvoice(); });
    m_credit = provided(command("sbAbono", tr("Fra. Rectificativa"), "document-revert",
                                [this] {
                                    if (moneyDialogs().credit(m_patient, m_charges["CARREGISTRE"].toInt()))
                                        afterCommand();
                                }),
                        bool(dialogs.credit));
    m_uncredit = command("sbKOAbono", tr("Anular Rectificativa"), "edit-delete", [this] { cancelCredit(); });
    m_return = command("sbDevolucion", tr("Anular cobro"), "edit-undo", [this] { returnCollection(); });
    m_delete = command("sbAnulaCobro", tr("Eliminar cobro"), "edit-delete", [this] { deleteCollection(); });
    m_receipt = command("sbImpRec", tr("Imprimir recibo"), "document-print", [this] { printReceipt(); });
    // noPending is tested first, so with charges still to collect the user gets its message and
    // the dialog does not open.
    m_refunds = provided(command("sbDevol", tr("Reintegros"), "go-previous",
                                 [this] {
                                     if (noPending() && moneyDialogs().refunds(m_patient))
                                         afterCommand();
                                 }),
                         bool(dialogs.refunds));
    m_advances = provided(command("sbAcuenta", tr("Anticipos"), "go-next",
                                  [this] {
                                      if (moneyDialogs().advances(m_patient))
                                          afterCommand();
                                  }),
                          bool(dialogs.advances));
    // Not tied to the patient shown, so the page is not reloaded after it.
    m_global = provided(
        command("sbFGlobal", tr("Facturación global"), "view-financial-list", [] { moneyDialogs().globalInvoicing(); }),
        bool(dialogs.globalInvoicing));
    // The balance is computed again at the click rather than taken from the label, and the dialog
    // opens only if no charges are pending.
    m_transfer =
        provided(command("sbTSaldo", tr("Transferir Saldo"), "go-jump",
                         [this] {
                             if (noPending() &&
                                 moneyDialogs().transfer(m_patient, economics::balance(DMArxius.FIBDades(), m_patient)))
                                 afterCommand();
                         }),
                 bool(dialogs.transfer));
    m_balance->setStyleSheet("font-weight: bold; padding: 2px 6px");
    m_balance->setAutoFillBackground(true);

    Column{
        Row{
            grow(Column{grow(m_chargeGrid, 3), Row{m_balance, stretch(), m_sums}, grow(lines, 2)}, 5),
            grow(Column{grow(movements), grow(m_detailPanel),
                        Grid{{m_collect, m_advances},
                             {m_refunds, m_transfer},
                             {m_invoice, m_global},
                             {m_credit, stretch()},
                             {m_print, m_receipt},
                             {m_uninvoice, m_uncredit},
                             {m_return, m_delete}}},
                 3),
        },
    }
        .attachTo(this, 0);

    // The collections must be reopened before Botons and AfterScrollDetalls, which read their
    // current row. Without a charge both queries open for 0, so the rows of the previous charge do
    // not linger.
    m_charges.afterScroll.add(this, [this] {
        m_lines.open({{"charge", m_charges.isEmpty() ? 0 : m_charges["CARREGISTRE"].toInt()}});
        m_movements.open({{"charge", m_charges.isEmpty() ? 0 : m_charges["CARREGISTRE"].toInt()}});
        Botons();
        AfterScrollDetalls();
    });
    // Returning a collection and the detail panel depend on which collection is current, not only
    // on the charge.
    m_movements.afterScroll.add(this, [this] {
        Botons();
        AfterScrollDetalls();
    });
    // Goes through the button, so a double click collects only when the button is offered and both
    // the state and the rights allow it.
    m_chargeGrid->OnDblClick.add(this, [this] {
        if (m_collect->isVisible() && m_collect->isEnabled())
            m_collect->click();
    });
}

// The charge to return to is noted before the reload replaces the rows. Standing on 120, a call
// with 0 comes back to 120; if it is gone or the patient is another, the first row is taken. A
// charge other than 0 takes precedence over the current one.
void ChargesPage::TreuCarrecs(int patient, int charge)
{
    const int wanted = charge != 0 ? charge : (m_charges.isEmpty() ? 0 : m_charges["CARREGISTRE"].toInt());
    m_patient = patient;
    m_charges.open({{"patient", patient}});
    if (wanted == 0 || !m_charges.locate("CARREGISTRE", wanted))
        m_charges.first();
    showBalance();
    Botons();
}

// The sign is turned round, so that money in the patient's favour is positive: 100 charged with 60
// collected and no deposit gives -40, shown as owed. The sums use the stored columns, not the
// insurer figures that the list computes for its rows.
void ChargesPage::showBalance()
{
    const db::Row sums = DMArxius.FIBDades().selectRow(
        "select -sum(total - total_cobrat - deposito) saldo, sum(total) total, sum(total_cobrat) cobrat, "
        "sum(pendent_cobrar) pendent, sum(deposito) deposito from carregs where pacregistre = :patient",
        {{"patient", m_patient}});
    const Decimal balance = sums["saldo"].toDecimal();
    m_balance->setText((balance > 0   ? tr("Saldo A FAVOR")
                        : balance < 0 ? tr("Saldo DEUDOR")
                                      : tr("Saldo")) +
                       "  " + balance.format() + " €");
    QPalette colours = m_balance->palette();
    // A zero balance takes the page's own colours and not the label's, which may still hold the
    // green or red of the patient before.
    colours.setColor(QPalette::Window, balance > 0   ? QColor(0, 202, 101)
                                       : balance < 0 ? QColor(204, 51, 74)
                                                     : palette().color(QPalette::Window));
    colours.setColor(QPalette::WindowText, balance.isZero() ? palette().color(QPalette::WindowText) : Qt::white);
    m_balance->setPalette(colours);
    m_sums->setText(tr("Totales:  %1   Cobrado: %2   Pendiente: %3   Depósito: %4")
                        .arg(sums["total"].toDecimal().format(), sums["cobrat"].toDecimal().format(),
                             sums["pendent"].toDecimal().format(), sums["deposito"].toDecimal().format()));
}

// Without a charge the state is -1. That fits none of the tests for an exact state, but it would
// pass state != 2 and state < 3, so those also need charge or movement. Fields are read only after
// the test that there is a row.
void ChargesPage::Botons()
{
    const bool charge = !m_charges.isEmpty();
    const int state = charge ? m_charges["ESTAT"].toInt() : -1;
    const bool invoiced = charge && m_charges["FRAREGISTRE"].toInt() > 0;
    const bool movement = charge && !m_movements.isEmpty();
    // This asks the database, so it is skipped while there is no patient.
    const Decimal balance = m_patient == 0 ? Decimal() : economics::balance(DMArxius.FIBDades(), m_patient);
    // Every command but the receipt of the menu also needs the rights; the menu's items, those of its button.
    const auto enable = [this](QWidget* command, bool when) {
        // The object name is the key to the rights, so renaming a button also changes which right
        // governs it.
        command->setEnabled(when && m_rights.enabled(command->objectName()));
    };
    // A negative pending amount can be settled as well; only zero closes the command.
    enable(m_collect, charge && state != 2 && !m_charges["PENDENT_COBRAR"].toDecimal().isZero());
    // States 0 to 5 except 2.
    enable(m_delete, movement && (state == 0 || state == 1 || state == 3 || state == 4 || state == 5));
    // Only a plain collection can be returned: not a deposit, not itself a return, not linked to
    // another, and paid by a method with a bank. A collection without a payment method has a null
    // bank, which reads as 0 and disables the button.
    enable(m_return, movement && m_movements["ES_DEPOSITO"].toString() != "1" &&
                         m_movements["DEVOLUCION"].toString() != "1" && m_movements["BANREGISTRE"].toInt() != 0 &&
                         m_movements["VINCULO"].toInt() == 0 && state < 3);
    // Refunding and transferring need money in the patient's favour: 50 enables both, 0 or -40
    // neither.
    enable(m_refunds, balance > 0);
    enable(m_transfer, balance > 0);
    // State 3 has a document only once it is invoiced. With state 3 and FRAREGISTRE 0, both
    // document items of the menu are grey, yet the button stays enabled because it prints the
    // receipt for that state.
    const bool printable = charge && (state == 0 || state == 1 || state == 4 || (state == 3 && invoiced));
    const bool mayPrint = m_rights.enabled(m_print->objectName());
    m_printDocument->setEnabled(printable && mayPrint);
    m_printTicket->setEnabled(printable && mayPrint);
    m_printReceipt->setEnabled(movement);
    enable(m_print, charge);
    enable(m_receipt, movement);
    enable(m_invoice, state == 0);
    enable(m_uninvoice, state == 1);
    // Allowed for states 0, 1 and 2, and for state 3 once it has an invoice.
    enable(m_credit, charge && (state < 3 || (state == 3 && invoiced)));
    // In state 0 there is no invoice to rectify, so the same command is called a plain credit.
    m_credit->setText(state == 0 ? tr("Abono") : tr("Fra. Rectificativa"));
    enable(m_uncredit, state == 4);
    m_uncredit->setText(charge && m_charges["SERIE"].toInt() == 0 ? tr("Anula abono") : tr("Anula Rectif."));
}

// Chooses what the detail panel explains, first match wins: an advance or the document rectifying
// one, then a multiple collection, then a collection paid from a deposit. In all other cases the
// panel is hidden.
void ChargesPage::AfterScrollDetalls()
{
    const int state = m_charges.isEmpty() ? -1 : m_charges["ESTAT"].toInt();
    const bool rectifiesAdvance = !m_charges.isEmpty() && m_charges["RECTIFICA_BESTRETA"].toInt() == 1;
    // For an advance the current charge is the one to detail. For a document that rectifies an
    // advance, that advance has to be found first.
    const auto showAdvance = [&] {
        int advance = m_charges["CARREGISTRE"].toInt();
        QString header = tr("Detalle de los cargos al depósito efectuados con este anticipo");
        if (rectifiesAdvance) {
            // The rectified advance is found by its invoice number, year and series. A rectifying
            // series is the original one plus RectifyingOffset, so subtracting it leads back:
            // offset + 2 looks for series 2. No match reads as 0 and hides the panel.
            advance = DMArxius.FIBDades()
                          .selectValue("select carregistre from carregs where fraregistre = :number "
                                       "and exercici = :year and serie = :series",
                                       {{"number", m_charges["RECTIFICA_FRA"]},
                                        {"year", m_charges["RECTIFICA_FRA_EXERCICI"]},
                                        {"series", m_charges["SERIE"].toInt() - economics::RectifyingOffset}})
                          .toInt();
            header = tr("Detalle del ANTICIPO al que corresponde esta rectificativa");
        }
        if (advance > 0)
            showDetail(header, 0, advance, 0);
        else
            m_detailPanel->hide();
    };
    // Decided by the charge alone, so it must come before the test for collections: an advance
    // gets its detail even if it has none.
    if (rectifiesAdvance || state == 3) {
        showAdvance();
        return;
    }
    if (m_movements.isEmpty()) {
        m_detailPanel->hide();
        return;
    }
    const int movement = m_movements["COBREGISTRE"].toInt();
    // A deposit method splits by SISTEMA: 1 lists the advances the collection was charged to, 2
    // details the current charge as an advance. A multiple collection is tested earlier and wins
    // over both.
    const bool deposit = m_movements["DEPOSITO"].toString() == "1";
    if (m_movements["MULTI"].toString() == "M")
        showDetail(tr("Detalle del cobro principal y todos los cargos cobrados de este cobro múltiple"), 2, 0,
                   movement);
    else if (deposit && m_movements["SISTEMA"].toInt() == 1)
        showDetail(tr("Detalle de los anticipos donde se ha cargado el cobro"), 1, 0, movement);
    else if (deposit && m_movements["SISTEMA"].toInt() == 2)
        showAdvance();
    else
        m_detailPanel->hide();
}

// Option 0 looks up by charge, 1 and 2 by collection, and the number not used is passed as 0. The
// amount available is the plain sum of the rows, so uses count against it by their sign: 100 and
// -30 leave 70.
void ChargesPage::showDetail(const QString& header, int option, int charge, int movement)
{
    m_detailHeader->setText(header + ".");
    m_detail.open({{"opcio", option}, {"carregistre_ini", charge}, {"cobregistre_ini", movement}});
    Decimal available;
    for (const data::Record& row : m_detail)
        available += row["IMPORT"].toDecimal();
    m_available->setText(tr("Disponible") + "  " + available.format() + " €");
    m_detailPanel->show();
}

// Reloads before emitting, so whoever listens finds the new figures. With charge 0 the page stays
// on the current charge if it still exists.
void ChargesPage::afterCommand(int charge)
{
    TreuCarrecs(m_patient, charge);
    emit ledgerChanged();
}

// Tells the user the reason itself, so callers need only stop when it returns false.
bool ChargesPage::noPending()
{
    if (economics::OkPendents(DMArxius.FIBDades(), m_patient))
        return true;
    Missatge(Msg::NotAllowed, strmsgt(1), tr("El paciente tiene cargos pendientes de cobro"));
    return false;
}

// Needs an invoice number above 0 and the user's consent. The charge itself remains, so the page
// returns to it; if the attempt fails nothing is reloaded.
void ChargesPage::cancelInvoice()
{
    if (m_charges.isEmpty() || m_charges["FRAREGISTRE"].toInt() <= 0 || !PreguntaNum(160))
        return;
    const int charge = m_charges["CARREGISTRE"].toInt();
    if (economics::attempt([&] { economics::cancelInvoice(DMArxius.FIBDades(), charge); }))
        afterCommand(charge);
}

// The return is booked with today's date against the current charge.
void ChargesPage::returnCollection()
{
    if (m_movements.isEmpty() || !PreguntaNum(162))
        return;
    const int charge = m_charges["CARREGISTRE"].toInt();
    if (economics::attempt([&] {
            economics::returnCollection(DMArxius.FIBDades(), m_movements["COBREGISTRE"].toInt(), charge,
                                        Clock::today());
        })) {
        afterCommand(charge);
        // The reload leaves the collections on another row. They are sorted by date and number, so
        // one dated today is normally at the end.
        m_movements.last();
    }
}

// Two cases are refused before the user is asked: a collection with LIQREGISTRE set, and one on a
// charge that has both TRASPAS_RELACIO and REINTEGRO.
void ChargesPage::deleteCollection()
{
    if (m_movements.isEmpty())
        return;
    if (m_movements["LIQREGISTRE"].toInt() != 0) {
        MissatgeNum(121, Numbered::Information);
        return;
    }
    if (m_charges["TRASPAS_RELACIO"].toInt() > 0 && m_charges["REINTEGRO"].toInt() > 0) {
        MissatgeNum(283);
        return;
    }
    if (!PreguntaNum(163))
        return;
    const int movement = m_movements["COBREGISTRE"].toInt();
    // No charge is named for the reload: the current one is kept if it outlives its collection,
    // and otherwise the first row is taken.
    if (economics::attempt([&] { economics::deleteCollection(DMArxius.FIBDades(), movement); }))
        afterCommand();
}

// The user confirms by the document's code. If the document disappears with the cancellation, the
// reload falls back to the first charge.
void ChargesPage::cancelCredit()
{
    if (m_charges.isEmpty() || !PreguntaSiNo(tr("Quieres anular el abono ") + m_charges["CODI"].toString() + " ?"))
        return;
    const int document = m_charges["CARREGISTRE"].toInt();
    if (economics::attempt([&] { economics::cancelCredit(DMArxius.FIBDades(), document); }))
        afterCommand();
}

// The number is cast to ChargeListing as it stands, so callers must pass one that the printing
// code knows.
void ChargesPage::printDocument(int listing)
{
    if (m_charges.isEmpty())
        return;
    economics::Imprimir_Factura(this, m_charges["CARREGISTRE"].toInt(), economics::ChargeListing(listing));
}

// Prints the current collection of the current charge. The print button can reach this for a state
// 3 charge without collections, and then nothing is printed.
void ChargesPage::printReceipt()
{
    if (m_movements.isEmpty())
        return;
    economics::Imprimir_Rebut(this, m_charges["CARREGISTRE"].toInt(), m_movements["COBREGISTRE"].toInt());
}

}  // namespace frontdesk
