#pragma once

#include "platform/richtext/PageEdit.h"
#include "platform/richtext/Units.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QTabWidget;
class QToolBar;

namespace richtext {

class FormatBar;
class Ruler;

/// Several paged texts in tabs, each with its format bar and rulers, under one toolbar: new text, page set-up, find
/// and replace, tables, page numbers, printing, PDF, spelling, zoom and units; a status bar tells the page, line and
/// column. Hosts add their own tools to toolBar().
class WordProcessor : public QWidget {
    Q_OBJECT

public:
    explicit WordProcessor(QWidget* parent = nullptr);
    ~WordProcessor() override;

    /// Adds a tab and shows it; returns its index.
    int addDocument(const QString& title, const QString& stored = {});
    int count() const;
    QString title(int index) const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    PagedDocument& document(int index);
    PageView& view(int index);
    PagedDocument& currentDocument() { return document(currentIndex()); }
    PageEdit& currentEditor() { return view(currentIndex()).editor(); }

    /// Asked before a tab closes; false keeps it. Without one, a tab closes at once. The last tab never closes.
    void setClosingCheck(std::function<bool(int index)> check) { m_closingCheck = std::move(check); }
    bool closeDocument(int index);

    QToolBar& toolBar() { return *m_toolBar; }

    void setUnit(Unit unit);
    Unit unit() const { return m_unit; }
    /// By the zoom list's entries: a percentage, "PageWidth" or "FullPage".
    void chooseZoom(const QString& entry);
    void setReadOnly(bool readOnly);
    /// Checks spelling in that dictionary ("ca_ES", "es_ES"), when it is installed.
    void setDictionary(const QString& dictionary);

    void setupPage();
    void findAndReplace();
    void insertTable(int rows, int columns);
    void print();
    void exportPdf();

    /// The status bar's four panels: the page in the middle of the view, the caret's page of the count, line, column.
    QStringList status() const;

signals:
    void currentChanged(int index);

private:
    struct Tab;
    void addTools();
    void addTableMenu(QAction* table);
    void followCaret();
    Tab& tab(int index) const;

    std::vector<std::unique_ptr<Tab>> m_tabs;
    QTabWidget* m_pages;
    QToolBar* m_toolBar;
    QComboBox* m_zoom;
    QComboBox* m_units;
    QComboBox* m_language = nullptr;
    QAction* m_numbers = nullptr;
    std::array<QLabel*, 4> m_status{};
    Unit m_unit = Unit::Centimetre;
    bool m_readOnly = false;
    std::function<bool(int)> m_closingCheck;
};

}  // namespace richtext
