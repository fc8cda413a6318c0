#pragma once

#include "platform/forms/Form.h"

class QCheckBox;
class QPushButton;
class TEditFind;
class TEditLabelO;

/// Another tariff or insurer for an appointment and, when ticked, for the patient's record and other appointments.
class TFCitacions_ModTrf : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFCitacions_ModTrf(QWidget* parent = nullptr);

    /// Set before Mostrar: the patient's name and number, and the appointment's date, for the audit rows.
    QString Paciente;
    QString TarifaActual;
    QString HistoriaText;
    int Pacient = 0;
    QString DataText;

    /// The tariff chosen goes into `tariff`; the caller stores it in the appointment, whose key `cita` (0 when it has
    /// none yet) the patient's other appointments leave out. False when cancelled.
    bool Mostrar(int& tariff, int cita);

    /// The description of the tariff chosen.
    QString description() const;

private:
    void formShow() override;

    TEditLabelO* m_patient;
    TEditLabelO* m_current;
    TEditFind* m_new;
    QCheckBox* m_alsoRecord;
    QPushButton* m_accept;
};
