#include "patients/episodes/FoldingPanel.h"

#include "platform/forms/Layout.h"

namespace patients {

FoldingPanel::FoldingPanel(const QString& name, const QString& caption, QWidget* contents, int height, bool open)
    : m_caption(new QToolButton), m_contents(contents), m_height(height)
{
    setObjectName(name);
    m_caption->setObjectName(name + "Titol");
    m_caption->setText(caption);
    m_caption->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_caption->setIconSize({10, 10});
    m_caption->setStyleSheet(
        "QToolButton { border: none; padding: 2px 4px; font-weight: bold; color: #420084; background: "
        "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #ffcf6a, stop: 1 #ffffcc); }"
        "QToolButton:focus { text-decoration: underline; }");
    m_contents->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    forms::Column{m_caption, forms::grow(m_contents)}.attachTo(this);
    layout()->setSpacing(0);
    connect(m_caption, &QToolButton::clicked, this, [this] { setOpen(m_contents->isHidden()); });
    setOpen(open);
}

void FoldingPanel::setOpen(bool open)
{
    const int folded = m_caption->sizeHint().height();
    m_caption->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    m_contents->setVisible(open);
    setMinimumHeight(open ? std::max(m_height, folded) : folded);
    setMaximumHeight(open ? QWIDGETSIZE_MAX : folded);
}

}  // namespace patients
