#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QLineEdit;

/// Edits the remark of one of a patient's antecedents.
class TFAntecedentsObs : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFAntecedentsObs(QWidget* parent = nullptr);

    /// True when the remark was saved.
    bool Mostrar(int node, int patient);

private:
    void save();

    int m_node = 0;
    int m_patient = 0;
    QLabel* m_title;
    QLineEdit* m_remark;
};
