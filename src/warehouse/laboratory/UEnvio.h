#pragma once

#include "controls/Controls.h"

/// Sends a treatment line's job to a laboratory. Nothing is written until "Aceptar".
class TFEnvio : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFEnvio(QWidget* parent = nullptr);

    /// True when the job was sent; `job` is then its key.
    bool Mostrar(int line, int& job);

private:
    void send();

    int m_line = 0;
    int m_job = 0;
    TEditLabelO* m_patient;
    TEditLabelO* m_treatment;
    TEditFind* m_laboratory;
    TEditLabelO* m_reference;
    TEditLabelO* m_remarks;
    TDtLabel* m_expected;
};
