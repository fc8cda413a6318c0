#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

#include <QDate>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TDadesGrid;

namespace chart {

class PlaqueChart;
class PlaqueEvolution;

/// The visit's "Índice de placa" page: the patient's plaque indexes by date, the selected one drawn on the arches,
/// and how the index has gone over the records. A new record is stored only when saved.
class TfrIndexPlaca : public forms::Panel {
    Q_OBJECT

public:
    explicit TfrIndexPlaca(QWidget* parent = nullptr);

    void Obrir(int patient, int visit, QDate visitDate);
    void Tancar();

    bool isEditing() const { return m_editing; }

signals:
    void editingChanged(bool editing);

private:
    void showRecord();
    void setEditing(bool editing);
    void addRecord();
    void editRecord();
    void saveRecord();
    void cancelRecord();
    void deleteRecord();
    void toggle(int tooth, int sector);
    void showIndex();

    data::Query m_records;
    int m_patient = 0;
    int m_visit = 0;
    QDate m_visitDate;
    bool m_editing = false;
    int m_marked = 0;

    QToolButton* m_newButton;
    QToolButton* m_editButton;
    QToolButton* m_deleteButton;
    QPushButton* m_save;
    QPushButton* m_cancel;
    TDadesGrid* m_grid;
    PlaqueChart* m_chart;
    QPlainTextEdit* m_remarks;
    QLineEdit* m_index;
    PlaqueEvolution* m_evolution;
};

/// The index of each record as a bar, oldest on the left.
class PlaqueEvolution : public QWidget {
    Q_OBJECT

public:
    explicit PlaqueEvolution(const QString& name, QWidget* parent = nullptr);

    void setRecords(std::vector<std::pair<QDate, int>> records);
    QSize sizeHint() const override { return {400, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::pair<QDate, int>> m_records;
};

}  // namespace chart
