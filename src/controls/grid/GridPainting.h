#pragma once

#include <QAbstractItemDelegate>
#include <QImage>

class TDadesGrid;
struct CellStyle;

namespace controls {

/// Draws a grid's cells. It reads rows without moving the cursor, and never throws.
class GridDelegate : public QAbstractItemDelegate {
public:
    explicit GridDelegate(TDadesGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {}; }

private:
    TDadesGrid& m_grid;
};

void paintCell(const TDadesGrid& grid, QPainter& painter, const QRect& cell, int row, int column);

QFont styledFont(QFont font, const CellStyle& style);

/// A stored picture in any known format, with or without an OLE container around it; null when it is none.
QImage readPicture(const QByteArray& bytes);

}  // namespace controls
