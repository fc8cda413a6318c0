#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class TDtLabel;
class TEditFind;
class TEditLabelO;

/// Gives a professional a new period whose week copies a period of any professional.
class TFCopiarHorarios : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFCopiarHorarios(QWidget* parent = nullptr);

    /// True when the professional got the new period.
    bool Mostrar(int professional, const QString& name);

private:
    void formClose() override;
    void followInput();
    void checkEnd();
    void copy();

    int m_target = 0;
    data::Query m_periods;
    TEditFind* m_source;
    TEditLabelO* m_name;
    TDtLabel* m_first;
    TDtLabel* m_last;
    QWidget* m_copy;
};
