#pragma once

#include "platform/report/engine/Data.h"
#include "platform/report/render/Document.h"

#include <QAbstractScrollArea>

namespace report {

/// Shows the sheets of a prepared report one under another. It can stand in any window.
class PreviewView : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class Zoom { Fixed, PageWidth, WholePage };
    enum class Tool { Hand, Magnifier };

    explicit PreviewView(QWidget* parent = nullptr);

    const Document& document() const { return m_document; }
    void setDocument(Document document);

    /// Prepares the report and shows it, keeping the windows alive meanwhile. False when cancel(), or another
    /// preparation, stopped it.
    bool prepare(const Template& layout, const Data& data);
    void cancel() { ++m_preparation; }

    double scale() const { return m_scale; }
    void setZoom(Zoom zoom, double scale = 1);
    void setTool(Tool tool) { m_tool = tool; }

    int currentSheet() const { return m_current; }
    void goTo(int sheet, double y = 0);
    /// Highlights the next object that holds the text, whatever its case and accents, going round at the end.
    bool findNext(const QString& text);
    /// Where an area of a sheet now is in the viewport.
    QRectF toViewport(int sheet, const QRectF& area) const;

signals:
    /// An object that has a name or a tag was clicked.
    void objectClicked(const QString& name, qint64 tag, const QString& tagText);
    /// The current sheet, the zoom or the document changed.
    void viewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void arrange();
    int sheetCount() const { return int(m_document.sheets.size()); }
    int sheetAt(double viewportY) const;
    const Mark* clickableAt(QPointF position) const;

    Document m_document;
    std::vector<double> m_tops;  // of the sheets, in pixels
    double m_scale = 1, m_width = 0;
    Zoom m_zoom = Zoom::Fixed;
    Tool m_tool = Tool::Hand;
    int m_current = 0, m_preparation = 0;
    std::pair<int, int> m_found{0, -1};  // sheet and mark
    QPoint m_pressedAt, m_draggedTo;
};

}  // namespace report
