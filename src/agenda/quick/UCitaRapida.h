#pragma once

#include "agenda/quick/QuickAppointment.h"

namespace controls {
class Choice;
}

/// The quick appointment of the visits' day list: for its professional, in one of their specialities.
class TFCitaRapida : public QuickAppointment {
    Q_OBJECT

public:
    explicit TFCitaRapida(QWidget* parent = nullptr);

    /// Books a patient who turned up on `day` with the professional. Returns the appointment, 0 when cancelled.
    int Mostrar(int professional, QDate day);

    int Professional = 0;

private:
    void formShow() override;
    int professional() const override { return Professional; }
    int module() const override;

    controls::Choice* const CB;
};
