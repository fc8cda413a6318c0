#pragma once

#include "platform/forms/Form.h"

class QTabWidget;

namespace economics::insurers {
class CollectionsPage;
class ForecastPage;
class IssuedDocumentsPage;
class ManualDocumentsPage;
}  // namespace economics::insurers

/// Invoicing the insurers: the forecast and its run, the documents issued and what the insurers pay, a page each.
class TFResumen_Mutuas : public forms::Form {
    Q_OBJECT

public:
    explicit TFResumen_Mutuas(QWidget* parent = nullptr);

private:
    void formShow() override;
    void formClose() override;
    void pageChanged(int page);
    void closeEvent(QCloseEvent* event) override;

    int m_page = 0;
    bool m_filteredByModule = false;

    QTabWidget* m_pages;
    economics::insurers::ForecastPage* m_forecast;
    economics::insurers::ManualDocumentsPage* m_manual;
    economics::insurers::IssuedDocumentsPage* m_issued;
    economics::insurers::CollectionsPage* m_collections;
};
