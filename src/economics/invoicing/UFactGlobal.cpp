/*
 * Shows a period's charges in a grid, lets the user tick those to invoice and issues the invoices
 * in one run. Changes to the options mostly lead to reload(), which reads the charges again with
 * nothing ticked; the calculate button instead calls load(true), which ticks charges up to the
 * ceilings. Ticks live in the SELECCION and A_FACTURAR columns of m_charges, which must change
 * together, and updateTotal() derives the total and the state of the invoicing panel from them.
 * invoice() turns the rows back into charges, has planInvoices() group them and issues the results
 * one by one. Issuing, renumbering and cancelling end with a reload and the invoicesChanged
 * signal.
 */
#include "economics/invoicing/UFactGlobal.h"

#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/messages/UConstOrvo.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "economics/ledger/Ledger.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

using namespace economics;
using namespace forms;

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

// The key contains the user, so each user keeps separate settings.
QString storageKey()
{
    return "FFactGlobal_" + QString::number(FValors.Usuari);
}

}  // namespace

TFFactGlobal::TFFactGlobal(QWidget* parent)
    : Form("FFactGlobal", tr("Facturación global"), parent), m_charges({{"CARREGISTRE", db::Kind::Integer},
                                                                        {"PACREGISTRE", db::Kind::Integer},
                                                                        {"FRAREGISTRE", db::Kind::Integer},
                                                                        {"HISTORIA", db::Kind::Integer},
                                                                        {"PACIENTE", db::Kind::Text, 80},
                                                                        {"PROFESIONAL", db::Kind::Text, 102},
                                                                        {"SERIE", db::Kind::Integer},
                                                                        {"FECHA", db::Kind::Date},
                                                                        {"FECHA_C", db::Kind::Date},
                                                                        {"IMPORTE", db::Kind::Decimal},
                                                                        {"COBRADO", db::Kind::Decimal},
                                                                        {"FP_COBRAR", db::Kind::Text, 60},
                                                                        {"SELECCION", db::Kind::Integer},
                                                                        {"A_FACTURAR", db::Kind::Decimal},
                                                                        {"FACTURA", db::Kind::Text, 20}}),
      m_delay(new QTimer(this))
{
    // Each change to a date or ceiling restarts the 700 ms, so a burst of typing leads to one
    // reload after the last change instead of a query per keystroke.
    m_delay->setSingleShot(true);
    m_delay->setInterval(700);
    m_grid = new TDadesGrid("gCarrecs", &m_charges,
                            {GridColumn("HISTORIA", tr("Historia"), 7),
                             GridColumn("PACIENTE", tr("Paciente"), 20).stretch(),
                             GridColumn("PROFESIONAL", tr("Profesional"), 15).stretch(),
                             GridColumn("SERIE", tr("S."), 3).centred(),
                             {"FECHA", tr("Fecha cargo"), 10},
                             {"FECHA_C", tr("Último cobro"), 10},
                             GridColumn("IMPORTE", tr("Importe cargo "), 10).money(),
                             GridColumn("COBRADO", tr("Importe cobrado "), 10).money(),
                             GridColumn("FP_COBRAR", tr("Forma de pago"), 10),
                             GridColumn("SELECCION", tr("V"), 3).check(),
                             GridColumn("A_FACTURAR", tr("Importe a Facturar "), 10).money(),
                             {"FACTURA", tr("Nº de factura"), 14}});
    m_grid->setReadOnly(true);
    // The grid must exist by now, while options() and invoicing() create the remaining controls as
    // the layout is built. No handler may run before both are done, since reload() and
    // updateTotal() use controls from both.
    Column{options(), grow(m_grid), invoicing()}.attachTo(this);

    m_grid->OnCellClick.add(this, [this](const QString& field) {
        if (field == "SELECCION")
            toggle();
    });
    // Only the title of the tick column selects or clears the whole list.
    m_grid->OnTitleClick.add(this, [this](int column) {
        if (column == m_grid->columnOf("SELECCION"))
            toggleAll();
    });
    on(m_delay, &QTimer::timeout, this, [this] { reload(); });
}

QWidget* TFFactGlobal::options()
{
    const QDate today = Clock::today();
    // The period starts as the whole current month; daysInMonth() finds its last day, for example
    // 29 in February 2024.
    m_from = new TDtLabel("eDesde", tr("Período a facturar"), QDate(today.year(), today.month(), 1));
    m_to = new TDtLabel("eHasta", {}, QDate(today.year(), today.month(), today.daysInMonth()));
    m_perPatient =
        new TEditLabelO("eMaxPaciente", tr("Importe máx. por paciente"), {.width = 10, .O_Calculadora = true});
    m_ceiling =
        new TEditLabelO("eImporteFacturar", tr("Nuevo importe a Facturar"), {.width = 10, .O_Calculadora = true});
    // These ceilings matter only to load(true); a plain reload ticks nothing.
    m_perPatient->setNumber(100);
    m_ceiling->setNumber(3000);
    m_onlyCollected = named("dxCBCobrado", new QCheckBox(tr("Incluir solo cargos cobrados")));
    m_byCollection = named("cbDataCobro", new QCheckBox(tr("Filtrar por fecha de cobro")));
    m_credits = named("cbAbonos", new QCheckBox(tr("Incluir también abonos")));
    m_hideInvoiced = named("cbOcultar", new QCheckBox(tr("Ocultar cargos facturados")));
    m_series = named("seSerie", new QSpinBox);
    m_series->setRange(0, 49);
    m_filterSeries = named("cbSeries", new QCheckBox(tr("Filtrar serie")));
    m_filterSeries->setChecked(true);
    m_method = named("cbFormaPago", new QComboBox);
    m_method->addItem(tr("Todas"));
    // The -1 belongs to the entry for all methods at index 0. It keeps m_methods in step with the
    // combo box, and filter() reads a negative key as no restriction.
    m_methods.push_back(-1);
    for (const db::Row& row :
         database().select("select forma_pago, nombre from formas_pago where deposito <> '2' "
                           "and coalesce(sistema, 0) <> 3 and coalesce(inactiva, 0) = 0 order by forma_pago")) {
        m_methods.push_back(row[0].toInt());
        m_method->addItem(row[1].toString());
    }
    m_professional = named("cbProfesional", new QComboBox);
    m_professional->addItem(tr("Todos"));
    // Same arrangement as m_methods: index 0 means no restriction, and the following keys match
    // the combo box entries one to one.
    m_professionals.push_back(-1);
    for (const db::Row& row :
         database().select("select prfregistre, substring(prfnomcomplert from 1 for 40) from s_professionals "
                           "where prfregistre > 0 and activo = 1 order by prfnomcomplert")) {
        m_professionals.push_back(row[0].toInt());
        m_professional->addItem(row[1].toString());
    }
    m_order = named("cbOrden", new QComboBox);
    // The position of each entry selects the sort column in load(), so a change of order here must
    // be made in its orders array too.
    m_order->addItems({tr("Profesional"), tr("Paciente"), tr("Importe a facturar")});
    m_order->setCurrentIndex(1);
    m_invoiced = new TEditLabelO("eTotalFacturado", tr("Total FACTURADO período"),
                                 {.width = 12, .Editable = false, .O_Calculadora = true});

    // Connected only after the defaults are set, so that setting them does not start a reload
    // while the form is still being built.
    for (QCheckBox* tick : {m_onlyCollected, m_byCollection, m_credits, m_hideInvoiced, m_filterSeries})
        on(tick, &QCheckBox::toggled, this, [this] { reload(); });
    for (QComboBox* list : {m_method, m_professional, m_order}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(list == m_professional ? 18 : 12);
    }
    for (QComboBox* list : {m_method, m_professional, m_order})
        on(list, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    on(m_series, &QSpinBox::valueChanged, this, [this] { refreshInvoiced(); });
    // Typed fields go through the timer, whereas ticks and lists reload at once. The casts bring
    // the date fields to the type of the others, without which the list would have no common
    // element type. A changed ceiling also ends in a plain reload and so clears the ticks until
    // the user calculates again.
    for (TEditLabelO* field :
         {static_cast<TEditLabelO*>(m_from), static_cast<TEditLabelO*>(m_to), m_perPatient, m_ceiling})
        field->OnChange.add(this, [this] { m_delay->start(); });

    m_optionPanel = Group{
        tr("Opciones"),
        Row{Column{Row{m_from, m_to, m_perPatient, m_ceiling, stretch()},
                   Row{m_onlyCollected, m_byCollection, m_credits, m_hideInvoiced, stretch(), m_invoiced},
                   Row{new controls::Labelled("lSerie", tr("Serie facturación"), m_series), m_filterSeries,
                       new controls::Labelled("lFormaPago", tr("Forma de pago"), m_method),
                       new controls::Labelled("lProfesional", tr("Profesional"), m_professional),
                       new controls::Labelled("lOrden", tr("Ordenar por"), m_order), stretch()}},
            space(),
            Column{button("sbCalcular", tr("Calcular"), "view-refresh", [this] { load(true); }),
                   button("sbRenumerar", tr("Renumerar"), "format-list-ordered", [this] { renumber(); }),
                   button("sbDesfacturar", tr("Desfacturar"), "edit-undo", [this] {
                       cancelPeriod();
                   })}}}.toWidget();
    return m_optionPanel;
}

QWidget* TFFactGlobal::invoicing()
{
    m_total = new TEditLabelO("eTotalFacturar", tr("Total a facturar"),
                              {.width = 12, .Editable = false, .O_Calculadora = true});
    m_perCharge = named("rbPorCargo", new QRadioButton(tr("Una factura por cargo")));
    m_perPatientInvoice = named("rbPorPaciente", new QRadioButton(tr("Una factura por paciente")));
    m_perCharge->setChecked(true);
    // Two button groups keep the two choices independent: picking an invoice date must not clear
    // the choice between one invoice per charge and one per patient.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(m_perCharge);
    kinds->addButton(m_perPatientInvoice);
    m_givenDate = named("rbFechaIndicada", new QRadioButton(tr("Usar la fecha indicada")));
    m_collectionDate = named("rbFechaCobro", new QRadioButton(tr("Usar fecha del cobro")));
    m_chargeDate = named("rbFechaCargo", new QRadioButton(tr("Usar fecha del cargo")));
    m_chargeDate->setChecked(true);
    auto* dates = new QButtonGroup(this);
    for (QRadioButton* date : {m_givenDate, m_collectionDate, m_chargeDate})
        dates->addButton(date);
    m_invoiceDate = new TDtLabel("eFechaFactura", {}, Clock::today());
    // Disabled to match the default, the charge's date; the handler on m_givenDate enables it when
    // that option is chosen.
    m_invoiceDate->setEnabled(false);
    m_invoiceButton = button("sbFacturar", tr("Facturar"), "document-new", [this] { invoice(); });

    // The two kinds exclude each other, so watching one button catches a change in either
    // direction.
    on(m_perCharge, &QRadioButton::toggled, this, [this] { followInvoiceKind(); });
    on(m_givenDate, &QRadioButton::toggled, this, [this](bool on) { m_invoiceDate->setEnabled(on); });

    m_invoicingPanel =
        Group{tr("Facturación"),
              Row{m_total, space(24), Column{m_perCharge, m_perPatientInvoice}, space(24),
                  Column{Row{m_givenDate, m_invoiceDate}, m_collectionDate, m_chargeDate}, stretch(), m_invoiceButton}}
            .toWidget();
    // updateTotal() enables the panel once at least one row is ticked.
    m_invoicingPanel->setEnabled(false);
    return m_invoicingPanel;
}

// The stored text is a run of name and value pairs: "dxCBCobrado,1,cbSeries,0" ticks the first box
// and clears the second. A name that matches no check box is skipped, as is a last name without a
// value, and boxes not mentioned keep their defaults.
void TFFactGlobal::formShow()
{
    const QStringList stored = core::storedText(database(), storageKey()).value_or(QString()).split(',');
    for (int i = 0; i + 1 < stored.size(); i += 2) {
        if (auto* tick = qobject_cast<QCheckBox*>(findComponent(this, stored[i].trimmed()))) {
            // Signals are blocked so that restoring several boxes ends in the single reload below
            // rather than one for each.
            const QSignalBlocker quiet(tick);
            tick->setChecked(stored[i + 1].trimmed() == "1");
        }
    }
    reload();
}

// The names written here must equal those given to the boxes in options(), because formShow()
// finds the boxes by name. Only these three ticks are kept between sessions.
void TFFactGlobal::formClose()
{
    core::storeText(database(), storageKey(),
                    QString("dxCBCobrado,%1,cbDataCobro,%2,cbSeries,%3")
                        .arg(m_onlyCollected->isChecked() ? 1 : 0)
                        .arg(m_byCollection->isChecked() ? 1 : 0)
                        .arg(m_filterSeries->isChecked() ? 1 : 0));
}

// No value means no restriction when listing. In invoice() the same value becomes the series of
// the run, and there no value lets the charges keep their own.
std::optional<int> TFFactGlobal::series() const
{
    return m_filterSeries->isChecked() ? std::optional(m_series->value()) : std::nullopt;
}

PeriodFilter TFFactGlobal::filter() const
{
    PeriodFilter filter{.period = {m_from->date(), m_to->date(), series()},
                        .onlyCollected = m_onlyCollected->isChecked(),
                        .byCollectionDate = m_byCollection->isChecked(),
                        .hideInvoiced = m_hideInvoiced->isChecked()};
    if (const int method = m_methods[size_t(m_method->currentIndex())]; method >= 0)
        filter.method = method;
    if (const int professional = m_professionals[size_t(m_professional->currentIndex())]; professional >= 0)
        filter.professional = professional;
    return filter;
}

void TFFactGlobal::reload()
{
    // Cancels a pending delayed reload, which would otherwise repeat this one.
    m_delay->stop();
    {
        // Filtering by collection date is offered only together with collected charges, so it is
        // cleared when that box is not ticked; this also settles a restored pair that does not
        // agree. Unblocked, clearing it would emit toggled and call reload() again from within.
        const QSignalBlocker quiet(m_byCollection);
        m_byCollection->setEnabled(m_onlyCollected->isChecked());
        if (!m_onlyCollected->isChecked())
            m_byCollection->setChecked(false);
    }
    load(false);
    refreshInvoiced();
}

void TFFactGlobal::load(bool preselecting)
{
    m_accounting = false;
    // Stays disabled until updateTotal() finds a ticked row, so a load that stops at an invalid
    // date leaves no invoicing on offer.
    m_invoicingPanel->setEnabled(false);
    if (!m_from->date().isValid() || !m_to->date().isValid())
        return;
    std::vector<PeriodCharge> charges = periodCharges(database(), filter());
    // Runs before the rows are sorted for display, so the order chosen in the form does not affect
    // which charges fit under the ceilings.
    if (preselecting)
        preselect(charges,
                  {m_ceiling->O_Calculadora_Float(), m_perPatient->O_Calculadora_Float(), m_credits->isChecked()});
    std::vector<std::vector<db::Value>> rows;
    for (const PeriodCharge& charge : charges) {
        // Values go in by position and must follow the column list in the constructor. FRAREGISTRE
        // gets only 1 or 0 here, for invoiced or not, and is no key. An invalid last collection is
        // stored as null, and A_FACTURAR is the charge's total when ticked and zero otherwise.
        rows.push_back({charge.charge, charge.patient, charge.invoice.isEmpty() ? 0 : 1, charge.history,
                        charge.patientName, charge.professionalName, charge.series, charge.date,
                        charge.lastCollection.isValid() ? db::Value(charge.lastCollection) : db::Value(), charge.total,
                        charge.collected, charge.methods, charge.selected ? 1 : 0,
                        charge.selected ? charge.total : Decimal(), charge.invoice});
    }
    m_charges.setRows(rows);
    // Indexed by the position in m_order: 0 sorts by professional, 1 by patient and 2 by amount to
    // invoice, largest first.
    const QString orders[] = {"PROFESIONAL", "PACIENTE", "A_FACTURAR desc"};
    m_charges.sortBy(orders[m_order->currentIndex()]);
    m_charges.first();
    updateTotal();
    m_accounting = true;
}

void TFFactGlobal::refreshInvoiced()
{
    // With an invalid date the previous sum stays on display.
    if (m_from->date().isValid() && m_to->date().isValid())
        m_invoiced->setNumber(invoicedInPeriod(database(), {m_from->date(), m_to->date(), series()}));
}

// Works on the current row. An invoiced charge always ends up unticked; any other flips, taking
// its full amount or zero along. The ceilings are not applied to ticks made by hand.
void TFFactGlobal::toggle()
{
    const bool invoiced = m_charges["FRAREGISTRE"].toInt() != 0;
    const bool selected = !invoiced && m_charges["SELECCION"].toInt() == 0;
    m_charges.edit();
    m_charges.set("SELECCION", selected ? 1 : 0);
    m_charges.set("A_FACTURAR", selected ? m_charges["IMPORTE"].toDecimal() : Decimal());
    m_charges.post();
    updateTotal();
}

void TFFactGlobal::toggleAll()
{
    // One tick anywhere makes the click clear the list; with none, it ticks every charge not yet
    // invoiced. This is settled before the loop, because the loop changes the very values it is
    // read from.
    bool any = false;
    for (const data::Record row : m_charges)
        any = any || row["SELECCION"].toInt() == 1;
    // The loop moves the current row to edit each one, so the user's place is kept and restored
    // afterwards.
    const data::Bookmark here = m_charges.bookmark();
    for (int row = 0; row < m_charges.recordCount(); ++row) {
        m_charges.moveTo(row);
        if (m_charges["FRAREGISTRE"].toInt() != 0)
            continue;
        m_charges.edit();
        m_charges.set("SELECCION", any ? 0 : 1);
        m_charges.set("A_FACTURAR", any ? Decimal() : m_charges["IMPORTE"].toDecimal());
        m_charges.post();
    }
    m_charges.goTo(here);
    updateTotal();
}

// The panel depends on the ticks and not on the total, since a charge of 50 and a credit of -50
// add up to zero and can still be invoiced.
void TFFactGlobal::updateTotal()
{
    Decimal total;
    bool any = false;
    for (const data::Record row : m_charges) {
        total += row["A_FACTURAR"].toDecimal();
        any = any || row["SELECCION"].toInt() == 1;
    }
    m_total->setNumber(total);
    m_invoicingPanel->setEnabled(any);
}

// An invoice per patient can join charges with different collection dates, so that option is
// disabled and the given date is chosen instead. Choosing it also enables the date field through
// its own handler. Going back to one invoice per charge enables the option again but leaves the
// given date chosen.
void TFFactGlobal::followInvoiceKind()
{
    const bool perCharge = m_perCharge->isChecked();
    m_collectionDate->setEnabled(perCharge);
    if (!perCharge)
        m_givenDate->setChecked(true);
}

void TFFactGlobal::invoice()
{
    // Applies only when the given date is used. With a period starting on 1 March, 28 February is
    // refused and 1 March itself is accepted.
    if (m_givenDate->isChecked() && (!m_invoiceDate->date().isValid() || m_from->date() > m_invoiceDate->date())) {
        Missatge(Msg::Error, tr("Atención"), tr("La fecha de la factura es anterior al inicio o no es válida"));
        return;
    }
    if (!PreguntaSiNo(tr("Proceso IRREVERSIBLE, quieres iniciar el proceso con las opciones seleccionadas ?")))
        return;

    // Carries over only the fields that planInvoices() reads; totals and names are not needed.
    // Unticked rows go along too and are dropped there, and the order of the grid is irrelevant
    // because the plan sorts the charges itself.
    std::vector<PeriodCharge> charges;
    for (const data::Record row : m_charges) {
        charges.push_back({.charge = row["CARREGISTRE"].toInt(),
                           .patient = row["PACREGISTRE"].toInt(),
                           .series = row["SERIE"].toInt(),
                           .date = row["FECHA"].toDate(),
                           .lastCollection = row["FECHA_C"].toDate(),
                           .selected = row["SELECCION"].toInt() == 1,
                           .history = row["HISTORIA"].toInt()});
    }
    const InvoicingRun run{.perPatient = m_perPatientInvoice->isChecked(),
                           .dateOf = m_givenDate->isChecked()        ? InvoicingRun::Given
                                     : m_collectionDate->isChecked() ? InvoicingRun::Collection
                                                                     : InvoicingRun::Charge,
                           .givenDate = m_invoiceDate->date(),
                           .series = series()};
    // Options, grid and panel stay locked during the run, so that neither the ticks nor the
    // options can be changed until it ends.
    m_optionPanel->setEnabled(false);
    m_grid->setEnabled(false);
    m_invoicingPanel->setEnabled(false);
    // Each invoice is written whole or not at all; a refusal stops the run with those before it issued.
    bool refused = false;
    // The plan is made in full before the first invoice is issued, so the issuing does not affect
    // the grouping.
    for (const Invoice& planned : planInvoices(charges, run)) {
        if (!attempt([&] { issueInvoice(database(), planned); })) {
            refused = true;
            break;
        }
    }
    // The invoicing panel is not enabled here: the reload below leaves no row ticked, so
    // updateTotal() keeps it disabled until a new selection is made.
    m_optionPanel->setEnabled(true);
    m_grid->setEnabled(true);
    if (!refused)
        Missatge(Msg::Attention, tr("Atención"), strmsg(2101));
    // Also needed after a refusal, since the invoices issued before it must show in the list. The
    // signal follows for the same reason.
    reload();
    emit invoicesChanged();
}

// Works on the period's dates and the number in the series box; the ticks in the grid play no
// part.
void TFFactGlobal::renumber()
{
    if (!PreguntaDefecteNo(tr("Quieres RENUMERAR las facturas emitidas entre las fechas y series seleccionadas?")))
        return;
    renumberProvisional(database(), {m_from->date(), m_to->date(), m_series->value()});
    Missatge(Msg::Attention, tr("Atención"), strmsg(1076));
    reload();
    emit invoicesChanged();
}

void TFFactGlobal::cancelPeriod()
{
    if (!PreguntaDefecteNo(tr("Quieres anular las facturas emitidas entre las fechas y series seleccionadas?")))
        return;
    // The range comes from the dates and the series filter and not from the ticked rows. With the
    // filter off, no series is passed and the dates alone bound it.
    cancelInvoices(database(), {m_from->date(), m_to->date(), series()});
    Missatge(Msg::Attention, tr("Atención"), strmsg(1075));
    // Cancelled invoices can free charges for invoicing, so both the list and the invoiced sum are
    // read again before others are told.
    reload();
    emit invoicesChanged();
}
