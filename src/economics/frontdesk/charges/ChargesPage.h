#pragma once

#include "economics/frontdesk/DeskRights.h"
#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QLabel;
class QPushButton;
class QToolButton;
class TDadesGrid;

namespace frontdesk {

/// The " Cobros " tab: the patient's charges, invoices, credits and advances, each with its lines and the movements
/// that paid it, and the commands that collect, invoice, credit and cancel.
class ChargesPage : public forms::Panel {
    Q_OBJECT

public:
    ChargesPage();

    void setRights(const DeskRights& rights) { m_rights = rights; }

    /// Shows the patient's documents, on `charge` if it is there, else on the current one.
    void TreuCarrecs(int patient, int charge = 0);
    /// Enables the commands that suit the current document and movement.
    void Botons();

signals:
    /// The balance may have changed.
    void ledgerChanged();

private:
    DeskRights m_rights;
    void afterCommand(int charge = 0);
    void cancelInvoice();
    void returnCollection();
    void deleteCollection();
    void cancelCredit();
    void printDocument(int listing);
    void printReceipt();
    void showBalance();
    void AfterScrollDetalls();
    void showDetail(const QString& header, int option, int charge, int movement);
    bool noPending();

    data::Query m_charges;
    data::Query m_lines;
    data::Query m_movements;
    data::Query m_detail;
    int m_patient = 0;
    TDadesGrid* m_chargeGrid;
    QLabel* m_balance;
    QLabel* m_sums;
    QWidget* m_detailPanel;
    QLabel* m_detailHeader;
    QLabel* m_available;
    QPushButton* m_collect;
    QToolButton* m_print;
    QAction* m_printDocument;
    QAction* m_printTicket;
    QAction* m_printReceipt;
    QPushButton* m_invoice;
    QPushButton* m_uninvoice;
    QPushButton* m_credit;
    QPushButton* m_uncredit;
    QPushButton* m_return;
    QPushButton* m_delete;
    QPushButton* m_receipt;
    QPushButton* m_refunds;
    QPushButton* m_advances;
    QPushButton* m_global;
    QPushButton* m_transfer;
};

}  // namespace frontdesk
