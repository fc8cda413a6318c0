/*
 * Draws a scale along a page view and lets the mouse edit the caret paragraph's indents and tab
 * stops on the horizontal one. Painting and hit testing both take positions from markers and
 * convert them with onRuler; inDocument turns mouse positions back. A press chooses the grip,
 * moves apply indents at once through setMarker, and the release sets, moves or removes tabs.
 * Nothing about the paragraph is cached: each step reads its format from the editor again.
 */
#include "platform/richtext/Ruler.h"

#include "platform/richtext/PageEdit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace richtext {
namespace {

constexpr int thickness = 22;
// How far, in ruler pixels, a press may miss a marker and still grip it, whatever the zoom.
constexpr double reach = 5;

}  // namespace

Ruler::Ruler(PageView& view, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_view(view), m_orientation(orientation)
{
    setObjectName(orientation == Qt::Horizontal ? "RulerH" : "RulerV");
    setSizePolicy(orientation == Qt::Horizontal ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                  orientation == Qt::Horizontal ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    // The paint event reads layout, scrolling and caret afresh, so every signal needs no more than
    // a repaint.
    const auto refresh = [this] { update(); };
    connect(&view, &PageView::zoomChanged, this, refresh);
    connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, refresh);
    connect(view.verticalScrollBar(), &QScrollBar::valueChanged, this, refresh);
    connect(&view.editor(), &QTextEdit::cursorPositionChanged, this, refresh);
    connect(&view.editor().pages(), &PagedDocument::pagesChanged, this, refresh);
}

void Ruler::setUnit(Unit unit)
{
    m_unit = unit;
    update();
}

QSize Ruler::sizeHint() const
{
    return m_orientation == Qt::Horizontal ? QSize(200, thickness) : QSize(thickness, 200);
}

double Ruler::onRuler(double document) const
{
    const QPointF scene = m_orientation == Qt::Horizontal ? QPointF(document, 0) : QPointF(0, document);
    const QPointF shown = m_view.mapFromScene(scene);
    // The viewport and the ruler have different origins; going through global coordinates gives
    // the offset between them, wherever the two widgets are placed.
    const QPoint here = mapFromGlobal(m_view.viewport()->mapToGlobal(QPoint(0, 0)));
    return m_orientation == Qt::Horizontal ? shown.x() + here.x() : shown.y() + here.y();
}

double Ruler::inDocument(double ruler) const
{
    // With the paper's edge at 40 on the ruler and a zoom of 2, position 240 is document pixel
    // (240 - 40) / 2 = 100.
    const double origin = onRuler(0);
    return (ruler - origin) / m_view.zoom();
}

Ruler::Markers Ruler::markers() const
{
    const PageLayout& layout = m_view.editor().pages().layout();
    const QTextBlockFormat format = m_view.editor().textCursor().blockFormat();
    Markers markers;
    // Indents and tabs count from the text's edge, markers from the paper's. With a margin of 20
    // mm the text starts at about 75.6; a left indent of 40 puts left at 115.6, and a text indent
    // of -20 puts firstLine at 95.6.
    const double body = pixels(layout.margins.left());
    markers.left = body + format.leftMargin();
    markers.firstLine = markers.left + format.textIndent();
    markers.right = pixels(layout.paper.width() - layout.margins.right()) - format.rightMargin();
    for (const QTextOption::Tab& tab : format.tabPositions())
        markers.tabs << body + tab.position;
    return markers;
}

void Ruler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().window());
    const PageLayout& layout = m_view.editor().pages().layout();
    const bool horizontal = m_orientation == Qt::Horizontal;
    const double length = horizontal ? layout.paper.width() : layout.paper.height();
    const double before = horizontal ? layout.margins.left() : layout.margins.top();
    const double after = horizontal ? layout.margins.right() : layout.margins.bottom();
    // Takes millimetres from the paper's edge and gives a strip along the ruler, inset by 3 pixels
    // across it.
    const auto span = [&](double from, double to) {
        const double a = onRuler(pixels(from));
        const double b = onRuler(pixels(to));
        return horizontal ? QRectF(a, 3, b - a, thickness - 6) : QRectF(3, a, thickness - 6, b - a);
    };
    painter.fillRect(span(0, length), QColor(0xE2, 0xE5, 0xE9));
    // The text's area is painted over the paper's, which leaves just the margins shaded.
    painter.fillRect(span(before, length - after), Qt::white);

    // Numbered marks from the text's start, as word processors count.
    painter.setPen(palette().color(QPalette::WindowText));
    QFont small = font();
    small.setPointSizeF(7);
    painter.setFont(small);
    // Numbers at least 28 pixels apart, whatever the zoom.
    int every = 1;
    // The multiple grows 1, 2, 5, 10, 20, 40 and so on. If one step is 10 pixels wide, 1 and 2
    // give 10 and 20, both under 28, so 5 is taken with 50. The limit of 100 makes the loop end at
    // any zoom.
    while (every < 100 && std::abs(onRuler(pixels(toMillimetres(every * rulerStep(m_unit), m_unit))) - onRuler(0)) < 28)
        every = every == 1 ? 2 : every == 2 ? 5 : every * 2;
    const double step = toMillimetres(every * rulerStep(m_unit), m_unit);
    // Marks run outwards from the text's start in both directions until they leave the paper. The
    // backward run begins at 1, so that the start itself is drawn once; its labels count up from
    // the text too, without a sign.
    for (int side : {-1, 1}) {
        for (int i = side > 0 ? 0 : 1;; ++i) {
            const double at = before + side * i * step;
            if (at < 0 || at > length)
                break;
            const double x = onRuler(pixels(at));
            const double label = i * every * rulerStep(m_unit);
            // Three ticks divide the way to the next mark into quarters, the middle one longer.
            for (int tick = 1; tick < 4; ++tick) {
                const double between = onRuler(pixels(at + side * tick * step / 4));
                if (horizontal)
                    painter.drawLine(QPointF(between, thickness - 7),
                                     QPointF(between, thickness - (tick == 2 ? 11 : 9)));
                else
                    painter.drawLine(QPointF(thickness - 7, between),
                                     QPointF(thickness - (tick == 2 ? 11 : 9), between));
            }
            if (i == 0)
                continue;
            const QString text = QString::number(label);
            if (horizontal)
                painter.drawText(QRectF(x - 15, 2, 30, thickness - 8), Qt::AlignCenter, text);
            else
                painter.drawText(QRectF(0, x - 8, thickness, 16), Qt::AlignCenter, text);
        }
    }
    if (!horizontal)
        return;

    const Markers marks = markers();
    painter.setBrush(QColor(0x5B, 0x7D, 0xB1));
    painter.setPen(Qt::NoPen);
    // The tip lies at (x, y), and the sign puts the base above it or below it.
    const auto triangle = [&](double x, bool pointingDown, double y) {
        const double side = pointingDown ? 1 : -1;
        painter.drawPolygon(QPolygonF{QPointF(x - 4, y - 4 * side), QPointF(x + 4, y - 4 * side), QPointF(x, y)});
    };
    triangle(onRuler(marks.firstLine), true, 7);
    triangle(onRuler(marks.left), false, thickness - 7);
    triangle(onRuler(marks.right), false, thickness - 7);
    painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.5));
    for (double tab : marks.tabs) {
        const double x = onRuler(tab);
        painter.drawLine(QPointF(x, thickness - 10), QPointF(x, thickness - 4));
        painter.drawLine(QPointF(x, thickness - 4), QPointF(x + 5, thickness - 4));
    }
}

void Ruler::mousePressEvent(QMouseEvent* event)
{
    if (m_orientation != Qt::Horizontal || m_view.editor().isReadOnly())
        return;
    const Markers marks = markers();
    const double x = event->position().x();
    // With no text indent the first-line and left markers share one x, so the halves of the ruler
    // tell them apart: the first line can be gripped in the upper half alone.
    const bool upper = event->position().y() < thickness / 2.0;
    m_grip = Grip::None;
    m_moved = false;
    if (upper && std::abs(onRuler(marks.firstLine) - x) <= reach)
        m_grip = Grip::FirstLine;
    else if (std::abs(onRuler(marks.left) - x) <= reach)
        m_grip = Grip::Left;
    else if (std::abs(onRuler(marks.right) - x) <= reach)
        m_grip = Grip::Right;
    // Indent markers win over a tab at the same place, and of several tabs within reach the first
    // is taken.
    for (int i = 0; m_grip == Grip::None && i < marks.tabs.size(); ++i) {
        if (std::abs(onRuler(marks.tabs[i]) - x) <= reach) {
            m_grip = Grip::Tab;
            m_tab = i;
        }
    }
}

void Ruler::mouseMoveEvent(QMouseEvent* event)
{
    // A tab stays where it is until the release, which also decides whether it goes.
    if (m_grip == Grip::None || m_grip == Grip::Tab)
        return;
    m_moved = true;
    setMarker(m_grip, inDocument(event->position().x()));
}

void Ruler::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_orientation != Qt::Horizontal || m_view.editor().isReadOnly())
        return;
    const PageLayout& layout = m_view.editor().pages().layout();
    const double body = pixels(layout.margins.left());
    // Measured from the text's left edge, as tab positions are stored.
    const double at = inDocument(event->position().x()) - body;
    QTextCursor cursor = m_view.editor().textCursor();
    QTextBlockFormat format = cursor.blockFormat();
    QList<QTextOption::Tab> tabs = format.tabPositions();
    if (m_grip == Grip::Tab) {
        // Ten pixels of slack above and below keep a slightly slanted drag from removing the tab.
        // m_tab still fits the list, since markers lists the tabs in the format's order.
        if (!rect().adjusted(0, -10, 0, 10).contains(event->position().toPoint()))
            tabs.removeAt(m_tab);
        else
            tabs[m_tab].position = std::max(0.0, at);
    } else if (m_grip == Grip::None && at > 0 && at < layout.bodyPixels().width()) {
        tabs << QTextOption::Tab(at, QTextOption::LeftTab);
    } else {
        // Indents were already applied during the move, and a click outside the text's width sets
        // nothing.
        m_grip = Grip::None;
        return;
    }
    // A new tab is appended and a moved one may have passed others: 50, 150 and a new 100 become
    // 50, 100, 150.
    std::ranges::sort(tabs, {}, &QTextOption::Tab::position);
    format.setTabPositions(tabs);
    cursor.mergeBlockFormat(format);
    m_grip = Grip::None;
    update();
}

void Ruler::setMarker(Grip grip, double document)
{
    const PageLayout& layout = m_view.editor().pages().layout();
    const QRectF body = layout.bodyPixels();
    QTextCursor cursor = m_view.editor().textCursor();
    QTextBlockFormat format = cursor.blockFormat();
    // Held within the text's width, so neither margin set below can become negative.
    const double x = std::clamp(document, body.left(), body.right());
    if (grip == Grip::Left) {
        // Moving the left indent leaves the first line in place. With a margin of 40 and an indent
        // of -20 the first line starts at 20; a new margin of 60 therefore needs an indent of -40.
        const double first = format.leftMargin() + format.textIndent();
        format.setLeftMargin(x - body.left());
        format.setTextIndent(first - format.leftMargin());
    } else if (grip == Grip::FirstLine) {
        // Relative to the left margin, so a first line to its left gets a negative, hanging
        // indent.
        format.setTextIndent(x - body.left() - format.leftMargin());
    } else {
        format.setRightMargin(body.right() - x);
    }
    cursor.mergeBlockFormat(format);
    update();
}

}  // namespace richtext
