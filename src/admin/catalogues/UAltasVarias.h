#pragma once

#include "platform/forms/Form.h"

/// Makes one record of a catalogue on the spot, for a window that needs it there and then. The only kind is
/// "CONCEPFRA", a manual concept of the insurers' invoices.
class TFAltasVarias : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFAltasVarias(QWidget* parent = nullptr);

    QString Tipus = "CONCEPFRA";

    /// Shows the dialog until the new record is saved or given up. Returns its key; 0 when none was made.
    int Mostrar();
};
