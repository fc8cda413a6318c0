#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace agenda {

/// The texts of a grid's cells, laid out once and kept: a day shows mostly the hours, codes and names of the day
/// before, and laying a text out costs far more than drawing it.
class CellTexts {
public:
    /// `text` on one line from `left`, centred in the height from `top`, cut with an ellipsis at `width`.
    void draw(QPainter& painter, const QFont& font, const QString& text, int left, int top, int width, int height);

private:
    struct Key {
        QString text;
        int width;
        int font;  ///< its place in m_fonts
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) { return qHashMulti(seed, key.text, key.width, key.font); }

    /// Takes `font` for the cells that follow: a grid paints most of its cells in one font, and naming a font and
    /// measuring it costs more than drawing a kept text.
    void use(const QFont& font);

    QHash<Key, QStaticText> m_texts;
    QStringList m_fonts;  ///< the keys of the fonts that texts were laid out in
    QFont m_font;
    int m_fontIndex = -1;
    int m_fontHeight = 0;  ///< its ascent and descent
};

/// Paints cells as the item views' style does, but for their text, which it keeps laid out.
class CellTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    mutable CellTexts m_texts;
    mutable QSize m_plainSize;  ///< of the last plain cell whose text was placed by the style
    mutable QMargins m_plainMargins;
};

}  // namespace agenda
