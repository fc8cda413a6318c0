#include "platform/design/Design.h"

namespace design {

Design::Design(size_t historyLimit)
    : m_history({.capture =
                     [this] {
                         return Snapshot(Moment{capture(), m_selection});
                     },
                 .restore =
                     [this](const Snapshot& snapshot) {
                         const auto& moment = std::any_cast<const Moment&>(snapshot);
                         restore(moment.client);
                         m_selection = existing(moment.selection);
                     }},
                historyLimit)
{
}

Selection Design::existing(Selection selection) const
{
    if (selection.container >= containerCount())
        selection.container = -1;
    if (selection.container < 0)
        selection.items.clear();
    const size_t count = selection.container < 0 ? 0 : itemCount(selection.container);
    std::erase_if(selection.items, [count](size_t item) { return item >= count; });
    return selection;
}

void Design::select(Selection selection)
{
    m_selection = existing(std::move(selection));
    emit selectionChanged();
}

void Design::selectAll()
{
    const int container = m_selection.container >= 0 ? m_selection.container : 0;
    if (container >= containerCount())
        return;
    Selection all{container, {}};
    for (size_t i = 0; i < itemCount(container); ++i)
        all.items.insert(i);
    select(all);
}

std::vector<QRectF> Design::selectedRects() const
{
    std::vector<QRectF> rects;
    for (size_t item : m_selection.items)
        rects.push_back(itemRect(m_selection.container, item));
    return rects;
}

void Design::change(const std::function<void()>& edit, const QString& gesture)
{
    const bool outer = !m_history.changing();
    const Selection selection = m_selection;
    try {
        m_history.change(edit, gesture);
    } catch (...) {
        // Whoever was shown the edit's steps on the way is shown the design as it is again.
        if (outer) {
            emit selectionChanged();
            emit changed();
        }
        throw;
    }
    if (outer) {
        if (m_selection != selection)
            emit selectionChanged();
        emit changed();
    }
}

void Design::record(Snapshot before)
{
    m_history.record(Moment{std::move(before), m_selection});
    emit changed();
}

void Design::undo()
{
    if (m_history.undo()) {
        emit selectionChanged();
        emit changed();
    }
}

void Design::redo()
{
    if (m_history.redo()) {
        emit selectionChanged();
        emit changed();
    }
}

void Design::clearHistory()
{
    m_history.clear();
    emit changed();
}

void Design::reshape(const std::function<std::vector<QRectF>(std::vector<QRectF>)>& change, const QString& gesture)
{
    if (!hasSelection())
        return;
    const std::vector<QRectF> before = selectedRects(), after = change(before);
    const int container = m_selection.container;
    std::vector<std::pair<size_t, QRectF>> moves;
    size_t i = 0;
    for (size_t item : m_selection.items) {
        if (!isLocked(container, item) && after[i] != before[i])
            moves.emplace_back(item, after[i]);
        ++i;
    }
    if (!moves.empty())
        this->change(
            [&] {
                for (const auto& [item, rect] : moves)
                    setItemRect(container, item, rect);
            },
            gesture);
}

void Design::align(Alignment alignment)
{
    if (m_selection.items.size() > 1 || alignment == Alignment::CentreAcross || alignment == Alignment::CentreDown)
        reshape([&](std::vector<QRectF> rects) {
            return aligned(std::move(rects), alignment, area(m_selection.container));
        });
}

void Design::arrange(AxisRule across, AxisRule down)
{
    reshape([&](std::vector<QRectF> rects) {
        return arranged(std::move(rects), across, down, area(m_selection.container));
    });
}

void Design::resize(SizeRule width, SizeRule height)
{
    reshape([&](std::vector<QRectF> rects) { return sized(std::move(rects), width, height); });
}

void Design::alignToGrid()
{
    reshape([&](std::vector<QRectF> rects) {
        for (QRectF& rect : rects)
            rect = onGrid(rect, gridStep());
        return rects;
    });
}

void Design::nudge(QPointF by, bool size, const QString& gesture)
{
    reshape(
        [&](std::vector<QRectF> rects) {
            for (QRectF& rect : rects)
                rect = size ? stretched(rect, Qt::RightEdge | Qt::BottomEdge, by) : rect.translated(by);
            return rects;
        },
        gesture);
}

void Design::nudgeToGrid(QPoint sign, bool size, const QString& gesture)
{
    const double step = gridStep();
    reshape(
        [&](std::vector<QRectF> rects) {
            for (QRectF& rect : rects) {
                if (size) {
                    if (sign.x())
                        rect.setRight(std::max(rect.left(), nextGridLine(rect.right(), step, sign.x())));
                    if (sign.y())
                        rect.setBottom(std::max(rect.top(), nextGridLine(rect.bottom(), step, sign.y())));
                } else {
                    if (sign.x())
                        rect.moveLeft(nextGridLine(rect.left(), step, sign.x()));
                    if (sign.y())
                        rect.moveTop(nextGridLine(rect.top(), step, sign.y()));
                }
            }
            return rects;
        },
        gesture);
}

}  // namespace design
