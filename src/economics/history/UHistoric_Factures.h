#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QRadioButton;
class TDadesGrid;
class TDtLabel;
class TEditFind;

/// The documents and the movements of money of a period, with their totals, to look at and export. It only reads.
class TFHistoric_Factures : public forms::Form {
    Q_OBJECT

public:
    explicit TFHistoric_Factures(QWidget* parent = nullptr);

private:
    struct Range {
        int first = 0;
        int last = 0;
    };

    void formShow() override;
    void formClose() override;
    QWidget* documentsPage();
    QWidget* movementsPage();
    /// Any change of a page's filters empties its list until it is asked for again.
    void closeDocuments();
    void closeMovements();
    void loadDocuments();
    void loadMovements();
    static Range rangeOf(QCheckBox* all, TEditFind* chosen, int first);

    QString m_documentsSql;
    data::Query m_documents;
    data::Query m_movements;
    TDtLabel* m_documentsFrom;
    TDtLabel* m_documentsTo;
    QRadioButton* m_byChargeDate;
    QCheckBox* m_charges;
    QCheckBox* m_invoices;
    QCheckBox* m_credits;
    QCheckBox* m_allPatients;
    TEditFind* m_patient;
    QCheckBox* m_allTariffs;
    TEditFind* m_tariff;
    QWidget* m_showDocuments;
    QWidget* m_exportDocuments;
    TDadesGrid* m_documentsGrid;

    TDtLabel* m_movementsFrom;
    TDtLabel* m_movementsTo;
    QCheckBox* m_collections;
    QCheckBox* m_advances;
    QCheckBox* m_refunds;
    QCheckBox* m_patients;
    QCheckBox* m_insurers;
    QCheckBox* m_allMethods;
    TEditFind* m_method;
    QWidget* m_showMovements;
    QWidget* m_exportMovements;
    TDadesGrid* m_movementsGrid;
};
