#pragma once

#include "platform/forms/Form.h"

class QPlainTextEdit;
class TEditFind;

/// "Receta": a prescription for the visit, from a kind's text that the user may change, printed and not kept.
class TFImprimir_Receta : public forms::Dialog {
    Q_OBJECT

public:
    TFImprimir_Receta(int visit, int patient, QWidget* parent = nullptr);

private:
    void print();

    int m_visit;
    int m_patient;
    TEditFind* m_kind;
    QPlainTextEdit* m_text;
};
