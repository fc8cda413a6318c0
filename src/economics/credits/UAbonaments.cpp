#include "economics/credits/UAbonaments.h"

#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/messages/UConstOrvo.h"
#include "core/session/UDMArxius.h"
#include "economics/ledger/Counters.h"
#include "economics/ledger/Credits.h"
#include "economics/ledger/Ledger.h"
#include "patients/record/UHuecos.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <set>

using namespace economics;
using namespace forms;

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

}  // namespace

TFAbonaments::TFAbonaments(QWidget* parent)
    : Dialog("FAbonaments", tr("Facturas rectificativas / Abonos"), parent),
      m_lines({{"CODI", db::Kind::Text, 20},
               {"CARDATA", db::Kind::Date},
               {"TRACODI", db::Kind::Text, 8},
               {"TEXTE", db::Kind::Text, 250},
               {"UNITATS", db::Kind::Integer},
               {"TRVIMPORT_UNITARI", db::Kind::Decimal},
               {"DTO_IMPORT", db::Kind::Decimal},
               {"IMPORT_TOTAL", db::Kind::Decimal},
               {"SELECCIONAR", db::Kind::Integer},
               {"ABON_IMPORT", db::Kind::Decimal},
               {"TRVREGISTRE", db::Kind::Integer},
               {"CARREGISTRE", db::Kind::Integer},
               {"SERIE", db::Kind::Integer},
               {"LEFT_TO_CREDIT", db::Kind::Decimal}}),
      m_grid(new TDadesGrid(
          "gLineas", &m_lines,
          {GridColumn("SERIE", tr("Serie"), 4).centred().readOnly(), GridColumn("CODI", tr("Documento"), 14).readOnly(),
           GridColumn("CARDATA", tr("Fecha"), 10).readOnly(), GridColumn("TRACODI", tr("Código"), 6).readOnly(),
           GridColumn("TEXTE", tr("Tratamiento"), 24).stretch().readOnly(),
           GridColumn("UNITATS", tr("Und. "), 4).readOnly(),
           GridColumn("TRVIMPORT_UNITARI", tr("Precio "), 9).money().readOnly(),
           GridColumn("DTO_IMPORT", tr("Dto. "), 8).money().readOnly(),
           GridColumn("IMPORT_TOTAL", tr("Total "), 9).money().readOnly(),
           GridColumn("SELECCIONAR", tr("Abonar"), 6).check().readOnly(),
           GridColumn("ABON_IMPORT", tr("Importe "), 9).money()},
          {.editable = true, .postOnExit = true})),
      m_all(named("cbTots", new QCheckBox(tr("Mostrar todos los tratamientos (solo es posible en cargos)")))),
      m_date(new TDtLabel("eFecha", tr("Fecha factura"), Clock::today())),
      m_amount(new TEditLabelO("eImporte", tr("Importe"), {.O_Calculadora = true})),
      m_repaid(new TEditLabelO("eAbonado", tr("Abonado"), {.O_Calculadora = true})),
      m_method(named("cbFormaPago", new QComboBox)),
      m_seriesShown(new TEditLabelO("eSerie", tr("Serie"), {.width = 3, .Editable = false})),
      m_number(new TEditLabelO("eNumero", tr("Núm. factura"), {.width = 9})),
      m_freeNumbers(button("sbHuecos", tr("Números libres"), "view-list", [this] { pickFreeNumber(); })),
      m_rest(new TEditLabelO("eResto", tr("Resto anticipo"), {.Editable = false, .O_Calculadora = true})),
      m_generate(acceptButton("sbGenera", tr("Genera Rectificativa")))
{
    m_generate->setToolTip(tr("Generar fra. rectificativa total o parcial de una factura o cargo"));
    m_method->setMinimumContentsLength(24);
    m_linePanel = Column{heading(tr("Seleccionar tratamienos a abonar"), "lbTitol"), grow(m_grid), m_all}.toWidget();
    Column{
        heading({}, "lbDocumento"),
        grow(m_linePanel),
        Row{m_date, m_seriesShown, m_number, m_freeNumbers, stretch()},
        Row{m_amount, m_rest, stretch()},
        Row{m_repaid, new controls::Labelled("lFormaPago", tr("Forma de pago"), m_method), stretch()},
        Buttons{m_generate, rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);

    m_grid->OnCellClick.add(this, [this](const QString& field) {
        if (field == "SELECCIONAR")
            tick();
    });
    m_lines.afterPost.add(this, [this] { recompute(); });
    m_lines.fieldChange.add(this, [this](const data::Field& field) {
        if (field.name == "ABON_IMPORT")  // an amount typed over a line counts at once
            recompute();
    });
    on(m_all, &QCheckBox::toggled, this, [this] { loadLines(); });
    m_date->OnChange.add(this, [this] { updateButtons(); });
    m_amount->OnChange.add(this, [this] { updateButtons(); });
}

bool TFAbonaments::Mostrar(int patient, int charge)
{
    m_patient = patient;
    m_charge = charge;
    const db::Row origin = database().selectRow(
        "select fraregistre, serie, estat, codi from carregs where carregistre = :charge", {{"charge", charge}});
    m_invoiced = origin["fraregistre"].toInt() > 0;
    m_advance = origin["estat"].toInt() == int(DocumentState::Advance);
    m_series = origin["serie"].toInt();
    m_amount->setNumber(0);
    findChild<QLabel*>("lbDocumento")
        ->setText((m_advance ? tr("Anticipo ") : tr("Documento ")) + origin["codi"].toString());
    m_generate->setText(m_invoiced ? tr("Genera Rectificativa") : tr("Genera Abono"));
    m_date->setCaption(m_invoiced || m_advance ? tr("Fecha factura") : tr("Fecha abono"));
    m_rest->setVisible(m_advance);
    m_linePanel->setVisible(!m_advance);
    m_amount->setEditable(m_advance);
    if (m_advance) {
        m_rest->setNumber(advanceLeft(database(), patient, charge));
        m_seriesShown->setText(QString::number(m_series + RectifyingOffset));
        adjustSize();
    } else {
        m_all->setEnabled(!m_invoiced);
        m_seriesShown->setText(QString::number(m_series + (m_invoiced ? RectifyingOffset : 0)));
        loadLines();
        resize(1000, 520);
    }
    return run();
}

void TFAbonaments::formShow()
{
    const Counter counter = Counter::read(database(), Counter::Credits);
    m_number->setEditable(counter.editable && m_invoiced && !m_advance);
    m_methods = paymentMethods(database(), MethodUse::Repayment);
    m_method->addItem({});
    for (const PaymentMethod& method : m_methods)
        m_method->addItem(method.name);
    updateButtons();
    m_date->SetFocus();
}

void TFAbonaments::loadLines()
{
    m_lines.load(database().select("select t.*, 0 seleccionar, 0 abon_import from creditable_lines(:charge) t",
                                   {{"charge", m_charge}}));
    const int own = m_charge;
    if (m_all->isChecked())
        m_lines.setFilter({});
    else
        m_lines.setFilter([own](const data::Record& row) { return row["CARREGISTRE"].toInt() == own; });
    m_lines.first();
    recompute();
}

void TFAbonaments::tick()
{
    const bool selected = m_lines["SELECCIONAR"].toInt() == 0;
    m_lines.edit();
    m_lines.set("SELECCIONAR", selected ? 1 : 0);
    // The line's total, less what earlier credits took of it.
    m_lines.set("ABON_IMPORT", selected ? -m_lines["LEFT_TO_CREDIT"].toDecimal() : Decimal());
    m_lines.post();
}

void TFAbonaments::recompute()
{
    Decimal total;
    for (const data::Record row : m_lines)
        if (row["SELECCIONAR"].toInt() == 1)
            total += row["ABON_IMPORT"].toDecimal();
    m_amount->setNumber(total);
    updateButtons();
}

void TFAbonaments::updateButtons()
{
    bool selected = false;
    for (const data::Record row : m_lines)
        selected = selected || row["SELECCIONAR"].toInt() == 1;
    const bool dated = m_date->date().isValid();
    m_generate->setEnabled(dated && !m_amount->O_Calculadora_Float().isZero() && (m_advance || selected));
    m_freeNumbers->setEnabled(selected && dated && m_invoiced &&
                              Counter::read(database(), Counter::Credits).offersFreeNumbers());
}

std::optional<int> TFAbonaments::creditedSeries() const
{
    std::set<int> series;
    for (const data::Record row : const_cast<data::MemTable&>(m_lines))
        if (row["SELECCIONAR"].toInt() == 1)
            series.insert(row["SERIE"].toInt());
    return series.size() == 1 ? std::optional(*series.begin()) : std::nullopt;
}

void TFAbonaments::pickFreeNumber()
{
    if (!m_date->date().isValid())
        return void(MissatgeNum(55));
    const auto series = creditedSeries();
    if (!series)
        return void(MissatgeNum(218));
    TFHuecos numbers;
    numbers.Exercici = m_date->date().year();
    numbers.Serie = *series + RectifyingOffset;
    if (const int number = numbers.Mostrar("ABONAMENTS"); number > 0)
        m_number->setText(QString::number(number));
}

Payment TFAbonaments::repayment() const
{
    const int index = m_method->currentIndex() - 1;
    return {index < 0 ? -1 : m_methods[size_t(index)].key, -m_repaid->O_Calculadora_Float().abs()};
}

void TFAbonaments::accept()
{
    m_lines.collectEdits();
    if (m_lines.isEditing())
        m_lines.finishEditing();
    const Decimal amount = -m_amount->O_Calculadora_Float().abs();
    const Decimal repaid = repayment().amount;
    bool numeric = true;
    const QString typed = m_number->text().trimmed();
    const int number = typed.isEmpty() ? 0 : typed.toInt(&numeric);

    bool refused = false;
    if (!numeric || (number != 0 && !Counter::read(database(), Counter::Credits).allows(number))) {
        Missatge(Msg::Error, tr("Atención"), strmsg(2265));
        refused = true;
    }
    if (!repaid.isZero()) {
        if (repaid.abs() > amount.abs()) {
            Missatge(Msg::Error, tr("Atención"), strmsg(2269));
            refused = true;
        }
        if (repayment().method < 0) {
            Missatge(Msg::Error, tr("Atención"), strmsg(2270));
            refused = true;
        }
    }
    if (refused)
        return;
    if (!m_advance && !creditedSeries()) {
        MissatgeNum(218);
        return reject();
    }
    if (!PreguntaSiNo(tr("Quieres generar la factura rectificativa o abono ?")))
        return reject();

    const Credit credit{.origin = m_charge, .date = m_date->date(), .repayment = repayment(), .number = number};
    std::vector<CreditedLine> lines;
    for (const data::Record row : m_lines)
        if (row["SELECCIONAR"].toInt() == 1)
            lines.push_back({row["TRVREGISTRE"].toInt(), row["ABON_IMPORT"].toDecimal()});
    if (!attempt([&] {
            m_document = m_advance ? creditAdvance(database(), credit, amount) : creditLines(database(), credit, lines);
        }))
        return;
    Dialog::accept();
}
