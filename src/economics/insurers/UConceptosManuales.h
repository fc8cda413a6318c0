#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QLineEdit;
class TDadesGrid;
class TDtLabel;
class TEditFind;
class TEditLabelO;

/// The manual concepts of an insurer and a company for a period: amounts that the next run invoices to the insurer.
class TFConceptosManuales : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFConceptosManuales(QWidget* parent = nullptr);

    /// Shows the concepts of the insurer and company from `first` to `last`; new ones are dated `last`.
    void Mostrar(int insurer, int company, QDate first, QDate last);

signals:
    /// A concept was saved or deleted, so that the forecast reloads.
    void conceptsChanged();

private:
    void reload();
    void showCurrent();
    void startNew();
    void save();
    void remove();

    int m_insurer = 0;
    int m_company = 0;
    QDate m_first;
    QDate m_last;
    int m_editing = 0;  ///< the concept shown in the fields; 0 for a new one
    data::Query m_concepts;
    TEditLabelO* m_insurerName;
    TEditLabelO* m_companyName;
    TEditFind* m_concept;
    TEditFind* m_patient;
    TEditFind* m_professional;
    TDtLabel* m_date;
    TEditLabelO* m_units;
    TEditLabelO* m_price;
    QLineEdit* m_remarks;
    QCheckBox* m_settles;
    TDadesGrid* m_grid;
};
