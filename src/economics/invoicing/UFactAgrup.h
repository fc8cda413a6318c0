#pragma once

#include "platform/data/MemTable.h"
#include "platform/forms/Form.h"

class QComboBox;
class TDadesGrid;
class TDtLabel;
class TEditLabelO;

/// Gives several uninvoiced charges of one patient and one company a single invoice.
class TFFactAgrup : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFFactAgrup(QWidget* parent = nullptr);

    /// The charge to start from, which is marked, and its patient.
    int Carrec = 0;
    int Pacient = 0;

    /// True once the invoice is issued.
    bool Mostrar();

private:
    void formShow() override;
    void accept() override;
    int company() const;
    void loadCharges();
    void markAll(bool marked);
    void refreshLines();
    void updateButtons();
    /// The one series of the marked charges; refuses, telling why, when they are of several.
    std::optional<int> markedSeries() const;
    void pickFreeNumber();

    std::vector<int> m_companies;
    bool m_ready = false;
    data::MemTable m_charges;
    data::MemTable m_lines;
    QComboBox* m_company;
    TEditLabelO* m_series;
    TEditLabelO* m_number;
    QWidget* m_freeNumbers;
    TDtLabel* m_date;
    TDadesGrid* m_chargeList;
    QWidget* m_generate;
};
