#pragma once

#include "agenda/book/Changes.h"
#include "platform/forms/Form.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QToolButton;
class TEditFind;
class TEditLabelO;

namespace controls {
class Choice;
}

namespace agenda {
class ExtraTreatments;
class MinutesBox;
}  // namespace agenda

/// Changes what an appointment is, without moving it: treatments and length, box, kind, speciality and remark; and the
/// particulars of a patient who was booked by name.
class TFModificaCita : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFModificaCita(QWidget* parent = nullptr);

    /// True when the change was saved. `extra` is not used; `box` is the one that new treatments are proposed.
    bool Mostrar(int module, int interval, int cita, int extra, int box);

private:
    void formShow() override;
    void formClose() override;
    void treatmentChanged();
    void specialityChanged();
    void addTreatment(const agenda::Treatment& treatment = {});
    void save();
    void chooseTariff();
    std::vector<agenda::Treatment> treatments() const;

    agenda::Appointment m_appointment;
    std::vector<agenda::Treatment> m_treatments;
    int m_interval = 10;
    bool m_saved = false;

    TEditFind* m_treatment;
    agenda::MinutesBox* m_minutes;
    QPushButton* m_addTreatment;
    agenda::ExtraTreatments* m_extras;
    controls::Choice* m_box;
    controls::Choice* m_kind;
    controls::Choice* m_speciality;
    TEditLabelO* m_remark;
    TEditLabelO* m_tariff;
    QToolButton* m_chooseTariff;
    /// The tariff chosen with its button; none while it is the appointment's.
    std::optional<int> m_chosenTariff;
    QWidget* m_patientPanel;
    TEditLabelO* m_name;
    TEditLabelO* m_surname;
    TEditLabelO* m_secondSurname;
    TEditLabelO* m_phone;
    TEditLabelO* m_mobile;
    TEditLabelO* m_nif;
    QCheckBox* m_sms;
    db::Row m_patient;
};
