#pragma once

#include "platform/forms/Form.h"

class QTabWidget;

namespace economics::insurers {
class CollectionsPage;
class ForecastPage;
class IssuedDocumentsPage;
}  // namespace economics::insurers

/// Invoicing the insurers: the forecast and its run, the documents issued and what the insurers pay, a page each.
class TFResumen_Mutuas : public forms::Form {
    Q_OBJECT

public:
    explicit TFResumen_Mutuas(QWidget* parent = nullptr);

private:
    void formShow() override;
    void pageChanged(int page);

    QTabWidget* m_pages;
    economics::insurers::ForecastPage* m_forecast;
    economics::insurers::IssuedDocumentsPage* m_issued;
    economics::insurers::CollectionsPage* m_collections;
};
