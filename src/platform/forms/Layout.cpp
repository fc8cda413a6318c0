/*
 * Turns nested items into Qt layouts, splitters and widgets. Inner items are built first, so a box
 * or grid receives finished layouts and only places them; attachTo() hands the outermost layout to
 * a widget, and toWidget() makes one where Qt accepts nothing else. The captions along an item's
 * left edge travel outwards with it, so an outer column lines up captions from several nested
 * layouts.
 */
#include "platform/forms/Layout.h"

#include "platform/forms/Form.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

#include <QGroupBox>
#include <QScrollArea>
#include <QSplitter>

namespace forms {

namespace {

QWidget* groupBox(const QString& title, const Item& contents, const QString& name)
{
    auto* box = new QGroupBox(title);
    box->setObjectName(name);
    // The margin is given outright, because a group box is neither a window nor a page and the
    // other attachTo() would choose 0.
    contents.attachTo(box, spacing);
    return box;
}

std::vector<Item> afterStretch(std::initializer_list<Item> items)
{
    std::vector<Item> all{stretch()};
    all.insert(all.end(), items);
    return all;
}

// Captions of 40, 65 and 50 pixels all become 65. The widest must be known before the first is
// changed.
void lineUp(const std::vector<Captioned*>& captions)
{
    int width = 0;
    for (const Captioned* caption : captions)
        width = std::max(width, caption->captionWidth());
    for (Captioned* caption : captions)
        caption->setCaptionWidth(width);
}

}  // namespace

Item::Item(QWidget* widget) : m_widget(widget)
{
    // Captioned is no QWidget, so this is a cast across to another base; for a null or captionless
    // widget it yields null and the list stays empty.
    if (auto* captioned = dynamic_cast<Captioned*>(widget))
        m_captions = {captioned};
}

Item::Item(const QString& text) : m_widget(label(text)) {}

QWidget* Item::toWidget(bool withMargin) const
{
    if (m_widget)
        return m_widget;
    auto* widget = new QWidget;
    attachTo(widget, withMargin ? margin : 0);
    return widget;
}

void Item::attachTo(QWidget* widget) const
{
    // tabsOf() knows a page only once the tabs hold it, which is why withPages() asks toWidget()
    // for the margin itself.
    attachTo(widget, qobject_cast<Form*>(widget) || qobject_cast<QDialog*>(widget) || tabsOf(widget) ? margin : 0);
}

void Item::attachTo(QWidget* widget, int margin) const
{
    // Only a layout can be set on a widget, so a lone widget, text or space is first wrapped in a
    // vertical box.
    QLayout* layout = m_layout ? m_layout : box(Qt::Vertical, {*this}).m_layout;
    layout->setContentsMargins(margin, margin, margin, margin);
    widget->setLayout(layout);
}

Item Item::box(Qt::Orientation orientation, const std::vector<Item>& items)
{
    auto* layout = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    layout->setSpacing(spacing);
    Item result(layout);
    for (const Item& item : items) {
        // In a row only the first entry lies at the left edge. The count is of what was really
        // added: after a null widget the next item is still first, but after a stretch none is.
        if (orientation == Qt::Vertical || layout->count() == 0)
            std::ranges::copy(item.m_captions, std::back_inserter(result.m_captions));
        if (item.m_widget) {
            layout->addWidget(item.m_widget, item.m_share, item.m_alignment);
        } else if (item.m_layout) {
            layout->addLayout(item.m_layout, item.m_share);
            if (item.m_alignment)
                layout->setAlignment(item.m_layout, item.m_alignment);
        } else if (item.m_space > 0) {
            layout->addSpacing(item.m_space);
        } else if (item.m_share > 0) {
            layout->addStretch(item.m_share);
        }
    }
    lineUp(result.m_captions);
    return result;
}

Item Item::grid(const std::vector<std::vector<Item>>& rows)
{
    auto* layout = new QGridLayout;
    layout->setSpacing(spacing);
    std::map<int, std::vector<Captioned*>> captions;
    for (int row = 0; row < int(rows.size()); ++row) {
        int column = 0;
        for (const Item& item : rows[row]) {
            // With span(a, 1, 2) at the start of row 0, cell (1, 0) is taken, so the first item of
            // row 1 moves to column 1.
            while (layout->itemAtPosition(row, column))  // covered from a row above
                ++column;
            if (item.m_widget)
                layout->addWidget(item.m_widget, row, column, item.m_rows, item.m_columns, item.m_alignment);
            else if (item.m_layout)
                layout->addLayout(item.m_layout, row, column, item.m_rows, item.m_columns, item.m_alignment);
            // stretch() carries a share too, but here it is just an empty cell and must not widen
            // its column.
            if (item.m_share > 0 && (item.m_widget || item.m_layout))
                layout->setColumnStretch(column, item.m_share);
            // Captions are grouped by the column where their item starts. Null and empty items
            // advance the column as well, so they hold their place.
            std::ranges::copy(item.m_captions, std::back_inserter(captions[column]));
            column += item.m_columns;
        }
    }
    for (const auto& [column, ofColumn] : captions)
        lineUp(ofColumn);
    Item result(layout);
    result.m_captions = captions[0];
    return result;
}

QWidget* Item::splitter(Qt::Orientation orientation, const std::vector<Item>& items)
{
    auto* splitter = new QSplitter(orientation);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(spacing);
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QList<int> proportions;
    for (const Item& item : items) {
        splitter->addWidget(item.toWidget());
        splitter->setStretchFactor(splitter->count() - 1, item.m_share);
        // QSplitter shares out its real width or height by the ratio of these sizes: shares 1 and
        // 2 give 10000 and 20000, thus a third and two thirds. A share of 0 would ask for no room
        // at all, so then the sizes are left to Qt.
        proportions << item.m_share * 10'000;
    }
    if (!proportions.contains(0))
        splitter->setSizes(proportions);
    return splitter;
}

// Changes a copy of the item, which still refers to the same widget or layout; use the returned
// one, and place only one of them.
Item grow(Item item, int share)
{
    item.m_share = share;
    return item;
}

Item span(Item item, int columns, int rows)
{
    item.m_columns = columns;
    item.m_rows = rows;
    return item;
}

Item aligned(Item item, Qt::Alignment alignment)
{
    item.m_alignment = alignment;
    return item;
}

Item stretch()
{
    return grow(Item(), 1);
}

Item space(int pixels)
{
    Item item;
    item.m_space = pixels;
    return item;
}

Item rule()
{
    auto* line = new QFrame;
    line->setFrameStyle(QFrame::HLine | QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

Item scrolled(const Item& item)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(item.toWidget());
    // setWidget() turns background filling on, so this has to come after it.
    area->widget()->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

Group::Group(const QString& title, const Item& contents, const QString& name) : Item(groupBox(title, contents, name)) {}

Buttons::Buttons(std::initializer_list<Item> buttons) : Item(box(Qt::Horizontal, afterStretch(buttons))) {}

Tabs* withPages(Tabs* tabs, const std::vector<Page>& pages)
{
    for (const Page& page : pages)
        tabs->addPage(page.name, page.title, page.contents.toWidget(true));
    return tabs;
}

}  // namespace forms
