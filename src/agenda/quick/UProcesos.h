#pragma once

#include "platform/forms/Form.h"

class QButtonGroup;

/// What to do at once with the appointments chosen in a list: the caller applies it.
class TFProcesos : public forms::Dialog {
    Q_OBJECT

public:
    /// In the order of the choices.
    enum Process { Visit = 0, Absent = 1, WaitingRoom = 2, Confirm = 3, Pending = 4 };

    explicit TFProcesos(QWidget* parent = nullptr);

    /// The process chosen, or -1 when cancelled.
    int Mostrar();

    int Resultat = -1;

private:
    void process();

    QButtonGroup* m_choices;
};
