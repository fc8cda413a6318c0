#include "economics/frontdesk/visit/VisitPage.h"

#include "chart/visits/BudgetPlan.h"
#include "chart/visits/Visits.h"
#include "chart/workspace/prescriptions/UImprimir_Receta.h"
#include "controls/labelled/EditLabelO.h"
#include "core/messages/Missatges.h"
#include "core/routines/ClinicRules.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "economics/ledger/Counters.h"
#include "economics/ledger/Refusal.h"
#include "economics/ledger/VisitCharges.h"
#include "economics/printing/Printing.h"
#include "patients/antecedents/UAntecedentsPac.h"
#include "patients/parts/UPartes.h"
#include "patients/record/UHuecos.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Tabs.h"
#include "platform/forms/Widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace forms;

namespace frontdesk {

namespace {

const QColor readyColour(202, 242, 255);

QComboBox* methods(const QString& name)
{
    auto* box = named(name, new QComboBox);
    for (const economics::PaymentMethod& method :
         economics::paymentMethods(DMArxius.FIBDades(), economics::MethodUse::Collection))
        box->addItem(method.name, method.key);
    return box;
}

QLabel* amountLabel(const QString& name)
{
    QLabel* text = label({}, name);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text->setMinimumWidth(90);
    text->setStyleSheet("font-weight: bold; font-size: 11pt");
    return text;
}

economics::Payment payment(const TEditLabelO* amount, const QComboBox* method)
{
    return {method->currentData().toInt(), amount->O_Calculadora_Float()};
}

}  // namespace

VisitPage::VisitPage()
    : Panel("tsFacturacioPanel"), m_day(label({}, "lDia")), m_professional(elidingLabel({}, "lProfessional")),
      m_patient(elidingLabel({}, "lPacientVisita")), m_tariff(label({}, "lTarifa")),
      m_observations(named("DBMemo2", new QPlainTextEdit)), m_lines(new VisitLines),
      m_budgeted(new chart::BudgetPlan("pPressupostosTra")),
      m_invoice(named("CBFactura", new QCheckBox(tr(" Factura")))),
      m_number(new TEditLabelO("eNumFra", tr("Nº factura"), {.width = 7})),
      m_freeNumbers(button("BNumFra", {}, "view-list-details", [this] { pickFreeNumber(); })),
      m_company(named("JvDBSearchComboBox1", new QComboBox)),
      m_authorisation(named("rbVolant", new QGroupBox(tr(" Autorización mutua ")))),
      m_authorisations(new QButtonGroup(this)), m_invoiceDate(new TDtLabel("eFechaFra", tr("Fecha"))),
      m_amount(new TEditLabelO("eCobrado", tr("Cobrado"), {.width = 9, .O_Calculadora = true})),
      m_method(methods("CB")),
      m_amount2(new TEditLabelO("eCobrado2", tr("Cobrado"), {.width = 9, .O_Calculadora = true})),
      m_method2(methods("CB2")), m_total(amountLabel("DBEditLabel1")), m_totalInsurer(amountLabel("DBEditLabel2")),
      m_collected(amountLabel("DBText10")),
      m_process(button("sbProcesar", tr("Procesar visita"), "dialog-ok-apply", [this] { process(); })),
      m_save(button("SBValidar", tr("Grabar visita"), "document-save", [this] { save(); })),
      m_modify(button("SBModificar", tr("Modificar visita"), "document-edit", [this] { modify(); })),
      m_prescriptions(button("dxRecetas", {}, "document-print", [this] { openPrescriptions(); })),
      m_antecedents(button("dxAntecedents", {}, "dialog-warning",
                           [this] {
                               TFAntecedentsPac antecedents(this);
                               antecedents.Mostrar(m_context.patient);
                           })),
      m_accidents(button("dxAcciEdit", tr("AT/EP"), "emblem-warning", [this] { openOccupationalReports(); }))
{
    m_accidents->setToolTip(tr("Accidentes de trabajo y enfermedades profesionales"));
    m_accidents->setVisible(FValors.Accidents);
    m_prescriptions->setToolTip(tr("Acceso a Recetas"));
    m_antecedents->setToolTip(tr("Acceso a antecedentes del paciente"));
    m_observations->setPlaceholderText(tr(" Observaciones de la visita "));
    m_observations->setMaximumHeight(56);
    m_observations->setTabChangesFocus(true);
    for (QLabel* text : {m_day, m_professional, m_patient, m_tariff})
        text->setStyleSheet("font-weight: bold");
    // The names take the room they need, and give it up, shortened, before the buttons do.
    for (QLabel* name : {m_professional, m_patient})
        name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    m_inDeposit = label({}, "Label2");
    m_inDeposit->setStyleSheet("color: rgb(0, 112, 149); font-weight: bold");
    m_freeNumbers->setToolTip(tr("Números de factura libres"));
    const QStringList kinds{tr("Chipcard"), tr("Talón"), tr("Pendiente")};
    std::vector<Item> choices;
    for (int kind = 0; kind < int(kinds.size()); ++kind) {
        auto* choice = new QRadioButton(kinds[kind]);
        m_authorisations->addButton(choice, kind);
        choices.push_back(choice);
    }
    m_authorisations->button(0)->setChecked(true);
    Row(choices).attachTo(m_authorisation, 4);
    m_totals =
        Column{
            Row{tr("Empresa "), grow(m_company)},
            Grid{
                {m_invoice, Row{m_number, m_freeNumbers}, m_invoiceDate},
                {m_amount, span(m_method, 2)},
                {m_amount2, span(m_method2, 2)},
            },
            m_authorisation,
            rule(),
            Grid{
                {tr("Total paciente"), m_total},
                {tr("Total mutua"), m_totalInsurer},
                {tr("Ya cobrado"), m_collected},
            },
            m_inDeposit,
            stretch(),
            m_process,
        }
            .toWidget(true);
    m_totals->setObjectName("pTotales2");
    m_totals->setAutoFillBackground(true);
    m_totals->setMinimumWidth(330);

    Column{
        Row{tr("Día"), m_day, space(), tr("Profesional"), m_professional, space(), tr("Paciente"), m_patient, space(),
            tr("Tarifa"), m_tariff, stretch(), m_prescriptions, m_antecedents, m_accidents, m_save, m_modify},
        grow(Row{
            grow(Column{m_observations,
                        grow(withPages(new Tabs("PCTractaments"),
                                       {{"tsTractamentsVisita", tr("Tratamientos de la visita"), m_lines},
                                        {"tsTractamentsPressupost", tr("Tratamientos presupuestados"), m_budgeted}}))}),
            m_totals,
        }),
    }
        .attachTo(this, 0);

    connect(m_lines, &VisitLines::editingChanged, this, [this](bool editing) {
        m_save->setEnabled(!editing && m_stage == Stage::Editing);
        emit lineEditing(editing);
    });
    connect(m_lines, &VisitLines::changed, this, [this] { reload(); });
    m_budgeted->take = [this](const db::Params& values, bool save) {
        reveal(m_lines);
        return m_lines->takeBudgetLine(values, save);
    };
    on(m_invoice, &QCheckBox::toggled, this, [this] { Estat_NumFra(); });
    on(m_company, &QComboBox::activated, this, [this] { chooseCompany(); });
    setStage(Stage::Closed);
}

void VisitPage::setRights(const DeskRights& rights)
{
    m_rights = rights;
    m_lines->setRights(rights);
}

bool VisitPage::open(const Appointment& appointment, bool patientWantsInvoices)
{
    db::Connection& db = DMArxius.FIBDades();
    const db::Row company = db.selectRow("select coalesce(e.activa, 0) activa from s_professionals p "
                                         "left join s_empreses e on e.empregistre = p.empregistre "
                                         "where p.prfregistre = :professional",
                                         {{"professional", appointment.professional}});
    if (company["activa"].toInt() < 1) {
        Missatge(Msg::Attention, strmsgt(1), strmsg(2223));
        return false;
    }
    const QString state =
        db.selectValue("select citestat from s_citacions where citregistre = :cita", {{"cita", appointment.cita}})
            .toString();
    if (state == "3") {
        MissatgeNum(60);
        return false;
    }
    if (state != "0" && state != "1" && state != "2" && state != "4")
        return false;
    if (m_appointment.cita != appointment.cita)
        close();
    m_appointment = appointment;
    m_appointment.state = state;
    const db::Row settings =
        db.selectRow("select facturar_siempre, facturar_check_visible from parametres where terminal = 1");
    m_facturarSempre = settings["facturar_siempre"].toString() == "1";
    m_checkVisible = settings["facturar_check_visible"].toString() == "1";
    m_invoice->setVisible(m_checkVisible && m_rights.visible(m_invoice->objectName()));
    m_invoice->setEnabled(!m_facturarSempre && m_rights.enabled(m_invoice->objectName()));
    m_wantsInvoices = patientWantsInvoices;
    m_context = {.cita = appointment.cita,
                 .patient = appointment.patient,
                 .professional = appointment.professional,
                 .module = appointment.module,
                 .tariff = appointment.tariff,
                 .date = appointment.date,
                 .session = db.selectValue("select next value for c_sesion_trv from rdb$database").toInt()};
    m_invoiceDate->setDate(appointment.date);
    m_number->setText("0");
    if (state == "0" || state == "1")
        IniciarVisita();
    else
        ModificarVisita();
    return m_context.visit != 0;
}

void VisitPage::IniciarVisita()
{
    db::Connection& db = DMArxius.FIBDades();
    m_invoice->setChecked(m_facturarSempre || m_wantsInvoices);
    const auto found = chart::GeneraVisita(db, m_appointment.cita);
    if (!found)
        return;
    m_context.visit = found->visit;
    chart::setVisitState(db, m_appointment.cita, agenda::State::InCourse);
    m_amount->setNumber({});
    m_amount2->setNumber({});
    addDirectTreatments(false);
    m_lines->open(m_context);
    reload();
    setStage(Stage::Editing);
    if (m_lines->hasOpenTreatments())
        MissatgeNum(61, Numbered::Information);
    if (db.selectValue("select pacsaldo from s_pacients where pacregistre = :p", {{"p", m_appointment.patient}})
            .toDecimal() > 0)
        MissatgeNum(119, Numbered::Information);
}

void VisitPage::ModificarVisita()
{
    db::Connection& db = DMArxius.FIBDades();
    const auto existing = chart::findVisit(db, m_appointment.cita);
    const auto found = existing ? existing : chart::GeneraVisita(db, m_appointment.cita);
    if (!found)
        return;
    m_context.visit = found->visit;
    addDirectTreatments(true);
    m_lines->open(m_context);
    const db::Row invoice = db.selectRow("select c.fraregistre, c.fradata from visites v "
                                         "join carregs c on c.carregistre = v.carregistre "
                                         "where v.visregistre = :visit",
                                         {{"visit", m_context.visit}});
    if (invoice["fradata"].toDate().isValid())
        m_invoiceDate->setDate(invoice["fradata"].toDate());
    m_invoice->setChecked(m_facturarSempre || m_wantsInvoices || invoice["fraregistre"].toInt() > 0);
    reload();
    const bool charged = db.selectValue("select coalesce(carregistre, 0) from visites where visregistre = :visit",
                                        {{"visit", m_context.visit}})
                             .toInt() != 0;
    setStage(charged ? Stage::Processed : Stage::Saved);
}

void VisitPage::addDirectTreatments(bool onlyWhenEmpty)
{
    db::Connection& db = DMArxius.FIBDades();
    const db::Params visit{{"visit", m_context.visit}};
    if (!FValors.TractamentDirecte ||
        (onlyWhenEmpty &&
         db.selectValue("select count(*) from visites_tractaments where visregistre = :visit", visit).toInt() > 0))
        return;
    db.execute("execute procedure genera_ttos_directos(:visit, :cita, :patient, :professional, :session)",
               {{"visit", m_context.visit},
                {"cita", m_appointment.cita},
                {"patient", m_context.patient},
                {"professional", m_context.professional},
                {"session", m_context.session}});
}

void VisitPage::close()
{
    storeObservations();
    m_lines->close();
    m_budgeted->close();
    m_context = {};
    m_appointment = {};
    for (QLabel* text : {m_day, m_professional, m_patient, m_tariff, m_total, m_totalInsurer, m_collected})
        text->clear();
    m_observations->clear();
    setStage(Stage::Closed);
}

void VisitPage::reload()
{
    db::Connection& db = DMArxius.FIBDades();
    const db::Row visit = db.selectRow(
        "select v.visdata, v.visinforme, v.empregistre, coalesce(v.volant_mutua, 0) volant_mutua, v.total, v.total_mutua, p.pachistorian, p.pacnomcomplert, "
        "f.prfnomcomplert, m.modnom from visites v join s_pacients p on p.pacregistre = v.pacregistre "
        "left join s_professionals f on f.prfregistre = v.prfregistre left join moduls m on m.modregistre = :module "
        "where v.visregistre = :visit",
        {{"visit", m_context.visit}, {"module", m_appointment.module}});
    m_day->setText(visit["visdata"].toDate().toString("dd/MM/yyyy"));
    loadCompanies(visit["empregistre"].toInt());
    m_authorisation->setVisible(m_appointment.tariff != 0);
    if (QAbstractButton* chosen = m_authorisations->button(visit["volant_mutua"].toInt()))
        chosen->setChecked(true);
    m_authorisation->setEnabled(db.selectValue("select count(*) from visites_tractaments where visregistre = :visit "
                                               "and coalesce(factura_mutua, 0) <> 0",
                                               {{"visit", m_context.visit}})
                                    .toInt() == 0);
    m_professional->setText(visit["prfnomcomplert"].toString() + " (" + visit["modnom"].toString() + ")");
    m_patient->setText(visit["pachistorian"].toString() + "  " + visit["pacnomcomplert"].toString());
    m_tariff->setText(m_appointment.tariffName);
    if (!m_observations->hasFocus())
        m_observations->setPlainText(visit["visinforme"].toString());
    m_total->setText(visit["total"].toDecimal().format() + " €");
    const Decimal stored =
        db.selectValue("select pacsaldo from s_pacients where pacregistre = :patient", {{"patient", m_context.patient}})
            .toDecimal();
    m_inDeposit->setText(tr("En depósito ") + stored.abs().format() + " €");
    m_inDeposit->setVisible(stored < 0);
    m_totalInsurer->setText(visit["total_mutua"].toDecimal().format() + " €");
    m_collected->setText(db.selectValue("select cobrat from dame_datos_visita(:visit)", {{"visit", m_context.visit}})
                             .toDecimal()
                             .format() +
                         " €");
    if (!m_lines->lines().isOpen() || m_lines->lines().params().find("visit")->toInt() != m_context.visit)
        m_lines->open(m_context);
    m_budgeted->open(m_context.patient, m_context.module, FValors.FacturarPlaTerap ? 0 : 1, false);
}

void VisitPage::setStage(Stage stage)
{
    m_stage = stage;
    const bool open = stage != Stage::Closed;
    m_observations->setEnabled(stage == Stage::Editing);
    m_lines->setEditable(stage == Stage::Editing);
    m_budgeted->setEditable(stage == Stage::Editing);
    m_save->setEnabled(stage == Stage::Editing && !m_lines->isEditing());
    m_modify->setEnabled(open && stage != Stage::Editing);
    m_prescriptions->setEnabled(open);
    m_antecedents->setEnabled(open);
    m_accidents->setEnabled(open);
    const bool ready = stage == Stage::Saved && !m_appointment.invoiced;
    m_totals->setEnabled(ready);
    m_process->setEnabled(ready);
    QPalette colours = m_totals->palette();
    colours.setColor(QPalette::Window, ready ? readyColour : QColor(Qt::white));
    m_totals->setPalette(colours);
    Estat_NumFra();
    emit stageChanged();
}

void VisitPage::Estat_NumFra()
{
    const economics::Counter counter = economics::Counter::read(DMArxius.FIBDades(), economics::Counter::Invoices);
    const bool wanted =
        m_invoice->isChecked() && m_checkVisible && m_rights.visible(m_invoice->objectName()) && counter.editable;
    m_number->setVisible(wanted || m_facturarSempre);
    m_number->setEnabled(wanted && m_rights.enabled(m_number->objectName()));
    m_freeNumbers->setVisible(wanted && counter.offersFreeNumbers());
}

void VisitPage::loadCompanies(int company)
{
    const QSignalBlocker quiet(m_company);
    m_company->clear();
    for (const db::Row& row : DMArxius.FIBDades().select(
             "select empregistre, empnom, serie_fra from wempreses_prf where prfregistre = :professional "
             "order by principal desc, empregistre",
             {{"professional", m_appointment.professional}}))
        m_company->addItem(row["empnom"].toString(),
                           QList<QVariant>{row["empregistre"].toInt(), row["serie_fra"].toInt()});
    for (int i = 0; i < m_company->count(); ++i)
        if (m_company->itemData(i).toList().value(0).toInt() == company)
            m_company->setCurrentIndex(i);
}

void VisitPage::chooseCompany()
{
    DMArxius.FIBDades().execute(
        "update visites set empregistre = :company where visregistre = :visit",
        {{"company", m_company->currentData().toList().value(0).toInt()}, {"visit", m_context.visit}});
}

void VisitPage::pickFreeNumber()
{
    TFHuecos numbers(this);
    numbers.Exercici = m_appointment.date.year();
    numbers.Serie = m_company->currentData().toList().value(1).toInt();
    if (const int number = numbers.Mostrar("FACTURA"); number > 0)
        m_number->setText(QString::number(number));
}

// A prescription is printed, not kept: the dialog always starts from none.
void VisitPage::openPrescriptions()
{
    DMArxius.FIBDades().execute("delete from receptes where visregistre = :visit", {{"visit", m_context.visit}});
    TFImprimir_Receta prescription(m_context.visit, m_context.patient, this);
    MostraFormulariModal(prescription);
}

void VisitPage::storeObservations()
{
    if (m_context.visit == 0 || m_stage != Stage::Editing)
        return;
    DMArxius.FIBDades().execute("update visites set visinforme = :text where visregistre = :visit",
                                {{"text", m_observations->toPlainText()}, {"visit", m_context.visit}});
}

void VisitPage::save()
{
    storeObservations();
    chart::setVisitState(DMArxius.FIBDades(), m_appointment.cita, agenda::State::InCourse);
    DMArxius.FIBDades().execute("delete from tractaments_oberts where visregistre = :visit",
                                {{"visit", m_context.visit}});
    reload();
    setStage(Stage::Saved);
    if (m_total->text() != Decimal().format() + " €")
        m_amount->setFocus();
    else
        m_process->setFocus();
}

void VisitPage::process()
{
    m_process->setFocus();
    const int typed = m_number->isVisible() ? m_number->text().toInt() : 0;
    economics::VisitCharge request{.visit = m_context.visit,
                                   .invoice = m_invoice->isChecked(),
                                   .number = std::max(0, typed),
                                   .invoiceDate = m_invoiceDate->date(),
                                   .payments = {payment(m_amount, m_method), payment(m_amount2, m_method2)},
                                   .authorisation = std::max(0, m_authorisations->checkedId())};
    economics::ProcessedVisit done;
    if (!economics::attempt([&] { done = economics::processVisit(DMArxius.FIBDades(), request); }))
        return;
    chart::settleVisitState(DMArxius.FIBDades(), m_context.visit);
    m_amount->setNumber({});
    m_amount2->setNumber({});
    m_number->setText("0");
    reload();
    setStage(Stage::Processed);
    emit ledgerChanged(done.charge);
    if (done.charge != 0)
        economics::Imprimir_Factura(this, done.charge);
}

void VisitPage::modify()
{
    db::Connection& db = DMArxius.FIBDades();
    const db::Row undo = db.selectRow("select * from procesa_visita_anular(:visit, 0)", {{"visit", m_context.visit}});
    if (undo["liquidat"].toInt() > 0) {
        MissatgeNum(159);
        return;
    }
    if (undo["cobrat"].toInt() > 0) {
        MissatgeNum(78);
        emit showCharge(undo["carregistre"].toInt());
        return;
    }
    if (!economics::attempt([&] { economics::undoVisit(db, m_context.visit); }))
        return;
    db.execute("execute procedure genera_tractaments_oberts(:patient, :visit)",
               {{"patient", m_context.patient}, {"visit", m_context.visit}});
    chart::setVisitState(db, m_appointment.cita, agenda::State::InCourse);
    m_appointment.invoiced = false;
    m_lines->forgetOpenTreatments();
    reload();
    setStage(Stage::Editing);
    if (m_lines->hasOpenTreatments())
        MissatgeNum(61, Numbered::Information);
    emit ledgerChanged(0);
}

}  // namespace frontdesk

void frontdesk::VisitPage::openOccupationalReports()
{
    db::Connection& db = DMArxius.FIBDades();
    if (m_context.visit == 0)
        return;
    if (!db.exists("select 1 from episodis_partes where pacregistre = :patient", {{"patient", m_context.patient}})) {
        Missatge(Msg::NotAllowed, strmsgt(1), tr("Este paciente no tiene partes AT/EP"));
        return;
    }
    TFPartes reports(this);
    reports.Pacient = m_context.patient;
    reports.Edita(
        db.selectValue("select epiregistre from visites where visregistre = :visit", {{"visit", m_context.visit}})
            .toInt());
}
