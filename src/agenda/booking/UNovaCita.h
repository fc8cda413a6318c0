#pragma once

#include "agenda/book/Booking.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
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

/// Books one appointment, or a series, at the hour that was clicked in the agenda: for a registered patient or for
/// somebody typed by name.
class TFNovaCita : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFNovaCita(QWidget* parent = nullptr);

    /// Returns the key of the appointment's first row; 0 when nothing was booked.
    int Mostrar(int professional, int patient, int history, QDate date, bool fromPending, const QString& hour);
    /// From the boxes' day: books in that box at that hour for the professional, who may be changed.
    int MostrarOcupacio(int box, int professional, QDate date, const QString& hour);

    /// Set before Mostrar: the waiting list's entry that is booked, and the urgency mode.
    int LlistaEspera = 0;
    bool ObrirUrgencia = false;
    /// After a booking, before the dialog closes: the agenda reloads.
    std::function<void()> onBooked;

private:
    void formShow() override;
    void formClose() override;

    void fillHours();
    void pickHour();
    void urgencyMode();
    void professionalChanged();
    void specialityChanged();
    void treatmentChanged();
    void patientChanged();
    void multipleChanged();
    void smsTicked();
    void addTreatment();
    void refreshLimit();
    void save();
    /// The booking as the dialog has it, without the patient.
    agenda::Booking booking() const;
    /// Finds who is booked; false when the user stopped.
    bool choosePatient(agenda::Booking& booking);
    /// Another tariff or insurer for the registered patient's appointment.
    void chooseTariff();

    int m_professional = 0;
    bool m_professionalGivenEditable = false;
    int m_patientGiven = 0;
    bool m_fromPending = false;
    QDate m_date;
    QString m_hourGiven;
    int m_interval = 10;
    int m_tariff = 0;
    QToolButton* m_chooseTariff = nullptr;
    int m_result = 0;
    bool m_isExtra = false;

    QListWidget* m_hours;
    QLabel* m_dayLabel;
    TEditLabelO* m_hour;
    QLabel* m_extraBanner;
    QLabel* m_limitBanner;
    TEditFind* m_professionalField;
    controls::Choice* m_speciality;
    TEditFind* m_treatment;
    agenda::MinutesBox* m_minutes;
    controls::Choice* m_box;
    controls::Choice* m_kind;
    QPushButton* m_addTreatment;
    agenda::ExtraTreatments* m_extras;
    TEditLabelO* m_remark;
    QCheckBox* m_multiple;
    QWidget* m_seriesPanel;
    TEditLabelO* m_visits;
    QComboBox* m_rhythm;
    QWidget* m_weekdays;
    QList<QCheckBox*> m_weekdayBoxes;
    QSpinBox* m_step;
    QComboBox* m_fallback;
    TEditFind* m_patient;
    TEditLabelO* m_patientTariff;
    TEditLabelO* m_name;
    TEditLabelO* m_surname;
    TEditLabelO* m_secondSurname;
    TEditLabelO* m_phone;
    TEditLabelO* m_mobile;
    TEditLabelO* m_nif;
    TEditFind* m_newTariff;
    QCheckBox* m_sms;
    QPushButton* m_urgency;
};
