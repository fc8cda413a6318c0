#pragma once

#include <QImage>

class QPrinter;
class QWidget;

namespace imaging {

/// Prints the picture on one page, as large as the page allows, centred across it. Throws Error.
void printPicture(QPrinter& printer, const QImage& picture);
/// Qt's print preview of the picture, from which the user prints it.
void previewPicture(QWidget* parent, const QImage& picture);

}  // namespace imaging
