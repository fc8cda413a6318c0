#pragma once

#include "platform/forms/Form.h"

namespace patients {
class CatalogueEditor;
}

/// The clinic's catalogue of antecedents and drugs.
class TfrAntecedents : public forms::Frame {
    Q_OBJECT

public:
    TfrAntecedents();

    patients::CatalogueEditor& editor() const { return *m_editor; }

private:
    patients::CatalogueEditor* m_editor;
};

/// The window that maintains the catalogue.
class TFAntecedents : public forms::Form {
    Q_OBJECT

public:
    TFAntecedents();

private:
    void formClose() override;
};
