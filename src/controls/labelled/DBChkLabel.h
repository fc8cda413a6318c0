#pragma once

#include "controls/labelled/Labelled.h"

#include <QCheckBox>

/// A check box on a field that holds "1" or "0". Its caption follows the box, which lines up with the editors above.
class TDBChkLabel : public controls::Labelled {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    TDBChkLabel(const QString& name, const QString& caption, data::DataSet& set, const QString& field,
                db::Value checked = "1", db::Value unchecked = "0");

    bool isChecked() const { return CheckBox->isChecked(); }
    QString caption() const { return CheckBox->text(); }
    void setCaption(const QString& caption) { CheckBox->setText(caption); }

    /// The user changed the box, and the field has its new value.
    Event<> OnClikChk;
    QCheckBox* const CheckBox;

private:
    void applyEditable() override;

    controls::FieldLink* m_link;
};
