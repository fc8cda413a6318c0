#pragma once

#include "platform/report/render/Document.h"

class QFont;
class QPainter;

namespace report {

/// Fonts have whole pixel sizes, so text is measured and drawn this many times larger, then scaled down.
/// That makes it the same on every screen and printer.
constexpr double fineness = 15;

const QFont& fineFont(const Item& item);
double textWidth(const Item& item, const QString& line);

/// Breaks a text into the lines of a Mark.
QStringList breakLines(const Item& item, const QString& text, double width);
/// The text of those lines.
QString joinLines(const QStringList& lines);
void drawLines(QPainter& painter, const Item& item, const QRectF& area, const QStringList& lines);
/// One line, shortened to fit, in the middle of the area's height.
void drawCaption(QPainter& painter, Item look, const QRectF& area, const QString& text, Align align);

/// An empty document in the item's font, to be filled and then given to layOutRich().
std::shared_ptr<QTextDocument> newRichText(const Item& item);
/// Returns the height that the document takes at that width.
double layOutRich(QTextDocument& document, double width);
/// The foot of the last line that ends by `limit`, or 0.
double richBreak(const QTextDocument& document, double limit);
void drawRich(QPainter& painter, const Mark& mark);

}  // namespace report
