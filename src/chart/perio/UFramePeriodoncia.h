#pragma once

#include "chart/perio/RecordsPage.h"

class QPlainTextEdit;

namespace chart {

class PerioChart;
class BleedingChart;

/// The visit's "Periodoncia" page: the patient's periodontal records by date, the selected one drawn, with its
/// bleeding and mobility; made, edited and removed here. A new record is stored at once and dropped on cancel.
class TfrPeriodoncia : public RecordsPage {
    Q_OBJECT

public:
    explicit TfrPeriodoncia(QWidget* parent = nullptr);

private:
    void showRecord() override;
    void addRecord() override;
    void editRecord() override;
    void saveRecord() override;
    void cancelRecord() override;
    void followEditing(bool editing) override;
    void opened() override;
    void paintLines();
    void enterDepths(int tooth);
    void toggleBleeding(int tooth, int quarter);
    std::map<int, QString> depthColumns() const;
    std::map<int, int> mobility() const;

    bool m_new = false;
    db::Row m_snapshot;
    db::Value m_shownKey;

    PerioChart* m_chart;
    QPlainTextEdit* m_remarks;
    BleedingChart* m_bleeding;
};

}  // namespace chart
