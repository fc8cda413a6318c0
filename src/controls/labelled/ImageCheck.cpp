/*
 * Keeps a picture and a list of marks and draws the marks over it. composed() does the drawing
 * into a fresh image, and paintEvent() only puts that image on the screen, so the picture handed
 * out and the one shown agree. The subclasses supply the icon for a mark's kind and decide whether
 * its point follows the stretching.
 */
#include "controls/labelled/ImageCheck.h"

#include "platform/base/Error.h"

#include <QPainter>

namespace controls {

void MarkedImage::setOriginal(const QImage& picture)
{
    m_original = picture;
    update();
}

void MarkedImage::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void MarkedImage::addMark(Mark mark)
{
    m_marks << mark;
    update();
}

void MarkedImage::QuitarMarca(int x, int y)
{
    const auto distance = [&](const Mark& mark) {
        const QPoint way = mark.point - QPoint(x, y);
        return QPoint::dotProduct(way, way);
    };
    // On an empty list min_element returns the end, which erase() must not be given.
    if (!m_marks.isEmpty())
        m_marks.erase(std::ranges::min_element(std::as_const(m_marks), {}, distance));
    update();
}

void MarkedImage::QuitarMarcas()
{
    m_marks.clear();
    update();
}

QImage MarkedImage::composed() const
{
    QImage picture(m_original.isNull() ? size() : m_original.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    if (m_original.isNull()) {
        painter.drawLine(rect().topLeft(), rect().bottomRight());
        painter.drawLine(rect().topRight(), rect().bottomLeft());
    }
    painter.drawImage(0, 0, m_original);

    // Marks are kept in control coordinates, so on a stretched picture they are converted to
    // picture pixels: with a picture 800 wide in a control 400 wide, across is 2 and a mark at x =
    // 100 is drawn at 200.
    const bool scaled = m_stretch && scalesMarks();
    const double across = scaled ? double(picture.width()) / width() : 1;
    const double down = scaled ? double(picture.height()) / height() : 1;
    for (const Mark& mark : m_marks)
        painter.drawImage(qRound(mark.point.x() * across), qRound(mark.point.y() * down), iconOf(mark.kind));
    return picture;
}

void MarkedImage::paintEvent(QPaintEvent*)
{
    const QImage picture = composed();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(m_stretch ? rect() : picture.rect(), picture);
}

void MarkedImage::saveIcon(const QImage& picture, int side, const QString& fileName)
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        painter.setClipRect(0, 0, side, side);
        painter.drawImage(picture.width() > 16 || picture.height() > 16 ? QRect(0, 0, 15, 15) : picture.rect(),
                          picture);
    }
    if (!icon.save(fileName, "ico"))
        throw Error(tr("No se puede guardar el icono en %1.").arg(fileName));
}

}  // namespace controls

void TImageMultiCheck::setIcono(int state, const QImage& picture)
{
    QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
    // Only opaque pure white is cleared; (254, 255, 255) stays. The conversion above provides the
    // alpha channel that this needs.
    for (int y = 0; y < masked.height(); ++y)
        for (int x = 0; x < masked.width(); ++x)
            if (masked.pixel(x, y) == qRgb(255, 255, 255))
                masked.setPixel(x, y, qRgba(0, 0, 0, 0));
    m_icons[state] = masked;
    update();
}

void TImageMultiCheck::GuardaIcono(const QString& fileName, int state) const
{
    // State 0 saves the picture of state 1; a state outside 0 to 10 writes no file.
    if (state >= 0 && state <= 10)
        saveIcon(iconOf(std::max(state, 1)), 14, fileName);
}
