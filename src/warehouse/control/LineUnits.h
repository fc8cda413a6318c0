#pragma once

#include "platform/data/DataSet.h"

#include <QWidget>

class TDBEditLabel;

namespace warehouse {

/// The current line's units ordered, served, pending and cancelled, read-only. Each of the last three is grey while
/// it is 0 and bold black otherwise, so that what has moved stands out.
class LineUnits : public QWidget {
    Q_OBJECT

public:
    /// `prefix` is that of the lines' columns ("CPRL"); the captions are those of the four counts, in that order.
    LineUnits(data::DataSet& lines, const QString& prefix, const QStringList& captions);

    /// Draws the counts of the line now current.
    void paint();

private:
    data::DataSet& m_lines;
    std::vector<std::pair<TDBEditLabel*, QString>> m_moved;
};

}  // namespace warehouse
