#include "app/window/Workspace.h"

#include <QMdiSubWindow>
#include <QPainter>
#include <QStyle>

namespace app {

Workspace::Workspace()
{
    setBackground(Qt::white);
    setOption(DontMaximizeSubWindowOnActivation);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void Workspace::showWindow(QWidget* window, bool centred)
{
    const QSize wanted = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    QMdiSubWindow* frame = addSubWindow(window);
    frame->setWindowIcon(windowIcon());
    frame->ensurePolished();
    connect(window, &QObject::destroyed, frame, &QObject::deleteLater);

    const QSize room = maximumViewportSize();
    const QSize size = wanted.expandedTo(window->minimumSizeHint()).grownBy(frame->contentsMargins());
    frame->setGeometry(QStyle::alignedRect(Qt::LeftToRight, centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop,
                                           size.boundedTo(room), QRect({}, room)));
    window->show();
    if (size.width() >= 1150 || size.width() > room.width() || size.height() > room.height())
        frame->showMaximized();
    else
        frame->show();
    setActiveSubWindow(frame);
}

void Workspace::setPicture(const QPixmap& picture, const QColor& background)
{
    LogoEmpresa = picture;
    setBackground(background);
}

bool Workspace::closeWindows()
{
    return std::ranges::all_of(subWindowList(), [](QMdiSubWindow* frame) { return frame->close(); });
}

void Workspace::paintEvent(QPaintEvent* event)
{
    QMdiArea::paintEvent(event);
    QPainter painter(viewport());
    style()->drawItemPixmap(&painter, viewport()->rect(), Qt::AlignCenter, LogoEmpresa);
}

}  // namespace app
