#pragma once

#include <QList>

namespace controls {

/// What sizing needs to know of a visible column, in pixels.
struct ColumnExtent {
    int base = 0;  ///< The width it was declared with, or dragged to.
    bool flexible = false;
    int minimum = 0;  ///< Of a flexible column; when above 0 it also replaces `base` as its share.
};

/// Widths that fill `available`: rigid columns keep their base, and flexible ones share the rest in proportion, none
/// below its minimum. The total exceeds `available` only when the minimums leave no choice.
QList<int> proportionalWidths(const QList<ColumnExtent>& columns, int available);

/// As above, but the flexible columns all get the same width.
QList<int> uniformWidths(QList<ColumnExtent> columns, int available);

}  // namespace controls
