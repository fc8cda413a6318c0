#pragma once

#include "controls/Controls.h"

#include <QCheckBox>

/// Records that a laboratory job came back, and what it cost. Nothing is written until "Aceptar".
class TFRecepcion : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFRecepcion(QWidget* parent = nullptr);

    /// The treatment line whose job is made when Mostrar is given job 0.
    int VisitaTractament = 0;

    /// True when the reception was accepted. Job 0 makes, on "Aceptar", a job of no laboratory for VisitaTractament.
    bool Mostrar(int job);

    /// The job written by the last accepted reception.
    int job() const { return m_job; }

private:
    void load(int job);
    void receive();

    int m_job = 0;
    TEditLabelO* m_reference;
    TEditLabelO* m_patient;
    TEditLabelO* m_laboratory;
    TEditLabelO* m_treatment;
    QCheckBox* m_received;
    TEditLabelO* m_amount;
    TDtLabel* m_date;
    TEditLabelO* m_remarks;
};
