#pragma once

#include "platform/report/model/Node.h"

namespace report {

/// Named sets of attributes, which an element takes with `class`.
using Styles = QMap<QString, Attributes>;

/// Gives positions to objects that a template stacks and sets in rows.
class Flow {
public:
    Flow(const Styles& styles, std::vector<Item>& items) : m_styles(styles), m_items(items) {}

    static bool handles(const Node& node);
    /// The attributes that pass from an element to those inside it: the font, its colour and the alignment.
    static const QStringList& inheritable();
    static Attributes inherit(const Node& node, Attributes outer);

    /// Adds the element's objects at the top of `area`, unless they say where they go. Returns their foot.
    double place(const Node& element, QRectF area, const Attributes& inherited, const QString& condition = {});

private:
    Node styled(const Node& element, const Attributes& inherited) const;
    double placeItem(Node node, const QRectF& area);
    double placeGroup(const Node& node, const QRectF& area);

    const Styles& m_styles;
    std::vector<Item>& m_items;
};

}  // namespace report
