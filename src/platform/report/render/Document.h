#pragma once

#include "platform/report/model/Template.h"

#include <QStringList>
#include <QVariant>

#include <memory>

class QTextDocument;

namespace report {

struct ChartPoint {
    QString label, shown;
    double value = 0;
};

/// An object as it was printed: its look is the template's, its place and content its own.
struct Mark {
    std::shared_ptr<const Item> item;
    QRectF rect;
    QString text;       ///< What it says, in plain.
    QStringList lines;  ///< A text broken to its width; a line that ends a paragraph ends in '\n'.
    QVariant value;     ///< What the text was made from, when that is a single value; a check box's state.
    QImage picture;
    std::shared_ptr<QTextDocument> rich;
    double richTop = 0;  ///< Where in `rich` this piece begins.
    std::vector<ChartPoint> points;
    qint64 tag = 0;
    QString tagText;
    bool repeated = false;  ///< Page furniture, which exports without pages leave out.

    QRectF inner() const { return rect.adjusted(item->padX, item->padY, -item->padX, -item->padY); }
};

struct Sheet {
    QSizeF paper;
    std::vector<Mark> marks;  ///< In drawing order, measured from the paper's corner.
};

struct OutlineEntry {
    QString text;
    int sheet = 0;
    double y = 0;
};

/// A prepared report.
struct Document {
    QString title, author;
    std::vector<Sheet> sheets;
    std::vector<OutlineEntry> outline;
};

}  // namespace report
