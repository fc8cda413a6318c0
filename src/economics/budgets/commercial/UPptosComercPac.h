#pragma once

#include "platform/forms/Form.h"

class TEditLabelO;
class TEditFind;

namespace controls {
class Choice;
}

namespace economics::budgets {

/// "Presupuesto comercial - Datos cliente": a prospective client, registered without a history number and with a
/// placeholder appointment of the day, to whom a budget is then offered.
class TFPptosComercPac : public forms::Dialog {
    Q_OBJECT

public:
    /// `day` is the front desk's.
    TFPptosComercPac(QDate day, QWidget* parent = nullptr);

    /// After "Grabar": the new patient, and the professional and module of the budget to come.
    int patient() const { return m_patient; }
    int professional() const { return m_professional; }
    int module() const { return m_module; }

private:
    void formClose() override;
    void save();

    QDate m_day;
    int m_patient = 0;
    int m_professional = 0;
    int m_module = 0;
    TEditLabelO* m_name;
    TEditLabelO* m_surname1;
    TEditLabelO* m_surname2;
    TEditLabelO* m_address;
    TEditFind* m_town;
    TEditLabelO* m_postcode;
    TEditLabelO* m_phone1;
    TEditLabelO* m_phone2;
    TEditLabelO* m_nif;
    controls::Choice* m_origin;
    controls::Choice* m_professionals;
};

}  // namespace economics::budgets
