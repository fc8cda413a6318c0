#pragma once

#include "platform/report/render/Document.h"

class QPainter;
class QPagedPaintDevice;

namespace report {

// The painter works in report units.
void paintMark(QPainter& painter, const Mark& mark);
void paintSheet(QPainter& painter, const Sheet& sheet);
void paintChart(QPainter& painter, const Mark& mark);
void paintBarcode(QPainter& painter, const Mark& mark);

/// Paints those sheets (counted from 0) on a printer or PDF writer, each on its own paper. Throws when it cannot.
void paintPages(QPagedPaintDevice& device, const Document& document, const QList<int>& sheets);
QList<int> allSheets(const Document& document);

}  // namespace report
