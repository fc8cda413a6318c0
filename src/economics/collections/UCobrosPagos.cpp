#include "economics/collections/UCobrosPagos.h"

#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "economics/ledger/Collections.h"
#include "economics/ledger/Counters.h"
#include "economics/ledger/Deposits.h"
#include "economics/ledger/Ledger.h"
#include "patients/record/UHuecos.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QCheckBox>
#include <QComboBox>

using namespace economics;
using namespace forms;

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

const QString DrawNote = QT_TRANSLATE_NOOP(
    "TFCobrosPagos", "Cuando se efectue un cargo al depósito de un anticipo facturado, se generará de forma automática "
                     "una factura rectificativa por el mismo importe del cargo.");

}  // namespace

TFCobrosPagos::TFCobrosPagos(QWidget* parent)
    : Dialog("FCobrosPagos", tr("Cobros"), parent), m_charges({{"CARREGISTRE", db::Kind::Integer},
                                                               {"CARDATA", db::Kind::Date},
                                                               {"CODI", db::Kind::Text, 20},
                                                               {"TOTAL", db::Kind::Decimal},
                                                               {"TOTAL_COBRAT", db::Kind::Decimal},
                                                               {"PENDENT_COBRAR", db::Kind::Decimal},
                                                               {"SELEC", db::Kind::Integer}}),
      m_deposits({{"CARREGISTRE", db::Kind::Integer},
                  {"CARDATA", db::Kind::Date},
                  {"F_PAGAMENT", db::Kind::Text, 60},
                  {"FACTURA", db::Kind::Text, 20},
                  {"DIPOSIT", db::Kind::Decimal},
                  {"SALDO", db::Kind::Decimal}}),
      m_title(heading({}, "lbTitol")), m_method(named("cbFormaPago", new QComboBox)),
      m_date(new TEditLabelO("eFecha", tr("Fecha"), {.Editable = false, .O_Calendari = true, .O_Boto_Visible = false})),
      m_amount(new TEditLabelO("eImporte", tr("Importe"), {.O_Calculadora = true})),
      m_pending(new TEditLabelO("eImporteCobrar", tr("Importe a cobrar"), {.Editable = false, .O_Calculadora = true})),
      m_chargeList(new TDadesGrid("gCarrecs", &m_charges,
                                  {{"CARDATA", tr("Fecha"), 10},
                                   GridColumn("CODI", tr("Documento"), 14).stretch(),
                                   GridColumn("TOTAL", tr("Total "), 10).money(),
                                   GridColumn("TOTAL_COBRAT", tr("Cobrado "), 10).money(),
                                   GridColumn("PENDENT_COBRAR", tr("Pendiente "), 10).money(),
                                   GridColumn("SELEC", tr("Cobrar"), 6).check()})),
      m_available(heading({}, "lbDiposit")), m_manual(named("cbManual", new QCheckBox(tr("Asignación manual")))),
      m_depositList(new TDadesGrid("gDiposits", &m_deposits,
                                   {{"CARDATA", tr("Fecha"), 10},
                                    GridColumn("F_PAGAMENT", tr("Tipo"), 22).stretch(),
                                    {"FACTURA", tr("Factura"), 12},
                                    GridColumn("DIPOSIT", tr("Importe depósito "), 10).money(),
                                    GridColumn("SALDO", tr("Saldo disponible "), 10).money()})),
      m_invoice(named("cbFacturar", new QCheckBox(tr("Facturar Anticipos")))),
      m_company(named("cbEmpresa", new QComboBox)),
      m_series(new TEditLabelO("eSerie", tr("Serie"), {.width = 3, .Editable = false})),
      m_number(new TEditLabelO("eNumFactura", tr("Núm. factura"), {.width = 9})),
      m_freeNumbers(button("sbHuecos", tr("Números libres"), "view-list", [this] { pickFreeNumber(); }))
{
    m_chargeList->setReadOnly(true);
    m_depositList->setReadOnly(true);
    m_number->setText("0");
    m_date->setDate(Clock::today());

    for (const db::Row& row : database().select(
             "select empregistre, empnom from s_empreses where activa = 1 order by sistema desc, empregistre")) {
        m_companies.push_back(row[0].toInt());
        m_company->addItem(row[1].toString());
    }

    m_depositNote = note(tr(DrawNote.toUtf8().constData()), "lbNota");
    m_depositPanel = Column{Row{m_available, stretch(), m_manual}, grow(m_depositList), m_depositNote}.toWidget();
    m_invoicePanel =
        Group{tr("Factura del anticipo"),
              Column{new controls::Labelled("lEmpresa", tr("Empresa"), m_company),
                     Row{m_series, m_number, m_freeNumbers, stretch()}, note(tr(DrawNote.toUtf8().constData()))}}
            .toWidget();
    m_accept = acceptButton("abOK", tr("Aceptar"));
    Column{
        m_title,
        Grid{{new controls::Labelled("lFormaPago", tr("Forma de pago"), m_method), m_date},
             {m_amount, m_invoice},
             {m_pending, stretch()}},
        grow(m_chargeList),
        grow(m_depositPanel),
        m_invoicePanel,
        Buttons{m_accept, rejectButton("abCancel", tr("Cancelar"))},
    }
        .attachTo(this);
    m_method->setMinimumContentsLength(24);
    m_company->setMinimumContentsLength(30);

    on(m_method, &QComboBox::currentIndexChanged, this, [this] { followMethod(); });
    on(m_company, &QComboBox::currentIndexChanged, this, [this] { followInvoiceCompany(); });
    on(m_manual, &QCheckBox::toggled, this, [this](bool on) {
        m_depositList->setVisible(on);
        fit();
    });
    on(m_invoice, &QCheckBox::toggled, this, [this](bool on) {
        m_invoicePanel->setVisible(on);
        fit();
    });
    m_amount->OnChange.add(this, [this] { updateAccept(); });
    m_amount->OnExit.add(this, [this] {
        if (m_mode == Reintegro && m_amount->O_Calculadora_Float() < 0) {
            m_amount->setNumber(0);
            m_amount->SetFocus();
        }
    });
    m_chargeList->OnCellClick.add(this, [this](const QString& field) {
        if (field == "SELEC")
            tick(m_charges["SELEC"].toInt() == 0);
    });
}

bool TFCobrosPagos::Mostrar(int patient, int mode)
{
    m_mode = mode;
    m_patient = patient;
    m_history =
        database()
            .selectValue("select pachistorian from s_pacients where pacregistre = :patient", {{"patient", patient}})
            .toInt();
    const bool returning = mode == Cobro && TotalCarrec < 0;
    const QString titles[] = {tr("Anticipos / financiaciones"), tr("Reintegros a pacientes"),
                              returning ? tr("Devoluciones a pacientes") : tr("Cobro cargos multiples")};
    m_title->setText(titles[mode]);
    setWindowTitle(titles[mode]);

    m_invoice->setVisible(mode == Anticipo);
    m_invoicePanel->hide();
    m_chargeList->setVisible(mode == Cobro);
    m_pending->setVisible(mode != Anticipo);
    m_depositPanel->hide();
    m_manual->setChecked(false);
    m_depositList->hide();
    loadMethods(mode != Cobro ? MethodUse::Advance : returning ? MethodUse::Repayment : MethodUse::Collection);
    loadDeposits();

    if (mode == Reintegro) {
        const Decimal saldo = balance(database(), patient);
        m_pending->setCaption(tr("Saldo paciente"));
        m_pending->setNumber(saldo);
        setTextColour(m_pending->Edit, saldo < 0 ? Qt::red : Qt::black);
    } else if (mode == Cobro) {
        loadCharges();
    } else if (Pressupost > 0) {
        if (const db::Row instalment = database().selectRow(
                "select total, quoregistre from pressupostos_quotes where tipus = 'C' and preregistre = :budget",
                {{"budget", Pressupost}})) {
            m_instalment = instalment["quoregistre"].toInt();
            m_amount->setNumber(instalment["total"].toDecimal());
        }
    }
    followMethod();
    updateAccept();
    adjustSize();
    return run();
}

void TFCobrosPagos::fit()
{
    // Grows or shrinks with the panels that the mode and the method show, keeping its width.
    if (layout())
        layout()->activate();
    resize(std::max(width(), sizeHint().width()), sizeHint().height());
}

void TFCobrosPagos::formShow()
{
    const Counter counter = Counter::read(database(), Counter::Advances);
    m_number->setEditable(counter.editable);
    m_freeNumbers->setEnabled(counter.usesGaps);
    followInvoiceCompany();
    m_amount->SetFocus();
}

void TFCobrosPagos::loadMethods(MethodUse use)
{
    m_methods = paymentMethods(database(), use);
    const QSignalBlocker quiet(m_method);
    m_method->clear();
    for (const PaymentMethod& method : m_methods)
        m_method->addItem(method.name);
}

void TFCobrosPagos::loadCharges()
{
    const char* sql = TotalCarrec < 0
                          ? "select carregistre, cardata, codi, total, total_cobrat, pendent_cobrar, 0 selec "
                            "from carregs where carregistre = :charge and pacregistre = :patient and mutua = 0 "
                            "and pendent_cobrar <> 0 and total < 0"
                          : "select carregistre, cardata, codi, total, total_cobrat, pendent_cobrar, 0 selec "
                            "from carregs where pacregistre = :patient and mutua = 0 and pendent_cobrar <> 0 "
                            "and total >= 0 order by cardata, carregistre";
    m_charges.load(database().select(sql, {{"patient", m_patient}, {"charge", Carrec}}));
    if (m_charges.locate("CARREGISTRE", Carrec))
        tick(true);
    else
        m_charges.first();
}

void TFCobrosPagos::loadDeposits()
{
    m_deposits.load(
        database().select("select carregistre, cardata, f_pagament, factura, diposit, saldo "
                          "from donem_bestretes_pac(:patient) where saldo > 0 order by cardata, carregistre",
                          {{"patient", m_patient}}));
    m_deposits.first();
    Decimal total;
    for (const data::Record row : m_deposits)
        total += row["SALDO"].toDecimal();
    m_available->setText(tr("Depósito disponible") + "  " + total.format());
}

void TFCobrosPagos::tick(bool checked)
{
    // The ticks are this dialog's own: another workstation collecting the same patient neither sees nor takes them.
    m_charges.edit();
    m_charges.set("SELEC", checked ? 1 : 0);
    m_charges.post();
    m_toCollect = 0;
    for (const data::Record row : m_charges)
        if (row["SELEC"].toInt() == 1)
            m_toCollect += row["PENDENT_COBRAR"].toDecimal();
    m_pending->setNumber(m_toCollect);
    followMethod();
}

PaymentMethod TFCobrosPagos::method() const
{
    const int index = m_method->currentIndex();
    return index < 0 ? PaymentMethod{-1} : m_methods[size_t(index)];
}

Payment TFCobrosPagos::payment() const
{
    return {method().key, m_amount->O_Calculadora_Float()};
}

void TFCobrosPagos::followMethod()
{
    updateAccept();
    if (m_mode != Cobro)
        return;
    const bool fromDeposit = m_toCollect > 0 && method().role == DepositRole::PaysFromDeposit;
    m_depositPanel->setVisible(fromDeposit);
    if (!fromDeposit)
        m_manual->setChecked(false);
    fit();
}

void TFCobrosPagos::followInvoiceCompany()
{
    const int index = m_company->currentIndex();
    const int series = index < 0 ? 0
                                 : database()
                                       .selectValue("select serie_fra from s_empreses where empregistre = :company",
                                                    {{"company", m_companies[size_t(index)]}})
                                       .toInt();
    m_series->setText(QString::number(series));
    m_number->setText("0");
}

void TFCobrosPagos::pickFreeNumber()
{
    TFHuecos numbers;
    numbers.Exercici = m_date->date().year();
    numbers.Serie = m_series->text().toInt();
    if (const int number = numbers.Mostrar("FACTURA"); number > 0)
        m_number->setText(QString::number(number));
}

void TFCobrosPagos::updateAccept()
{
    m_accept->setEnabled(method().key >= 0 && !m_amount->O_Calculadora_Float().isZero());
}

void TFCobrosPagos::accept()
{
    if (Pressupost > 0 && m_amount->O_Calculadora_Float() > TotalPressupost) {
        Missatge(Msg::NotAllowed, tr("Atención"), tr("La entrega a cuenta no puede superar el total del presupuesto"));
        return;
    }
    const std::function<void()> record[] = {[this] { recordAdvance(); }, [this] { recordRefund(); },
                                            [this] { recordCollection(); }};
    if (!attempt(record[m_mode])) {
        m_amount->SetFocus();
        return;
    }
    Dialog::accept();
}

void TFCobrosPagos::recordAdvance()
{
    Advance advance{.patient = m_patient,
                    .payment = payment(),
                    .date = m_date->date(),
                    .series = m_series->text().toInt(),
                    .budget = Pressupost,
                    .instalment = m_instalment};
    if (m_invoice->isChecked())
        advance.invoice = m_number->text().trimmed().toInt();
    m_document = takeAdvance(database(), advance);
    core::audit("GESTION ECONOMICA", "ANTICIPO", "Paciente " + QString::number(m_history));
}

void TFCobrosPagos::recordRefund()
{
    m_document = refund(database(), m_patient, payment(), m_date->date());
    core::audit("GESTION ECONOMICA", "REINTEGRO", "Paciente " + QString::number(m_history));
}

void TFCobrosPagos::recordCollection()
{
    Collection collection{.patient = m_patient, .payment = payment(), .date = m_date->date()};
    for (const data::Record row : m_charges)
        if (row["SELEC"].toInt() == 1)
            collection.charges.push_back(row["CARREGISTRE"].toInt());
    if (m_manual->isChecked() && !m_deposits.isEmpty())
        collection.advance = m_deposits["CARREGISTRE"].toInt();
    collect(database(), collection);
    m_document = Carrec;
}
