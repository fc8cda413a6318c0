#pragma once

#include "platform/data/MemTable.h"
#include "platform/forms/Form.h"

class QLabel;
class QPushButton;
class TDtLabel;
class TEditLabelO;

namespace controls {
class Choice;
}
namespace economics::budgets {
class DirectDebitWriter;
}
namespace forms {
class Tabs;
}

/// "Facturación automática de presupuestos": the direct debits due in a range of dates, invoiced in one run into a
/// file for the bank; the files made, which may be written again or undone; and the budgets by state.
class TFFacturacio_Pre : public forms::Form {
    Q_OBJECT

public:
    TFFacturacio_Pre();
    ~TFFacturacio_Pre() override;

    /// Computes the forecast again; `quiet` says nothing of an empty one.
    void forecast(bool quiet = false);
    /// Writes a file's receipts, asking where; false when the writer reported errors.
    bool writeFile(int file);

private:
    void formShow() override;
    void formClose() override;
    /// Whether the range runs forwards; if not, says so of the date just changed and puts the user back in it.
    bool rangeIsRight(TDtLabel* changed);
    void refresh();
    void listFiles();
    void listStates();
    void run();
    void regenerate();
    void undoRun();
    void editDebtor();
    void saveDebtor();
    void Botons();
    int bank() const;

    data::MemTable m_forecast;
    data::MemTable m_files;
    data::MemTable m_fileInstalments;
    data::MemTable m_states;
    TDtLabel* m_from;
    TDtLabel* m_to;
    TDtLabel* m_chargeDate;
    controls::Choice* m_bank;
    QLabel* m_total;
    forms::Tabs* m_pages;
    QWidget* m_forecastPage;
    QWidget* m_filesPage;
    QWidget* m_statesPage;
    controls::Choice* m_filter;
    QWidget* m_debtor;
    int m_debtorBudget = 0;
    TEditLabelO* m_holder;
    TEditLabelO* m_document;
    TEditLabelO* m_iban;
    QPushButton* m_regenerate;
    QPushButton* m_undo;
    QPushButton* m_compute;
    QPushButton* m_printForecast;
    QPushButton* m_invoice;
    /// The file writer that the wiring provides; null when there is none, and then no file is offered.
    economics::budgets::DirectDebitWriter* SEPA19XML1;
};
