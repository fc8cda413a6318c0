#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QLabel;
class QPlainTextEdit;
class QToolButton;
class TDadesGrid;
class TDBEditLabel;
class TDBFind;

namespace chart {

class Odontogram;
class SurfacePicker;

/// The visit's "Situación bucal inicial" page: what the patient's mouth showed on coming to the clinic, recorded as
/// treatments on teeth and drawn as the initial odontogram, with a remark. The records are the patient's, not the
/// visit's: they can be changed at any visit.
class TfrSituacioBucal : public forms::Panel {
    Q_OBJECT

public:
    explicit TfrSituacioBucal(QWidget* parent = nullptr);

    /// The patient's records, with the treatments of that speciality.
    void Obrir(int patient, int speciality);
    void Tancar();

    bool isEditing() const { return m_editing; }

private:
    void repaint();
    void setEditing(bool editing, const QString& state = {});
    void showTreatment();
    void addRecord();
    void editRecord();
    void saveRecord();
    void cancelRecord();
    void deleteRecord();
    /// "Añadir tratamientos": many records at once, chosen on the teeth.
    void addMany();
    /// A tooth clicked on the drawing goes to "De pieza", or to "A pieza" once the first is set.
    void PonPieza(int tooth);
    void openToothStates();
    void loadRemark();
    void saveRemark();
    bool eventFilter(QObject* watched, QEvent* event) override;

    data::Query m_records;
    int m_patient = 0;
    bool m_editing = false;
    bool m_remarkLoaded = false;

    QToolButton* m_new;
    QToolButton* m_edit;
    QToolButton* m_delete;
    QToolButton* m_save;
    QToolButton* m_cancel;
    QToolButton* m_addMany;
    QLabel* m_state;
    TDBFind* m_treatment;
    TDBEditLabel* m_units;
    TDBEditLabel* m_from;
    TDBEditLabel* m_to;
    TDBEditLabel* m_remarkOfRecord;
    SurfacePicker* m_surfaces;
    Odontogram* m_chart;
    TDadesGrid* m_grid;
    QPlainTextEdit* m_remark;
};

}  // namespace chart
