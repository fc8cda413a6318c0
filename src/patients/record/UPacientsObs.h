#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QLabel;

/// A patient's general remarks, for windows that have no patient frame. Set Pacient, then exec().
class TFPacientsObs : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFPacientsObs(QWidget* parent = nullptr);

    int Pacient = 0;

private:
    void formShow() override;
    bool formCloseQuery() override { return !m_patient.isEditing(); }

    data::Query m_patient;
    QLabel* m_title;
};
