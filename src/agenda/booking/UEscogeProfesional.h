#pragma once

#include "platform/forms/Form.h"

class QListWidget;

/// Asks which of several professionals an appointment is for.
class TFEscogeProfesional : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFEscogeProfesional(QWidget* parent = nullptr);

    /// The one chosen among those; 0 when none was.
    int Mostrar(const QList<int>& professionals);

private:
    QListWidget* m_list;
    QList<int> m_keys;
};
