#pragma once

#include "platform/data/Query.h"

#include <QWidget>

class QComboBox;
class TDadesGrid;
class TDtLabel;
class TEditLabelO;

namespace economics::insurers {

/// The insurers' documents of a month: their totals, turning a pro-forma into an invoice, and deleting.
class IssuedDocumentsPage : public QWidget {
    Q_OBJECT

public:
    explicit IssuedDocumentsPage(QWidget* parent = nullptr);

    /// The rows to put the filter lists on; -1 and empty keep theirs.
    struct Showing {
        int company = -1;
        int insurer = -1;
        int kind = -1;
        QString month;  ///< "yyyy/mm"
    };
    /// Fills the filter lists again.
    void reloadLists(const Showing& show);
    void reloadLists() { reloadLists(Showing{}); }
    void reload();
    int current() const;

private:
    void follow();
    void convert();
    void remove();
    void print();

    data::Query m_documents;
    std::vector<std::pair<int, int>> m_insurers, m_companies, m_kinds;
    QStringList m_months;
    QComboBox* m_insurer;
    QComboBox* m_company;
    QComboBox* m_kind;
    QComboBox* m_month;
    TDadesGrid* m_grid;
    TEditLabelO* m_count;
    TEditLabelO* m_net;
    TEditLabelO* m_collected;
    TDtLabel* m_date;
    TDtLabel* m_due;
    QWidget* m_convertButton;
    QWidget* m_deleteButton;
    QWidget* m_printButton;
};

}  // namespace economics::insurers
