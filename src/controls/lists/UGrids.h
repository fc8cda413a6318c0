#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QPushButton;
class TDadesGrid;

/// What the user made of a TFGrids list.
struct GridsChoice {
    int result = 0;  ///< 1 for a chosen row or "a new patient"; 0 for no rows, a "no" or a cancellation
    int value = 0;   ///< the chosen row's key; -1 when the list of duplicates was cancelled
};

/// A modal list from which one row is taken: the emergencies that wait, or the possible duplicates of a patient.
class TFGrids : public forms::Dialog {
    Q_OBJECT

public:
    enum Kind {
        /// The columns are CITREGISTRE, the arrival, PACNOMCOMPLERT, the remarks and the professional.
        Urgencias,
        /// The columns are those of donem_duplicitat_pacients.
        PacientsDupli,
    };

    explicit TFGrids(QWidget* owner = nullptr);

    /// Lists the statement's rows. Without any, nothing is shown.
    GridsChoice Mostrar(const QString& select, const db::Params& params, Kind kind);

private:
    void showColumns(const QStringList& titles, const QList<int>& widths);
    void takeCurrentRow();

    data::Query m_rows;
    TDadesGrid* m_grid;
    QPushButton* m_take;
    QPushButton* m_newPatient;
    Kind m_kind = Urgencias;
    GridsChoice m_choice;
};

/// Offers the patients, other than `patient`, who have these surnames, telephone or document.
GridsChoice CercaDuplicats(int patient, const QString& surnames, const QString& telephone, const QString& document);
