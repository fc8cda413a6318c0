#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QListWidget;

/// The pictures with which a treatment can be drawn on the odontogram, for choosing one.
class TFImatgestra : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFImatgestra(QWidget* parent = nullptr);

    /// Opens on `picture`; true when one was chosen, which `picture` then holds.
    bool Mostrar(int& picture);

private:
    QListWidget* m_pictures;
};
