#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

#include <QDate>

class QPlainTextEdit;
class QToolButton;
class TDadesGrid;

namespace chart {

class PerioChart;
class BleedingChart;

/// The visit's "Periodoncia" page: the patient's periodontal records by date, the selected one drawn, with its
/// bleeding and mobility; made, edited and removed here. A new record is stored at once and dropped on cancel.
class TfrPeriodoncia : public forms::Panel {
    Q_OBJECT

public:
    explicit TfrPeriodoncia(QWidget* parent = nullptr);

    /// Shows the patient's records; new ones belong to the visit and take its date.
    void Obrir(int patient, int visit, QDate visitDate);
    void Tancar();

    bool isEditing() const { return m_editing; }

signals:
    /// The host keeps the user from leaving the visit while a record is being edited.
    void editingChanged(bool editing);

private:
    void showRecord();
    void paintLines();
    void setEditing(bool editing, bool isNew = false);
    void addRecord();
    void editRecord();
    void saveRecord();
    void cancelRecord();
    void deleteRecord();
    void enterDepths(int tooth);
    void toggleBleeding(int tooth, int quarter);
    std::map<int, QString> depthColumns() const;

    data::Query m_records;
    int m_patient = 0;
    int m_visit = 0;
    QDate m_visitDate;
    bool m_editing = false;
    bool m_new = false;
    db::Row m_snapshot;
    db::Value m_shownKey;

    QToolButton* m_newButton;
    QToolButton* m_editButton;
    QToolButton* m_deleteButton;
    QToolButton* m_colours;
    QPushButton* m_save;
    QPushButton* m_cancel;
    PerioChart* m_chart;
    TDadesGrid* m_grid;
    QPlainTextEdit* m_remarks;
    BleedingChart* m_bleeding;
};

}  // namespace chart
