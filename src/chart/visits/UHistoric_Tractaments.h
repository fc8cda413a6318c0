#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

/// "Tratamientos del paciente": what the patient was treated with that belongs to a budget, newest first.
class TFHistoric_Tractaments : public forms::Form {
    Q_OBJECT

public:
    explicit TFHistoric_Tractaments(int patient);

    /// Opens one for the patient, not modal; it deletes itself when closed.
    static void show(int patient, QWidget* parent);

private:
    void formClose() override;

    data::Query TTractaments;
};
