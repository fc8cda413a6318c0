#include "platform/report/engine/BandFiller.h"

#include "platform/report/engine/Values.h"
#include "platform/report/render/Typesetting.h"
#include "platform/richtext/Rtf.h"

#include <QTextDocument>

namespace report {
namespace {

/// A panel, whose foot follows the objects on it.
bool encloses(const Item& item)
{
    return item.grow && (item.kind == ItemKind::Shape ||
                         (item.kind == ItemKind::Text && item.text.isEmpty() && item.before.isEmpty()));
}

void growTo(Mark& mark, double contentHeight)
{
    if (mark.item->grow)
        mark.rect.setHeight(std::max(mark.rect.height(), contentHeight + 2 * mark.item->padY));
}

void setRich(Mark& mark, std::shared_ptr<QTextDocument> document)
{
    growTo(mark, layOutRich(*document, mark.inner().width()));
    mark.text = document->toPlainText().remove(QChar::ObjectReplacementCharacter);
    mark.rich = std::move(document);
}

/// Keeps each object at its distance from the lowest of those that were designed above it, in the columns that it
/// spans: what grows or hides in one column of a row moves nothing beside it. Returns the new height.
double reflow(const std::vector<Item>& items, std::vector<std::optional<Mark>>& marks, double height)
{
    constexpr double slack = 0.05;
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](size_t i) { return items[i].y; });

    struct Foot {
        double left, right;  // the columns it spans
        double designed, printed;
    };
    std::vector<Foot> feet;
    const auto shiftAt = [&](double y, double left, double right) {
        double designed = 0, printed = 0;
        for (const Foot& foot : feet)
            if (foot.designed <= y + slack && foot.left < right - slack && left < foot.right - slack) {
                designed = std::max(designed, foot.designed);
                printed = std::max(printed, foot.printed);
            }
        return printed - designed;
    };
    constexpr double everywhere = std::numeric_limits<double>::max();
    // An object without a width stands for all columns.
    const auto left = [](const Item& item) { return item.w > slack ? item.x : -everywhere; };
    const auto right = [](const Item& item) { return item.w > slack ? item.x + item.w : everywhere; };
    for (size_t i : order) {
        const Item& item = items[i];
        const double top = item.y + shiftAt(item.y, left(item), right(item));
        if (marks[i])
            marks[i]->rect.moveTop(top);
        if (encloses(item))  // what lies on a panel moves with its top
            feet.push_back({left(item), right(item), item.y, top});
        else
            feet.push_back({left(item), right(item), item.y + item.h,
                            top + (marks[i]    ? marks[i]->rect.height()
                                   : item.grow ? 0
                                               : item.h)});
    }
    for (size_t i : order)
        if (const double foot = items[i].y + items[i].h; marks[i] && encloses(items[i]))
            marks[i]->rect.setBottom(foot + shiftAt(foot, left(items[i]), right(items[i])));
    return std::max(0.0, height + shiftAt(everywhere, -everywhere, everywhere));
}

}  // namespace

void setText(Mark& mark, const QString& text)
{
    const Item& item = *mark.item;
    mark.text = text;
    mark.lines = breakLines(item, text, mark.inner().width());
    growTo(mark, double(mark.lines.size()) * item.lineHeight());
    const qsizetype fitting = std::max(1, int(mark.inner().height() / item.lineHeight() + 0.25));
    if (mark.lines.size() > fitting)
        mark.lines.resize(fitting);
}

std::optional<Block> BandFiller::fill(const Band& band, const Scope& scope, double width)
{
    if (!m_evaluator.holds(band.condition, scope))
        return {};
    Item backdrop{
        .fill = band.fill, .border = band.border, .borderColor = band.borderColor, .borderWidth = band.borderWidth};
    if (!band.before.isEmpty() && !m_evaluator.runBefore(band.before, scope, backdrop))
        return {};

    Block block = fill(band.items, band.h, scope);
    if (backdrop.fill.isValid() || !backdrop.border.isEmpty())
        block.marks.insert(block.marks.begin(), {std::make_shared<Item>(backdrop), {0, 0, width, block.height}});
    block.newPage = band.newPage;
    block.bottom = band.bottom;
    block.keep = band.keep;
    block.heading = band.kind == BandKind::GroupHeader;
    block.outline = m_evaluator.text(band.outline, scope);
    return block;
}

Block BandFiller::fill(const std::vector<Item>& items, double height, const Scope& scope)
{
    std::vector<std::optional<Mark>> marks;
    marks.reserve(items.size());
    bool changed = false;
    for (const Item& item : items) {
        const auto& mark = marks.emplace_back(markOf(item, scope));
        changed |= mark ? mark->rect.height() > item.h + 0.01 : item.grow;
    }

    Block block{.height = changed ? reflow(items, marks, height) : height};
    for (auto& mark : marks) {
        if (!mark)
            continue;
        if (mark->item->tall && block.height > mark->rect.top())
            mark->rect.setBottom(block.height);
        block.marks.push_back(std::move(*mark));
    }
    return block;
}

std::optional<Mark> BandFiller::markOf(const Item& item, const Scope& scope)
{
    if (item.kind == ItemKind::Cross || !m_evaluator.holds(item.condition, scope))
        return {};
    Mark mark{{m_layout, &item}, item.rect()};
    if (!item.before.isEmpty()) {
        auto changed = std::make_shared<Item>(item);
        if (!m_evaluator.runBefore(item.before, scope, *changed))
            return {};
        mark.item = changed;
    }
    if (!item.tag.isEmpty())
        mark.tag = m_evaluator.value(item.tag, scope).toLongLong();
    mark.tagText = m_evaluator.text(item.tagText, scope);

    switch (item.kind) {
    case ItemKind::Text: fillText(mark, scope); break;
    case ItemKind::Rich: fillRich(mark, scope); break;
    case ItemKind::Picture: fillPicture(mark, scope); break;
    case ItemKind::Chart: fillChart(mark, scope); break;
    case ItemKind::Barcode: mark.text = m_evaluator.text(mark.item->text, scope); break;
    case ItemKind::Check:
        mark.value = item.field == u"1" || isSet(m_evaluator.value(item.field, scope));
        mark.text = mark.value.toBool() ? "X" : "";
        break;
    default: break;
    }
    return mark;
}

void BandFiller::fillText(Mark& mark, const Scope& scope)
{
    const Item& item = *mark.item;
    QString text = m_evaluator.text(item.text, scope, item.html, &mark.value);
    if (!item.html)
        return setText(mark, text);
    auto document = newRichText(item);
    document->setHtml(QString("<div style='line-height:%1%'>%2</div>")
                          .arg(QString::number(qRound(item.spacing / 1.15 * 100)), text.replace('\n', "<br>")));
    setRich(mark, document);
}

void BandFiller::fillRich(Mark& mark, const Scope& scope)
{
    const Item& item = *mark.item;
    const QVariant content =
        item.field.isEmpty() ? m_evaluator.text(item.text, scope) : m_evaluator.value(item.field, scope);
    auto document = newRichText(item);
    richtext::load(*document, storedText(content));
    setRich(mark, document);
}

void BandFiller::fillPicture(Mark& mark, const Scope& scope)
{
    const QVariant content = m_evaluator.value(mark.item->field, scope);
    if (content.typeId() == QMetaType::QByteArray) {
        if (content.toByteArray() != m_lastPicture.first)
            m_lastPicture = {content.toByteArray(), QImage::fromData(content.toByteArray())};
        mark.picture = m_lastPicture.second;
    } else {
        mark.picture = content.typeId() == QMetaType::QImage ? content.value<QImage>() : mark.item->picture;
    }
}

void BandFiller::fillChart(Mark& mark, const Scope& scope)
{
    const Item& item = *mark.item;
    Cursor& set = m_evaluator.cursors().named(item.set);
    const Bookmark bookmark(set);
    const auto [begin, end] = scope.rowsOf(set);
    for (int row = begin; row < end; ++row) {
        set.moveTo(row);
        const QVariant value = m_evaluator.value(item.field, {&set});
        mark.points.push_back({plainText(m_evaluator.value(item.label, {&set})),
                               formatted(value, item.format, m_evaluator.data()), toDouble(value)});
    }
}

}  // namespace report
