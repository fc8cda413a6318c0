#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class TDadesGrid;
class TEditFind;

/// A patient's appointments, with the patient's contact data; the pending ones chosen can be deleted. It floats over
/// the other windows.
class TFCitesPacient : public forms::Dialog {
    Q_OBJECT

public:
    /// Shows the list, raising the one already open. It starts on the patient of the agenda's appointment.
    static TFCitesPacient* open(QWidget* parent = nullptr);

    /// Lists the patient's appointments.
    void TreuDades(int patient);
    /// Deletes the chosen appointments that are still pending, after asking.
    void TreuCita();

    /// What listing 1235 prints of the patient: the appointments with the professionals that the user may see.
    static QString listingMaster(int patient, int user);

    data::Query TPacients;
    data::Query TCitacions;

private:
    explicit TFCitesPacient(QWidget* parent);
    void formShow() override;
    void formClose() override;
    void print();
    void showRemarks();
    void DadesGrid1DblClick();

    TEditFind* m_patient;
    TDadesGrid* m_list;
};
