/*
 * Runs the window for invoicing budget instalments by direct debit, with one page for the
 * forecast, one for the files generated and one for the state of the budgets. The two range dates
 * feed the forecast and the states, while the list of files ignores them. A change of page or of
 * range goes through refresh, which reloads only the page in view, and Botons then decides which
 * actions are open from the page, the loaded tables, the bank and the debtor panel. Invoicing
 * passes from checkPresenter to invoiceInstalments and, when there is a writer, to writeFile. The
 * database work that can be refused is wrapped in economics::attempt, and a refusal ends the
 * action there.
 */
#include "economics/budgets/directdebit/UFacturacio_Pre.h"

#include "controls/grid/DadesGridFooter.h"
#include "controls/labelled/DBChoice.h"
#include "controls/labelled/EditLabelO.h"
#include "core/messages/Missatges.h"
#include "core/routines/Validation.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "economics/budgets/directdebit/DirectDebits.h"
#include "economics/ledger/Refusal.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Tabs.h"
#include "platform/forms/Widgets.h"
#include "platform/report/preview/Output.h"

#include <QLabel>
#include <QPushButton>

using namespace forms;
using namespace economics::budgets;

namespace {

const QString section = QStringLiteral("Facturación Pptos.");

/// The bounds of each entry of " Filtrado de presupuestos ": states, then errors.
constexpr int filterBounds[][4] = {{0, 0, 0, 1}, {1, 1, 0, 1}, {3, 3, 0, 1}, {0, 99, 1, 1}, {0, 99, 0, 1}};

}  // namespace

// Builds the controls and connects them; of the data, only the list of banks is read here. The
// dates and the first forecast wait for formShow. The grids keep pointers to the member tables,
// which therefore have to live as long as they do.
TFFacturacio_Pre::TFFacturacio_Pre()
    : Form("FFacturacio_Pre", tr("Facturación automática de presupuestos")),
      m_forecast({{"QUOREGISTRE", db::Kind::Integer},
                  {"PREREGISTRE", db::Kind::Integer},
                  {"PACREGISTRE", db::Kind::Integer},
                  {"DATA", db::Kind::Date},
                  {"TOTAL", db::Kind::Decimal},
                  {"PRENUMERO_TXT", db::Kind::Text, 10},
                  {"PACNOMCOMPLERT", db::Kind::Text, 72},
                  {"PACHISTORIAN", db::Kind::Integer},
                  {"PACNIF", db::Kind::Text, 15},
                  {"POBNOM", db::Kind::Text, 40},
                  {"DOM_TITULAR", db::Kind::Text, 150},
                  {"DOM_IBAN", db::Kind::Text, 40},
                  {"DOM_ERROR", db::Kind::Integer}}),
      m_files({{"ARXREGISTRE", db::Kind::Integer},
               {"FECHA", db::Kind::Date},
               {"FECHA_CARGO", db::Kind::Date},
               {"NOM_ARXIU", db::Kind::Text, 30},
               {"ORDRE", db::Kind::Integer},
               {"NUMREBUTS", db::Kind::Integer},
               {"TOTAL", db::Kind::Decimal},
               {"DESCRIPCIO", db::Kind::Text, 60},
               {"IBAN", db::Kind::Text, 40},
               {"USRNOM", db::Kind::Text, 10}}),
      m_fileInstalments({{"QUOREGISTRE", db::Kind::Integer},
                         {"REFERENCIA", db::Kind::Text, 9},
                         {"DATA", db::Kind::Date},
                         {"TOTAL", db::Kind::Decimal},
                         {"PRENUMERO_TXT", db::Kind::Text, 10},
                         {"PACNOMCOMPLERT", db::Kind::Text, 72},
                         {"PACHISTORIAN", db::Kind::Integer},
                         {"CODI", db::Kind::Text, 20},
                         {"CARDATA", db::Kind::Date}}),
      m_states({{"PREREGISTRE", db::Kind::Integer},
                {"PREDATA", db::Kind::Date},
                {"PRENUMERO_TXT", db::Kind::Text, 10},
                {"PREESTAT_TXT", db::Kind::Text, 30},
                {"PACNOMCOMPLERT", db::Kind::Text, 72},
                {"PACHISTORIAN", db::Kind::Integer},
                {"IMPORT_TOTAL", db::Kind::Decimal},
                {"IMPORT_FACTURAT", db::Kind::Decimal},
                {"IMPORT_PENDENT", db::Kind::Decimal},
                {"DOM_IBAN", db::Kind::Text, 40},
                {"ERROR", db::Kind::Integer}}),
      m_from(new TDtLabel("eFechaI", tr("De fecha"))), m_to(new TDtLabel("eFechaD", tr("A fecha"))),
      m_chargeDate(new TDtLabel("eCargo", tr("Fecha de cargo"))), m_total(label({}, "eTotalPrev")),
      m_pages(new Tabs("PC")), SEPA19XML1(directDebitWriter())
{
    // The coalesce keeps a caption for a bank without a company: joining text to a null would make
    // the whole caption null. Keys start above 0, which leaves 0 free for bank() to mean that none
    // is chosen.
    m_bank = new controls::Choice(
        "cbBancs", tr("Banco/Empresa"),
        controls::Choice::optionsFrom(DMArxius.FIBDades().select(
            "select b.banregistre, b.descripcio || ' - ' || coalesce(e.empnom, '') from bancs b "
            "left join s_empreses e on e.empregistre = b.empregistre where b.banregistre > 0 order by b.descripcio")));
    // Starts with no bank selected, so invoicing stays disabled until the user picks one.
    m_bank->setValue(db::Value());

    auto* forecastGrid = new TDadesGrid("DadesGrid7", &m_forecast,
                                        {
                                            GridColumn("DOM_ERROR", tr("Error"), 4).check("1", "0"),
                                            {"DATA", tr("Fecha"), 10},
                                            {"PRENUMERO_TXT", tr("Presupuesto"), 9},
                                            {"PACHISTORIAN", tr("Historia"), 7},
                                            GridColumn("PACNOMCOMPLERT", tr("Paciente"), 24).stretch(),
                                            {"DOM_TITULAR", tr("Titular"), 16},
                                            {"DOM_IBAN", tr("IBAN"), 28},
                                            GridColumn("TOTAL", tr("Importe"), 9).money(),
                                        });
    // The rows coloured here are the ones that forecast leaves out of the total, that a run does
    // not invoice, and that editDebtor accepts.
    forecastGrid->OnApplyCellAttribute = [](const data::Record& row, const GridColumn&, CellStyle& style) {
        if (row["DOM_ERROR"].toInt() == 1)
            style.text = QColor(204, 51, 74);
    };
    forecastGrid->OnDblClick.add(this, [this] { guarded([this] { editDebtor(); }); });
    auto* forecastSums = new TDadesGridFooter("DadesGrid7Footer", forecastGrid, {{"DATA", coCount}, {"TOTAL", coSum}});

    m_holder = new TEditLabelO("eTitular", tr("Titular"), {.Majuscules = true});
    m_document = new TEditLabelO("eDNI", tr("D.N.I."), {.width = 14, .Majuscules = true});
    m_iban = new TEditLabelO("eIBAN", tr("IBAN"), {.width = 30, .Majuscules = true});
    // Cancelling writes nothing: it hides the panel and lets Botons reopen the actions that the
    // panel was blocking. The handler reaches m_debtor through this when clicked, by which time
    // the assignment has been made.
    m_debtor = Group{
        tr(" Datos fichero SEPA  - Deudor "),
        Row{grow(m_holder), m_document, m_iban,
            button("sbGrabaDeudor", tr("Grabar"), "document-save", [this] { guarded([this] { saveDebtor(); }); }),
            button("sbCancelaDeudor", tr("Cancelar"), "dialog-cancel", [this] {
                m_debtor->hide();
                Botons();
            })}}.toWidget();
    m_debtor->setObjectName("gbSepa");
    // Hidden explicitly because Botons takes isHidden() to mean that no debtor is being edited.
    m_debtor->hide();
    m_forecastPage = Column{grow(forecastSums->withGrid()), m_debtor}.toWidget();

    auto* filesGrid = new TDadesGrid("DadesGrid6", &m_files,
                                     {
                                         {"FECHA", tr("Fecha"), 10},
                                         {"NOM_ARXIU", tr("Fichero"), 16},
                                         {"ORDRE", tr("Orden"), 4},
                                         {"FECHA_CARGO", tr("Fecha de cargo"), 10},
                                         GridColumn("DESCRIPCIO", tr("Banco"), 16).stretch(),
                                         {"IBAN", tr("IBAN"), 24},
                                         {"NUMREBUTS", tr("Recibos"), 6},
                                         GridColumn("TOTAL", tr("Total"), 9).money(),
                                         {"USRNOM", tr("Usuario"), 8},
                                     });
    auto* fileInstalments = new TDadesGrid("DadesGrid2", &m_fileInstalments,
                                           {
                                               {"REFERENCIA", tr("Referencia"), 9},
                                               {"CODI", tr("Factura"), 14},
                                               {"CARDATA", tr("Fecha"), 10},
                                               {"PRENUMERO_TXT", tr("Presupuesto"), 9},
                                               {"PACHISTORIAN", tr("Historia"), 7},
                                               GridColumn("PACNOMCOMPLERT", tr("Paciente"), 24).stretch(),
                                               GridColumn("TOTAL", tr("Importe"), 9).money(),
                                           });
    m_filesPage = Column{grow(filesGrid), grow(fileInstalments)}.toWidget();

    // The values are indices into filterBounds, so an option added or moved here needs the same
    // change there, and in the upper limit of the clamp in listStates.
    m_filter = new controls::Choice("rgFiltre", tr(" Filtrado de presupuestos "),
                                    {{0, tr("Presupuestos pendientes")},
                                     {1, tr("Presupuestos aceptados")},
                                     {2, tr("Presupuestos Cancelados")},
                                     {3, tr("Presupuestos SIN domiciliación")},
                                     {4, tr("TODOS los presupuestos")}});
    m_filter->OnChange.add(this, [this] { guarded([this] { listStates(); }); });
    auto* statesGrid = new TDadesGrid("DadesGrid1", &m_states,
                                      {
                                          {"PREDATA", tr("Fecha"), 10},
                                          {"PRENUMERO_TXT", tr("Presupuesto"), 9},
                                          {"PREESTAT_TXT", tr("Estado"), 9},
                                          {"PACHISTORIAN", tr("Historia"), 7},
                                          GridColumn("PACNOMCOMPLERT", tr("Paciente"), 24).stretch(),
                                          {"DOM_IBAN", tr("IBAN"), 24},
                                          GridColumn("IMPORT_TOTAL", tr("Total"), 9).money(),
                                          GridColumn("IMPORT_FACTURAT", tr("Facturado"), 9).money(),
                                          GridColumn("IMPORT_PENDENT", tr("Pendiente"), 9).money(),
                                      });
    auto* stateSums = new TDadesGridFooter(
        "DadesGrid1Footer", statesGrid,
        {{"PREDATA", coCount}, {"IMPORT_TOTAL", coSum}, {"IMPORT_FACTURAT", coSum}, {"IMPORT_PENDENT", coSum}});
    m_statesPage = Column{m_filter, grow(stateSums->withGrid())}.toWidget();

    m_pages->addPage("tsPrevisio", tr(" Previsiones de facturación "), m_forecastPage);
    m_pages->addPage("tsDiscos", tr(" Ficheros SEPA generados "), m_filesPage);
    m_pages->addPage("tsEstat", tr(" Estado de presupuestos "), m_statesPage);
    // Connected after the pages are added: adding the first page can already signal a change, and
    // refresh ends in Botons, which uses buttons that are created further down.
    m_pages->pageChanged.add(this, [this] { guarded([this] { refresh(); }); });

    m_regenerate = button("sbRegenera", tr("Regenerar fichero"), "document-save-as",
                          [this] { guarded([this] { regenerate(); }); });
    // Decided once, as is the caption of the invoice button, so the writer has to be provided
    // before this window is built.
    m_regenerate->setVisible(SEPA19XML1 != nullptr);
    m_undo =
        button("dxDiskBorra", tr("Eliminar facturación"), "edit-delete", [this] { guarded([this] { undoRun(); }); });
    m_compute =
        button("BPrevisio", tr("Cálculo de previsión"), "view-refresh", [this] { guarded([this] { forecast(); }); });
    m_invoice = button("BFact", SEPA19XML1 ? tr("Facturar + fichero SEPA") : tr("Facturar"),
                       "view-financial-account-loan", [this] { guarded([this] { run(); }); });
    // The listing's own date clause is swapped for the range on screen. The replacement looks for
    // that exact text, so the clause in listing 1030 and the one quoted here must stay identical;
    // without a match the text comes back unchanged and the dates have no effect.
    m_printForecast = button("sbImprime", tr("Imprimir previsión"), "document-print", [this] {
        guarded([this] {
            // The range goes in as date literals of our own making.
            const QString range = QString("q.data between date '%1' and date '%2'")
                                      .arg(m_from->date().toString(Qt::ISODate), m_to->date().toString(Qt::ISODate));
            Llistar("1030", this,
                    listings::masterOf(1030, FValors.Idioma).replace("q.data >= current_date - 36500", range));
        });
    });
    m_total->setStyleSheet("font-weight: bold");

    Column{
        Row{m_from, m_to, m_chargeDate, grow(m_bank), tr("Importe Total"), m_total},
        grow(m_pages),
        Row{m_compute, m_invoice, m_printForecast, stretch(), m_regenerate, m_undo},
    }
        .attachTo(this);

    // The charge date is left out because neither the forecast nor the states depend on it.
    for (TDtLabel* date : {m_from, m_to})
        connect(date->Edit, &QLineEdit::editingFinished, this, [this, date] {
            guarded([this, date] {
                // Moving the end of the range beyond the charge date pulls the charge date along:
                // with a charge on 10 March, an end of 31 March moves it to 31 March. A charge
                // date that is already later, such as 5 April, is kept.
                if (date == m_to && m_chargeDate->date() < m_to->date())
                    m_chargeDate->setDate(m_to->date());
                // With the dates reversed, nothing is reloaded and the page keeps the rows of the
                // previous range.
                if (rangeIsRight(date))
                    refresh();
            });
        });
    // The forecast is not filtered by bank, so a change of bank only affects which buttons are
    // enabled.
    m_bank->OnChange.add(this, [this] { Botons(); });
    // Keeps the lower grid on the instalments of the file selected above. An empty list asks for
    // key -1, so that the rows of the last file do not linger, and key 0 is excluded because it
    // stands for no file. Botons follows because undoing and regenerating need a selected file.
    m_files.afterScroll.add(this, [this] {
        const int file = m_files.isEmpty() ? -1 : m_files["ARXREGISTRE"].toInt();
        m_fileInstalments.load(DMArxius.FIBDades().select(
            "select q.quoregistre, lpad(q.quoregistre, 9, '0') referencia, q.data, q.total, p.prenumero_txt, "
            "s.pacnomcomplert, s.pachistorian, c.codi, c.cardata from pressupostos_quotes q "
            "join pressupostos p on p.preregistre = q.preregistre join s_pacients s on s.pacregistre = p.pacregistre "
            "left join carregs c on c.carregistre = q.carregistre where q.arxregistre = :file and q.arxregistre <> 0 "
            "order by c.codi",
            {{"file", file}}));
        Botons();
    });
    resize(1180, 640);
}

// Destroying the window takes the focus from a date, whose handler must not run on what is already gone.
TFFacturacio_Pre::~TFFacturacio_Pre()
{
    // Mirrors the connections made in the constructor; another date given such a handler has to be
    // added to this list too.
    for (TDtLabel* date : {m_from, m_to})
        disconnect(date->Edit, nullptr, this, nullptr);
}

// Proposes the whole current month and today as charge date: opened on 10 March, it shows 1 to 31
// March with a charge on 10 March. The dates must be set before the forecast, which reads them. It
// runs quietly, so an empty month does not greet the user with a message.
void TFFacturacio_Pre::formShow()
{
    const QDate today = Clock::today();
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    m_chargeDate->setDate(today);
    forecast(true);
}

void TFFacturacio_Pre::formClose()
{
    core::audit(section, "SALE");
}

// Gives 0 while nothing is selected, which Botons tests before it enables invoicing.
int TFFacturacio_Pre::bank() const
{
    return m_bank->value().isNull() ? 0 : m_bank->value().toInt();
}

// A range of a single day is accepted. Otherwise the message is worded for the date just edited,
// which also gets the focus back so that it can be corrected.
bool TFFacturacio_Pre::rangeIsRight(TDtLabel* changed)
{
    if (m_from->date() <= m_to->date())
        return true;
    Missatge(Msg::NotAllowed, {},
             changed == m_to
                 ? tr("La fecha final del margen de seleccion no pueder ser") + " " + tr("inferior a la inicial")
                 : tr("La fecha inicial del margen de seleccion no puede ser") + " " + tr("superior a la final"));
    changed->Edit->setFocus();
    return false;
}

// The other two pages may hold older rows meanwhile; they are reloaded when they are opened.
// Botons comes last because it looks at the tables just loaded.
void TFFacturacio_Pre::refresh()
{
    QWidget* page = m_pages->currentWidget();
    if (page == m_forecastPage)
        forecast(true);
    else if (page == m_filesPage)
        listFiles();
    else
        listStates();
    Botons();
}

// Reloads the forecast and works out what a run would invoice. Quiet is for reloads that the user
// did not ask for; only the button for computing the forecast reports an empty result.
void TFFacturacio_Pre::forecast(bool quiet)
{
    m_forecast.load(DMArxius.FIBDades().select("select * from direct_debit_forecast(:first_day, :last_day)",
                                               {{"first_day", m_from->date()}, {"last_day", m_to->date()}}));
    m_forecast.first();
    Decimal total;
    // Instalments with an error are listed but not added: amounts of 50, 30 with an error, and 20
    // give a total of 70.
    for (const data::Record row : m_forecast)
        if (row["DOM_ERROR"].toInt() == 0)
            total += row["TOTAL"].toDecimal();
    m_total->setText(total.format() + " €");
    // The amount is also kept as a Decimal, so that Botons can compare it without parsing the
    // formatted text with its euro sign.
    m_total->setProperty("amount", QVariant::fromValue(total));
    if (!quiet && m_forecast.isEmpty())
        Missatge(Msg::Information, {}, tr("No hay cuotas pendientes entre estas fechas"));
    Botons();
}

// Bank and user are left-joined, so a file stays listed even if either is missing. The newest
// comes first and is the one selected.
void TFFacturacio_Pre::listFiles()
{
    m_files.load(DMArxius.FIBDades().select(
        "select a.arxregistre, a.fecha, a.fecha_cargo, a.nom_arxiu, a.ordre, a.numrebuts, a.total, b.descripcio, "
        "b.iban, u.usrnom from arxius_domiciliacions a left join bancs b on b.banregistre = a.banregistre "
        "left join s_usuaris u on u.usrregistre = a.usrregistre where a.arxregistre <> 0 "
        "order by a.fecha desc, a.ordre desc"));
    m_files.first();
}

void TFFacturacio_Pre::listStates()
{
    // The clamp keeps the index within the table of bounds. Option 2 reads {3, 3, 0, 1}, that is
    // state 3 with or without an error; option 3 reads {0, 99, 1, 1}, that is any state from 0 to
    // 99 but only with an error.
    const int* bounds = filterBounds[std::clamp(m_filter->value().toInt(), 0, 4)];
    m_states.load(DMArxius.FIBDades().select(
        "select * from direct_debit_budget_states(:first_day, :last_day, :first_state, :last_state, :first_error, "
        ":last_error)",
        {{"first_day", m_from->date()},
         {"last_day", m_to->date()},
         {"first_state", bounds[0]},
         {"last_state", bounds[1]},
         {"first_error", bounds[2]},
         {"last_error", bounds[3]}}));
    m_states.first();
}

// Has to be called after anything it depends on changes: the page, the rows of the forecast or of
// the files, the bank, the total or the debtor panel.
void TFFacturacio_Pre::Botons()
{
    QWidget* page = m_pages->currentWidget();
    const bool files = page == m_filesPage && !m_files.isEmpty();
    // Uses isHidden() rather than isVisible(), since the panel also counts as not visible while
    // another page covers it, although an edit is still open.
    const bool idle = m_debtor->isHidden();
    m_filter->setEnabled(page == m_statesPage);
    m_compute->setEnabled(idle && page == m_forecastPage);
    m_printForecast->setEnabled(idle && page == m_forecastPage && !m_forecast.isEmpty());
    m_undo->setEnabled(files);
    m_regenerate->setEnabled(files);
    // Rows alone are not enough: if all of them have errors the total is 0 and there is nothing to
    // invoice.
    m_invoice->setEnabled(idle && page == m_forecastPage && bank() != 0 && !m_forecast.isEmpty() &&
                          m_total->property("amount").value<Decimal>() > 0);
}

// Opens the debtor panel for the selected instalment, and only for one marked with an error. What
// is edited belongs to the budget, so it serves all of that budget's instalments.
void TFFacturacio_Pre::editDebtor()
{
    if (m_forecast.isEmpty() || m_forecast["DOM_ERROR"].toInt() != 1)
        return;
    // Remembered separately because the selection in the grid can move while the panel is open;
    // saveDebtor writes to this budget and not to the current row.
    m_debtorBudget = m_forecast["PREREGISTRE"].toInt();
    const db::Row budget = DMArxius.FIBDades().selectRow(
        "select p.dom_titular, p.dom_dni, p.dom_iban, s.pacnomcomplert, s.pacnif from pressupostos p "
        "join s_pacients s on s.pacregistre = p.pacregistre where p.preregistre = :budget",
        {{"budget", m_debtorBudget}});
    const QString holder = budget["dom_titular"].toString().trimmed();
    const QString document = budget["dom_dni"].toString().trimmed();
    // A blank holder or document is proposed from the patient's record, but nothing is stored
    // until the user saves. The IBAN has no such substitute, which is why it receives the focus.
    m_holder->setText(holder.isEmpty() ? budget["pacnomcomplert"].toString() : holder);
    m_document->setText(document.isEmpty() ? budget["pacnif"].toString() : document);
    m_iban->setText(budget["dom_iban"].toString().trimmed());
    m_debtor->show();
    Botons();
    m_iban->setFocus();
}

// Each failed check returns with the panel still open and the typed text intact, so the user can
// correct it and save again.
void TFFacturacio_Pre::saveDebtor()
{
    if (!ValidaNIFSiCal(m_document->Edit->text())) {
        Missatge(Msg::NotAllowed, {}, tr("Debes introducir un Nº  de Documento correcto"));
        return;
    }
    // Checked without spaces and in capitals, the form in which completeDebtor stores it, so an
    // IBAN typed in groups of four is accepted.
    if (!EsIBANValid(m_iban->Edit->text().remove(' ').toUpper())) {
        Missatge(Msg::NotAllowed, {}, tr("Este código IBAN parece incorrecto"));
        return;
    }
    if (m_holder->Edit->text().trimmed().isEmpty()) {
        Missatge(Msg::NotAllowed, {}, tr("Introduzca un nombre"));
        return;
    }
    // A refusal also leaves the panel open, with nothing hidden or reloaded.
    if (!economics::attempt([&] {
            completeDebtor(DMArxius.FIBDades(), m_debtorBudget, m_holder->Edit->text(), m_document->Edit->text(),
                           m_iban->Edit->text());
        }))
        return;
    // Hidden before the reload because forecast ends in Botons, which would otherwise keep the
    // actions disabled. The reload reads the error marks again, so a completed budget can enter
    // the total.
    m_debtor->hide();
    forecast(true);
}

// Invoices the range and, if possible, writes its file. The invoices are committed before a file
// name is asked for, so cancelling that dialog or failing to write does not undo them; the file
// can be generated later from its page.
void TFFacturacio_Pre::run()
{
    // Checked before the confirmation, so the user is not asked to confirm a run that the bank
    // could not present.
    if (const auto problem = checkPresenter(DMArxius.FIBDades(), bank())) {
        MissatgeNum(static_cast<int>(*problem));
        return;
    }
    if (!PreguntaNum(172))
        return;
    // Read once, so that the audit entry and the run carry the same day even if midnight passes
    // between them.
    const QDate today = Clock::today();
    // Recorded before the attempt, so a run that ends up refused leaves its entry as well.
    core::audit(section, "FACTURA+DISCO", "SEPA_" + today.toString("yyyyMMdd"));
    int file = 0;
    // After a refusal file is still unusable as a key, so nothing below may run: no receipts to
    // audit and no file to write.
    if (!economics::attempt([&] {
            file = invoiceInstalments(DMArxius.FIBDades(),
                                      {bank(), m_from->date(), m_to->date(), m_chargeDate->date(), today});
        }))
        return;
    // A row for each receipt that the run invoiced, once it has been committed.
    for (const db::Row& receipt :
         DMArxius.FIBDades().select("select p.pacregistre, p.pachistorian from pressupostos_quotes q "
                                    "join pressupostos b on b.preregistre = q.preregistre "
                                    "join s_pacients p on p.pacregistre = b.pacregistre "
                                    "where q.arxregistre = :file order by q.quoregistre + 0",
                                    {{"file", file}}))
        core::audit("FACTURAR PRESUPUESTOS", "RECIBO DOM.", "Paciente " + receipt["pachistorian"].toString(),
                    receipt["pacregistre"].toInt());
    // The instalments just invoiced should no longer be offered, so the forecast is read again
    // before the page changes.
    forecast(true);
    // Without a writer the run stays as it is, for its file to be written once there is one.
    if (SEPA19XML1 != nullptr && writeFile(file))
        Missatge(Msg::Information, {}, tr("El proceso de facturación ha finalizado correctamente"));
    // Ends on the new file, ready for regenerating or undoing. The list has to be loaded before
    // locate, which looks for the key among the rows held in memory.
    m_pages->setCurrentWidget(m_filesPage);
    listFiles();
    m_files.locate("ARXREGISTRE", file);
}

// Reads the run from the database each time, so a regenerated file carries the data as they are
// now. Requires a writer, which both callers test first. False covers a cancelled dialog as well
// as a failed write, and callers then omit their closing message.
bool TFFacturacio_Pre::writeFile(int file)
{
    const DirectDebitFile receipts = readDirectDebitFile(DMArxius.FIBDades(), file);
    const QString path = report::askFileName(this, windowTitle(), receipts.name + ".xml", "SEPA XML|*.xml", true);
    // An empty path means that no file was chosen, and this passes without a message.
    if (path.isEmpty())
        return false;
    const QStringList errors = SEPA19XML1->write(receipts, path);
    if (!errors.isEmpty()) {
        Missatge(Msg::Error, tr("Se han producido errores:"),
                 tr("Se han producido errores:") + "\n" + errors.join('\n'));
        return false;
    }
    return true;
}

// Writes the selected file again without invoicing anything; the run itself is left as it is.
void TFFacturacio_Pre::regenerate()
{
    if (m_files.isEmpty() || SEPA19XML1 == nullptr ||
        !PreguntaSiNo(tr("Quieres generar de nuevo el fichero SEPA ") + " " + m_files["NOM_ARXIU"].toString() + " ?"))
        return;
    if (writeFile(m_files["ARXREGISTRE"].toInt()))
        Missatge(Msg::Information, {}, tr("El proceso de facturación ha finalizado correctamente"));
}

// Undoes the selected run after asking.
void TFFacturacio_Pre::undoRun()
{
    if (m_files.isEmpty())
        return;
    // Taken before the deletion because the audit entry still needs it once the row is gone.
    const QString name = m_files["NOM_ARXIU"].toString();
    if (!PreguntaSiNo(tr("Quieres eliminar la facturación correspondiente al archivo") + " " + name + " ?"))
        return;
    // When refused, there is no audit entry and the list stays as it was.
    if (!economics::attempt([&] { deleteRun(DMArxius.FIBDades(), m_files["ARXREGISTRE"].toInt()); }))
        return;
    core::audit(section, "Eliminar disco", name);
    // The forecast is not reloaded here; refresh does that when its page is opened, and the
    // released instalments then appear.
    listFiles();
}
