#pragma once

#include "agenda/quick/QuickAppointment.h"

/// The quick appointment of the front desk, which also asks for the professional: this computer's, at first.
class TFCitaRapida2 : public QuickAppointment {
    Q_OBJECT

public:
    explicit TFCitaRapida2(QWidget* parent = nullptr);

    /// Books a patient who turned up on `day`. Returns the appointment, 0 when cancelled.
    int Mostrar(QDate day);

private:
    void formShow() override;
    bool complete() override;
    int professional() const override;
    int module() const override;

    TEditFind* const EProfesional;
};
