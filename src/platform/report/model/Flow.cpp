/*
 * Turns template elements into positioned items. `place` merges an element's styles, works out its
 * box and hands it to `placeItem`, which appends one item, or to `placeGroup`, which calls `place`
 * again for the children. The calls return the foot of what they placed, and from that a stack
 * finds the top of its next child and a group its height. The items collect in a list owned by the
 * caller, where a group's panel comes before its contents.
 */
#include "platform/report/model/Flow.h"

namespace report {
namespace {

// The height for an element without `h`. It needs the item's padding and font, so the properties
// have to be set first.
double naturalHeight(const Item& item)
{
    switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::Rich:
    case ItemKind::Cross: return item.lineHeight() + 2 * item.padY;
    case ItemKind::Line: return 0;
    case ItemKind::Check: return 4 * mm;
    case ItemKind::Chart: return 70 * mm;
    default: return 15 * mm;
    }
}

/// A labelled value is a stack of two texts.
Node asStack(Node field)
{
    // `take` also removes `label` from the field, which otherwise would set the property of that
    // name on the value's item.
    Node label{"text", {{"class", "label"}}, field.attributes.take("label"), {}, field.line};
    Node stack{.tag = "stack", .line = field.line};
    // Moved rather than copied: an `x` of 10 left on the field would shift the value 10 mm again
    // inside a stack that is already shifted.
    for (const char* name : {"x", "y", "w", "if"})
        if (field.has(name))
            stack.attributes[name] = field.attributes.take(name);
    // Copied, so that the label inherits the alignment from the stack.
    if (field.has("align"))
        stack.attributes["align"] = field["align"];
    field.tag = "text";
    stack.children = {label, field};
    return stack;
}

}  // namespace

bool Flow::handles(const Node& node)
{
    return itemTags().contains(node.tag) || QStringList{"row", "stack", "space", "field"}.contains(node.tag);
}

const QStringList& Flow::inheritable()
{
    static const QStringList names{"font", "size", "bold", "italic", "color", "align"};
    return names;
}

Attributes Flow::inherit(const Node& node, Attributes outer)
{
    for (const QString& name : inheritable())
        if (node.has(name))
            outer[name] = node[name];
    return outer;
}

// Later inserts replace earlier ones: the style of the tag, the inherited attributes, the classes
// from left to right, and last what the element itself says. With size 9 from the tag, 10
// inherited and 12 from a class, the result is 12.
Node Flow::styled(const Node& element, const Attributes& inherited) const
{
    Node node = element;
    // An element with its own `y` goes without the style of its tag, but still takes inherited
    // attributes and classes.
    node.attributes = element.has("y") ? Attributes() : m_styles.value(element.tag);
    node.attributes.insert(inherited);
    for (const QString& name : element["class"].split(' ', Qt::SkipEmptyParts)) {
        if (!m_styles.contains(name))
            element.fail(QObject::tr("estilo desconocido «%1»").arg(name));
        node.attributes.insert(m_styles[name]);
    }
    node.attributes.insert(element.attributes);
    // `class` is not a property, so `applyTo` would refuse it.
    node.attributes.remove("class");
    return node;
}

double Flow::place(const Node& element, QRectF area, const Attributes& inherited, const QString& condition)
{
    if (!handles(element))
        element.fail(QObject::tr("este elemento no puede ir aquí"));
    Node node = styled(element.tag == "field" ? asStack(element) : element, inherited);
    // The group's condition joins the element's own: `a` outside and `b` inside give `isSet(a) &&
    // isSet(b)`.
    if (!condition.isEmpty())
        node.attributes["if"] =
            node.has("if") ? QString("isSet(%1) && isSet(%2)").arg(condition, node["if"]) : condition;

    // Moving the left edge keeps the right one, so `x` also narrows the area: 100 mm with an `x`
    // of 10 leaves 90, the width used when `w` is absent or ends in a star. An own `y` replaces
    // both the flowing position and `above`.
    area.setLeft(area.left() + node.length("x"));
    area.moveTop(node.length("y", area.top() + node.length("above")));
    area.setWidth(std::max(0.0, node["w"].endsWith('*') ? area.width() : node.length("w", area.width())));
    const double below = node.length("below");
    // These are already in `area`. Left in place, `x`, `y` and `w` would overwrite the computed
    // box in `applyTo`, and `above` and `below` would be unknown attributes.
    for (const char* name : {"x", "y", "w", "above", "below"})
        node.attributes.remove(name);

    if (node.tag == "space")
        return area.top() + node.length("h");
    return below + (node.tag == "row" || node.tag == "stack" ? placeGroup(node, area) : placeItem(node, area));
}

double Flow::placeItem(Node node, const QRectF& area)
{
    // The position in `itemTags` is the value of the enumeration, so the two orders must agree.
    Item item{.kind = ItemKind(itemTags().indexOf(node.tag)), .x = area.x(), .y = area.y(), .w = area.width()};
    node.applyTo(item);
    if (!node.has("h"))
        item.h = naturalHeight(item);
    if (item.kind == ItemKind::Picture)
        item.picture = QImage::fromData(QByteArray::fromBase64(node.text.toLatin1()));
    else
        item.text = node.text;
    m_items.push_back(item);
    return item.y + item.h;
}

double Flow::placeGroup(const Node& node, const QRectF& area)
{
    Item panel{.kind = ItemKind::Shape, .x = area.x(), .y = area.y(), .w = area.width(), .grow = true};
    node.applyTo(panel, {"gap"});
    // A border of "lt" has two sides and switches the kind, while "ltrb" has four and stays a
    // shape.
    if (panel.border.isEmpty())
        panel.borderWidth = 0;
    else if (panel.border.size() < 4)
        panel.kind = ItemKind::Text;  // the only kind that draws single sides
    // An index stays valid while the children make the vector grow; an iterator would not.
    const size_t panelIndex = m_items.size();

    const QRectF inner(area.x() + panel.padX, area.y() + panel.padY, std::max(0.0, area.width() - 2 * panel.padX), 0);
    // The node has been through `styled`, so it already holds what came from outside.
    const Attributes inherited = inherit(node, {});
    const double gap = node.length("gap");
    double foot = inner.top();
    if (node.tag == "stack") {
        for (const Node& child : node.children) {
            const double top = &child == &node.children.front() ? foot : foot + gap;
            // The maximum matters when a child with its own `y` ends above an earlier one.
            foot = std::max(foot, place(child, {inner.x(), top, inner.width(), 0}, inherited, panel.condition));
        }
    } else {
        std::vector<Node> cells;
        // Styled only to find a `w` that comes from a style; the children themselves are placed
        // unstyled, because `place` styles them.
        for (const Node& child : node.children)
            cells.push_back(styled(child, {}));
        const auto widths = shareWidth(cells, std::max(0.0, inner.width() - gap * (double(node.children.size()) - 1)));
        double x = inner.x();
        for (size_t i = 0; i < widths.size(); x += widths[i++] + gap) {
            Node cell = node.children[i];
            // The share is already computed. The original `w` would undo a width that `shareWidth`
            // had squeezed.
            cell.attributes["w"] = "*";
            foot = std::max(foot, place(cell, {x, inner.top(), widths[i], 0}, inherited, panel.condition));
        }
    }

    // `foot` is a position, not a height: with the panel at 20, children ending at 50 and a
    // padding of 2, the height is 32. A larger `h` wins.
    panel.h = std::max(panel.h, foot + panel.padY - panel.y);
    if (panel.fill.isValid() || !panel.border.isEmpty())
        m_items.insert(m_items.begin() + long(panelIndex), panel);
    return panel.y + panel.h;
}

}  // namespace report
