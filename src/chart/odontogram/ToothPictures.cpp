/*
 * Loads a database's tooth pictures from one table and paints them at the requested size. The
 * constructor reads every usable row into m_placements, which stays unchanged afterwards, so
 * pointers returned by find() hold as long as the object lives. pixmap() looks a placement up by
 * picture and tooth, paints it and keeps the result in m_drawn until the size changes.
 */
#include "chart/odontogram/ToothPictures.h"

#include "platform/db/Connection.h"

#include <QPainter>
#include <QSvgRenderer>

#include <map>

namespace chart {

std::shared_ptr<ToothPictures> ToothPictures::of(db::Connection& db)
{
    // The map holds weak pointers, so the pictures are freed with their last user and read again
    // at the next request.
    static std::map<QString, std::weak_ptr<ToothPictures>> loaded;
    std::shared_ptr<ToothPictures> pictures = loaded[db.login().database].lock();
    if (!pictures) {
        pictures = std::make_shared<ToothPictures>(db);
        loaded[db.login().database] = pictures;
    }
    return pictures;
}

ToothPictures::ToothPictures(db::Connection& db)
{
    for (const db::Row& row : db.select("select peptractamentbmp, bmppeca, bmpleft, bmptop, bmptransparent, imatge "
                                        "from bmptractaments where bmpleft >= 1")) {
        Placement placement{{row[2].toInt(), row[3].toInt(), 0, 0}, row[4].toString() == "1", row[5].toBytes()};
        // Markup opens with '<', which tells SVG from bitmap data here and again in pixmap(). The
        // table gives only left and top, so the size comes from the image itself.
        if (placement.image.trimmed().startsWith('<')) {
            const QSvgRenderer renderer(placement.image);
            placement.box.setSize(renderer.defaultSize());
        } else {
            placement.box.setSize(QImage::fromData(placement.image).size());
        }
        m_placements.insert(key(row[0].toInt(), row[1].toInt()), placement);
    }
}

const ToothPictures::Placement* ToothPictures::find(int picture, int tooth) const
{
    const auto found = m_placements.constFind(key(picture, tooth));
    return found == m_placements.cend() ? nullptr : &*found;
}

QPixmap ToothPictures::pixmap(int picture, int tooth, double scale, double pixelRatio)
{
    // One size is cached at a time: a new product of scale and pixel ratio drops all pixmaps.
    if (m_drawnAt != scale * pixelRatio) {
        m_drawn.clear();
        m_drawnAt = scale * pixelRatio;
    }
    const quint64 which = key(picture, tooth);
    if (const auto drawn = m_drawn.constFind(which); drawn != m_drawn.cend())
        return *drawn;
    const Placement* placement = find(picture, tooth);
    if (!placement)
        return {};
    // Device pixels: a 20 by 30 box at scale 1.5 and ratio 2 becomes 60 by 90.
    const QSize size = (QSizeF(placement->box.size()) * scale * pixelRatio).toSize();
    QPixmap pixmap(size);
    pixmap.fill(placement->transparent ? Qt::transparent : Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (placement->image.trimmed().startsWith('<')) {
        QSvgRenderer renderer(placement->image);
        renderer.render(&painter, QRectF(QPointF(), QSizeF(size)));
    } else {
        QImage image = QImage::fromData(placement->image).convertToFormat(QImage::Format_ARGB32);
        // Old bitmaps take white as their transparent colour.
        if (placement->transparent) {
            // White is cleared before scaling, since smoothing would blend it into edge pixels the
            // exact test misses.
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    if ((line[x] & 0xffffff) == 0xffffff)
                        line[x] = 0;
            }
        }
        painter.drawImage(QRectF(QPointF(), QSizeF(size)), image);
    }
    painter.end();
    pixmap.setDevicePixelRatio(pixelRatio);
    m_drawn.insert(which, pixmap);
    return pixmap;
}

}  // namespace chart
