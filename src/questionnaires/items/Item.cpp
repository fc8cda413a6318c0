/*
 * Keeps the properties common to all items and passes them on to whatever widget the item is. Each
 * setter stores the value first, so that it can be read back as set even when the widget shows
 * something else, such as a hint whose tooltip is off. A property on the widget leads back from it
 * to its item.
 */
#include "questionnaires/items/Item.h"

#include <QWidget>

namespace questionnaires {

namespace {
constexpr const char* itemProperty = "questionnaireItem";
}

QRect Item::storedGeometry() const
{
    return widget().geometry();
}

void Item::setStoredGeometry(const QRect& geometry)
{
    widget().setGeometry(geometry);
}

void Item::setHint(const QString& hint)
{
    m_hint = hint;
    widget().setToolTip(m_showHint ? hint : QString());
}

void Item::setShowHint(bool show)
{
    m_showHint = show;
    widget().setToolTip(show ? m_hint : QString());
}

void Item::setItemVisible(bool visible)
{
    m_visible = visible;
    // A widget without a parent would become a window of its own.
    if (!visible)
        widget().hide();
    else if (widget().parentWidget())
        widget().show();
}

void Item::setItemEnabled(bool enabled)
{
    m_enabled = enabled;
    widget().setEnabled(enabled);
}

void Item::setColor(const QColor& color)
{
    m_color = color;
    QWidget& w = widget();
    QPalette palette = w.palette();
    if (color.isValid()) {
        palette.setColor(QPalette::Window, color);
        palette.setColor(QPalette::Base, color);
        palette.setColor(QPalette::Button, color);
    } else {
        // Without a colour of its own the item takes its parent's palette, or the default one
        // while it has no parent.
        palette = w.parentWidget() ? w.parentWidget()->palette() : QPalette();
    }
    w.setPalette(palette);
    w.setAutoFillBackground(color.isValid());
}

// The stored address is that of the Item base, which can differ from the widget's in a class that
// inherits both; itemOf() must cast back to exactly this type. It calls the virtual widget(), so
// it can't run from Item's own constructor.
void Item::attach()
{
    widget().setProperty(itemProperty, QVariant::fromValue(static_cast<void*>(this)));
}

void Item::setItemFont(const std::optional<QFont>& font, const QColor& color)
{
    m_font = font;
    m_fontColor = color;
    QWidget& w = widget();
    w.setFont(font ? *font : QFont());
    // Setting a default QFont can still leave the widget marked as having its own font; clearing
    // the mark records that it has none.
    if (!font)
        w.setAttribute(Qt::WA_SetFont, false);
    QPalette palette = w.palette();
    const QColor text = color.isValid() ? color : QPalette().color(QPalette::WindowText);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    w.setPalette(palette);
}

Item* itemOf(QWidget* widget)
{
    return widget ? static_cast<Item*>(widget->property(itemProperty).value<void*>()) : nullptr;
}

}  // namespace questionnaires
