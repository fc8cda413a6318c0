#pragma once

#include <QWidget>

class TfrZezozudadaruz;

namespace frontdesk {

/// The front desk's tab of the patient's questionnaires, filled in on the visit of the selected appointment.
class QuestionnairesTab : public QWidget {
    Q_OBJECT

public:
    QuestionnairesTab();

    /// Shows the patient's questionnaires. With an appointment (`cita` above 0) its visit is made if need be, and
    /// new questionnaires belong to it; `readOnly` keeps them from being changed.
    void showFor(int patient, int cita, int professional, int module, bool readOnly);
    bool isEditing() const;

signals:
    void editingChanged(bool editing);

private:
    TfrZezozudadaruz* m_frame;
};

}  // namespace frontdesk
