#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TEditFind;

/// "Próxima visita": when the patient should come back, and a recall notice, for the visit just finished.
class TFPropera : public forms::Dialog {
    Q_OBJECT

public:
    TFPropera(int visit, QDate visitDate, int patient, int professional, QWidget* parent = nullptr);

private:
    void formShow() override;
    void saveNextVisit();
    void saveRecall();

    int m_visit;
    QDate m_visitDate;
    int m_patient;
    int m_professional;  ///< the visit's, who is told of the recall
    TEditFind* m_nextProfessional;
    QComboBox* m_nextPreset;
    QDateEdit* m_nextDate;
    QPushButton* m_saveNext;
    QComboBox* m_recallPreset;
    QDateEdit* m_recallDate;
    QComboBox* m_recallKind;
    QLineEdit* m_recallText;
    QPushButton* m_saveRecall;
};
