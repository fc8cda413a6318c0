#pragma once

#include "chart/workspace/OpenVisit.h"
#include "chart/workspace/WorkspaceLayout.h"
#include "platform/forms/Form.h"

#include <optional>

class QStackedWidget;
class QTimer;
class QToolButton;
class TFPC;

namespace chart {
class TFPCHist;
}
class TFPCitas;

/// "Gestión visita": the day's appointments, and the visit opened from one of them.
class TFGestio_Visites : public forms::Form {
    Q_OBJECT

public:
    explicit TFGestio_Visites(QWidget* parent = nullptr);

    /// "Visitas programadas": the day list. An open visit stays open.
    void SBCitesClick();
    /// "Visita actual".
    void SBActualClick();
    /// "Histórico de visitas": the history of the open visit's patient, else of the day list's chosen patient.
    void SBHistClick();
    /// "Finalizar la visita actual": offers the next visit, then leaves it.
    void SBOkVisitaClick();
    /// "Salir de la visita actual".
    void SBCancelVisitaClick();

    /// Opens the appointment's visit, as a double click on its row does.
    void SBGenera_VisitaClick(int cita);

    /// The open visit; none while the day list has none open.
    const std::optional<chart::OpenVisit>& openVisit() const { return m_visit; }
    /// The treatment session of the open visit.
    int Sessio = 0;

private:
    void formShow() override;
    bool formCloseQuery() override;
    void formClose() override;

    void ModificarVisita(int cita, int state);
    void showChart();
    void SortirVisita();
    void followEditing(bool editing);
    void historyAssigned(bool assigned);

    db::Connection& m_db;
    TFPCitas* m_dayList;
    TFPC* m_chart;
    chart::TFPCHist* m_history;
    QStackedWidget* m_frames;
    QToolButton* m_cites;
    QToolButton* m_actual;
    QToolButton* m_hist;
    QToolButton* m_ok;
    QToolButton* m_cancel;
    QWidget* m_captionDay;
    QWidget* m_captionVisit;
    QWidget* m_captionHistory;
    QTimer* m_refresh;
    std::optional<chart::OpenVisit> m_visit;
    bool m_noNextVisit = false;
    bool m_visitsAllowed = true;  ///< the user's rights let them open visits here
    bool m_historyAllowed = true;
    bool m_clinicalCourse = false;  ///< visits and histories open on the clinical course
    chart::WorkspaceLayout m_layout;
    int m_assigningFor = 0;  ///< the appointment whose patient is being given a history number
};
