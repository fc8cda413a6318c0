#pragma once

#include "platform/forms/Form.h"

class QPushButton;
class TDtLabel;
class TEditFind;
class TEditLabelO;

namespace controls {
class Choice;
}

/// Adds a patient to a waiting list, or changes an entry.
class TFLlistesNova : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFLlistesNova(QWidget* parent = nullptr);

    /// Edits the entry, or a new one of the list when `entry` is 0. True when it was saved.
    bool Mostrar(int list, const QString& description, int entry = 0);

private:
    void patientChanged();
    void newPatient();
    void save();

    int m_list = 0;
    int m_entry = 0;
    int m_tariff = 0;
    TDtLabel* m_joined;
    controls::Choice* m_priority;
    TEditLabelO* m_remarks;
    TEditFind* m_professional;
    TEditFind* m_patient;
    QPushButton* m_save;
};
