#pragma once

#include "chart/perio/RecordsPage.h"

class QLineEdit;
class QPlainTextEdit;

namespace chart {

class PlaqueChart;
class PlaqueEvolution;

/// The visit's "Índice de placa" page: the patient's plaque indexes by date, the selected one drawn on the arches,
/// and how the index has gone over the records. A new record is stored only when saved.
class TfrIndexPlaca : public RecordsPage {
    Q_OBJECT

public:
    explicit TfrIndexPlaca(QWidget* parent = nullptr);

private:
    void showRecord() override;
    void addRecord() override;
    void editRecord() override;
    void saveRecord() override;
    void cancelRecord() override;
    void followEditing(bool editing) override;
    void toggle(int tooth, int sector);
    void showIndex();

    int m_marked = 0;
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
