#pragma once

#include "economics/invoicing/PeriodInvoicing.h"
#include "platform/data/MemTable.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;
class QTimer;
class TDadesGrid;
class TDtLabel;
class TEditLabelO;

/// Invoices a period's charges in bulk, up to a total and a ceiling per patient; numbers the provisional invoices of a
/// period and takes the numbers from its invoices. One at a time, inside the main window: ObrirFormulari opens it.
class TFFactGlobal : public forms::Form {
    Q_OBJECT

public:
    explicit TFFactGlobal(QWidget* parent = nullptr);

signals:
    /// Invoices were issued, renumbered or cancelled, so that windows showing the charges can reload them.
    void invoicesChanged();

private:
    void formShow() override;
    void formClose() override;
    QWidget* options();
    QWidget* invoicing();

    economics::PeriodFilter filter() const;
    /// The series bounds: the chosen one when it filters, else all.
    std::optional<int> series() const;
    void reload();
    void load(bool preselecting);
    void refreshInvoiced();
    void toggle();
    void toggleAll();
    void updateTotal();
    void followInvoiceKind();
    void invoice();
    void renumber();
    void cancelPeriod();

    std::vector<int> m_methods;
    std::vector<int> m_professionals;
    bool m_accounting = false;
    data::MemTable m_charges;
    QTimer* m_delay;

    TDtLabel* m_from;
    TDtLabel* m_to;
    TEditLabelO* m_perPatient;
    TEditLabelO* m_ceiling;
    QCheckBox* m_onlyCollected;
    QCheckBox* m_byCollection;
    QCheckBox* m_credits;
    QCheckBox* m_hideInvoiced;
    QSpinBox* m_series;
    QCheckBox* m_filterSeries;
    QComboBox* m_method;
    QComboBox* m_professional;
    QComboBox* m_order;
    TEditLabelO* m_invoiced;
    QWidget* m_optionPanel;
    TDadesGrid* m_grid;
    QWidget* m_invoicingPanel;
    TEditLabelO* m_total;
    QRadioButton* m_perCharge;
    QRadioButton* m_perPatientInvoice;
    QRadioButton* m_givenDate;
    QRadioButton* m_collectionDate;
    QRadioButton* m_chargeDate;
    TDtLabel* m_invoiceDate;
    QWidget* m_invoiceButton;
};
