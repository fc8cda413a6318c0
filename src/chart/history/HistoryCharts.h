#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QLineEdit;
class QPlainTextEdit;
class TDadesGrid;

namespace chart {

class BleedingChart;
class PerioChart;
class PlaqueChart;
class PlaqueEvolution;

/// The history's " Periodoncia" page: every periodontal record of the patient, the one chosen drawn as the visit's
/// chart draws it, with nothing that takes input.
class PerioHistoryPage : public forms::Panel {
    Q_OBJECT

public:
    PerioHistoryPage();

    void open(int patient);
    void close();
    bool isEmpty() const { return m_records.isEmpty(); }

private:
    void paint();

    data::Query m_records;
    TDadesGrid* m_grid;
    PerioChart* m_chart;
    QPlainTextEdit* m_remarks;
    BleedingChart* m_bleeding;
};

/// The history's " Índice de placa" page: every plaque index of the patient, the one chosen drawn, and how the
/// index has gone.
class PlaqueHistoryPage : public forms::Panel {
    Q_OBJECT

public:
    PlaqueHistoryPage();

    void open(int patient);
    void close();

private:
    void paint();

    data::Query m_records;
    TDadesGrid* m_grid;
    PlaqueChart* m_chart;
    QPlainTextEdit* m_remarks;
    QLineEdit* m_index;
    PlaqueEvolution* m_evolution;
};

}  // namespace chart
