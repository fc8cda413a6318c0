#pragma once

#include <QMarginsF>
#include <QSizeF>
#include <QTextDocument>

class QPagedPaintDevice;
class QPainter;

namespace richtext {

/// The paper a text is printed on, in millimetres.
struct PageLayout {
    QSizeF paper{210, 297};
    QMarginsF margins{20, 20, 20, 20};
    double header = 10;  ///< From the paper's top edge to the header.
    double footer = 10;  ///< From the paper's bottom edge to the footer's last line.

    /// A4 with margins of 20 mm, the layout of every new text.
    static PageLayout standard() { return {}; }

    bool landscape() const { return paper.width() > paper.height(); }
    /// In document pixels, 96 to the inch.
    QSizeF paperPixels() const;
    QRectF bodyPixels() const;

    bool operator==(const PageLayout&) const = default;
};

/// Millimetres in document pixels and back.
double pixels(double millimetres);
double millimetres(double pixels);

/// A text laid on pages, with the header and footer that each page repeats. The body keeps the page's size and
/// margins, so that editors, the screen and the printer break its pages at the same lines.
class PagedDocument : public QObject {
    Q_OBJECT

public:
    explicit PagedDocument(QObject* parent = nullptr);

    QTextDocument& body() { return m_body; }
    const QTextDocument& body() const { return m_body; }
    QTextDocument& header() { return m_header; }
    QTextDocument& footer() { return m_footer; }

    /// Replaces everything from a stored text. Plain text, and RTF that names no page, take the standard layout.
    void setStored(const QString& stored);
    /// RTF with the page, the header and the footer inside.
    QString stored() const;

    const PageLayout& layout() const { return m_layout; }
    void setLayout(const PageLayout& layout);

    int pageCount() const;

    /// Whether the footer shows the page's number.
    bool showsPageNumbers() const;
    /// Adds a centred number at the end of the footer, or takes every page number out of header and footer.
    void setShowsPageNumbers(bool shown);

    /// Paints a page's header and footer, the paper's top left corner at the painter's origin, in document pixels.
    void paintMargins(QPainter& painter, int page) const;
    /// Paints a page, the paper's top left corner at the painter's origin, in document pixels.
    void paintPage(QPainter& painter, int page) const;

    /// Prints every page on the device, whose paper and orientation are set to the layout's. Throws when the device
    /// cannot be painted on.
    void print(QPagedPaintDevice& device) const;
    /// The text as a PDF file's bytes, paginated as on screen.
    QByteArray toPdf(const QString& title = {}) const;

    bool isModified() const;
    void setModified(bool modified);

signals:
    /// The layout, the header or the footer changed.
    void pagesChanged();

private:
    void applyLayout();
    void paintPart(QPainter& painter, const QTextDocument& part, double top, int page) const;

    QTextDocument m_body;
    QTextDocument m_header;
    QTextDocument m_footer;
    PageLayout m_layout;
    bool m_layoutModified = false;
};

}  // namespace richtext
