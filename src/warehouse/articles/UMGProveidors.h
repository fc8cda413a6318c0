#pragma once

#include "controls/Controls.h"
#include "platform/data/Query.h"

/// The suppliers, and how each names the articles it sells.
class TFMGProveidors : public forms::Form {
    Q_OBJECT

public:
    TFMGProveidors();

    data::Query TProveidors;
    data::Query TArticlesProveidor;

private:
    void formShow() override;
    bool formCloseQuery() override;
    void formClose() override;
};
