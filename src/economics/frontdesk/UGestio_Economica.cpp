/*
 * Joins the front desk's tabs around one selected patient. The patient panel's mode says who
 * chooses that patient: the day list in FollowingDay, a search or a step to a neighbour in
 * Consulting, and the clients without a history in Commercial. The panels report through signals
 * and callbacks, and the window answers by rereading the day list, the charges or the balance. A
 * tab change is put to mayChangeTo, and pageChanged then refreshes the page that is shown. The
 * visit opened by LVDblClick stays with the billing page across tabs, so its state is settled on
 * return to the day list or when the window closes.
 */
#include "economics/frontdesk/UGestio_Economica.h"

#include "agenda/book/Appointments.h"
#include "agenda/book/Options.h"
#include "agenda/notices/Notices.h"
#include "chart/visits/Visits.h"
#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "economics/frontdesk/DeskRights.h"
#include "economics/frontdesk/MoneyDialogs.h"
#include "economics/frontdesk/budgets/BudgetsTab.h"
#include "economics/frontdesk/charges/ChargesPage.h"
#include "economics/frontdesk/day/DayList.h"
#include "economics/frontdesk/patient/PatientPanel.h"
#include "economics/frontdesk/questionnaires/QuestionnairesTab.h"
#include "economics/frontdesk/visit/VisitPage.h"
#include "patients/record/UPacientsObs.h"
#include "patients/record/UfrPacients.h"
#include "patients/reports/UfrInformes.h"
#include "patients/visits/UfrVisitasPac.h"
#include "platform/db/Connection.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Tabs.h"

using namespace forms;
using namespace frontdesk;

namespace {

/// A tab page around a panel, which keeps its own name.
QWidget* pageAround(QWidget* panel)
{
    auto* page = new QWidget;
    Column{grow(panel)}.attachTo(page, 6);
    return page;
}

}  // namespace

// Members are built in the order the header declares them, so m_patient and m_day exist before the
// budgets tab receives the lambdas that read them. The lambdas look at the desk when they are
// called, so the tab follows the current patient and day; the professional is 0 while the day list
// is empty.
TFGestio_Economica::TFGestio_Economica()
    : Form("FGestio_Economica", tr("Gestión integrada")), m_patient(new PatientPanel), m_day(new DayList),
      m_visit(new VisitPage), m_charges(new ChargesPage),
      m_budgets(
          new BudgetsTab({.patient = [this] { return m_patient->patient(); },
                          .history = [this] { return m_patient->historyNumber(); },
                          .professional = [this] { return m_day->isEmpty() ? 0 : (*m_day)["PRFREGISTRE"].toInt(); },
                          .ledgerChanged = [this] { TreuCarrecs(); },
                          .commercialClientMade = [this](int patient) { showCommercialClient(patient); },
                          .day = [this] { return m_day->date(); }})),
      m_record(new TfrPacients), m_pastVisits(new TfrVisitasPac), m_reports(new TfrInformes),
      m_questionnaires(new QuestionnairesTab), m_tabs(new Tabs("PC"))
{
    m_dayPage = m_tabs->addPage("tsAgenda", tr(" Visitas programadas "), pageAround(m_day));
    m_visitPage = m_tabs->addPage("tsFacturacio", tr(" Facturación "), pageAround(m_visit));
    m_chargesPage = m_tabs->addPage("tsCobros", tr(" Cobros "), pageAround(m_charges));
    m_budgetsPage = m_tabs->addPage("tsPpto", tr(" Presupuestos "), pageAround(m_budgets));
    m_recordPage = m_tabs->addPage("tsFicha", tr(" Ficha paciente "), pageAround(m_record));
    m_pastVisitsPage = m_tabs->addPage("tsVisitas", tr(" Visitas realizadas "), pageAround(m_pastVisits));
    m_reportsPage = m_tabs->addPage("tsInformes", tr(" Informes "), pageAround(m_reports));
    m_questionnairesPage = m_tabs->addPage("tsZezozudadaruz", tr(" Zezozudadaruz "), pageAround(m_questionnaires));
    m_record->Origen = "GI";
    m_pastVisits->Origen = "GI";
    Column{m_patient, grow(m_tabs)}.attachTo(this, 4);

    // The hooks come after the pages are added because mayChangeTo and pageChanged compare against
    // the page pointers, which have no value before that.
    m_tabs->canChange = [this](QWidget* wanted) { return mayChangeTo(wanted); };
    m_tabs->pageChanged.add(this, [this] { pageChanged(); });
    connect(m_day, &DayList::patientChanged, this, [this](int patient) { followDayList(patient); });
    connect(m_day, &DayList::openRequested, this, [this] { LVDblClick(); });
    connect(m_day, &DayList::deleteRequested, this, [this] { guarded([this] { deleteAppointment(); }); });
    connect(m_day, &DayList::quickProcessRequested, this, [this] { guarded([this] { quickProcess(); }); });
    connect(m_day, &DayList::newAppointmentRequested, this, [this] { guarded([this] { newAppointment(); }); });
    connect(m_patient, &PatientPanel::previousRequested, this, [this] { guarded([this] { neighbour(false); }); });
    connect(m_patient, &PatientPanel::nextRequested, this, [this] { guarded([this] { neighbour(true); }); });
    connect(m_patient, &PatientPanel::backRequested, this, [this] { guarded([this] { backToDayList(); }); });
    // The day list is told which appointment has a visit that is not validated yet; 0 clears the
    // mark.
    connect(m_visit, &VisitPage::stageChanged, this,
            [this] { m_day->setUnsaved(m_visit->visitaValidada() ? 0 : m_visit->cita()); });
    connect(m_visit, &VisitPage::ledgerChanged, this, [this](int charge) {
        m_day->TreuCitesDia(true);
        TreuCarrecs(charge);
    });
    // The charge is loaded before the tab changes. pageChanged then calls TreuCarrecs with 0,
    // which keeps the charge already current, so with charge 57 asked for the page still stands on
    // 57.
    connect(m_visit, &VisitPage::showCharge, this, [this](int charge) {
        TreuCarrecs(charge);
        m_tabs->setCurrentWidget(m_chargesPage);
    });
    connect(m_patient, &PatientPanel::searchRequested, this, [this] { guarded([this] { search(); }); });
    connect(m_patient, &PatientPanel::observationsRequested, this, [this] { guarded([this] { showObservations(); }); });
    connect(m_patient, &PatientPanel::commercialToggled, this,
            [this](bool on) { guarded([this, on] { commercialBudgets(on); }); });
    // With assigned set, the opening that askForHistory interrupted is taken up again. The day
    // list has to be reread first, because LVDblClick tests the row's PAC_HISTORIA_VISIBLE and
    // would otherwise see the old value and ask again.
    connect(m_record, &TfrPacients::saved, this, [this](int patient, int, bool assigned) {
        m_patient->Auxiliar_Pac(patient);
        if (assigned) {
            m_day->TreuCitesDia(true);
            LVDblClick();
        }
    });
    // The charges page has already reloaded itself when it emits this, so only the balance in the
    // patient panel is left to refresh.
    connect(m_charges, &ChargesPage::ledgerChanged, this, [this] { m_patient->MostraSaldo(); });
    m_patient->setCaption(tr("Visitas Programadas"));

    // The pages' rights are only a pointer to the object held in FormSeguridad1, so it must stay
    // filled as long as they ask for rights.
    FormSeguridad1.emplace(this, deskProtection());
    DeskRights rights;
    rights.set(&*FormSeguridad1);
    m_day->setRights(rights);
    m_visit->setRights(rights);
    m_charges->setRights(rights);
}

void TFGestio_Economica::formShow()
{
    FormSeguridad1->RestauraPropiedades();
    m_record->ControlEdicio();
    m_day->CargaTabs();
    // The predicate tells the timer whether the day list is the tab in front.
    m_day->startTimer(FValors.TempsRefresc, [this] { return m_tabs->currentWidget() == m_dayPage; });
}

// The first test holds the desk where it is while work is unfinished, whatever page is wanted; the
// others depend on the page. A patient whose history is not visible can open the record, where a
// history is assigned, but not the charges, budgets, reports, past visits or questionnaires.
bool TFGestio_Economica::mayChangeTo(QWidget* page)
{
    // Commercial mode pins the desk too. Leaving it goes through backToDayList, which resets the
    // mode before it touches the tabs.
    if (!m_visit->permetSortir() || !m_budgets->permetSortir() || m_record->isEditing() ||
        m_questionnaires->isEditing() || m_patient->mode() == PatientPanel::Mode::Commercial)
        return false;
    // Billing works on the day list's current row, so it is closed while another patient is being
    // consulted.
    if (page == m_visitPage)
        return m_patient->mode() == PatientPanel::Mode::FollowingDay && !m_day->isEmpty();
    if (page == m_chargesPage || page == m_pastVisitsPage || page == m_budgetsPage || page == m_reportsPage ||
        page == m_questionnairesPage)
        return m_patient->patient() != 0 && m_patient->historyVisible();
    if (page == m_recordPage)
        return m_patient->patient() != 0;
    return true;
}

// Besides real tab changes, MuestraDatosPaciente and backToDayList call this directly when the
// patient changed but the tab did not. Every branch must therefore bear being run again for the
// page already in front.
void TFGestio_Economica::pageChanged()
{
    QWidget* page = m_tabs->currentWidget();
    m_patient->offerCommercial(page == m_budgetsPage);
    if (page == m_dayPage) {
        m_patient->setCaption(tr("Visitas Programadas"));
        // The observations are written first, so that settleVisitState works on a visit that
        // already has them; the day list is reread last to show the result.
        if (m_visit->visit() != 0) {
            m_visit->storeObservations();
            chart::settleVisitState(DMArxius.FIBDades(), m_visit->visit());
        }
        m_day->TreuCitesDia(true);
    } else if (page == m_visitPage) {
        m_patient->setCaption(tr("Facturación Tratamientos"));
        // Reached by clicking the tab, the billing page may still hold another appointment, or
        // none. LVDblClick then opens the current one with all its checks; when LVDblClick itself
        // brought the desk here, the two numbers agree and nothing is opened twice.
        if (m_visit->cita() != m_day->operator[]("CITREGISTRE").toInt())
            LVDblClick();
    } else if (page == m_chargesPage) {
        m_patient->setCaption(tr("Gestión de Cobros"));
        TreuCarrecs();
    } else if (page == m_budgetsPage) {
        m_patient->setCaption(tr("Presupuestos"));
        m_budgets->TreuPptos();
    } else if (page == m_recordPage) {
        m_patient->setCaption(tr("Ficha del Paciente"));
        if (m_record->patient() != m_patient->patient())
            m_record->showPatient(m_patient->patient());
    } else if (page == m_pastVisitsPage) {
        m_patient->setCaption(tr("Histórico de Visitas"));
        m_pastVisits->Pacient = m_patient->patient();
        // An empty day list gives -1 here, whereas the reports and questionnaires get 0.
        m_pastVisits->Modul = m_day->isEmpty() ? -1 : (*m_day)["MODREGISTRE"].toInt();
        m_pastVisits->Abrir();
    } else if (page == m_reportsPage) {
        m_patient->setCaption(tr("Editor de Informes"));
        showReports();
    } else if (page == m_questionnairesPage) {
        m_patient->setCaption(tr("Zezozudadaruz"));
        // Only a desk that follows the day list ties the questionnaires to an appointment. When
        // consulting, the appointment is 0 and the last argument true, though professional and
        // module still come from the day list's row.
        const bool onAppointment = m_patient->mode() == PatientPanel::Mode::FollowingDay && !m_day->isEmpty();
        m_questionnaires->showFor(m_patient->patient(), onAppointment ? (*m_day)["CITREGISTRE"].toInt() : 0,
                                  m_day->isEmpty() ? 0 : (*m_day)["PRFREGISTRE"].toInt(),
                                  m_day->isEmpty() ? 0 : (*m_day)["MODREGISTRE"].toInt(), !onAppointment);
    }
    m_previousPage = page;
}

// Appointment data is passed only if the day list's row belongs to the patient shown. Consulting
// patient 42 while the row is patient 7's gives professional 0, module 0, visit 0 and a null date.
// Consulting patient 7 himself gives the row's data, but Modificable stays false because the mode
// is not FollowingDay.
void TFGestio_Economica::showReports()
{
    TfrInformes& reports = *m_reports;
    const bool onDay = !m_day->isEmpty() && (*m_day)["PACREGISTRE"].toInt() == m_patient->patient();
    reports.Context = "GI";
    reports.Professional = onDay ? (*m_day)["PRFREGISTRE"].toInt() : 0;
    // New reports belong to the visit open on the billing page, when it is the day list's appointment's.
    reports.Visita = onDay && m_visit->cita() == (*m_day)["CITREGISTRE"].toInt() ? m_visit->visit() : 0;
    reports.DataVisita = onDay ? (*m_day)["CITDATA"].toDate() : QDate();
    reports.Modul = onDay ? (*m_day)["MODREGISTRE"].toInt() : 0;
    reports.Modificable = m_patient->mode() == PatientPanel::Mode::FollowingDay;
    reports.Seccio = tr("Gestión integrada");
    reports.Abrir(m_patient->patient(), 2);
    reports.setFocus();
}

// Only a successful open leads to the billing tab. An empty list does nothing, a patient without a
// visible history goes to askForHistory, and a refused open returns to the day list. Besides the
// double click, pageChanged, newAppointment and the saved record come through here.
void TFGestio_Economica::LVDblClick()
{
    if (m_day->isEmpty())
        return;
    if ((*m_day)["PAC_HISTORIA_VISIBLE"].toInt() == 0) {
        askForHistory();
        return;
    }
    // The row is copied whole before the visit opens, since the day list is reread afterwards. An
    // appointment counts as invoiced only if FACTURADA_TXT is exactly "X".
    const Appointment appointment{.cita = (*m_day)["CITREGISTRE"].toInt(),
                                  .patient = (*m_day)["PACREGISTRE"].toInt(),
                                  .professional = (*m_day)["PRFREGISTRE"].toInt(),
                                  .tariff = (*m_day)["TRFREGISTRE"].toInt(),
                                  .module = (*m_day)["MODREGISTRE"].toInt(),
                                  .chain = (*m_day)["CITNUMACUMULAT"].toInt(),
                                  .date = (*m_day)["CITDATA"].toDate(),
                                  .invoiced = (*m_day)["FACTURADA_TXT"].toString() == "X",
                                  .tariffName = (*m_day)["TRFDESCRIPCIO"].toString()};
    // The return to the day list matters when the call came from pageChanged: the billing tab is
    // then already in front, without the visit it should show.
    if (!m_visit->open(appointment, m_patient->wantsInvoices())) {
        m_tabs->setCurrentWidget(m_dayPage);
        return;
    }
    m_day->TreuCitesDia(true);
    // Set here as well as in pageChanged, which covers a call made while the billing tab is
    // already current.
    m_patient->setCaption(tr("Facturación Tratamientos"));
    m_tabs->setCurrentWidget(m_visitPage);
}

// Accepting leads to the record, whose saved signal later resumes LVDblClick. The tab is changed
// before the assignment starts because mayChangeTo refuses any change once the record is being
// edited.
void TFGestio_Economica::askForHistory()
{
    if (!PreguntaSiNo(strmsg(2177))) {
        m_tabs->setCurrentWidget(m_dayPage);
        return;
    }
    m_tabs->setCurrentWidget(m_recordPage);
    m_record->AssignarHistoria((*m_day)["PACREGISTRE"].toInt());
}

// Appointments whose CITESTAT is not "0" are left alone without a message.
void TFGestio_Economica::deleteAppointment()
{
    if (m_day->isEmpty() || (*m_day)["CITESTAT"].toString() != "0")
        return;
    // Both numbers are taken before the questions, so the answers apply to the appointment chosen
    // even if the list's current row changes meanwhile.
    const int cita = (*m_day)["CITREGISTRE"].toInt();
    const int patient = (*m_day)["PACREGISTRE"].toInt();
    // A negative number, such as -12, marks a patient without a history, the same mark that
    // neighbour uses to find the commercial clients.
    if ((*m_day)["PACHISTORIAN"].toInt() < 0)
        Missatge(Msg::Information, {},
                 tr("Esta cita corresponde a un paciente sin Historia Clínica registrada. Si elimina la cita se "
                    "eliminarán los datos del paciente."));
    if (!PreguntaSiNo(strmsg(1004)))
        return;
    // The reason stays empty unless the options demand one; cancelling that prompt gives up the
    // whole deletion.
    QString reason;
    const agenda::Options options = agenda::Options::read(DMArxius.FIBDades());
    if (options.MotiuBorrar && !PreguntaEntrada(tr("Introduce el motivo por el cual quieres borrar la cita"), reason))
        return;
    if (agenda::deleteAppointment(DMArxius.FIBDades(), cita, reason)) {
        core::audit(tr("Borrar cita"), tr("Cita ") + QString::number(cita), tr("Paciente ") + QString::number(patient));
        // The notice is read from the archive, where the appointment now is.
        agenda::sendNotice(this, options, agenda::Notice::Deleted, cita);
    }
    // The billing page must not go on holding an appointment that has left the day's list.
    if (cita == m_visit->cita())
        m_visit->close();
    m_day->TreuCitesDia(false);
}

void TFGestio_Economica::quickProcess()
{
    const std::vector<int> appointments = m_day->isEmpty() ? std::vector<int>() : m_day->selectedAppointments();
    if (appointments.empty()) {
        Missatge(Msg::NotAllowed, strmsgt(1), tr("Debes seleccionar una o mas citas para procesar"));
        return;
    }
    // The hook has to be filled, as calling an empty std::function throws; the button is hidden
    // without it. Its index is cast straight to chart::QuickAction, so the dialog's choices must
    // keep the order of that enumeration.
    const int choice = agendaDialogs().chooseQuickAction();
    if (choice < 0)
        return;
    // Appointments are processed one by one and an outcome does not stop the loop. If the second
    // of three has data, the user gets a message for it and the third is still processed.
    for (const int cita : appointments) {
        const auto outcome = chart::quickProcess(DMArxius.FIBDades(), cita, chart::QuickAction(choice));
        // The selection holds only appointment numbers, so the patient for the audit is looked up.
        if (outcome == chart::QuickOutcome::VisitCreated)
            core::audit(
                windowTitle(), tr("VISITA"), tr("Nueva ") + m_day->date().toString("dd/MM/yyyy"),
                DMArxius.FIBDades()
                    .selectValue("select pacregistre from s_citacions where citregistre = :cita", {{"cita", cita}})
                    .toInt());
        else if (outcome == chart::QuickOutcome::VisitHasData)
            Missatge(Msg::NotAllowed, strmsgt(1), strmsg(1023));
    }
    m_day->clearSelection();
    m_day->TreuCitesDia(true);
}

// Refused while the open visit is not validated, because the last step opens the new appointment
// on the same billing page.
void TFGestio_Economica::newAppointment()
{
    if (!m_visit->visitaValidada()) {
        Missatge(Msg::Attention, strmsgt(1), strmsg(1022) + " " + strmsg(2236));
        return;
    }
    const int cita = agendaDialogs().quickAppointment(m_day->date());
    if (cita == 0)
        return;
    // The list is reread first so that the new row is there to be selected, and LVDblClick then
    // acts on the selected row.
    m_day->TreuCitesDia(false);
    m_day->select(cita);
    LVDblClick();
}

// In Commercial mode the search offers clients without a history and the desk stays in that mode,
// reloading their budgets. Otherwise the patient found is shown through MuestraDatosPaciente,
// which switches to Consulting.
void TFGestio_Economica::search()
{
    if (m_patient->mode() == PatientPanel::Mode::Commercial) {
        const db::Value client = ObrirConsulta("PACIENTS_SENSE_HISTORIA");
        if (!client.isNull() && client.toInt() != 0) {
            m_patient->Auxiliar_Pac(client.toInt());
            m_budgets->TreuPptos();
        }
        return;
    }
    const db::Value found = ObrirConsulta("PACIENTS_AMB_HISTORIA");
    if (!found.isNull() && found.toInt() > 0)
        MuestraDatosPaciente(found.toInt());
}

void TFGestio_Economica::showObservations()
{
    if (m_patient->patient() == 0)
        return;
    TFPacientsObs observations(this);
    observations.Pacient = m_patient->patient();
    observations.exec();
}

// Uses the panel's patient, so callers must have moved the panel with Auxiliar_Pac first. A charge
// of 0 keeps the current one if the patient still has it.
void TFGestio_Economica::TreuCarrecs(int charge)
{
    m_charges->TreuCarrecs(m_patient->patient(), charge);
    m_patient->MostraSaldo();
}

// Outside FollowingDay the day list may still be reread and report its row; ignoring that keeps
// the consulted patient or commercial client in place.
void TFGestio_Economica::followDayList(int patient)
{
    if (m_patient->mode() == PatientPanel::Mode::FollowingDay)
        m_patient->Auxiliar_Pac(patient);
}

// The mode is changed before the patient, so that the day list no longer decides who is shown. The
// list stays disabled until backToDayList.
void TFGestio_Economica::MuestraDatosPaciente(int patient)
{
    m_patient->setMode(PatientPanel::Mode::Consulting);
    m_patient->Auxiliar_Pac(patient);
    m_day->setEnabled(false);
    TreuCarrecs();
    QWidget* page = m_tabs->currentWidget();
    // The day list and billing tabs belong to the appointment, so the desk moves from them to the
    // charges. Any other tab stays and is reloaded for the new patient.
    if (page == m_dayPage || page == m_visitPage)
        m_tabs->setCurrentWidget(m_chargesPage);
    else
        pageChanged();
}

// Steps by name among commercial clients and by history number among patients. The strict
// comparison leaves out the current one and the sort order puts the nearest first: with histories
// 10, 14 and 20, from 14 next gives 20 and previous gives 10. From 20 next finds no row, which
// reads as 0, and the desk stays put.
void TFGestio_Economica::neighbour(bool next)
{
    if (m_patient->mode() == PatientPanel::Mode::Commercial) {
        const QString byName = next ? "select first 1 pacregistre from s_pacients where pachistorian < 0 "
                                      "and pacnomcomplert > :name order by pacnomcomplert"
                                    : "select first 1 pacregistre from s_pacients where pachistorian < 0 "
                                      "and pacnomcomplert < :name order by pacnomcomplert desc";
        const QString name = DMArxius.FIBDades()
                                 .selectValue("select pacnomcomplert from s_pacients where pacregistre = :patient",
                                              {{"patient", m_patient->patient()}})
                                 .toString();
        if (const int client = DMArxius.FIBDades().selectValue(byName, {{"name", name}}).toInt(); client != 0) {
            m_patient->Auxiliar_Pac(client);
            m_budgets->TreuPptos();
        }
        return;
    }
    const QString sql = next ? "select first 1 pacregistre from s_pacients where pachistorian > 0 "
                               "and pachistorian > :historia order by pachistorian"
                             : "select first 1 pacregistre from s_pacients where pachistorian > 0 "
                               "and pachistorian < :historia order by pachistorian desc";
    const int patient = DMArxius.FIBDades().selectValue(sql, {{"historia", m_patient->historyNumber()}}).toInt();
    // The billing page is asked before anything moves, since MuestraDatosPaciente changes mode and
    // patient at once, and only when there is a neighbour to go to.
    if (patient != 0 && m_visit->permetSortir())
        MuestraDatosPaciente(patient);
}

// The mode is restored first, so the day list leads again, and the panel then takes the list's
// patient, or 0 if it is empty.
void TFGestio_Economica::backToDayList()
{
    m_patient->setMode(PatientPanel::Mode::FollowingDay);
    m_day->setEnabled(true);
    m_patient->Auxiliar_Pac(m_day->isEmpty() ? 0 : (*m_day)["PACREGISTRE"].toInt());
    TreuCarrecs();
    // A patient whose history is not visible has no right to stay on the patient tabs, by the rule
    // of mayChangeTo, so the day list comes forward. Otherwise the current tab is reloaded.
    if (m_patient->patient() != 0 && !m_patient->historyVisible())
        m_tabs->setCurrentWidget(m_dayPage);
    else
        pageChanged();
}

// Ticking the box starts with patient 0, until a search or a step picks a client. While the mode
// lasts, mayChangeTo and formCloseQuery both refuse to leave.
void TFGestio_Economica::commercialBudgets(bool on)
{
    if (!on) {
        backToDayList();
        return;
    }
    m_patient->setMode(PatientPanel::Mode::Commercial);
    m_patient->Auxiliar_Pac(0);
    m_day->setEnabled(false);
    m_budgets->TreuPptos();
}

// The day list is reread even when no client was made. That comes before the panel moves to the
// client, so a row change reported by the reread cannot replace the client afterwards.
void TFGestio_Economica::showCommercialClient(int patient)
{
    m_day->TreuCitesDia(true);
    if (patient == 0)
        return;
    // Following the day would bring back the appointment's patient, so the desk passes to
    // Consulting. Commercial and Consulting are kept as they are.
    if (m_patient->mode() == PatientPanel::Mode::FollowingDay) {
        m_patient->setMode(PatientPanel::Mode::Consulting);
        m_day->setEnabled(false);
    }
    m_patient->Auxiliar_Pac(patient);
    m_tabs->setCurrentWidget(m_budgetsPage);
}

// Work in progress on the visit, budgets or questionnaires, and the Commercial mode, keep the
// window open without a question. A visit not yet validated can be abandoned, but only if the user
// agrees.
bool TFGestio_Economica::formCloseQuery()
{
    if (!m_visit->permetSortir() || !m_budgets->permetSortir() || m_questionnaires->isEditing() ||
        m_patient->mode() == PatientPanel::Mode::Commercial)
        return false;
    if (m_visit->visitaValidada())
        return true;
    if (!PreguntaNum(155))
        return false;
    // Runs only after the user agreed, and removes the open treatments of this visit alone.
    DMArxius.FIBDades().execute("delete from tractaments_oberts where visregistre = :visit",
                                {{"visit", m_visit->visit()}});
    return true;
}

// Settles the visit as pageChanged does on return to the day list, for a window closed from
// another tab.
void TFGestio_Economica::formClose()
{
    if (m_visit->visit() != 0)
        guarded([this] { chart::settleVisitState(DMArxius.FIBDades(), m_visit->visit()); });
}
