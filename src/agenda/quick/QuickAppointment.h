#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"

#include <QDate>

class QToolButton;
class TEditFind;
class TEditLabelO;
namespace controls {
class Choice;
}

/// What both quick appointments share: a patient, who may be made on the spot, a tariff and a kind. The patient is
/// booked at once, as an extra appointment at the present time of the host's day.
class QuickAppointment : public forms::Dialog {
    Q_OBJECT

public:
    /// Handed back to the host: the patient and the appointment, both 0 unless one was booked.
    int PacientRetornat = 0;
    int CitaRetornada = 0;

    int Tarifa = 0;

protected:
    /// `caller` is what the patient record is told when it makes a new patient.
    QuickAppointment(const QString& name, const QString& caller, QWidget* parent);

    /// The fields between the patient's and the kind.
    void lay(const std::vector<forms::Item>& fields);
    /// Checks what the dialog itself asks for; false after saying what is missing.
    virtual bool complete();
    virtual int professional() const = 0;
    virtual int module() const = 0;
    void formShow() override;

    QDate m_day;
    TEditFind* const EPacient;

private:
    void patientChanged();
    void newPatient();
    void chooseTariff();
    void book();

    QString m_caller;
    TEditLabelO* m_tariff;
    QToolButton* m_chooseTariff;
    controls::Choice* m_kind;
};
