#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class TDadesGrid;
class TDtLabel;

/// Fills a regularisation invoice with what the prices of the insurer's earlier invoices have changed by.
class TFFraMutRegul : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFFraMutRegul(QWidget* parent = nullptr);

    /// For the saved regularisation invoice `document`. 1 once it has been filled, 0 when cancelled.
    int Mostrar(int company, int insurer, QDate date, int document);

private:
    void load();
    void invoice();

    int m_company = 0;
    int m_insurer = 0;
    int m_document = 0;
    QDate m_date;
    data::Query m_invoices;
    TDtLabel* m_from;
    TDtLabel* m_invoiceDate;
    TDadesGrid* m_grid;
    QWidget* m_start;
    QWidget* m_invoiceButton;
    QWidget* m_cancel;
};
