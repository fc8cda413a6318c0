#pragma once

#include "patients/record/Patients.h"
#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QPushButton;
class TBBNavigator;

namespace patients {
class RecordFields;
}

/// The one editor of a patient's record. It tells its host what happens through its signals.
class TfrPacients : public forms::Frame {
    Q_OBJECT

public:
    explicit TfrPacients(QWidget* parent = nullptr);

    /// The host's code. Only the patient file, "FP", may delete and merge.
    QString Origen;
    /// The host shows one given patient, so no other can be created.
    bool Consulta = false;

    /// Reads how history numbers are given, and sets the buttons. Call it once the fields above are set.
    void ControlEdicio();
    void Botons(bool editing);

    /// Shows that patient, or none for 0. An edit under way is discarded.
    void showPatient(int key);
    /// 0 when none is shown.
    int patient() const { return TPacients["PACREGISTRE"].toInt(); }
    bool isEditing() const { return TPacients.isEditing(); }
    void focusFirstField();

    /// Edits a provisional patient, who is given a history number on saving.
    void AssignarHistoria(int patient);

    void sbNuevoPacClick();
    void sbEditarPacClick();
    void sbOkPacClick();
    void sbCancelPacClick();

    data::Query TPacients;

signals:
    /// The host should keep the user from leaving, or changing patient, while this is true.
    void editingChanged(bool editing);
    /// `assigned` when it ended an AssignarHistoria().
    void saved(int patient, int historia, bool assigned);
    void cancelled(bool assigning);

private:
    QPushButton* makePrintButton();
    void fillNewRecord();
    void completeRecord();
    void storeWithRecord();
    void followState();
    bool needsNumber() const;
    bool mayChange();
    bool passesChecks();
    bool EsDoblePac();
    void remove();
    void merge();

    db::Connection& m_db;
    patients::HistoryRange m_range;
    bool m_assigning = false;
    bool m_retariff = false;
    bool m_wasEditing = false;
    int m_unsavedPatient = 0;

    TBBNavigator* m_navigator;
    patients::RecordFields* m_fields;
    QPushButton* m_new;
    QPushButton* m_edit;
    QPushButton* m_print;
    QWidgetList m_whileEditing;
    QWidgetList m_onlyInFile;
};
