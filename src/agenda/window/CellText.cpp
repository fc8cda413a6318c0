#include "agenda/window/CellText.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace agenda {

namespace {

/// Enough for several days of a clinic's grid; past it the texts are laid out anew.
constexpr qsizetype Kept = 4096;

}  // namespace

void CellTexts::use(const QFont& font)
{
    if (m_fontIndex >= 0 && font == m_font)
        return;
    m_font = font;
    const QString key = font.key();
    m_fontIndex = int(m_fonts.indexOf(key));
    if (m_fontIndex < 0) {
        m_fontIndex = int(m_fonts.size());
        m_fonts << key;
    }
    const QFontMetricsF metrics(font);
    m_fontHeight = int(metrics.ascent() + metrics.descent());
}

void CellTexts::draw(QPainter& painter, const QFont& font, const QString& text, int left, int top, int width,
                     int height)
{
    use(font);
    Key key{text, width, m_fontIndex};
    auto found = m_texts.constFind(key);
    if (found == m_texts.constEnd()) {
        if (m_texts.size() >= Kept)
            m_texts.clear();
        QStaticText laid(QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
        laid.setTextFormat(Qt::PlainText);
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        laid.prepare(QTransform(), font);
        found = m_texts.insert(std::move(key), laid);
    }
    // Where a text layout puts its one line: its whole height, centred in whole pixels.
    const int lineHeight = std::min(height, m_fontHeight);
    painter.setFont(font);
    painter.drawStaticText(QPointF(left, top + (height - lineHeight) / 2), *found);
}

void CellTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = std::exchange(cell.text, QString());
    const QWidget* widget = cell.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // A cell that is neither chosen nor current, with no icon or check box, gets from the style no more than its
    // background: most cells of a day are such, and the style lays each of them out first.
    constexpr QStyle::State Marked = QStyle::State_Selected | QStyle::State_HasFocus;
    const bool isPlain =
        cell.icon.isNull() && !(cell.features & QStyleOptionViewItem::HasCheckIndicator) && !(cell.state & Marked);
    if (!isPlain) {
        // Without its text the style paints the rest: the background, the selection and the focus.
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    } else if (cell.backgroundBrush.style() != Qt::NoBrush) {
        const QPointF origin = painter->brushOrigin();
        painter->setBrushOrigin(cell.rect.topLeft());
        painter->fillRect(cell.rect, cell.backgroundBrush);
        painter->setBrushOrigin(origin);
    }
    if (text.isEmpty())
        return;
    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    // The text's place in a plain cell depends on the cell's size alone, and a column's cells have one size.
    QRect area;
    if (isPlain && cell.rect.size() == m_plainSize) {
        area = cell.rect.marginsRemoved(m_plainMargins);
    } else {
        area = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
        if (isPlain) {
            m_plainSize = cell.rect.size();
            m_plainMargins = QMargins(area.left() - cell.rect.left(), area.top() - cell.rect.top(),
                                      cell.rect.right() - area.right(), cell.rect.bottom() - area.bottom());
        }
    }
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    painter->save();
    painter->setPen(
        cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(area, Qt::IntersectClip);
    m_texts.draw(*painter, cell.font, text, area.left() + margin, area.top(), area.width() - 2 * margin, area.height());
    painter->restore();
}

}  // namespace agenda
