#pragma once

#include "economics/ledger/PaymentMethods.h"
#include "platform/data/MemTable.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TDadesGrid;
class TDtLabel;
class TEditLabelO;

/// Credits what a patient was charged, wholly or in part: a rectifying invoice of an invoice, a credit note of a charge
/// without one, or the rectifying invoice of an advance.
class TFAbonaments : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFAbonaments(QWidget* parent = nullptr);

    /// True once the document is issued.
    bool Mostrar(int patient, int charge);
    /// The document issued.
    int document() const { return m_document; }

private:
    void formShow() override;
    void accept() override;
    void loadLines();
    void tick();
    void recompute();
    void updateButtons();
    /// The one series of the selected lines; none when they are of several.
    std::optional<int> creditedSeries() const;
    void pickFreeNumber();
    economics::Payment repayment() const;

    int m_patient = 0;
    int m_charge = 0;
    bool m_invoiced = false;
    bool m_advance = false;
    int m_series = 0;
    int m_document = 0;
    std::vector<economics::PaymentMethod> m_methods;

    data::MemTable m_lines;
    QWidget* m_linePanel;
    TDadesGrid* m_grid;
    QCheckBox* m_all;
    TDtLabel* m_date;
    TEditLabelO* m_amount;
    TEditLabelO* m_repaid;
    QComboBox* m_method;
    TEditLabelO* m_seriesShown;
    TEditLabelO* m_number;
    QWidget* m_freeNumbers;
    TEditLabelO* m_rest;
    QPushButton* m_generate;
};
