#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class TRoundDBMemo;

/// The special note of an appointment, with its importance, which the agenda marks in its day.
class TFCitacionsNotes : public forms::Dialog {
    Q_OBJECT

public:
    /// TIPUS.
    enum Importance { New = 2, High = 17, Medium = 18, Low = 19, Deleted = 20 };

    explicit TFCitacionsNotes(QWidget* parent = nullptr);

    /// Opens the appointment's note, or starts one. True when a note was saved or deleted.
    bool Mostrar(int cita);

    bool Modificat = false;

private:
    void ButtonClick();
    void sbEditClick();
    void sbOkClick();
    void sbCancelClick();
    void sbDelClick();
    void followState();
    Importance importance() const;
    bool formCloseQuery() override;

    data::Query m_note;
    QLabel* m_title;
    QButtonGroup* m_importance;
    TRoundDBMemo* m_text;
    QPlainTextEdit* m_history;
    QLabel* m_changed;
    QWidget* m_edit;
    QWidget* m_save;
    QWidget* m_cancel;
    QWidget* m_delete;
};
