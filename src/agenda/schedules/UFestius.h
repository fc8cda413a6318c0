/*
 * Edits the list of holidays through one public data set, whose editing state decides which of the
 * form's controls are enabled.
 */
#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QCheckBox;

/// The days on which the whole clinic is closed.
class TFFestius : public forms::Form {
    Q_OBJECT

public:
    TFFestius();

    data::Query TFestius;

private:
    void formShow() override;
    bool formCloseQuery() override;
    void showRange();
    void followState();
    void save();
    void remove();

    QCheckBox* m_thisYear;
    QList<QWidget*> m_whileEditing;
    QList<QWidget*> m_whileBrowsing;
    QWidget* m_edit;
    QWidget* m_remove;
};
