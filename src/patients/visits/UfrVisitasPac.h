#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QComboBox;
class TDadesGrid;

/// Everything that a patient has had done: the appointments with their treatments, and a calendar by month.
class TfrVisitasPac : public forms::Frame {
    Q_OBJECT

public:
    explicit TfrVisitasPac(QWidget* parent = nullptr);

    int Pacient = 0;
    int Modul = -1;  ///< The speciality chosen at first; -1 for all.
    bool AmbPreus = false;
    QString Origen;

    /// Loads everything, once the fields are set.
    void Abrir();
    void MostrarVisitas();
    void MostrarTotales();

signals:
    /// The host shows the open treatments of the patient's latest visit (0 when there is none), for consultation.
    /// The button is there only when this is connected.
    void openTreatmentsRequested(int visit);

private:
    TDadesGrid* makeList();
    TDadesGrid* makeCalendar();
    db::Params selection() const;
    void requestOpenTreatments();

    db::Connection& m_db;
    data::Query m_appointments;
    data::Query m_months;
    QComboBox* m_speciality;
    QCheckBox* m_detail;
    QWidget* m_openTreatments;
    TDadesGrid* m_list;
};
