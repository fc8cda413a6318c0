#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QPixmap>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace patients::store {

/// One cell of the store's grid: an item row with what the view shows of it. The current folder's own row is the
/// ".." entry.
struct Cell {
    int key = 0;
    int parent = 0;
    int kind = 0;  ///< TIPUS; the ".." entry has IMGTIPO -2
    int image = 0;
    int document = 0;
    int classification = 0;
    QString name;
    QString description;  ///< ".." for the entry of the current folder
    /// IMGDESCRIPCIO2, the caption under the thumbnail: ".." for the entry of the current folder, else the first 40
    /// characters of the description.
    QString caption;
    QDate date;
    int number = 0;
    int trash = 0;
    int system = 0;   ///< 1 for the ".." entry
    int archive = 0;  ///< HISTORIC, null read as 0
    QString classificationName;
    QByteArray picture;  ///< the thumbnail, or the kind's icon
    bool isUp = false;

    /// IMGTIPO of the view: -2 for "..", else the kind.
    int viewKind() const { return isUp ? -2 : kind; }
    bool isFolder() const { return viewKind() < 0; }
};

/// What the grid shows: the patient, the classifications shown, the trash or the normal view, and the folder.
struct View {
    int patient = 0;
    int folder = 0;
    bool trash = false;
    /// A classification's key, or all of them.
    std::optional<int> classification;
};

/// The rows of one view of a patient's store, read with their thumbnails and never their content. Pictures are
/// decoded when first painted.
class ItemModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { KeyRole = Qt::UserRole };

    explicit ItemModel(QObject* parent = nullptr);

    void load(db::Connection& db, const View& view);
    void clear();
    const Cell& at(int row) const { return m_cells[size_t(row)]; }
    int size() const { return int(m_cells.size()); }
    /// The row of that key; -1 when it is not shown.
    int rowOf(int key) const;
    void removeKey(int key);

    /// Called when a cell is dropped on a folder cell.
    std::function<void(int item, int target)> dropped;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

private:
    std::vector<Cell> m_cells;
    mutable std::vector<std::optional<QPixmap>> m_pixmaps;
};

}  // namespace patients::store
