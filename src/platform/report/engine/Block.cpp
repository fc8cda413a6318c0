#include "platform/report/engine/Block.h"

#include "platform/report/render/Typesetting.h"

namespace report {
namespace {

constexpr double hair = 0.01;

/// Fills and frames can be cut anywhere.
bool isBackdrop(const Mark& mark)
{
    const ItemKind kind = mark.item->kind;
    return !mark.rich && mark.lines.isEmpty() &&
           (kind == ItemKind::Text || kind == ItemKind::Shape || kind == ItemKind::Gradient || kind == ItemKind::Line);
}

/// How much of the height of a mark that crosses `room` stays above it, not counting its padding.
double keptHeight(const Mark& mark, double room)
{
    const double available = room - mark.inner().top();
    if (isBackdrop(mark))
        return room - mark.rect.top();
    if (mark.rich)
        return std::max(0.0, richBreak(*mark.rich, mark.richTop + available) - mark.richTop);
    const double lines = std::max(0.0, std::floor(available / mark.item->lineHeight()));
    return mark.lines.isEmpty() ? 0 : lines * mark.item->lineHeight();
}

/// Cuts the first `kept` of a mark's height off, and returns that.
Mark cutOff(Mark& mark, double kept, double room)
{
    Mark head = mark;
    head.rect.setBottom(mark.rich ? mark.rect.top() + kept + 2 * mark.item->padY : room);
    mark.rect.setTop(mark.rect.top() + kept);
    if (mark.rich) {
        mark.richTop += kept;
        mark.text.clear();
    } else if (!mark.lines.isEmpty()) {
        const int count = qRound(kept / mark.item->lineHeight());
        head.lines = mark.lines.mid(0, count);
        head.text = joinLines(head.lines);
        mark.lines = mark.lines.mid(count);
        mark.text = joinLines(mark.lines);
        mark.value.clear();
    }
    return head;
}

}  // namespace

void Block::add(Block other, QPointF offset)
{
    for (Mark& mark : other.marks) {
        mark.rect.translate(offset);
        marks.push_back(std::move(mark));
    }
    height = std::max(height, offset.y() + other.height);
}

Block Block::takeHead(double room, bool forced)
{
    const auto crosses = [&](const Mark& mark) { return mark.rect.top() < room && mark.rect.bottom() > room + hair; };
    const auto isTooTall = [&](const Mark& mark) {
        return forced && mark.rect.top() < 1 && keptHeight(mark, room) < 1;
    };

    double resume = room;  // where what is left begins
    for (const Mark& mark : marks)
        if (crosses(mark) && !isTooTall(mark))
            resume = std::min(resume, mark.rect.top() + keptHeight(mark, room));
    if (resume < 1)
        return {};

    Block head{.height = room, .outline = std::exchange(outline, {})};
    for (Mark& mark : std::exchange(marks, {})) {
        if (crosses(mark) ? isTooTall(mark) : mark.rect.top() < room) {
            head.marks.push_back(std::move(mark));
            continue;
        }
        if (crosses(mark)) {
            const double kept = isBackdrop(mark) ? resume - mark.rect.top() : keptHeight(mark, room);
            if (kept > 0)
                head.marks.push_back(cutOff(mark, kept, room));
        }
        mark.rect.translate(0, -resume);
        marks.push_back(std::move(mark));
    }
    height = marks.empty() ? 0 : height - resume;
    return head;
}

}  // namespace report
