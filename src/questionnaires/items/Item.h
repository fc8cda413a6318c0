#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace db {
class Connection;
}

namespace questionnaires {

class Item;
struct ItemProperty;

/// The page that items stand on, as items and formulas need it: the frame, the designer's page or a test's table.
class ItemPage {
public:
    virtual ~ItemPage() = default;

    /// The model open on the page (its ID_CUESTIONARI).
    virtual int modelId() const = 0;
    /// The patient whose questionnaire it is; 0 in the designer.
    virtual int patient() const = 0;
    /// The item of that name on the page, or none.
    virtual Item* itemNamed(const QString& name) const = 0;
    /// Every item of the page, in the order they were built.
    virtual QList<Item*> items() const = 0;
    /// Where an item without a container is placed.
    virtual QWidget* surface() = 0;
};

/// What items are built with. `options` is the connection through which drop-down lists find their option lists;
/// without one they offer only their own items.
struct ItemContext {
    db::Connection* options = nullptr;
    /// The designer plots a chart's "0" entries as 0; filling a questionnaire leaves them out.
    bool designing = false;
};

/// The properties that every item has, whatever widget it is.
class Item {
public:
    explicit Item(const ItemContext& context) : m_context(context) {}
    virtual ~Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    virtual QWidget& widget() = 0;
    const QWidget& widget() const { return const_cast<Item*>(this)->widget(); }
    /// The name it is written under (the palette's).
    virtual QString className() const = 0;
    /// Its properties in the order they are written and read: the base's first.
    virtual const std::vector<ItemProperty>& properties() const = 0;
    /// Runs once after the item has been read.
    virtual void Loaded() {}
    /// Its place and size on the page as stored; a folded container keeps its open height.
    virtual QRect storedGeometry() const;
    virtual void setStoredGeometry(const QRect& geometry);

    const ItemContext& context() const { return m_context; }
    /// Whether its stored text is being read, when setters leave what Loaded() does.
    bool isReading() const { return m_reading; }
    void setReading(bool reading) { m_reading = reading; }

    int Tag = 0;
    int TabOrder = 0;

    const QString& Hint() const { return m_hint; }
    void setHint(const QString& hint);
    /// Whether the hint shows as the item's tooltip; it is kept and stored either way.
    bool ShowHint() const { return m_showHint; }
    void setShowHint(bool show);
    bool Visible() const { return m_visible; }
    void setItemVisible(bool visible);
    bool Enabled() const { return m_enabled; }
    void setItemEnabled(bool enabled);
    /// Invalid for the widget's own colour.
    const QColor& Color() const { return m_color; }
    virtual void setColor(const QColor& color);
    /// None while the item takes its parent's font.
    const std::optional<QFont>& Font() const { return m_font; }
    /// The colour of its text; invalid for the usual one.
    const QColor& FontColor() const { return m_fontColor; }
    void setItemFont(const std::optional<QFont>& font, const QColor& color);

protected:
    /// Lets itemOf() find the item from its widget; the classes call it once their widget is made.
    void attach();

private:
    ItemContext m_context;
    bool m_reading = false;
    QString m_hint;
    bool m_showHint = true;
    bool m_visible = true;
    bool m_enabled = true;
    QColor m_color;
    std::optional<QFont> m_font;
    QColor m_fontColor;
};

/// The item of a widget, when it is one.
Item* itemOf(QWidget* widget);

}  // namespace questionnaires
