#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class TDadesGrid;

/// The imaging programs of this computer; a double click opens one on the patient.
class TFEnlaces : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFEnlaces(QWidget* parent = nullptr);

    /// Shows the programs for the patient.
    void Mostrar(int patient);
    /// Opens the current row's program on the patient.
    void openCurrent();

    int Pacient = 0;
    data::Query TApps;

private:
    TDadesGrid* m_grid;
};
