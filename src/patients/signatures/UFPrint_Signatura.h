#pragma once

#include "platform/forms/Form.h"

/// The patient's data-protection consent: printed, or sent for signature where the clinic signs electronically.
class TFPrint_Signatura : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFPrint_Signatura(QWidget* parent = nullptr);

    int Pacient = 0;
    QString Seccio;  ///< the audit section

    /// Prints at once when no active company signs electronically; asks otherwise. Always true.
    bool Mostrar();

private:
    QString master() const;
    void print();
    void sign();
};
