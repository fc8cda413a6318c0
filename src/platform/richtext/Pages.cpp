/*
 * Holds a paged text as three documents, body, header and footer, with one layout in millimetres,
 * and converts it to and from its stored form. Loading fills the three documents, applies the
 * layout and only then clears the modified state. The body is laid out by Qt in pages stacked
 * downwards, its margins being those of the root frame; header and footer are laid out once and
 * painted anew on each page. Screen, printer and PDF share the same painting of the margins, and
 * the latter two also share paintPage(). Page numbers are marked characters that get their value
 * only while painting.
 */
#include "platform/richtext/Pages.h"

#include "platform/richtext/Formats.h"
#include "platform/richtext/Rtf.h"
#include "platform/richtext/rtf/Builder.h"
#include "platform/richtext/rtf/Parser.h"
#include "platform/richtext/rtf/Writer.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>

#include <stdexcept>

namespace richtext {
namespace {

// A pixel is 1/96 inch and a twip 1/1440 inch, so an A4 width of 210 mm is 793.7 pixels or 11906
// twips.
constexpr double pixelsPerMillimetre = 96 / 25.4;
constexpr double twipsPerMillimetre = 1440 / 25.4;

int twips(double millimetres)
{
    return qRound(millimetres * twipsPerMillimetre);
}

double fromTwips(int twips, double otherwise)
{
    return twips > 0 ? twips / twipsPerMillimetre : otherwise;
}

void build(QTextDocument& document, const rtf::Content& content)
{
    document.clear();
    QTextCursor cursor(&document);
    rtf::build(content, cursor);
    // Without this, undo could take back the loading itself.
    document.clearUndoRedoStacks();
    document.setModified(false);
}

/// Every page-number mark of a document, last first.
QList<QTextCursor> pageNumbersIn(QTextDocument& document)
{
    QList<QTextCursor> marks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // The mark is known by its property alone; its text does not matter.
            if (!it.fragment().charFormat().hasProperty(PageNumber))
                continue;
            QTextCursor mark(&document);
            mark.setPosition(it.fragment().position());
            mark.setPosition(it.fragment().position() + it.fragment().length(), QTextCursor::KeepAnchor);
            marks.prepend(mark);
        }
    }
    return marks;
}

}  // namespace

double pixels(double millimetres)
{
    return millimetres * pixelsPerMillimetre;
}

double millimetres(double pixels)
{
    return pixels / pixelsPerMillimetre;
}

QSizeF PageLayout::paperPixels() const
{
    return {pixels(paper.width()), pixels(paper.height())};
}

QRectF PageLayout::bodyPixels() const
{
    return QRectF(QPointF(pixels(margins.left()), pixels(margins.top())),
                  QPointF(pixels(paper.width() - margins.right()), pixels(paper.height() - margins.bottom())));
}

PagedDocument::PagedDocument(QObject* parent) : QObject(parent)
{
    // Header and footer sizes do not affect the page count, but their content shows on each page.
    // Edits to the body are not announced here.
    for (QTextDocument* part : {&m_header, &m_footer})
        connect(part, &QTextDocument::contentsChanged, this, &PagedDocument::pagesChanged);
    applyLayout();
    setModified(false);
}

void PagedDocument::setStored(const QString& stored)
{
    rtf::Document document;
    if (isRtf(stored)) {
        document = rtf::parseText(stored);
        build(m_body, document.body);
    } else {
        // Text that is not RTF brings no header, footer or section, so the default `document`
        // empties both parts and the standard layout fills in.
        load(m_body, stored);
    }
    build(m_header, document.header);
    build(m_footer, document.footer);
    const rtf::Section& section = document.section;
    const PageLayout standard;
    PageLayout layout;
    layout.paper = {fromTwips(section.paperWidth, standard.paper.width()),
                    fromTwips(section.paperHeight, standard.paper.height())};
    layout.margins = {fromTwips(section.left, standard.margins.left()), fromTwips(section.top, standard.margins.top()),
                      fromTwips(section.right, standard.margins.right()),
                      fromTwips(section.bottom, standard.margins.bottom())};
    layout.header = fromTwips(section.header, standard.header);
    layout.footer = fromTwips(section.footer, standard.footer);
    // Margins that leave no room for text are not the writer's intent.
    if (layout.bodyPixels().width() < pixels(20) || layout.bodyPixels().height() < pixels(20))
        layout.margins = standard.margins;
    m_layout = layout;
    // This must follow the loading, since clearing a document resets its root frame and with it
    // the margins. It also changes the body, which is why the modified state is cleared
    // afterwards.
    applyLayout();
    setModified(false);
    emit pagesChanged();
}

QString PagedDocument::stored() const
{
    // Here right comes before top, unlike in QMarginsF, where top comes second.
    const rtf::Section section{twips(m_layout.paper.width()),  twips(m_layout.paper.height()),
                               twips(m_layout.margins.left()), twips(m_layout.margins.right()),
                               twips(m_layout.margins.top()),  twips(m_layout.margins.bottom()),
                               twips(m_layout.header),         twips(m_layout.footer)};
    return QString::fromLatin1(rtf::write(m_body, section, &m_header, &m_footer));
}

void PagedDocument::setLayout(const PageLayout& layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    // The layout lives outside the three documents, so it needs a flag of its own.
    m_layoutModified = true;
    applyLayout();
    emit pagesChanged();
}

void PagedDocument::applyLayout()
{
    const QRectF body = m_layout.bodyPixels();
    const QSizeF paper = m_layout.paperPixels();
    // This comes first because setting the document margin rewrites the margins of the root frame,
    // which are set next.
    m_body.setDocumentMargin(0);
    QTextFrameFormat frame = m_body.rootFrame()->frameFormat();
    frame.setLeftMargin(body.left());
    frame.setRightMargin(paper.width() - body.right());
    frame.setTopMargin(body.top());
    frame.setBottomMargin(paper.height() - body.bottom());
    m_body.rootFrame()->setFrameFormat(frame);
    m_body.setPageSize(paper);
    for (QTextDocument* part : {&m_header, &m_footer}) {
        part->setDocumentMargin(0);
        // Only a width is given, so these parts are not split into pages and grow in height with
        // their text.
        part->setTextWidth(body.width());
    }
}

int PagedDocument::pageCount() const
{
    return std::max(1, m_body.pageCount());
}

bool PagedDocument::showsPageNumbers() const
{
    // A QTextCursor needs a document that is not const, although nothing is changed here.
    auto& self = const_cast<PagedDocument&>(*this);
    return !pageNumbersIn(self.m_header).isEmpty() || !pageNumbersIn(self.m_footer).isEmpty();
}

void PagedDocument::setShowsPageNumbers(bool shown)
{
    if (shown == showsPageNumbers())
        return;
    if (shown) {
        QTextCursor cursor(&m_footer);
        cursor.movePosition(QTextCursor::End);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        // An empty footer already has one paragraph, which takes the number; otherwise the number
        // gets a paragraph of its own below the text.
        if (m_footer.isEmpty())
            cursor.setBlockFormat(centred);
        else
            cursor.insertBlock(centred);
        QTextCharFormat number;
        number.setProperty(PageNumber, true);
        cursor.insertText("#", number);
    } else {
        for (QTextDocument* part : {&m_header, &m_footer}) {
            for (QTextCursor mark : pageNumbersIn(*part)) {
                mark.removeSelectedText();
                // A length of 1 is a paragraph with nothing but its end. If it is the last and not
                // the only one, it goes too, which undoes the paragraph added with the number.
                if (mark.block().length() == 1 && mark.block().previous().isValid() && !mark.block().next().isValid())
                    mark.deletePreviousChar();
            }
        }
    }
    emit pagesChanged();
}

void PagedDocument::paintPart(QPainter& painter, const QTextDocument& part, double top, int page) const
{
    if (part.isEmpty())
        return;
    // The numbers are put into a copy, so painting neither modifies the document nor sets off its
    // change signals.
    std::unique_ptr<QTextDocument> shown(part.clone());
    shown->setDocumentMargin(0);
    shown->setTextWidth(m_layout.bodyPixels().width());
    for (QTextCursor mark : pageNumbersIn(*shown)) {
        const QTextCharFormat format = mark.charFormat();
        mark.insertText(QString::number(page + 1), format);
    }
    // Measured after the numbers are in, as they can change the height.
    const double height = shown->documentLayout()->documentSize().height();
    painter.save();
    // A negative `top` is the distance of the part's lower edge from the bottom of the paper, so a
    // footer grows upwards: on 1122.5 pixels of paper, -40 with a height of 20 starts at 1062.5.
    painter.translate(m_layout.bodyPixels().left(), top < 0 ? m_layout.paperPixels().height() + top - height : top);
    shown->drawContents(&painter);
    painter.restore();
}

void PagedDocument::paintPage(QPainter& painter, int page) const
{
    const QSizeF paper = m_layout.paperPixels();
    painter.save();
    const QRectF onPaper(0, 0, paper.width(), paper.height());
    painter.setClipRect(onPaper, Qt::IntersectClip);
    // Moves the wanted page of the stack onto the paper. The clip was set before, in paper
    // coordinates, and keeps the neighbouring pages out.
    painter.translate(0, -page * paper.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = onPaper.translated(0, page * paper.height());
    context.palette.setColor(QPalette::Text, Qt::black);
    m_body.documentLayout()->draw(&painter, context);
    painter.restore();
    // After restore(), because the margins are placed from the corner of the paper and not within
    // the stack.
    paintMargins(painter, page);
}

void PagedDocument::paintMargins(QPainter& painter, int page) const
{
    paintPart(painter, m_header, pixels(m_layout.header), page);
    paintPart(painter, m_footer, -pixels(m_layout.footer), page);
}

void PagedDocument::print(QPagedPaintDevice& device) const
{
    const QSizeF portrait(std::min(m_layout.paper.width(), m_layout.paper.height()),
                          std::max(m_layout.paper.width(), m_layout.paper.height()));
    // QPageSize is given upright and the orientation turns it. The page margins are zero, since
    // the body's layout already contains them. All this is set before painting begins, so that it
    // holds for the first page.
    device.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                     m_layout.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, {}));
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error(tr("No se puede imprimir el documento").toStdString());
    // Layout pixels are 1/96 inch, so a device at 300 dots to the inch gets a scale of about
    // 3.125.
    const double scale = painter.viewport().width() / m_layout.paperPixels().width();
    for (int page = 0; page < pageCount(); ++page) {
        // Beginning to paint already opens the first page.
        if (page > 0)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, page);
        painter.restore();
    }
}

QByteArray PagedDocument::toPdf(const QString& title) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setResolution(300);
        print(writer);
    }
    return buffer.data();
}

bool PagedDocument::isModified() const
{
    return m_layoutModified || m_body.isModified() || m_header.isModified() || m_footer.isModified();
}

void PagedDocument::setModified(bool modified)
{
    m_layoutModified = modified;
    for (QTextDocument* part : {&m_body, &m_header, &m_footer})
        part->setModified(modified);
}

}  // namespace richtext
