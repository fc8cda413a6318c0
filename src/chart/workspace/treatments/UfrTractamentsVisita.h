#pragma once

#include "chart/workspace/OpenVisit.h"
#include "platform/data/Query.h"
#include "platform/forms/Form.h"

#include <optional>

class QLabel;
class QPushButton;
class QToolButton;
class TDadesGrid;
class TDBChkLabel;
class TDBEditLabel;

namespace chart {
class SurfacePicker;
class TreatmentFind;
}  // namespace chart

/// "Tratamientos de la visita": the lines of the open visit, and the editor of one.
class TfrTractamentsVisita : public forms::Panel {
    Q_OBJECT

public:
    explicit TfrTractamentsVisita(QWidget* parent = nullptr);

    /// Shows the visit's lines; `editable` is false once it is charged or past the period in which data may change.
    void open(const chart::OpenVisit& visit, bool editable);
    void close();

    bool isEditing() const { return m_lines.isEditing(); }
    /// Whether the visit's patient has treatments or vouchers that may be continued in it.
    bool hasOpenTreatments();

    /// A tooth pointed at on a drawing: the first tooth of the line being written, else its last.
    void chooseTooth(int tooth);

    /// Starts a line with the values of chart::visitLineFromBudget: its treatment stays, its units and teeth may
    /// change. With `save` it is stored at once. False when it was refused, and it stays in edit.
    bool takeBudgetLine(const db::Params& values, bool save);

signals:
    /// A line is being written, or is no longer: the workspace lets nobody leave the visit meanwhile.
    void editingChanged(bool editing);
    /// A line was saved or deleted.
    void linesChanged();

private:
    void newLine();
    /// "Tratamientos en curso": continues an open treatment or a voucher in a new line.
    void continueTreatment();
    void editLine();
    /// "Añadir tratamientos": many lines at once, chosen on the teeth.
    void addMany();
    void deleteLine();
    void save();
    void discard();
    /// False, having told the user and locked the buttons, when the visit has been charged meanwhile.
    bool stillUncharged();
    /// False, having told the user, when the teeth of the line cannot be saved; else puts them as they are stored.
    bool checkTeeth();
    void fillLine();
    void updateButtons();
    /// Shows the teeth, the surfaces, the referral and the session as the chosen treatment asks.
    void showTreatment();
    /// Whether the line opens a voucher, and so may say whether a session is done today.
    bool startsVoucher() const;
    /// Whether the patient's tariff asks for a referral number for the line's treatment.
    bool asksReferral() const;

    db::Connection& m_db;
    data::Query m_lines;
    chart::OpenVisit m_visit;
    bool m_editable = false;
    bool m_continuing = false;  ///< the line being written continues an open treatment
    bool m_fromBudget = false;  ///< the line being written bills a budget's line
    /// What hasOpenTreatments() found, until the visit's lines change. It reads every line of the patient.
    std::optional<bool> m_openTreatmentsFound;
    TDadesGrid* m_list;
    chart::TreatmentFind* m_treatment;
    TDBEditLabel* m_units;
    TDBEditLabel* m_fromTooth;
    TDBEditLabel* m_toTooth;
    chart::SurfacePicker* m_surfaces;
    TDBEditLabel* m_referral;
    TDBChkLabel* m_session;
    QLabel* m_state;
    QPushButton* m_new;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_openTreatments;
    QToolButton* m_addMany;
    QToolButton* m_history;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
