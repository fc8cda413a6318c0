/*
 * Edits the body of a paged document directly on drawn sheets of paper, and shows that editor at
 * any zoom. The editor works on the body document itself, so what is typed is at once in the
 * pages. Each input path first moves the selection and the typing format out of merge items, then
 * lets RichEdit act, and key presses finally push the caret out of an item it entered. The view
 * makes the editor as large as all its pages together and does the scrolling and scaling itself.
 * Both follow pagesChanged, and the document must outlive them.
 */
#include "platform/richtext/PageEdit.h"

#include "platform/richtext/Formats.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace richtext {
namespace {

// In pixels. Between two sheets half of it is taken from each, so pages stay exactly one paper
// height apart, as in the layout; the view also leaves this much desk around them.
constexpr double pageGap = 10;
const QColor desk(0xC8, 0xCC, 0xD2);

/// The span of the merge item that holds the character at `position`; empty when none does.
std::pair<int, int> itemHolding(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    int start = -1;
    int end = -1;
    QString name;
    // Formatting part of an item splits it into several fragments, so touching fragments with the
    // same name are joined into one span. In "Dear {name}," the item spans 5 to 11: positions 5 to
    // 10 find it, 11 does not.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QString fragmentName = fragment.charFormat().stringProperty(ItemName);
        if (fragmentName.isEmpty() || fragmentName != name || fragment.position() != end) {
            if (start <= position && position < end)
                return {start, end};
            start = fragmentName.isEmpty() ? -1 : fragment.position();
            name = fragmentName;
        }
        end = fragmentName.isEmpty() ? -1 : fragment.position() + fragment.length();
    }
    if (start >= 0 && start <= position && position < end)
        return {start, end};
    return {0, 0};
}

}  // namespace

PageEdit::PageEdit(PagedDocument& pages, QWidget* parent) : RichEdit(parent), m_pages(pages)
{
    setObjectName("PageEdit");
    // The body is shared, not copied.
    setDocument(&pages.body());
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(false);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, desk);
    palette.setColor(QPalette::Text, Qt::black);
    viewport()->setPalette(palette);
    followLayout();
    connect(&pages, &PagedDocument::pagesChanged, this, &PageEdit::followLayout);
}

void PageEdit::followLayout()
{
    const QSizeF paper = m_pages.layout().paperPixels();
    // The wrap is changed only when it differs, because pagesChanged also comes with each edit of
    // the header or footer and must not lay the body out again. An A4 width of 793.7 pixels wraps
    // at 794.
    if (lineWrapMode() != FixedPixelWidth || lineWrapColumnOrWidth() != qCeil(paper.width())) {
        setLineWrapMode(FixedPixelWidth);
        setLineWrapColumnOrWidth(qCeil(paper.width()));
    }
    // The editor lays its document out in one long column; the pages come back here.
    if (document()->pageSize() != paper)
        document()->setPageSize(paper);
    viewport()->update();
}

int PageEdit::caretPage() const
{
    const QRectF caret = document()->documentLayout()->blockBoundingRect(textCursor().block());
    const QTextLine line = textCursor().block().layout()->lineForTextPosition(textCursor().positionInBlock());
    // Block and line positions count from the top of the first page, with the pages stacked. On
    // A4, 1122.5 pixels high, a line at 2300 is on page 2, the third.
    const double y = caret.top() + (line.isValid() ? line.y() : 0);
    return std::clamp(int(y / m_pages.layout().paperPixels().height()), 0, m_pages.pageCount() - 1);
}

void PageEdit::insertItem(const QString& name)
{
    QTextCursor cursor = textCursor();
    widenOverItems(cursor);
    QTextCharFormat format = cursor.charFormat();
    format.setProperty(ItemName, name);
    cursor.insertText("{" + name + "}", format);
    QTextCharFormat after = format;
    after.clearProperty(ItemName);
    // The cursor is set before the format, since moving it takes on the format of the neighbouring
    // text, which here is the item's.
    setTextCursor(cursor);
    setCurrentCharFormat(after);
}

std::pair<int, int> PageEdit::itemAround(int position) const
{
    // An item from 5 to 11 is found from 6 to 10 only; at either edge the caret may stand.
    const auto span = itemHolding(*document(), position);
    return span.first < position && position < span.second ? span : std::pair{0, 0};
}

bool PageEdit::widenOverItems(QTextCursor& cursor) const
{
    if (!cursor.hasSelection())
        return false;
    int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    if (const auto item = itemAround(start); item.second > 0)
        start = item.first;
    if (const auto item = itemAround(end); item.second > 0)
        end = item.second;
    // A selection from 7 to 20 over an item from 5 to 11 becomes 5 to 20. The caret ends at the
    // upper end, whichever way the selection was made.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return true;
}

void PageEdit::typeOutsideItems()
{
    QTextCursor cursor = textCursor();
    if (widenOverItems(cursor))
        setTextCursor(cursor);
    // Text typed right after an item would inherit its name and become part of it, so the name is
    // dropped from the typing format.
    QTextCharFormat format = currentCharFormat();
    if (format.hasProperty(ItemName)) {
        format.clearProperty(ItemName);
        setCurrentCharFormat(format);
    }
}

void PageEdit::leaveItem(int from)
{
    QTextCursor cursor = textCursor();
    const auto item = itemAround(cursor.position());
    if (item.second == 0)
        return;
    const bool keep = cursor.hasSelection();
    const int anchor = cursor.anchor();
    // The side follows the direction of travel from `from`, the caret before the key. With an item
    // from 5 to 11, Right from 5 lands on 6 and goes on to 11; Left from 11 lands on 10 and goes
    // back to 5. A selection keeps its anchor.
    const int to = cursor.position() >= from ? item.second : item.first;
    if (keep) {
        cursor.setPosition(anchor);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(to);
    }
    setTextCursor(cursor);
}

void PageEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly())
        return RichEdit::keyPressEvent(event);
    QTextCursor cursor = textCursor();
    const bool erasing = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (erasing && !cursor.hasSelection()) {
        // Backspace looks at the character before the caret, Delete at the one after it. With the
        // caret at 11 behind an item from 5 to 11, Backspace finds the item through position 10
        // and removes it whole.
        const auto item = itemHolding(*document(), cursor.position() - (event->key() == Qt::Key_Backspace ? 1 : 0));
        if (item.second > 0) {
            cursor.setPosition(item.first);
            cursor.setPosition(item.second, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            setTextCursor(cursor);
            return;
        }
    }
    // Keys without text, such as the arrows, must not widen the selection or change the format.
    if (erasing || !event->text().isEmpty())
        typeOutsideItems();
    const int from = textCursor().position();
    RichEdit::keyPressEvent(event);
    leaveItem(from);
}

void PageEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed text arrives here and not as a key press, so it needs the same preparation.
    if (!isReadOnly())
        typeOutsideItems();
    RichEdit::inputMethodEvent(event);
}

void PageEdit::insertFromMimeData(const QMimeData* source)
{
    typeOutsideItems();
    RichEdit::insertFromMimeData(source);
}

void PageEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class goes first, so that the cursor below is the final one of the click or drag.
    RichEdit::mouseReleaseEvent(event);
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        if (widenOverItems(cursor))
            setTextCursor(cursor);
    } else if (const auto item = itemAround(cursor.position()); item.second > 0) {
        // In an item from 5 to 11, a click at 8 goes to 5, as a tie counts for the start, and one
        // at 9 goes to 11.
        const bool nearerStart = cursor.position() - item.first <= item.second - cursor.position();
        cursor.setPosition(nearerStart ? item.first : item.second);
        setTextCursor(cursor);
    }
}

void PageEdit::paintEvent(QPaintEvent* event)
{
    {
        // This painter has its own scope because it must end before the base class opens another
        // on the same viewport. The sheets go first, so that the text lands on top of them.
        QPainter painter(viewport());
        painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
        const QSizeF paper = m_pages.layout().paperPixels();
        const QRectF shown =
            QRectF(event->rect()).translated(horizontalScrollBar()->value(), verticalScrollBar()->value());
        for (int page = 0; page < m_pages.pageCount(); ++page) {
            const QRectF sheet(0, page * paper.height(), paper.width(), paper.height());
            if (!sheet.intersects(shown))
                continue;
            painter.fillRect(sheet.adjusted(0, page > 0 ? pageGap / 2 : 0, 0, -pageGap / 2), Qt::white);
            painter.save();
            painter.translate(sheet.topLeft());
            painter.setOpacity(0.6);  // Header and footer are edited elsewhere.
            m_pages.paintMargins(painter, page);
            painter.restore();
        }
    }
    RichEdit::paintEvent(event);
}

PageView::PageView(PagedDocument& pages, QWidget* parent) : QGraphicsView(parent)
{
    setObjectName("PageView");
    setScene(new QGraphicsScene(this));
    setBackgroundBrush(desk);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    m_editor = new PageEdit(pages);
    // The editor is always as tall as its pages, so it never scrolls; the view around it does.
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_proxy = scene()->addWidget(m_editor);
    setFocusProxy(m_editor);
    // Typing changes the body's size without a pagesChanged, so its layout is followed as well.
    connect(pages.body().documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &PageView::followSize);
    connect(&pages, &PagedDocument::pagesChanged, this, &PageView::followSize);
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &PageView::showCaret);
    followSize();
}

void PageView::followSize()
{
    const QSizeF paper = m_editor->pages().layout().paperPixels();
    const QSizeF size(paper.width(), paper.height() * m_editor->pages().pageCount());
    // The widget has whole pixels, hence the rounded comparison. Three A4 pages ask for about 794
    // by 3368.
    if (m_editor->size() != size.toSize()) {
        m_proxy->resize(size);
        scene()->setSceneRect(QRectF(QPointF(-pageGap, -pageGap), size + QSizeF(2 * pageGap, 2 * pageGap)));
    }
    if (m_fit != Percent)
        setFit(m_fit);
}

void PageView::setZoom(double zoom)
{
    m_fit = Percent;
    m_zoom = std::clamp(zoom, 0.1, 5.0);
    applyZoom();
}

void PageView::setFit(Fit fit)
{
    m_fit = fit;
    if (fit == Percent)
        return;
    const QSizeF paper = m_editor->pages().layout().paperPixels() + QSizeF(2 * pageGap, 2 * pageGap);
    // Room for the vertical scroll bar is set aside whether it shows or not, so its appearing does
    // not change the fit. On A4 with its strip of desk, 813.7 pixels wide, 1220 pixels of room
    // give a zoom of about 1.5.
    const QSize room = viewport()->size() - QSize(verticalScrollBar()->sizeHint().width(), 0);
    const double width = room.width() / paper.width();
    m_zoom = fit == PageWidth ? width : std::min(width, room.height() / paper.height());
    applyZoom();
}

void PageView::applyZoom()
{
    // Scaling can resize the viewport, which fits again through resizeEvent; an unchanged zoom
    // ends that circle here.
    if (qFuzzyCompare(transform().m11(), m_zoom))
        return;
    setTransform(QTransform::fromScale(m_zoom, m_zoom));
    showCaret();
    emit zoomChanged(m_zoom);
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (m_fit != Percent)
        setFit(m_fit);
}

void PageView::showCaret()
{
    // At the start of the text the whole top of the first page is shown, header included.
    if (m_editor->textCursor().position() == 0)
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    else
        ensureVisible(m_proxy->mapRectToScene(m_editor->cursorRect()), 20, 20);
}

}  // namespace richtext
