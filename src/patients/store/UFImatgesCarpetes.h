#pragma once

#include "platform/forms/Form.h"

class TEditLabelO;

/// Asks for the name of a folder of the store.
class TFImatgesCarpetes : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFImatgesCarpetes(QWidget* parent = nullptr);

    /// Shows the dialog with `name`, which is then the trimmed text. True only when "Aceptar" closed it.
    static bool Mostrar(QString& name, QWidget* parent = nullptr);

private:
    TEditLabelO* m_name;
};
