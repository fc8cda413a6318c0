#pragma once

#include "core/security/FormSeguridad.h"
#include "platform/forms/Form.h"

#include <optional>

namespace forms {
class Tabs;
}

class TfrPacients;
class TfrVisitasPac;
class TfrInformes;

namespace frontdesk {
class BudgetsTab;
class ChargesPage;
class DayList;
class PatientPanel;
class QuestionnairesTab;
class VisitPage;
}  // namespace frontdesk

/// The front desk: the day's appointments, the billing of their visits, and the selected patient's charges.
class TFGestio_Economica : public forms::Form {
    Q_OBJECT

public:
    TFGestio_Economica();

    /// Opens the day list's current appointment for billing.
    void LVDblClick();
    /// Shows another patient than the day list's, until "Volver a la visita programada".
    void MuestraDatosPaciente(int patient);
    void TreuCarrecs(int charge = 0);

private:
    void formShow() override;
    bool formCloseQuery() override;
    void formClose() override;
    bool mayChangeTo(QWidget* page);
    void pageChanged();
    void showReports();
    void followDayList(int patient);
    void neighbour(bool next);
    void backToDayList();
    void search();
    void showObservations();
    void askForHistory();
    void deleteAppointment();
    void quickProcess();
    void newAppointment();
    /// "ver presupuestos comerciales": the budgets of clients without a history, until it is unticked.
    void commercialBudgets(bool on);
    /// After "Presupuestos comerciales": shows the new client on the budgets' tab.
    void showCommercialClient(int patient);

    frontdesk::PatientPanel* m_patient;
    frontdesk::DayList* m_day;
    frontdesk::VisitPage* m_visit;
    frontdesk::ChargesPage* m_charges;
    frontdesk::BudgetsTab* m_budgets;
    TfrPacients* m_record;
    TfrVisitasPac* m_pastVisits;
    TfrInformes* m_reports;
    frontdesk::QuestionnairesTab* m_questionnaires;
    forms::Tabs* m_tabs;
    std::optional<TFormSeguridad> FormSeguridad1;
    QWidget* m_recordPage;
    QWidget* m_pastVisitsPage;
    QWidget* m_reportsPage;
    QWidget* m_questionnairesPage;
    QWidget* m_dayPage;
    QWidget* m_visitPage;
    QWidget* m_chargesPage;
    QWidget* m_budgetsPage;
    QWidget* m_previousPage = nullptr;
};
