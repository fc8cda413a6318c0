#pragma once

#include "platform/base/Decimal.h"
#include "platform/data/Query.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QTimer;
class QToolButton;
class TDadesGrid;
class TDtLabel;
class TEditFind;
class TEditLabelO;

namespace economics::insurers {

struct Documents;

/// What can be invoiced to an insurer for a company and a period, ticked line by line, and the invoicing run.
class ForecastPage : public QWidget {
    Q_OBJECT

public:
    explicit ForecastPage(QWidget* parent = nullptr);

    /// The company chosen here is the one of every page.
    int company() const;
    int insurer() const;
    void reload();

signals:
    /// A run made these documents: invoices, or pro-formas.
    void invoiced(int first, bool proforma, QDate from, QDate to);

private:
    QString select() const;
    db::Params params() const;
    /// The forecast's statement with its values in it, as listings take it.
    QString printedSelect() const;
    void printForecast();
    void insurerChosen();
    void specialitiesTicked();
    void freeNumber();
    void toggle();
    void toggleAll();
    void placeCheckAll();
    void sum();
    void invoice();

    data::Query m_lines;
    Decimal m_sum;  ///< of IMPORTE_SELEC over the lines
    std::vector<int> m_companies;
    TEditFind* m_insurer;
    QComboBox* m_company;
    TDtLabel* m_from;
    TDtLabel* m_to;
    QButtonGroup* m_authorisation;
    QCheckBox* m_onlyAtEp;
    QButtonGroup* m_format;
    QButtonGroup* m_document;
    TDtLabel* m_date;
    TDtLabel* m_due;
    TEditLabelO* m_number;
    TEditLabelO* m_total;
    TDadesGrid* m_grid;
    QWidget* m_invoiceButton;
    QWidget* m_conceptsButton;
    QWidget* m_freeNumber;
    QListWidget* m_specialities;
    std::vector<int> m_specialityKeys;
    QLabel* m_ticked;
    QTimer* m_delay;
    QToolButton* m_checkAll;
};

}  // namespace economics::insurers
