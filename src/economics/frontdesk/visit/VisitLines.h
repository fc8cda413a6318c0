#pragma once

#include "chart/workspace/OpenVisit.h"
#include "economics/frontdesk/DeskRights.h"
#include "platform/data/Query.h"
#include "platform/forms/Form.h"

#include <optional>

class QLabel;
class QPushButton;
class QToolButton;
class TDadesGrid;
class TDBChkLabel;
class TDBEditLabel;
class TDBFind;

namespace chart {
class SurfacePicker;
class TreatmentFind;
}  // namespace chart

namespace frontdesk {

/// What was done at a visit and what it costs, one line per treatment; the database works out the totals.
class VisitLines : public forms::Panel {
    Q_OBJECT

public:
    VisitLines();

    void setRights(const DeskRights& rights) { m_rights = rights; }
    void open(const chart::OpenVisit& context);
    void close();
    /// Lines may be added and changed only while the visit is open for editing.
    void setEditable(bool editable);
    bool isEditing() const { return m_lines.isEditing(); }
    data::Query& lines() { return m_lines; }
    /// Whether the visit's patient has treatments or vouchers that may be continued in it. It reads every line of
    /// the patient, so the answer is kept until the visit's lines change or forgetOpenTreatments() is called.
    bool hasOpenTreatments();
    /// The visit was charged or its charge undone: what may be continued is read again.
    void forgetOpenTreatments();
    /// Starts a line with the values of chart::visitLineFromBudget: its treatment stays, its units and teeth may
    /// change. With `save` it is stored at once. False when it was refused, and it stays in edit.
    bool takeBudgetLine(const db::Params& values, bool save);

signals:
    /// A line is being written (true) or that ended (false).
    void editingChanged(bool editing);
    /// A line was stored or removed.
    void changed();

private:
    void newLine();
    void editLine();
    void deleteLine();
    void saveLine();
    void cancelLine();
    /// "Tratamientos y bonus en curso": continues an open treatment or a voucher in a new line.
    void continueTreatment();
    void treatmentChosen();
    void loadTreatment(int treatment);
    void showTreatmentFields();
    void showWarehouse(bool chosen);
    /// Whether the line sells a voucher today, and so may say whether a session of it is done today as well.
    bool BonusNou() const;
    void setButtons();
    void showPriceFields();

    DeskRights m_rights;
    chart::OpenVisit m_context;
    data::Query m_lines;
    db::Row m_treatment;
    int m_editedTreatment = 0;
    bool m_editable = false;
    bool m_continuing = false;  ///< the line being written continues an open treatment or a voucher
    bool m_fromBudget = false;  ///< the line being written bills a budget's line
    std::optional<bool> m_openTreatmentsFound;
    TDadesGrid* m_grid;
    QWidget* m_entry;
    chart::TreatmentFind* m_code;
    TDBEditLabel* m_units;
    TDBEditLabel* m_from;
    TDBEditLabel* m_to;
    TDBEditLabel* m_insurerPrice;
    TDBEditLabel* m_insurerTotal;
    TDBEditLabel* m_fees;
    QWidget* m_changeFees;
    TDBEditLabel* m_voucher;
    chart::SurfacePicker* m_surfaces;
    TDBChkLabel* m_session;
    /// The warehouse that a product leaves, shown for treatments that sell an article.
    TDBFind* m_warehouse;
    QLabel* m_state;
    QPushButton* m_new;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_openTreatments;
    QToolButton* m_history;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

}  // namespace frontdesk
