#include "platform/report/designer/Canvas.h"

#include "platform/report/engine/BandFiller.h"
#include "platform/report/model/Properties.h"
#include "platform/report/render/Painting.h"

namespace report {
namespace {

constexpr double border = 12, captionHeight = 19, reach = 4;
constexpr double grid = 0.5 * mm;
const QColor selectionColor(0x2a7fd4);

double snapped(double length)
{
    return std::round(length / grid) * grid;
}

std::vector<std::pair<Qt::Edges, QPointF>> handlesOf(const QRectF& r)
{
    return {{Qt::RightEdge | Qt::BottomEdge, r.bottomRight()}, {Qt::LeftEdge | Qt::TopEdge, r.topLeft()},
            {Qt::RightEdge | Qt::TopEdge, r.topRight()},       {Qt::LeftEdge | Qt::BottomEdge, r.bottomLeft()},
            {Qt::LeftEdge, {r.left(), r.center().y()}},        {Qt::RightEdge, {r.right(), r.center().y()}},
            {Qt::TopEdge, {r.center().x(), r.top()}},          {Qt::BottomEdge, {r.center().x(), r.bottom()}}};
}

QRectF stretched(QRectF r, Qt::Edges edges, QPointF by)
{
    if (edges & Qt::LeftEdge)
        r.setLeft(std::min(r.left() + by.x(), r.right()));
    if (edges & Qt::RightEdge)
        r.setRight(std::max(r.right() + by.x(), r.left()));
    if (edges & Qt::TopEdge)
        r.setTop(std::min(r.top() + by.y(), r.bottom()));
    if (edges & Qt::BottomEdge)
        r.setBottom(std::max(r.bottom() + by.y(), r.top()));
    return r;
}

/// The object as it looks before it has any data.
Mark sketchOf(Item item)
{
    item.grow = false;
    Mark mark{std::make_shared<Item>(item), item.rect()};
    mark.picture = item.picture;
    mark.value = true;
    if (item.kind == ItemKind::Chart)
        mark.points = {{"A", "3", 3}, {"B", "5", 5}, {"C", "4", 4}};
    else if (item.kind == ItemKind::Barcode)
        mark.text = "123456789012";
    else if (item.kind == ItemKind::Cross)
        setText(mark, caption(item.kind) + ": " + item.field);
    else
        setText(mark, item.field.isEmpty() ? item.text : '[' + item.field + ']');
    return mark;
}

QString captionOf(const Strip& strip)
{
    if (!strip.band)
        return QObject::tr("Objetos fijos de la página");
    QStringList details{strip.band->name, strip.band->set, strip.band->by};
    details.removeAll(QString());
    return caption(strip.band->kind) + (details.isEmpty() ? "" : ": " + details.join(", "));
}

}  // namespace

Canvas::Canvas(Design& design) : m_design(design)
{
    setObjectName("canvas");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    connect(&design, &Design::changed, this, &Canvas::arrange);
    connect(&design, &Design::selectionChanged, this, &Canvas::arrange);
    arrange();
}

void Canvas::setScale(double scale)
{
    m_scale = scale;
    arrange();
}

void Canvas::arrange()
{
    const QSizeF body = m_design.page().body().size();
    m_areas.clear();
    double y = border;
    for (const Strip& strip : m_design.strips()) {
        m_areas.emplace_back(border, y + captionHeight, body.width() * m_scale,
                             (strip.band ? strip.band->h : body.height()) * m_scale);
        y = std::ceil(m_areas.back().bottom()) + 2 * reach;
    }
    setFixedSize(int(body.width() * m_scale + 2 * border), int(y + border));
    update();
}

QRectF Canvas::toWidget(int strip, const QRectF& area) const
{
    return {m_areas[size_t(strip)].topLeft() + area.topLeft() * m_scale, area.size() * m_scale};
}

void Canvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto strips = m_design.strips();
    for (size_t i = 0; i < strips.size(); ++i)
        paintStrip(painter, int(i), strips[i]);
    painter.setPen(selectionColor);
    for (const Item* item : m_design.selectedItems()) {
        const QRectF rect = toWidget(m_design.stripIndex(), item->rect());
        painter.drawRect(rect);
        for (const auto& handle : handlesOf(rect))
            painter.fillRect(QRectF(handle.second - QPointF(3, 3), QSizeF(6, 6)), selectionColor);
    }
    if (m_drag == Drag::Lasso && m_dragging)
        painter.drawRect(QRectF(m_pressedAt, m_draggedTo));
}

void Canvas::paintStrip(QPainter& painter, int index, const Strip& strip)
{
    const QRectF area = m_areas[size_t(index)],
                 bar(area.left(), area.top() - captionHeight, area.width(), captionHeight);
    const bool selected = index == m_design.stripIndex(), isData = strip.band && strip.band->kind == BandKind::Data;
    painter.fillRect(bar, selected ? selectionColor : QColor(isData ? 0xf0d3a4 : 0xb9c4cf));
    painter.setPen(selected ? Qt::white : Qt::black);
    painter.drawText(bar.adjusted(6 + 12 * strip.depth, 0, 0, 0), Qt::AlignVCenter, captionOf(strip));
    painter.fillRect(area, strip.band && strip.band->fill.isValid() ? strip.band->fill : Qt::white);

    for (const Item& item : *strip.items) {
        painter.save();
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.translate(area.topLeft());
        painter.scale(m_scale, m_scale);
        painter.setClipRect(item.rect().adjusted(-1, -1, 1, 1));
        paintMark(painter, sketchOf(item));
        painter.restore();
        painter.setPen(QPen(QColor(0xb8c2cc), 1, Qt::DotLine));
        painter.drawRect(toWidget(index, item.rect()));
    }
}

int Canvas::stripAt(QPointF position) const
{
    for (size_t i = 0; i < m_areas.size(); ++i)
        if (m_areas[i].adjusted(-reach, -captionHeight, reach, 2 * reach).contains(position))
            return int(i);
    return -1;
}

Qt::Edges Canvas::handleAt(QPointF position)
{
    for (const Item* item : m_design.selectedItems())
        for (const auto& [edges, point] : handlesOf(toWidget(m_design.stripIndex(), item->rect())))
            if (std::abs(point.x() - position.x()) <= reach && std::abs(point.y() - position.y()) <= reach)
                return edges;
    return {};
}

int Canvas::bandFootAt(QPointF position)
{
    const int strip = stripAt(position);
    return strip >= 0 && m_design.strips()[size_t(strip)].band && position.y() >= m_areas[size_t(strip)].bottom()
               ? strip
               : -1;
}

std::optional<size_t> Canvas::itemAt(int strip, QPointF position)
{
    const std::vector<Item>& items = *m_design.strips()[size_t(strip)].items;
    for (size_t i = items.size(); i-- > 0;)
        if (const double slack = items[i].kind == ItemKind::Line ? reach : 0.5;
            toWidget(strip, items[i].rect()).adjusted(-slack, -slack, slack, slack).contains(position))
            return i;
    return {};
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    m_pressedAt = event->position();
    m_dragging = false;
    m_design.endGesture();
    const int strip = stripAt(m_pressedAt);
    const auto item = strip < 0 ? std::nullopt : itemAt(strip, m_pressedAt);
    if ((m_edges = handleAt(m_pressedAt))) {
        m_drag = Drag::Resize;
    } else if (item) {
        const bool adding = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        std::set<size_t> items = strip == m_design.stripIndex() ? m_design.selectedIndexes() : std::set<size_t>();
        if (!adding && !items.contains(*item))
            items.clear();
        if (!items.insert(*item).second && adding)
            items.erase(*item);
        m_design.select(strip, items);
        m_drag = Drag::Move;
    } else {
        m_design.select(strip);
        m_drag = strip < 0 ? Drag::None : bandFootAt(m_pressedAt) >= 0 ? Drag::BandHeight : Drag::Lasso;
    }
    m_startRects.clear();
    for (const Item* selected : m_design.selectedItems())
        m_startRects.push_back(selected->rect());
}

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag != Drag::None) {
        m_dragging |= (event->position() - m_pressedAt).manhattanLength() > reach;
        return m_dragging ? drag(event->position()) : void();
    }
    const Qt::Edges edges = handleAt(event->position());
    const bool across = edges & (Qt::LeftEdge | Qt::RightEdge), down = edges & (Qt::TopEdge | Qt::BottomEdge);
    const bool falling = edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge);
    setCursor(across && down                               ? (falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor)
              : across                                     ? Qt::SizeHorCursor
              : down || bandFootAt(event->position()) >= 0 ? Qt::SizeVerCursor
                                                           : Qt::ArrowCursor);
}

void Canvas::drag(QPointF position)
{
    m_draggedTo = position;
    if (m_drag == Drag::Lasso)
        return update();
    const QPointF moved = (position - m_pressedAt) / m_scale, by(snapped(moved.x()), snapped(moved.y()));
    m_design.change(
        [&] {
            if (m_drag == Drag::BandHeight && m_design.band())
                m_design.band()->h =
                    std::max(0.0, snapped((position.y() - m_areas[size_t(m_design.stripIndex())].top()) / m_scale));
            const auto items = m_design.selectedItems();
            for (size_t i = 0; i < std::min(items.size(), m_startRects.size()); ++i)
                items[i]->setRect(m_drag == Drag::Move ? m_startRects[i].translated(by)
                                                       : stretched(m_startRects[i], m_edges, by));
        },
        "drag");
}

/// Objects go to the strip they are dropped on, and no further up or left than its corner; a band grows to hold them.
void Canvas::drop(QPointF position)
{
    const int from = m_design.stripIndex(), to = stripAt(position);
    m_design.change(
        [&] {
            if (m_drag == Drag::Move && to >= 0 && to != from)
                m_design.transferItems(to, (m_areas[size_t(from)].top() - m_areas[size_t(to)].top()) / m_scale);
            for (Item* item : m_design.selectedItems()) {
                item->x = std::clamp(item->x, 0.0, std::max(0.0, m_design.page().body().width() - item->w));
                item->y = std::max(0.0, item->y);
                if (Band* band = m_design.band())
                    band->h = std::max(band->h, item->y + item->h);
            }
        },
        "drag");
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    const int strip = m_design.stripIndex();
    if (m_dragging && m_drag == Drag::Lasso && strip >= 0) {
        const std::vector<Item>& items = *m_design.strips()[size_t(strip)].items;
        std::set<size_t> caught;
        for (size_t i = 0; i < items.size(); ++i)
            if (QRectF(m_pressedAt, event->position())
                    .intersects(toWidget(strip, items[i].rect()).adjusted(0, 0, 0.1, 0.1)))
                caught.insert(i);
        m_design.select(strip, caught);
    } else if (m_dragging && !m_design.selectedIndexes().empty()) {
        drop(event->position());
    }
    m_drag = Drag::None;
    m_dragging = false;
    m_design.endGesture();
    update();
}

void Canvas::mouseDoubleClickEvent(QMouseEvent*)
{
    emit editRequested();
}

void Canvas::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const QPointF by =
        QPointF((key == Qt::Key_Right) - (key == Qt::Key_Left), (key == Qt::Key_Down) - (key == Qt::Key_Up)) * grid;
    const int strip = m_design.stripIndex(), stripCount = int(m_areas.size());
    if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
        m_design.select(std::clamp(strip + (key == Qt::Key_PageDown ? 1 : -1), -1, stripCount - 1));
    } else if (key == Qt::Key_Space && strip >= 0) {
        const size_t next = m_design.selectedIndexes().empty() ? 0 : *m_design.selectedIndexes().rbegin() + 1;
        m_design.select(strip,
                        next < m_design.strips()[size_t(strip)].items->size() ? std::set{next} : std::set<size_t>());
    } else if (!by.isNull() && !m_design.selectedIndexes().empty()) {
        m_design.change(
            [&] {
                for (Item* item : m_design.selectedItems())
                    item->setRect(event->modifiers() & Qt::ShiftModifier
                                      ? stretched(item->rect(), Qt::RightEdge | Qt::BottomEdge, by)
                                      : item->rect().translated(by));
            },
            "keys");
    } else {
        QWidget::keyPressEvent(event);
    }
}

}  // namespace report
