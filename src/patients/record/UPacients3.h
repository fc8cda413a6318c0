#pragma once

#include "platform/forms/Form.h"

class TfrPacients;

/// The patient's record as a dialog, for windows that create, show or number a patient on the spot.
class TFPacients3 : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFPacients3(QWidget* parent = nullptr);

    /// Who opens it. For the agenda, "AG", it stays open after an edit; for anybody else that closes it.
    QString Origen;
    /// The patient's history number; a negative one asks for a number to be given.
    int Historia = 0;
    int Pacient = 0;
    /// The history number of the patient who was saved; 0 when none was.
    int Resultat = 0;

    /// Creates a patient, whose key is left in Pacient. Returns Resultat.
    int Nou();
    void Mostra();

private:
    void formClose() override;

    TfrPacients* m_frame;
};
