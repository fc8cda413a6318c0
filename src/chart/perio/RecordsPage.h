#pragma once

#include "controls/grid/GridColumn.h"
#include "platform/data/Query.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"

#include <QDate>

class QPushButton;
class QToolButton;
class TDadesGrid;

namespace chart {

/// A page of the visit that keeps a patient's dated records, such as periodontal charts or plaque indexes: a list of
/// them, one shown, and a bar to make, edit and remove one. A new record belongs to the visit and takes its date.
class RecordsPage : public forms::Panel {
    Q_OBJECT

public:
    /// Shows the patient's records.
    void Obrir(int patient, int visit, QDate visitDate);
    void Tancar();

    bool isEditing() const { return m_editing; }

signals:
    /// The host keeps the user from leaving the visit while a record is being edited.
    void editingChanged(bool editing);

protected:
    /// What tells one page's controls from another's.
    struct Names {
        QString page, suffix;  ///< the buttons are "SBNou" + suffix, "SBEdit" + suffix...
        QString newHint, editHint, deleteHint;
        QString list;
        int deleteQuestion;  ///< asked before a record is removed
    };

    RecordsPage(const Names& names, data::Statements records, GridColumns list, QWidget* parent);

    /// The records change: the one shown, or none.
    virtual void showRecord() = 0;
    virtual void addRecord() = 0;
    virtual void editRecord() = 0;
    virtual void saveRecord() = 0;
    virtual void cancelRecord() = 0;
    /// The page's own controls follow the editing.
    virtual void followEditing(bool editing) = 0;
    /// After the patient's records are open.
    virtual void opened() {}

    void setEditing(bool editing);
    /// The bar: new, edit and remove on the left, then `extra`, then save and cancel on the right.
    forms::Item bar(const std::vector<forms::Item>& extra = {});

    data::Query m_records;
    int m_patient = 0;
    int m_visit = 0;
    QDate m_visitDate;
    bool m_editing = false;
    TDadesGrid* m_grid;

private:
    void deleteRecord();

    int m_deleteQuestion;
    QToolButton* m_newButton;
    QToolButton* m_editButton;
    QToolButton* m_deleteButton;
    QPushButton* m_save;
    QPushButton* m_cancel;
};

}  // namespace chart
