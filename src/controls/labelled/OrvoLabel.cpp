/*
 * Paints a caption in one of two looks, where setNouEstil() and setState() each store their part
 * and the colours follow from both.
 */
#include "controls/labelled/OrvoLabel.h"

#include "controls/labelled/Colours.h"
#include "platform/forms/Widgets.h"

#include <QPainter>

TOrvoLabel::TOrvoLabel(const QString& caption, const QString& name) : QLabel(caption)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setMaximumHeight(24);
    setNouEstil(true);
}

void TOrvoLabel::setNouEstil(bool newLook)
{
    m_newLook = newLook;
    setAlignment((newLook ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    setContentsMargins(newLook ? QMargins(0, 0, 2, 0) : QMargins(3, 0, 5, 3));
    // The text colour depends on the look, so the current state is applied again.
    setState(m_focused, m_editable);
}

void TOrvoLabel::setState(bool focused, bool editable)
{
    m_focused = focused;
    m_editable = editable;
    forms::setTextColour(this, !m_newLook ? Qt::white : editable ? clFontLabelNou : clFontLabelNoEditNou);
    update();
}

void TOrvoLabel::paintEvent(QPaintEvent* event)
{
    if (!m_newLook && !text().isEmpty()) {
        QPainter painter(this);
        // The strip leaves 2 pixels at the right and 3 below for its shadow: in a label of 80 x 24
        // it is 78 x 21.
        const QRect strip = rect().adjusted(0, 0, -2, -3);
        painter.fillRect(strip.translated(2, 3), Qt::gray);
        painter.fillRect(strip, m_focused ? clLabelIn : m_editable ? clLabelOut : clLabelNoEdit);
    }
    QLabel::paintEvent(event);
}
