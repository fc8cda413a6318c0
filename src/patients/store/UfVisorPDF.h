#pragma once

#include "platform/forms/Form.h"

#include <QBuffer>

class QPdfDocument;
class QPdfView;
class QPushButton;
class QPrinter;
class QTabBar;

/// The stored PDFs, a tab each, and printing of the one shown. One window at a time.
class TfVisorPDF : public forms::Form {
    Q_OBJECT

public:
    TfVisorPDF();
    ~TfVisorPDF() override;

    /// The open viewer, brought to the front, or a new one shown.
    static TfVisorPDF& open();

    /// Shows the document of that key in its tab, which is added when the key has none.
    void Mostrar(int document, bool fromArchive);
    /// Prints the document shown; pages and copies come from the printer's settings.
    void print(QPrinter& printer);

    QTabBar& tabs() const { return *m_tabs; }
    QPdfDocument& document() const { return *m_document; }

private:
    void showCurrent();
    void closeTab(int index);
    void printShown();
    std::vector<std::pair<int, QByteArray>>::iterator remember(int document, QByteArray bytes);

    QTabBar* m_tabs;
    QPdfView* m_view;
    QPdfDocument* m_document;
    QPushButton* m_print;
    QBuffer m_buffer;
    /// The bytes of the documents read last, at most ten.
    std::vector<std::pair<int, QByteArray>> m_cache;
};
