#pragma once

#include "platform/forms/Form.h"

namespace patients {
class CatalogueEditor;
class NodeTree;

/// The roots of the trees of antecedents are the program's own headings, stored in Spanish: the tree names them in the
/// program's language.
void nameHeadingsInProgramLanguage(NodeTree& tree);
}  // namespace patients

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
