#pragma once

#include "platform/richtext/Pages.h"
#include "platform/richtext/RichEdit.h"

#include <QGraphicsView>

class QGraphicsProxyWidget;

namespace richtext {

/// Edits a paged text as it prints: each page on its paper, with its margins, header, footer and number. Merge items
/// are protected: the caret passes each as one unit, typing never enters one and a deletion takes it whole.
class PageEdit : public RichEdit {
    Q_OBJECT

public:
    explicit PageEdit(PagedDocument& pages, QWidget* parent = nullptr);

    PagedDocument& pages() { return m_pages; }

    /// The page where the caret stands, from 0.
    int caretPage() const;

    /// Inserts a merge item at the caret, in the caret's format: "{" + name + "}", named `name`.
    void insertItem(const QString& name);

    /// The span of the merge item that `position` lies strictly inside; an empty span when there is none.
    std::pair<int, int> itemAround(int position) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void followLayout();
    void leaveItem(int from);
    bool widenOverItems(QTextCursor& cursor) const;
    void typeOutsideItems();

    PagedDocument& m_pages;
};

/// A page editor at any zoom, the pages on a grey desk.
class PageView : public QGraphicsView {
    Q_OBJECT

public:
    enum Fit { Percent, PageWidth, WholePage };

    explicit PageView(PagedDocument& pages, QWidget* parent = nullptr);

    PageEdit& editor() { return *m_editor; }

    /// 1 is as printed at 96 pixels to the inch.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void setFit(Fit fit);
    Fit fit() const { return m_fit; }

signals:
    void zoomChanged(double zoom);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void followSize();
    void applyZoom();
    void showCaret();

    PageEdit* m_editor;
    QGraphicsProxyWidget* m_proxy;
    double m_zoom = 1;
    Fit m_fit = Percent;
};

}  // namespace richtext
