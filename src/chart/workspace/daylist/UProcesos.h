#pragma once

#include "platform/forms/Form.h"

class QButtonGroup;

/// "Proceso rápido": what to do with the chosen appointments without opening their visits.
class TFProcesos : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFProcesos(QWidget* parent = nullptr);

    /// The action chosen, in the order of chart::QuickAction; -1 when cancelled.
    int Mostrar();

private:
    QButtonGroup* m_actions;
};
