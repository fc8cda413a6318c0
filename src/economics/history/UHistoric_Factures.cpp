#include "economics/history/UHistoric_Factures.h"

#include "controls/Controls.h"
#include "controls/grid/DadesGridFooter.h"
#include "controls/grid/GridExport.h"
#include "core/session/UDMArxius.h"
#include "core/windows/ModuleWindows.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>

using namespace forms;

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

constexpr int Everybody = 99999999;

}  // namespace

TFHistoric_Factures::TFHistoric_Factures(QWidget* parent)
    : Form("FHistoric_Factures", tr("Histórico de facturas y cobros"), parent), m_documents(database()),
      m_movements(database(), "select fecha, importe, cobro, factura, pacient, forma_de_pago "
                              "from dame_historico_cobros(:datini, :datfin, :pacients, :mutues, :cobros, "
                              ":anticipos, :reintegros, :fpini, :fpfin)")
{
    auto* pages = named("PageControl1", new QTabWidget);
    pages->addTab(documentsPage(), tr(" Facturación"));
    pages->addTab(movementsPage(), tr(" Cobros"));
    Column{grow(pages)}.attachTo(this);
}

QWidget* TFHistoric_Factures::documentsPage()
{
    m_documentsFrom = new TDtLabel("dtLabel5", {});
    m_documentsTo = new TDtLabel("DtLabel6", {});
    m_byChargeDate = named("rgData_0", new QRadioButton(tr("Fecha de cargo")));
    auto* byInvoiceDate = named("rgData_1", new QRadioButton(tr("Fecha factura")));
    byInvoiceDate->setChecked(true);
    m_charges = named("AdvOCG1_0", new QCheckBox(tr("Cargos")));
    m_invoices = named("AdvOCG1_1", new QCheckBox(tr("Facturas")));
    m_credits = named("AdvOCG1_2", new QCheckBox(tr("Abonos")));
    m_allPatients = named("AdvOCG2", new QCheckBox(tr("Todos")));
    m_patient = new TEditFind("EditFind1", tr("Paciente"),
                              {.O_SQLConsulta = "PACIENTS_HISTORIA_CODI",
                               .O_SQLSentencia = "select pacnomcomplert, pacregistre from s_pacients "
                                                 "where pachistorian = :codi",
                               .WidthCodi = 8,
                               .WidthDisplay = 26});
    m_allTariffs = named("AdvOCG3", new QCheckBox(tr("Todas")));
    m_tariff =
        new TEditFind("EditFind2", tr("Tarifa/Mutua"),
                      {.O_SQLConsulta = "TARIFES",
                       .O_SQLSentencia = "select trfdescripcio, trfregistre from tarifes where trfregistre = :codi",
                       .WidthCodi = 5,
                       .WidthDisplay = 26});
    m_showDocuments = button("AdvGB1", tr("Mostrar datos"), "view-refresh", [this] { loadDocuments(); });
    m_exportDocuments = button("AdvGlowButton1", tr("Exportar datos"), "document-export",
                               [this] { controls::exportGridAsked(*m_documentsGrid, tr("Facturacion")); });
    m_documentsGrid = new TDadesGrid("DadesGrid4", &m_documents,
                                     {{"CARDATA", tr("Fecha"), 10},
                                      {"NOMESTAT", tr("Tipo documento"), 14},
                                      {"DOCUMENTO", tr("Número Doc."), 14},
                                      {"FRADATA", tr("Fecha Doc."), 10},
                                      GridColumn("PACNOMCOMPLERT", tr("Paciente"), 22).stretch(),
                                      GridColumn("PRFNOMCOMPLERT", tr("Profesional"), 18).stretch(),
                                      {"TRFDESCRIPCIO", tr("Tarifa"), 14},
                                      GridColumn("TOTAL", tr("Total "), 10).money(),
                                      GridColumn("TOTAL_COBRAT", tr("Cobrado "), 10).money(),
                                      GridColumn("PENDENT_COBRAR", tr("Pendiente "), 10).money()});
    m_documentsGrid->setReadOnly(true);
    auto* footer = new TDadesGridFooter(
        "DadesGridFooter4", m_documentsGrid,
        {{"PACNOMCOMPLERT", coCount}, {"TOTAL", coSum}, {"TOTAL_COBRAT", coSum}, {"PENDENT_COBRAR", coSum}});

    for (QCheckBox* tick : {m_charges, m_invoices, m_credits})
        on(tick, &QCheckBox::toggled, this, [this] { closeDocuments(); });
    on(m_byChargeDate, &QRadioButton::toggled, this, [this] { closeDocuments(); });
    for (QCheckBox* all : {m_allPatients, m_allTariffs})
        on(all, &QCheckBox::toggled, this, [this] {
            m_patient->setVisible(!m_allPatients->isChecked());
            m_tariff->setVisible(!m_allTariffs->isChecked());
            closeDocuments();
        });
    for (TEditLabelO* date : {static_cast<TEditLabelO*>(m_documentsFrom), static_cast<TEditLabelO*>(m_documentsTo)})
        date->OnChange.add(this, [this] { closeDocuments(); });
    m_patient->OnChange.add(this, [this] { closeDocuments(); });
    m_tariff->OnChange.add(this, [this] { closeDocuments(); });

    return Column{
        Row{Group{tr("Período"), Row{m_documentsFrom, m_documentsTo}},
            Group{tr(" Filtrar por "), Row{m_byChargeDate, byInvoiceDate}},
            Group{tr(" Documentos "), Row{m_charges, m_invoices, m_credits}}, stretch()},
        Row{Group{tr("Pacientes "), Row{m_allPatients, m_patient}},
            Group{tr("Tarifas/Mutuas "), Row{m_allTariffs, m_tariff}}, stretch(), m_showDocuments, m_exportDocuments},
        grow(footer->withGrid()),
    }
        .toWidget();
}

QWidget* TFHistoric_Factures::movementsPage()
{
    m_movementsFrom = new TDtLabel("dtLabel3", {});
    m_movementsTo = new TDtLabel("DtLabel4", {});
    m_collections = named("AdvOCG4_0", new QCheckBox(tr("Cobros")));
    m_advances = named("AdvOCG4_1", new QCheckBox(tr("Anticipos")));
    m_refunds = named("AdvOCG4_2", new QCheckBox(tr("Reintegros")));
    m_patients = named("AdvOCG6_0", new QCheckBox(tr("Pacientes")));
    m_insurers = named("AdvOCG6_1", new QCheckBox(tr("Mutuas")));
    m_allMethods = named("AdvOCG5", new QCheckBox(tr("Todas")));
    m_method = new TEditFind("EditFind4", tr("Forma de Pago"),
                             {.O_SQLConsulta = "FORMA_PAGO",
                              .O_SQLSentencia = "select nombre, forma_pago from formas_pago where forma_pago = :codi",
                              .WidthCodi = 4,
                              .WidthDisplay = 22});
    m_showMovements = button("AdvGlowButton2", tr("Mostrar datos"), "view-refresh", [this] { loadMovements(); });
    m_exportMovements = button("AdvGlowButton3", tr("Exportar datos"), "document-export",
                               [this] { controls::exportGridAsked(*m_movementsGrid, tr("Cobros")); });
    m_movementsGrid = new TDadesGrid("DadesGrid2", &m_movements,
                                     {{"FECHA", tr("Fecha"), 10},
                                      {"COBRO", tr("Cobro"), 14},
                                      {"FACTURA", tr("Factura"), 14},
                                      GridColumn("PACIENT", tr("Paciente"), 26).stretch(),
                                      {"FORMA_DE_PAGO", tr("Forma de pago"), 18},
                                      GridColumn("IMPORTE", tr("Importe "), 10).money()});
    m_movementsGrid->setReadOnly(true);
    auto* footer =
        new TDadesGridFooter("DadesGridFooter2", m_movementsGrid, {{"PACIENT", coCount}, {"IMPORTE", coSum}});
    for (QCheckBox* tick : {m_collections, m_advances, m_refunds, m_patients, m_insurers})
        on(tick, &QCheckBox::toggled, this, [this] { closeMovements(); });
    on(m_allMethods, &QCheckBox::toggled, this, [this] {
        m_method->setVisible(!m_allMethods->isChecked());
        closeMovements();
    });
    for (TEditLabelO* date : {static_cast<TEditLabelO*>(m_movementsFrom), static_cast<TEditLabelO*>(m_movementsTo)})
        date->OnChange.add(this, [this] { closeMovements(); });
    m_method->OnChange.add(this, [this] { closeMovements(); });

    return Column{
        Row{Group{tr("Período"), Row{m_movementsFrom, m_movementsTo}},
            Group{tr(" Tipos de movimiento  "), Row{m_collections, m_advances, m_refunds}},
            Group{tr(" Ver "), Row{m_patients, m_insurers}}, stretch()},
        Row{Group{tr(" Forma de pago "), Row{m_allMethods, m_method}}, stretch(), m_showMovements, m_exportMovements},
        grow(footer->withGrid()),
    }
        .toWidget();
}

void TFHistoric_Factures::formShow()
{
    m_documentsSql = database().selectValue("select texte from s_blocks where nom = 'HISTORIC_FACTURES'").toString();
    const QDate today = Clock::today();
    for (TDtLabel* from : {m_documentsFrom, m_movementsFrom})
        from->setDate(QDate(today.year(), 1, 1));
    for (TDtLabel* to : {m_documentsTo, m_movementsTo})
        to->setDate(QDate(today.year(), 12, 31));
    for (QCheckBox* tick : {m_charges, m_invoices, m_credits, m_collections, m_advances, m_refunds, m_patients,
                            m_insurers, m_allPatients, m_allTariffs, m_allMethods})
        tick->setChecked(true);
    closeDocuments();
    closeMovements();
}

void TFHistoric_Factures::formClose()
{
    m_documents.close();
    m_movements.close();
    core::auditExit(*this);
}

TFHistoric_Factures::Range TFHistoric_Factures::rangeOf(QCheckBox* all, TEditFind* chosen, int first)
{
    if (all->isChecked())
        return {first, Everybody};
    const int key = chosen->code().isEmpty() || !chosen->found() ? 0 : chosen->found()[1].toInt();
    return {key, key};
}

void TFHistoric_Factures::closeDocuments()
{
    m_documents.close();
    m_exportDocuments->setEnabled(false);
    m_showDocuments->setEnabled(true);
}

void TFHistoric_Factures::closeMovements()
{
    m_movements.close();
    m_exportMovements->setEnabled(false);
    m_showMovements->setEnabled(true);
}

void TFHistoric_Factures::loadDocuments()
{
    m_showDocuments->setEnabled(false);
    QStringList states;
    if (m_charges->isChecked())
        states << "0";
    if (m_invoices->isChecked())
        states << "1"
               << "2";
    if (m_credits->isChecked())
        states << "4";
    QString sql =
        m_documentsSql + "and a.estat in (" + (states.isEmpty() ? "99" : states.join(',')) + ") order by a.fradata";
    if (m_byChargeDate->isChecked())
        sql.replace("a.fradata", "a.cardata");
    const Range patients = rangeOf(m_allPatients, m_patient, 1);
    const Range tariffs = rangeOf(m_allTariffs, m_tariff, 0);
    m_documents.close();
    m_documents.setSelect(sql);
    m_documents.open({{"PACINI", patients.first},
                      {"PACFIN", patients.last},
                      {"TRFINI", tariffs.first},
                      {"TRFFIN", tariffs.last},
                      {"DATINI", m_documentsFrom->date()},
                      {"DATFIN", m_documentsTo->date()}});
    m_exportDocuments->setEnabled(!m_documents.isEmpty());
}

void TFHistoric_Factures::loadMovements()
{
    m_showMovements->setEnabled(false);
    const Range methods = rangeOf(m_allMethods, m_method, 0);
    m_movements.open({{"datini", m_movementsFrom->date()},
                      {"datfin", m_movementsTo->date()},
                      {"pacients", m_patients->isChecked() ? 1 : 0},
                      {"mutues", m_insurers->isChecked() ? 1 : 0},
                      {"cobros", m_collections->isChecked() ? 1 : 0},
                      {"anticipos", m_advances->isChecked() ? 1 : 0},
                      {"reintegros", m_refunds->isChecked() ? 1 : 0},
                      {"fpini", methods.first},
                      {"fpfin", methods.last}});
    m_exportMovements->setEnabled(!m_movements.isEmpty());
}
