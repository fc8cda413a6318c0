#pragma once

#include "economics/ledger/PaymentMethods.h"
#include "platform/data/MemTable.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TDadesGrid;
class TEditLabelO;

/// Money that a patient pays or is paid at the desk: an advance, a refund of the deposit, or the collection of some
/// of the pending charges, which pays back when the charge is a credit.
class TFCobrosPagos : public forms::Dialog {
    Q_OBJECT

public:
    enum Mode { Anticipo = 0, Reintegro = 1, Cobro = 2 };

    explicit TFCobrosPagos(QWidget* parent = nullptr);

    /// Collecting: the charge to mark, and its total; a negative one pays back.
    int Carrec = 0;
    Decimal TotalCarrec;
    /// An advance on a budget, which may not exceed its total.
    int Pressupost = 0;
    Decimal TotalPressupost;

    /// True once a movement is recorded.
    bool Mostrar(int patient, int mode);
    /// The document written: the advance, the refund, or the charge collected.
    int document() const { return m_document; }

private:
    void formShow() override;
    void accept() override;
    void loadMethods(economics::MethodUse use);
    void loadCharges();
    void loadDeposits();
    void tick(bool checked);
    void followMethod();
    void followInvoiceCompany();
    void pickFreeNumber();
    void updateAccept();
    void fit();
    economics::PaymentMethod method() const;
    economics::Payment payment() const;
    void recordAdvance();
    void recordRefund();
    void recordCollection();

    int m_mode = Cobro;
    int m_patient = 0;
    int m_history = 0;
    int m_instalment = 0;
    int m_document = 0;
    Decimal m_toCollect;
    std::vector<economics::PaymentMethod> m_methods;
    std::vector<int> m_companies;

    data::MemTable m_charges;
    data::MemTable m_deposits;
    QLabel* m_title;
    QComboBox* m_method;
    TEditLabelO* m_date;
    TEditLabelO* m_amount;
    TEditLabelO* m_pending;
    TDadesGrid* m_chargeList;
    QWidget* m_depositPanel;
    QLabel* m_available;
    QCheckBox* m_manual;
    TDadesGrid* m_depositList;
    QWidget* m_depositNote;
    QCheckBox* m_invoice;
    QWidget* m_invoicePanel;
    QComboBox* m_company;
    TEditLabelO* m_series;
    TEditLabelO* m_number;
    QWidget* m_freeNumbers;
    QWidget* m_accept;
};
