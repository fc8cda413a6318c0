#pragma once

#include "platform/forms/Tabs.h"

#include <QLayout>

#include <vector>

/// Layouts declared in nested braces, so that the source has the shape of the window:
///
///     Column{
///         Group{tr("Cita"), Grid{{hora, professional}, {span(tractament, 2)}}},
///         grow(list),
///         Buttons{ok, cancel},
///     }.attachTo(this);
///
/// Widgets are made without a parent; the layout gives them one, and its order is the Tab key's.
namespace forms {

/// A control that begins with a caption. Those that lie under each other in a Column or a Grid get captions of one
/// width, so that their editors line up.
class Captioned {
public:
    virtual int captionWidth() const = 0;
    virtual void setCaptionWidth(int width) = 0;

protected:
    ~Captioned() = default;
};

/// A widget, a text, a nested layout, or room. A null widget is left out.
class Item {
public:
    Item(QWidget* widget);
    Item(const QString& text);

    /// The item as a widget: itself, or a new one around the layout, with or without a margin.
    QWidget* toWidget(bool withMargin = false) const;
    /// Makes this the widget's contents, with a margin when it is a window or a page.
    void attachTo(QWidget* widget) const;
    void attachTo(QWidget* widget, int margin) const;

    friend Item grow(Item item, int share);
    friend Item span(Item item, int columns, int rows);
    friend Item aligned(Item item, Qt::Alignment alignment);
    friend Item stretch();
    friend Item space(int pixels);

protected:
    Item() = default;
    explicit Item(QLayout* layout) : m_layout(layout) {}
    static Item box(Qt::Orientation orientation, const std::vector<Item>& items);
    static Item grid(const std::vector<std::vector<Item>>& rows);
    static QWidget* splitter(Qt::Orientation orientation, const std::vector<Item>& items);

private:
    QWidget* m_widget = nullptr;
    QLayout* m_layout = nullptr;
    int m_share = 0;
    int m_space = 0;
    int m_columns = 1;
    int m_rows = 1;
    Qt::Alignment m_alignment;
    /// The captions along its left edge.
    std::vector<Captioned*> m_captions;
};

/// Takes that share of the spare room of its row, column, splitter or grid column.
Item grow(Item item, int share = 1);
/// Covers several cells of a Grid.
Item span(Item item, int columns, int rows = 1);
Item aligned(Item item, Qt::Alignment alignment);
/// Spare room; in a Grid, an empty cell.
Item stretch();
Item space(int pixels = 12);
/// A thin horizontal rule.
Item rule();
/// Scrolls when the window is too small for it.
Item scrolled(const Item& item);

struct Column : Item {
    Column(std::initializer_list<Item> items) : Column(std::vector(items)) {}
    explicit Column(const std::vector<Item>& items) : Item(box(Qt::Vertical, items)) {}
};

struct Row : Item {
    Row(std::initializer_list<Item> items) : Row(std::vector(items)) {}
    explicit Row(const std::vector<Item>& items) : Item(box(Qt::Horizontal, items)) {}
};

/// Rows of cells that line up.
struct Grid : Item {
    Grid(std::initializer_list<std::vector<Item>> rows) : Grid(std::vector(rows)) {}
    explicit Grid(const std::vector<std::vector<Item>>& rows) : Item(grid(rows)) {}
};

/// A titled box.
struct Group : Item {
    Group(const QString& title, const Item& contents, const QString& name = {});
};

/// A dialog's last row: buttons at the right.
struct Buttons : Item {
    Buttons(std::initializer_list<Item> buttons);
};

/// Side by side, or one above the other, with a handle between.
struct SplitRow : Item {
    SplitRow(std::initializer_list<Item> items) : Item(splitter(Qt::Horizontal, items)) {}
};
struct SplitColumn : Item {
    SplitColumn(std::initializer_list<Item> items) : Item(splitter(Qt::Vertical, items)) {}
};

struct Page {
    QString name;
    QString title;
    Item contents;
};

/// Adds the pages to the tabs, and returns them.
Tabs* withPages(Tabs* tabs, const std::vector<Page>& pages);

}  // namespace forms
