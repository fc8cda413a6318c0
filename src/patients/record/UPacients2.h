#pragma once

#include "platform/forms/Form.h"

class TfrPacients;

/// The patient file: the record, under a bar that steps through the patients and searches for one.
class TFPacients2 : public forms::Form {
    Q_OBJECT

public:
    TFPacients2();

    TfrPacients& frame() const { return *m_frame; }

private:
    void formShow() override;
    bool formCloseQuery() override;
    void formClose() override;
    void step(bool next);
    void search();

    TfrPacients* m_frame;
    QWidget* m_search;
};
