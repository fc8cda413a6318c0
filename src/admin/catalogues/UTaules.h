#pragma once

#include "admin/catalogues/CataloguePage.h"

class QListWidget;
class TfrTsConcepFra;

/// The general catalogues, one page each; only the page in view reads its table.
class TFTaules : public forms::Form {
    Q_OBJECT

public:
    TFTaules();

    /// The page of that established name ("tsBancs").
    admin::CataloguePage& page(const QString& name) const;

private:
    void formShow() override;
    bool formCloseQuery() override;
    void formClose() override;

    bool mayLeave(QWidget* wanted);
    void openCurrent();
    bool isEditing() const;

    std::vector<admin::CataloguePage*> m_pages;
    TfrTsConcepFra* m_concepts;
    forms::Tabs* m_tabs;
    QListWidget* m_index;
};
