#pragma once

#include "platform/report/render/Document.h"

namespace report {

QImage sheetPicture(const Sheet& sheet, int dpi);
/// One object by itself, with a unit of room all round, for formats that cannot draw it.
QImage markPicture(const Mark& mark, int dpi = 192);
QByteArray pngBytes(const QImage& picture);

}  // namespace report
