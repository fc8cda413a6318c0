#pragma once

#include "economics/budgets/frame/BudgetHost.h"
#include "platform/forms/Form.h"

class QLabel;
class QToolButton;

namespace economics::budgets {
class TfrPptos;
}

/// "Presupuestos": the budgets of any patient, under a strip that chooses the patient and shows the balance.
class TFPressupostos : public forms::Form, private economics::budgets::BudgetHost {
    Q_OBJECT

public:
    TFPressupostos();

    /// Loads a patient; 0 for none.
    void MostraPacient(int patient);
    void PonSaldo();
    void TreuPptos();
    economics::budgets::TfrPptos& frame() { return *m_frame; }

private:
    void formClose() override;
    void neighbour(bool next);
    void choosePatient();

    int patient() const override { return m_patient; }
    int history() const override { return m_history; }
    int newBudgetProfessional() const override { return 0; }
    void editingChanged(bool editing) override;
    void ledgerChanged() override { PonSaldo(); }

    int m_patient = 0;
    int m_history = 0;
    QWidget* m_strip = nullptr;
    QLabel* m_name;
    QLabel* m_balance;
    QLabel* m_inactive;
    economics::budgets::TfrPptos* m_frame;
};
