#pragma once

#include "controls/labelled/AidedEdit.h"

/// The labelled edit that is bound to nothing: a text, a password, a date, a number or one of a list of texts.
class TEditLabelO : public controls::AidedEdit {
    Q_OBJECT

public:
    TEditLabelO(const QString& name, const QString& caption, const controls::EditOptions& options = {});

    void setText(const QString& text);
    void clear() { setText({}); }

    /// The date shown; invalid while the text is no date.
    QDate date() const;
    /// The last date that the text has been, even if it is none now.
    QDate O_Calendari_Data() const { return date().isValid() ? date() : m_lastDate; }
    void setDate(QDate date);

    /// The number shown, rounded to its decimals; 0 while the text is no number.
    Decimal O_Calculadora_Float() const;
    void setNumber(Decimal number);

    /// The list's entry that is shown; -1 when none is.
    int itemIndex() const;
    /// Shows an entry; a negative index does nothing.
    void ComboItemClick(int index);

    /// A TRoundEditCalc in number mode.
    TRoundEdit* const Edit;

private:
    void picked(const db::Value& value) override;
    void pickedItem(int index) override { ComboItemClick(index); }

    QDate m_lastDate;
    int m_index = -1;
};

/// A date that is bound to nothing.
class TDtLabel : public TEditLabelO {
    Q_OBJECT

public:
    TDtLabel(const QString& name, const QString& caption, QDate date = {});
};
