#pragma once

#include "platform/forms/Form.h"

class QCheckBox;
class TDtLabel;
class TEditFind;

/// The provisional patients: one is picked to be given a history number, or the old ones are deleted together.
class TFPAcPendents : public forms::Form {
    Q_OBJECT

public:
    TFPAcPendents();

private:
    void formClose() override;
    void assignNumber();
    void deleteOld();

    TEditFind* m_patient;
    QCheckBox* m_deleting;
    TDtLabel* m_until;
};
