#pragma once

#include "platform/forms/Form.h"

/// The release notes of a package, with the choice of applying it now or later.
class TFMensaje : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFMensaje(const QStringList& notes);

    /// True for "Actualizar AHORA".
    static bool Mostrar(const QStringList& notes);
};
