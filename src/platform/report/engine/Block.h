#pragma once

#include "platform/report/render/Document.h"

namespace report {

/// A band with its content filled in, before it has a place on a page. Its marks are measured from its corner.
struct Block {
    std::vector<Mark> marks;
    double height = 0;
    bool newPage = false, bottom = false, keep = false, heading = false;
    bool whole = false;  ///< Not to be split, however long, if a sheet can hold it.
    QString outline;

    /// Adds another block's marks, moved by `offset`.
    void add(Block other, QPointF offset);

    /// Takes off and returns what fits in `room`, cutting texts between lines. Returns an empty block when nothing
    /// can be cut off, unless `forced`: then an object that is too tall is taken whole.
    Block takeHead(double room, bool forced);
};

}  // namespace report
