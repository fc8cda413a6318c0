#pragma once

#include "controls/labelled/AidedEdit.h"

/// The labelled edit of a dataset's field: `new TDBEditLabel("eNom", tr("Nombre"), m_table, "NOM")`.
/// Its button works only while the record is being edited.
class TDBEditLabel : public controls::AidedEdit {
    Q_OBJECT

public:
    TDBEditLabel(const QString& name, const QString& caption, data::DataSet& set, const QString& field,
                 const controls::EditOptions& options = {});

    /// Shows beside the code the `field` of the row of `descriptions` that has the same code.
    void describeFrom(data::DataSet& descriptions, const QString& field);

    TRoundDBEdit* const Dbedit;

protected:
    bool mayPick() override { return Dbedit->link().isEditing(); }
    void picked(const db::Value& value) override { Dbedit->link().write(value); }
};

/// A date field, whose calendar starts an edit by itself.
class TDBDtLabel : public TDBEditLabel {
    Q_OBJECT

public:
    TDBDtLabel(const QString& name, const QString& caption, data::DataSet& set, const QString& field);

private:
    bool mayPick() override { return !Dbedit->isReadOnly(); }
};

/// An amount or a percentage, whose calculator starts an edit by itself.
class TDBCalcLabel : public TDBEditLabel {
    Q_OBJECT

public:
    TDBCalcLabel(const QString& name, const QString& caption, data::DataSet& set, const QString& field,
                 int decimals = 2);

private:
    bool mayPick() override { return !Dbedit->isReadOnly(); }
};
