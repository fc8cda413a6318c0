#pragma once

#include "controls/Controls.h"
#include "platform/data/Query.h"

/// The laboratories, and the jobs sent to each.
class TFArchivo_Lab : public forms::Form {
    Q_OBJECT

public:
    TFArchivo_Lab();

    data::Query TLaboratoris;
    data::Query TEnvios;

private:
    void formShow() override;
    bool formCloseQuery() override;
    void formClose() override;

    TBBNavigator* m_bar;
};
