#pragma once

#include "platform/base/Decimal.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace frontdesk {

/// The strip above the front desk's tabs: who the selected patient is, whether the record is inactive, and a mark
/// with the balance of the account.
class PatientPanel : public forms::Panel {
    Q_OBJECT

public:
    enum class Mode { FollowingDay, Consulting, Commercial };

    PatientPanel();

    /// Loads the patient; 0 clears the strip.
    void Auxiliar_Pac(int patient);
    /// Reads the balance again.
    void MostraSaldo();
    void setMode(Mode mode);
    void setCaption(const QString& caption);
    /// "ver presupuestos comerciales" is offered on the budgets' tab only.
    void offerCommercial(bool offered);

    int patient() const { return m_patient; }
    int historyNumber() const { return m_history; }
    bool historyVisible() const { return m_historyVisible; }
    bool wantsInvoices() const { return m_wantsInvoices; }
    /// Positive when the clinic owes the patient.
    Decimal saldo() const { return m_balance; }
    Mode mode() const { return m_mode; }

signals:
    void previousRequested();
    void nextRequested();
    void backRequested();
    void searchRequested();
    void observationsRequested();
    /// The commercial-budget mode was switched on or off.
    void commercialToggled(bool on);

private:
    QLabel* m_name;
    QLabel* m_caption;
    QLabel* m_balanceMark;
    QLabel* m_inactive;
    QToolButton* m_back;
    QToolButton* m_previous;
    QToolButton* m_next;
    QCheckBox* m_commercial;
    Mode m_mode = Mode::FollowingDay;
    int m_patient = 0;
    int m_history = 0;
    bool m_historyVisible = false;
    bool m_wantsInvoices = false;
    Decimal m_balance;
};

}  // namespace frontdesk
