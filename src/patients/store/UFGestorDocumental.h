#pragma once

#include "platform/forms/Form.h"

class QLabel;
class TfrImatges;

/// One patient's store outside the visit workspace, with a patient chooser of its own.
class TFGestorDocumental : public forms::Form {
    Q_OBJECT

public:
    TFGestorDocumental();

    /// Shows the patient of that key; 0 shows nobody, with nothing to add.
    void MostraPacient(int patient);
    void search();
    void previous();
    void next();

    TfrImatges& store() const { return *m_store; }
    int patient() const { return m_patient; }

private:
    void formShow() override;

    TfrImatges* m_store;
    QWidget* m_patientPanel;
    QLabel* m_history;
    QLabel* m_name;
    QLabel* m_inactive;
    int m_patient = 0;
    int m_historyNumber = 0;
};
