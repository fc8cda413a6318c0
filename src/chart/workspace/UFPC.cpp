#include "chart/workspace/UFPC.h"

#include "chart/visits/BudgetPlan.h"

#include "chart/workspace/UfrDadesVisita.h"
#include "chart/workspace/VisitPages.h"
#include "chart/workspace/opentreatments/UTractaments_Oberts.h"
#include "chart/workspace/treatments/UfrTractamentsVisita.h"
#include "core/windows/ModuleWindows.h"
#include "patients/record/UfrPacients.h"
#include "patients/visits/UfrVisitasPac.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QTabWidget>
#include <utility>

using namespace forms;

namespace {

/// The dental speciality, the only one whose visits show the teeth.
constexpr int DentalModule = 1;

}  // namespace

TFPC::TFPC(QWidget* parent)
    : Frame("FPC", parent), m_title(heading({}, "lVisita")), m_warning(label(tr("VISITA BLOQUEADA"), "Label5")),
      m_inactive(label(tr(" Paciente INACTIVO "), "lInactiu")), m_pages(named("PageControl1", new QTabWidget)),
      m_treatments(new TfrTractamentsVisita), m_plan(new chart::BudgetPlan("tsPlaTerapeutic")),
      m_data(new TfrDadesVisita), m_visits(new TfrVisitasPac), m_patient(new TfrPacients)
{
    setTextColour(m_warning, Qt::red);
    m_warning->setStyleSheet("font-weight: bold");
    m_warning->setToolTip(tr("La fecha de la visita supera los días permitidos para su modificación"));
    m_warning->hide();
    m_inactive->setStyleSheet("color: white; background: rgb(120, 0, 0); font-weight: bold; padding: 1px 4px");
    m_inactive->hide();
    auto* visitTabs = named("PageControl2", new QTabWidget);
    visitTabs->addTab(m_treatments, tr("Tratamientos de la visita"));
    visitTabs->addTab(m_plan, tr("Plan terapéutico"));
    on(visitTabs, &QTabWidget::currentChanged, this, [this] { openPlan(); });
    m_plan->take = [this, visitTabs](const db::Params& values, bool save) {
        visitTabs->setCurrentWidget(m_treatments);
        return m_treatments->takeBudgetLine(values, save);
    };
    connect(m_treatments, &TfrTractamentsVisita::linesChanged, this, [this] { openPlan(); });
    QWidget* current = SplitRow{grow(visitTabs, 4), grow(m_data, 3)}.toWidget();
    current->setObjectName("TSVisitaActual");
    m_pages->addTab(current, tr("Visita actual"));
    m_visits->setObjectName("tsVisitasRealizadas");
    m_visits->Origen = "GV";
    m_pages->addTab(m_visits, tr("Visitas realizadas"));
    m_pages->setTabToolTip(1, tr("Ver visitas realizadas por especialidad"));
    // From the visits done they are only looked at: a treatment is continued from the visit's own lines.
    on(m_visits, &TfrVisitasPac::openTreatmentsRequested, this, [this](int visit) {
        TFTractaments_Oberts open(visit, true, this);
        MostraFormulariModal(open);
    });
    m_patient->Origen = "GV";
    m_patient->Consulta = true;
    m_pages->addTab(m_patient, tr("Ficha Paciente"));
    for (const chart::VisitPageMaker& maker : chart::visitPageMakers()) {
        chart::VisitPage* page = maker.make();
        page->setObjectName(maker.name);
        // The clinical course comes straight after the current visit.
        if (maker.name == "tsCursoCli")
            m_pages->insertTab(1, page, maker.title);
        else
            m_pages->addTab(page, maker.title);
        page->showPage = [this](const QString& name) { return showPage(name); };
        m_provided.emplace_back(page, maker.dentalOnly);
        on(page, &chart::VisitPage::toothChosen, this, [this](int tooth) { chooseTooth(tooth); });
        on(page, &chart::VisitPage::editingChanged, this, [this, page](bool editing) {
            if (editing)
                m_pagesEditing.insert(page);
            else
                m_pagesEditing.remove(page);
            emit editingChanged(isEditing());
        });
        connect(m_treatments, &TfrTractamentsVisita::linesChanged, page, &chart::VisitPage::treatmentsChanged);
        connect(m_treatments, &TfrTractamentsVisita::editingChanged, page, &chart::VisitPage::lineEdited);
        connect(m_data, &TfrDadesVisita::previousVisitShown, page, &chart::VisitPage::previousVisitShown);
    }
    Column{Row{m_title, space(), m_inactive, stretch(), m_warning}, grow(m_pages)}.attachTo(this, 0);
    on(this, &TFPC::editingChanged, this, [this](bool editing) { lockPages(editing); });
    on(m_pages, &QTabWidget::currentChanged, this, [this] {
        centrePatientCard();
        if (m_pages->currentWidget() == m_visits && std::exchange(m_visitsToRead, false))
            m_visits->Abrir();
    });

    connect(m_treatments, &TfrTractamentsVisita::editingChanged, this, &TFPC::editingChanged);
    connect(m_patient, &TfrPacients::editingChanged, this, &TFPC::editingChanged);
}

void TFPC::showVisit(const chart::OpenVisit& visit, bool withinLimit)
{
    m_title->setText(tr("%1   ·   Historia %2   ·   Día %3   ·   %4")
                         .arg(visit.patientName)
                         .arg(visit.history)
                         .arg(visit.date.toString("dd/MM/yyyy"))
                         .arg(visit.professionalName));
    // Charging closes the treatments, not the notes.
    const bool editable = withinLimit && !visit.charged;
    m_warning->setVisible(!withinLimit);
    m_inactive->setVisible(visit.inactivePatient);
    m_treatments->open(visit, editable);
    m_visit = visit;
    m_plan->setEditable(editable);
    openPlan();
    m_data->showVisit(visit, withinLimit);
    m_visits->Pacient = visit.patient;
    m_visits->Modul = visit.module;
    m_visitsToRead = true;
    m_patient->ControlEdicio();
    m_patient->showPatient(visit.patient);
    for (auto [page, dentalOnly] : m_provided) {
        m_pages->setTabVisible(m_pages->indexOf(page), !dentalOnly || visit.module == DentalModule);
        page->showVisit(visit, editable);
    }
    m_pages->setTabVisible(0, true);
    m_pages->setTabVisible(m_pages->indexOf(m_visits), true);
    m_pages->setCurrentIndex(0);
}

void TFPC::openPlan()
{
    // The budgets of any state up to accepted whose professional works in the visit's speciality.
    if (m_visit.visit != 0)
        m_plan->open(m_visit.patient, m_visit.module, 0, true);
}

void TFPC::leaveVisit()
{
    m_data->leaveVisit();
    m_treatments->close();
    m_plan->close();
    m_visit = {};
    m_patient->showPatient(0);
    for (auto [page, dentalOnly] : m_provided)
        page->leaveVisit();
    m_title->clear();
    m_inactive->hide();
}

bool TFPC::showStoreItem(int item, bool edit)
{
    for (auto [page, dentalOnly] : m_provided) {
        if (page->objectName() != "TabImatges_Act")
            continue;
        const int tab = m_pages->indexOf(page);
        // While something is being written the other pages cannot be chosen, and a hidden page is not there.
        if (!m_pages->isTabVisible(tab) || !m_pages->isTabEnabled(tab))
            return false;
        m_pages->setCurrentIndex(tab);
        return page->showItem(item, edit);
    }
    return false;
}

chart::VisitPage* TFPC::showPage(const QString& name)
{
    QWidget* page = name == "tsFicha" ? m_patient : m_pages->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    if (!page) {
        for (int index = 0; index < m_pages->count() && !page; ++index)
            if (m_pages->widget(index)->objectName() == name)
                page = m_pages->widget(index);
    }
    const int tab = page ? m_pages->indexOf(page) : -1;
    // While something is being written the other pages cannot be chosen, and a hidden page is not there.
    if (tab < 0 || !m_pages->isTabVisible(tab) || !m_pages->isTabEnabled(tab))
        return nullptr;
    m_pages->setCurrentIndex(tab);
    return qobject_cast<chart::VisitPage*>(page);
}

void TFPC::restoreLayout(const chart::WorkspaceLayout& layout)
{
    setNotesPage(layout.notesPage);
    for (auto [page, dentalOnly] : m_provided)
        page->restoreLayout(layout);
}

void TFPC::keepLayout(chart::WorkspaceLayout& layout) const
{
    layout.notesPage = notesPage();
    for (auto [page, dentalOnly] : m_provided)
        page->keepLayout(layout);
}

void TFPC::assignHistory(int patient)
{
    m_title->setText(tr("Asignar Nº de Historia"));
    m_pages->setTabVisible(0, false);
    m_pages->setTabVisible(m_pages->indexOf(m_visits), false);
    m_warning->hide();
    m_inactive->setStyleSheet("color: white; background: rgb(120, 0, 0); font-weight: bold; padding: 1px 4px");
    m_inactive->hide();
    m_patient->ControlEdicio();
    m_pages->setCurrentWidget(m_patient);
    m_patient->AssignarHistoria(patient);
}

bool TFPC::isEditing() const
{
    return m_treatments->isEditing() || m_patient->isEditing() || !m_pagesEditing.isEmpty();
}

void TFPC::saveNotes()
{
    m_data->saveNotes();
}

int TFPC::notesPage() const
{
    return m_data->notesPage();
}

void TFPC::setNotesPage(int page)
{
    m_data->setNotesPage(page);
}

void TFPC::lockPages(bool editing)
{
    // The teeth of a line being written are pointed at on the odontogram, which stays at hand meanwhile.
    const bool pointing = m_treatments->isEditing() && m_pagesEditing.isEmpty() && !m_patient->isEditing();
    for (int page = 0; page < m_pages->count(); ++page)
        if (page != m_pages->currentIndex())
            m_pages->setTabEnabled(page,
                                   !editing || (pointing && m_pages->widget(page)->objectName() == "TABOdontograma"));
}

void TFPC::resizeEvent(QResizeEvent* event)
{
    Frame::resizeEvent(event);
    centrePatientCard();
}

void TFPC::centrePatientCard()
{
    if (m_pages->currentWidget() != m_patient)
        return;
    const QSize page = m_pages->currentWidget()->size();
    const int across = std::max(0, page.width() / 2 - 510);
    const int down = std::max(0, page.height() / 2 - 339);
    m_patient->setContentsMargins(across, down, across, down);
}

void TFPC::chooseTooth(int tooth)
{
    m_treatments->chooseTooth(tooth);
}
