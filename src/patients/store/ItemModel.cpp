#include "patients/store/ItemModel.h"

#include "platform/db/Connection.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QMimeData>
#include <QPainter>
#include <QStyle>

namespace patients::store {

namespace {

const char* const CellMime = "application/x-ambrela-store-item";

/// A thumbnail as an icon: shrunk to the size asked, never enlarged. Qt's own icon of a pixmap names every size and
/// mode that it draws in the application's pixmap cache, which keeps each name for good; as every thumbnail is a new
/// pixmap, each folder shown left its names behind. This one keeps its last drawing itself.
class ThumbnailEngine : public QIconEngine {
public:
    explicit ThumbnailEngine(QPixmap pixmap) : m_pixmap(std::move(pixmap)) {}

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QSize own = m_pixmap.size();
        return own.width() > size.width() || own.height() > size.height() ? own.scaled(size, Qt::KeepAspectRatio) : own;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize fitted = actualSize(size, mode, state);
        if (m_drawn.isNull() || m_drawn.size() != fitted || m_drawnMode != mode) {
            m_drawn = fitted == m_pixmap.size()
                          ? m_pixmap
                          : m_pixmap.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            if (mode != QIcon::Normal) {
                QStyleOption option;
                option.palette = QApplication::palette();
                m_drawn = QApplication::style()->generatedIconPixmap(mode, m_drawn, &option);
            }
            m_drawnMode = mode;
        }
        return m_drawn;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap drawn = pixmap(rect.size(), mode, state);
        QRect place({}, drawn.size());
        place.moveCenter(rect.center());
        painter->drawPixmap(place, drawn);
    }

    QIconEngine* clone() const override { return new ThumbnailEngine(m_pixmap); }

private:
    QPixmap m_pixmap;
    QPixmap m_drawn;
    QIcon::Mode m_drawnMode = QIcon::Normal;
};

}  // namespace

ItemModel::ItemModel(QObject* parent) : QAbstractListModel(parent) {}

void ItemModel::load(db::Connection& db, const View& view)
{
    beginResetModel();
    m_cells.clear();
    if (view.patient > 0 && view.folder > 0) {
        const int low = view.classification.value_or(-2);
        const int high = view.classification.value_or(99999999);
        db::Cursor rows = db.openCursor(
            "select m.minregistre, m.pare, m.tipus, m.imgregistre, m.docregistre, m.claregistre, m.imgnom, "
            "m.imgdescripcio, left(m.imgdescripcio, 40) imgdescripcio2, m.imgdata, m.imgnum, m.paperera, "
            "coalesce(m.sistema, 0) sistema, coalesce(m.historic, 0) historic, c.clanom, "
            "coalesce(m.miniatura, t.imatgetipusdoc) imagen "
            "from imatges_miniatures m "
            "left join classificacions_img c on c.claregistre = m.claregistre "
            "left join tipusdocs t on t.tdcregistre = m.tipus "
            "where m.pacregistre = :patient and m.pare <> 0 and m.claregistre between :low and :high "
            "and (m.paperera = :trash or m.paperera = 2) "
            "and (m.pare = :folder or m.minregistre = :folder or m.paperera = 1) "
            "order by iif(m.tipus = -1, -1, 0), iif(m.tipus = -1, date '2000-01-01', m.imgdata), m.imgnom",
            {{"patient", view.patient},
             {"low", low},
             {"high", high},
             {"trash", view.trash ? 1 : 0},
             {"folder", view.folder}});
        while (const db::Row row = rows.next()) {
            Cell cell;
            cell.key = row["minregistre"].toInt();
            cell.parent = row["pare"].toInt();
            cell.kind = row["tipus"].toInt();
            cell.image = row["imgregistre"].toInt();
            cell.document = row["docregistre"].toInt();
            cell.classification = row["claregistre"].toInt();
            cell.name = row["imgnom"].toString();
            cell.isUp = cell.key == view.folder;
            cell.description = cell.isUp ? QStringLiteral("..") : row["imgdescripcio"].toString();
            cell.caption = cell.isUp ? QStringLiteral("..") : row["imgdescripcio2"].toString();
            cell.date = row["imgdata"].toDate();
            cell.number = row["imgnum"].toInt();
            cell.trash = row["paperera"].toInt();
            cell.system = cell.isUp ? 1 : row["sistema"].toInt();
            cell.archive = row["historic"].toInt();
            cell.classificationName = row["clanom"].toString();
            cell.picture = row["imagen"].toBytes();
            m_cells.push_back(std::move(cell));
        }
    }
    m_pixmaps.assign(m_cells.size(), std::nullopt);
    endResetModel();
}

void ItemModel::clear()
{
    beginResetModel();
    m_cells.clear();
    m_pixmaps.clear();
    endResetModel();
}

int ItemModel::rowOf(int key) const
{
    const auto found = std::ranges::find(m_cells, key, &Cell::key);
    return found == m_cells.end() ? -1 : int(found - m_cells.begin());
}

void ItemModel::removeKey(int key)
{
    const int row = rowOf(key);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_cells.erase(m_cells.begin() + row);
    m_pixmaps.erase(m_pixmaps.begin() + row);
    endRemoveRows();
}

int ItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_cells.size());
}

QVariant ItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= size())
        return {};
    const Cell& cell = at(index.row());
    switch (role) {
    case Qt::DisplayRole: return cell.caption;
    case Qt::ToolTipRole: return cell.description;
    case KeyRole: return cell.key;
    case Qt::DecorationRole: {
        std::optional<QPixmap>& pixmap = m_pixmaps[size_t(index.row())];
        if (!pixmap) {
            pixmap = QPixmap();
            // Thumbnails are ours and small, but a damaged one shows the kind's icon rather than nothing.
            if (!pixmap->loadFromData(cell.picture))
                *pixmap = QIcon::fromTheme(cell.isFolder() ? "folder" : "text-x-generic").pixmap(64, 64);
        }
        // As an icon it is shrunk to the cells, and never enlarged.
        return QIcon(new ThumbnailEngine(*pixmap));
    }
    default: return {};
    }
}

Qt::ItemFlags ItemModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractListModel::flags(index);
    if (!index.isValid())
        return flags;
    const Cell& cell = at(index.row());
    if (cell.system <= 0 && !cell.isUp)
        flags |= Qt::ItemIsDragEnabled;
    if (cell.isFolder())
        flags |= Qt::ItemIsDropEnabled;
    return flags;
}

QStringList ItemModel::mimeTypes() const
{
    return {CellMime};
}

QMimeData* ItemModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto* mime = new QMimeData;
    mime->setData(CellMime, QByteArray::number(at(indexes.first().row()).key));
    return mime;
}

bool ItemModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex& parent) const
{
    if (!data->hasFormat(CellMime) || !parent.isValid())
        return false;
    const Cell& target = at(parent.row());
    return target.isFolder() && target.key != data->data(CellMime).toInt();
}

bool ItemModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                             const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent) || !dropped)
        return false;
    const int item = data->data(CellMime).toInt();
    const int target = at(parent.row()).key;
    // The view is reloaded by the drop's handler, after the drag has ended.
    QMetaObject::invokeMethod(
        this, [this, item, target] { dropped(item, target); }, Qt::QueuedConnection);
    return false;
}

}  // namespace patients::store
