/*
 * Draws a frame with a caption bar and folds it to that bar on a double click or through its
 * property. While it is folded, m_openHeight holds the height to return to, and the stored
 * geometry reports that height instead of the visible one.
 */
#include "questionnaires/items/Container.h"

#include "questionnaires/items/Properties.h"

#include <QMouseEvent>
#include <QPainter>

namespace questionnaires {

Contenedor::Contenedor(const ItemContext& context, QWidget* parent) : QFrame(parent), Item(context)
{
    setFrameShape(QFrame::Box);
    setContentsMargins(0, barHeight(), 0, 0);
    attach();
}

int Contenedor::barHeight() const
{
    return fontMetrics().height() + 6;
}

QRect Contenedor::storedGeometry() const
{
    QRect stored = geometry();
    if (m_collapsed)
        stored.setHeight(m_openHeight);
    return stored;
}

// Works before or after collapsing: a folded panel keeps the given height for later and takes only
// the position and width now.
void Contenedor::setStoredGeometry(const QRect& stored)
{
    if (!m_collapsed) {
        setGeometry(stored);
        return;
    }
    m_openHeight = stored.height();
    setGeometry(stored.x(), stored.y(), stored.width(), barHeight());
}

void Contenedor::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void Contenedor::setCollaps(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    if (collapsed)
        m_openHeight = height();
    // Set before the resize below, because resizeEvent() would otherwise record the bar's height
    // as the open height.
    m_collapsed = collapsed;
    // On opening, an item that is not Visible itself stays hidden; children that are not items are
    // shown.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setVisible(!collapsed && (!itemOf(child) || itemOf(child)->Visible()));
    // The open height may still be 0 or less than the bar, so the bar is the minimum.
    resize(width(), collapsed ? barHeight() : std::max(m_openHeight, barHeight()));
}

void Contenedor::resizeEvent(QResizeEvent* event)
{
    if (!m_collapsed)
        m_openHeight = height();
    QFrame::resizeEvent(event);
}

void Contenedor::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect bar(1, 1, width() - 2, barHeight() - 1);
    painter.fillRect(bar, QColor("#dde6f0"));
    painter.setPen(QColor("#1f3a68"));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    // The 20 pixels on the right keep the caption clear of the arrow.
    painter.drawText(bar.adjusted(6, 0, -20, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    painter.drawText(bar.adjusted(0, 0, -6, 0), Qt::AlignVCenter | Qt::AlignRight,
                     m_collapsed ? QStringLiteral("▸") : QStringLiteral("▾"));
}

void Contenedor::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->position().y() < barHeight())
        setCollaps(!m_collapsed);
    QFrame::mouseDoubleClickEvent(event);
}

const std::vector<ItemProperty>& Contenedor::properties() const
{
    using T = Contenedor;
    static const std::vector<ItemProperty> table = joined(
        focusProperties(),
        {
            textProperty<T>(
                "Caption", [](const T& i) { return i.Caption(); }, [](T& i, const QString& v) { i.setCaption(v); }),
            booleanProperty<T>(
                "Collaps", false, [](const T& i) { return i.Collaps(); }, [](T& i, bool v) { i.setCollaps(v); }),
        });
    return table;
}

}  // namespace questionnaires
