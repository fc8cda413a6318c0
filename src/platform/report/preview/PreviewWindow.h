#pragma once

#include "platform/forms/Form.h"
#include "platform/report/render/Document.h"

class QLabel;
class QLineEdit;

namespace report {

class PreviewView;

/// A prepared report in a window of its own, with the commands to page through, print and export it.
class PreviewWindow : public forms::Dialog {
    Q_OBJECT

public:
    explicit PreviewWindow(Document document, QWidget* parent = nullptr);

    PreviewView& view() { return *m_view; }

    /// Asks for a file and writes the report in that format to it.
    void exportAs(int format);
    /// Sends every sheet to a printer chosen in the print dialog.
    void print();

private:
    void showPosition();

    PreviewView* m_view;
    QLabel* m_position;
    QLineEdit* m_find;
};

/// Shows the report until its window is closed.
void showPreview(Document document, QWidget* parent = nullptr);

}  // namespace report
