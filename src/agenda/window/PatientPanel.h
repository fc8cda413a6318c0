#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

/// The patient of the appointment under the agenda's cursor: who it is, how to reach them and what they owe.
namespace agenda {

class PatientPanel : public QWidget {
    Q_OBJECT

public:
    explicit PatientPanel(QWidget* parent = nullptr);

    /// Shows the appointment's patient; a free slot or a block clears the panel.
    void showAppointment(int cita);
    void clear();
    int patient() const { return m_patient; }
    /// Negative for a patient booked by name only.
    int history() const { return m_history; }

    /// After the patient's record was opened from here.
    std::function<void()> onRecordClosed;

    /// Shows a patient at the front desk, which the main menu's invoicing action has just opened. Set by the program
    /// where it has a front desk.
    static std::function<void(int patient)>& showAtFrontDesk();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openRecord();
    void openFrontDesk();

    QLabel* m_name;
    QLabel* m_history_;
    QLabel* m_phones;
    QLabel* m_address;
    QLabel* m_tariff;
    QLabel* m_balance;
    QToolButton* m_remarks;
    int m_patient = 0;
    int m_history = 0;
    int m_cita = 0;
};

}  // namespace agenda
