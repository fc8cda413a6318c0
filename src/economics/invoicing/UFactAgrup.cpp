/*
 * Lets the user mark uninvoiced charges of one patient and company and issues one invoice for
 * them. The caller sets Carrec and Pacient before Mostrar(); formShow() then picks the charge's
 * company and loadCharges() fills m_charges. The MARCADO column holds the selection: each change
 * to it goes through refreshLines(), which rebuilds the treatment lines and, through
 * updateButtons(), decides which buttons are enabled. accept() checks series and number, asks for
 * confirmation and closes the dialog only once an invoice has been issued.
 */
#include "economics/invoicing/UFactAgrup.h"

#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/messages/UConstOrvo.h"
#include "core/session/UDMArxius.h"
#include "economics/ledger/Counters.h"
#include "economics/ledger/Invoicing.h"
#include "economics/ledger/Ledger.h"
#include "patients/record/UHuecos.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QComboBox>

#include <set>

using namespace economics;
using namespace forms;

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

}  // namespace

TFFactAgrup::TFFactAgrup(QWidget* parent)
    : Dialog("FFactAgrup", tr("Facturación agrupada"), parent), m_charges({{"CARREGISTRE", db::Kind::Integer},
                                                                           {"CARGO", db::Kind::Integer},
                                                                           {"ABONO", db::Kind::Integer},
                                                                           {"SERIE", db::Kind::Integer},
                                                                           {"FRADATA", db::Kind::Date},
                                                                           {"IMPORTE", db::Kind::Decimal},
                                                                           {"MARCADO", db::Kind::Text, 1}}),
      m_lines({{"TEXTO", db::Kind::Text, 80}, {"UNIDADES", db::Kind::Integer}, {"IMPORTE", db::Kind::Decimal}}),
      m_company(named("cbEmpresa", new QComboBox)),
      m_series(new TEditLabelO("eSerie", tr("Serie"), {.width = 3, .Editable = false})),
      m_number(new TEditLabelO("eNumFactura", tr("Núm. factura"), {.width = 9})),
      m_freeNumbers(button("sbHuecos", tr("Números libres"), "view-list", [this] { pickFreeNumber(); })),
      m_date(new TDtLabel("eFecha", tr("Fecha factura"), Clock::today())),
      m_chargeList(new TDadesGrid("gCarrecs", &m_charges,
                                  {{"CARGO", tr("Cargo"), 8},
                                   {"ABONO", tr("Abono"), 8},
                                   GridColumn("SERIE", tr("Serie"), 5).centred(),
                                   {"FRADATA", tr("Fecha"), 10},
                                   GridColumn("IMPORTE", tr("Importe "), 10).money(),
                                   GridColumn("MARCADO", tr("Fact."), 5).check()}))
{
    // Read-only for typing; the tick changes through OnCellClick below, which also refreshes the
    // lines.
    m_chargeList->setReadOnly(true);
    auto* lines = new TDadesGrid("gLineas", &m_lines,
                                 {GridColumn("TEXTO", tr("Tratamiento"), 40).stretch(),
                                  {"UNIDADES", tr("Und."), 5},
                                  GridColumn("IMPORTE", tr("Importe "), 10).money()});
    lines->setReadOnly(true);
    // m_companies and the combo box are filled side by side, so that a combo index is also the
    // index of the company's key. company() relies on this.
    for (const db::Row& row : database().select(
             "select empregistre, empnom from s_empreses where activa = 1 order by sistema desc, empregistre")) {
        m_companies.push_back(row[0].toInt());
        m_company->addItem(row[1].toString());
    }
    m_company->setMinimumContentsLength(30);
    m_generate = acceptButton("sbGenerar", tr("Generar factura"));

    Column{
        heading(tr("Seleccionar uno o más cargos para emitir la factura"), "lbTitol"),
        Row{new controls::Labelled("lEmpresa", tr("Empresa"), m_company), stretch()},
        Row{m_series, m_number, m_freeNumbers, space(), m_date, stretch()},
        grow(Row{
            grow(m_chargeList, 2),
            Column{button("sbMarcar", tr("Marcar todos los cargos"), "edit-select-all", [this] { markAll(true); }),
                   button("sbDesmarcar", tr("Desmarcar todos los cargos"), "edit-clear", [this] { markAll(false); }),
                   stretch()}}),
        grow(lines),
        Buttons{m_generate, rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(760, 560);

    // Connected after the box is filled, and m_ready holds it back until formShow() has found the
    // starting charge. The number is cleared because it was entered for the previous company.
    on(m_company, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_ready)
            return;
        loadCharges();
        m_number->clear();
    });
    m_chargeList->OnCellClick.add(this, [this](const QString& field) {
        if (field != "MARCADO")
            return;
        m_charges.edit();
        m_charges.set("MARCADO", m_charges["MARCADO"].toString() == "1" ? "0" : "1");
        m_charges.post();
        refreshLines();
    });
    m_date->OnChange.add(this, [this] { updateButtons(); });
}

bool TFFactAgrup::Mostrar()
{
    return run();
}

// Returns 0 when no company is selected.
int TFFactAgrup::company() const
{
    const int index = m_company->currentIndex();
    return index < 0 ? 0 : m_companies[size_t(index)];
}

void TFFactAgrup::formShow()
{
    m_ready = false;
    const db::Row charge =
        database().selectRow("select empregistre from carregs where carregistre = :charge", {{"charge", Carrec}});
    if (!charge)
        return;
    m_ready = true;
    const auto found = std::ranges::find(m_companies, charge[0].toInt());
    if (found == m_companies.end())
        return;
    // Without the blocker a changed index would load the charges through the handler and then
    // again below. The explicit call is still needed, since an unchanged index emits no signal.
    const QSignalBlocker quiet(m_company);
    m_company->setCurrentIndex(int(found - m_companies.begin()));
    loadCharges();
}

void TFFactAgrup::loadCharges()
{
    m_series->setText(
        database()
            .selectValue("select serie_fra from s_empreses where empregistre = :company", {{"company", company()}})
            .toString());
    // The columns come in the order and under the names of m_charges, so FRADATA holds the
    // charge's own date. Charges without lines are left out; updateButtons() depends on that, as
    // it takes an empty m_lines to mean that nothing is marked.
    m_charges.load(database().select(
        QString("select carregistre, cargo, abono, serie, cardata fradata, total importe, '0' marcado from carregs c "
                "where pacregistre = :patient and mutua = 0 and empregistre = :company and ") +
            Invoiceable +
            " and exists(select 1 from carregs_lineas l where l.carregistre = c.carregistre) "
            "order by carregistre desc",
        {{"patient", Pacient}, {"company", company()}}));
    // Refreshing here empties the lines of the previous company and disables the buttons.
    if (m_charges.isEmpty()) {
        MissatgeNum(149);
        refreshLines();
        return;
    }
    // The starting charge is marked only if it is in the list. It may be missing, for instance
    // after the user switches to another company, and then nothing is marked.
    if (m_charges.locate("CARREGISTRE", Carrec)) {
        m_charges.edit();
        m_charges.set("MARCADO", "1");
        m_charges.post();
    } else {
        m_charges.first();
    }
    m_number->setEditable(Counter::read(database(), Counter::Invoices).editable);
    refreshLines();
}

// Editing works on the current row, so the loop moves the cursor and the bookmark puts it back.
// The lines are refreshed once at the end, because each refresh runs a query per marked charge.
void TFFactAgrup::markAll(bool marked)
{
    const data::Bookmark here = m_charges.bookmark();
    for (int row = 0; row < m_charges.recordCount(); ++row) {
        m_charges.moveTo(row);
        m_charges.edit();
        m_charges.set("MARCADO", marked ? "1" : "0");
        m_charges.post();
    }
    m_charges.goTo(here);
    refreshLines();
}

// Rebuilds the lines from nothing on each call, so unmarking a charge needs no removal of its own.
// The values go in by position and must follow the column order of m_lines; the text is cut to the
// 80 characters of TEXTO.
void TFFactAgrup::refreshLines()
{
    std::vector<std::vector<db::Value>> lines;
    for (const data::Record row : m_charges) {
        if (row["MARCADO"].toString() != "1")
            continue;
        for (const db::Row& line :
             database().select("select substring(concepte from 1 for 80), unitats, import_total from carregs_lineas "
                               "where carregistre = :charge",
                               {{"charge", row["CARREGISTRE"]}}))
            lines.push_back(line.values());
    }
    m_lines.setRows(lines);
    updateButtons();
}

void TFFactAgrup::updateButtons()
{
    // Lines exist only when a charge is marked, so this asks for a marked charge and a valid date.
    const bool something = !m_lines.isEmpty() && m_date->date().isValid();
    m_generate->setEnabled(something);
    m_freeNumbers->setEnabled(something && Counter::read(database(), Counter::Invoices).offersFreeNumbers());
}

std::optional<int> TFFactAgrup::markedSeries() const
{
    std::set<int> series;
    for (const data::Record row : const_cast<data::MemTable&>(m_charges))
        if (row["MARCADO"].toString() == "1")
            series.insert(row["SERIE"].toInt());
    // An empty selection is refused with the same message as a mixed one: marks in series 1, 1 and
    // 2 give two entries, no marks give none, and only a single entry passes.
    if (series.size() != 1) {
        MissatgeNum(218);
        return std::nullopt;
    }
    return *series.begin();
}

// Free numbers are looked up for one year and one series, so both the date and the marked charges
// must settle these first. Closing the list without a positive number leaves the field as it was.
void TFFactAgrup::pickFreeNumber()
{
    if (!m_date->date().isValid()) {
        MissatgeNum(55);
        return;
    }
    const auto series = markedSeries();
    if (!series)
        return;
    TFHuecos numbers;
    numbers.Exercici = m_date->date().year();
    numbers.Serie = *series;
    if (const int number = numbers.Mostrar("FACTURA"); number > 0)
        m_number->setText(QString::number(number));
}

// Every early return leaves the dialog open with its marks, so the user can correct and try again.
void TFFactAgrup::accept()
{
    bool numeric = false;
    const int typed = m_number->text().trimmed().toInt(&numeric);
    // An empty or non-numeric field gives 0, which skips the check for a number already in use.
    const int number = numeric ? typed : 0;
    const auto series = markedSeries();
    if (!series)
        return;
    const QDate date = m_date->date();
    // The number is looked for in the series that the invoice will bear, that of its charges.
    if (number != 0 && invoiceNumberUsed(database(), number, date.year(), *series)) {
        Missatge(Msg::NotAllowed, tr("Atención"), tr("Este número de factura ya existe"));
        return;
    }
    if (!PreguntaSiNo(strmsg(2213)))
        return;
    Invoice invoice{.date = date, .number = number, .fillGaps = Counter::read(database(), Counter::Invoices).usesGaps};
    // The charges follow the order of the list, highest key first.
    for (const data::Record row : m_charges)
        if (row["MARCADO"].toString() == "1")
            invoice.charges.push_back(row["CARREGISTRE"].toInt());
    int issued = 0;
    // A failed attempt keeps the dialog open; issued is set inside the lambda, so it is read only
    // after success.
    if (!attempt([&] { issued = issueInvoice(database(), invoice); }))
        return;
    if (issued == 0) {  // invoiced meanwhile at another workstation
        MissatgeNum(149);
        // Loading again drops the charges that can no longer be invoiced. It also resets the
        // marks, leaving at most the starting charge marked.
        loadCharges();
        return;
    }
    Dialog::accept();
}
