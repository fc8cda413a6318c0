#pragma once

#include <QByteArray>
#include <QHash>
#include <QPixmap>
#include <QRect>

#include <memory>

namespace db {
class Connection;
}

namespace chart {

/// The pictures of a database's odontogram, read once and kept, each drawn once for each size it is shown at.
class ToothPictures {
public:
    struct Placement {
        QRect box;  // in the drawing's logical pixels
        bool transparent = true;
        QByteArray image;  // SVG, or a bitmap from an older installation
    };

    /// Those of the database the connection is open on, shared by every chart that shows it.
    static std::shared_ptr<ToothPictures> of(db::Connection& db);

    explicit ToothPictures(db::Connection& db);

    /// Where the picture goes on the tooth; none when the tooth has no place for it, or it would lie left of the
    /// drawing.
    const Placement* find(int picture, int tooth) const;

    /// The picture at `scale` times its logical size, for a screen of that pixel ratio.
    QPixmap pixmap(int picture, int tooth, double scale, double pixelRatio);

private:
    static quint64 key(int picture, int tooth) { return quint64(quint32(picture)) << 32 | quint32(tooth); }

    QHash<quint64, Placement> m_placements;
    QHash<quint64, QPixmap> m_drawn;
    double m_drawnAt = 0;
};

}  // namespace chart
