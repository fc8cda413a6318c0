#pragma once

#include "platform/forms/Form.h"

/// The program's version, and who looks after the installation.
class TFCredits : public forms::Form {
    Q_OBJECT

public:
    TFCredits();
};
