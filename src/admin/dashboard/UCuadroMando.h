#pragma once

#include "controls/Controls.h"
#include "platform/data/MemTable.h"

class QButtonGroup;
class QChartView;
class QSpinBox;

/// The clinic's figures of a year, month by month, for one of five groups: as a table and as a bar chart.
class TFCuadroMando : public forms::Form {
    Q_OBJECT

public:
    TFCuadroMando();

    /// Shows the chosen group's stored figures for the year; nothing while no group is chosen.
    void Obrir();
    /// Computes the figures afresh, and shows them.
    void sbActualitzarClick();
    /// Keeps the table as the user prints it, and prints it.
    void sbImprimeClick();
    /// Writes the table to a spreadsheet file.
    void exportTo(const QString& fileName);

    int group() const;
    int year() const;

    data::MemTable mdDades;

private:
    QButtonGroup* m_groups;
    QSpinBox* m_year;
    QLabel* m_explanation;
    QChartView* m_chart;
    TDadesGrid* m_grid;
    QString m_chartTitle;
};
