#pragma once

#include "platform/imaging/Pictures.h"

/// PDF documents as pictures.
namespace imaging {

/// Whether the bytes begin as a PDF does.
bool looksLikePdf(const QByteArray& bytes);
/// How many pages the document has. Throws BadPicture when it is not a PDF that can be read.
int pdfPageCount(const QByteArray& pdf);
/// The first page, drawn on white with its longer side `side` pixels long. Throws BadPicture.
QImage renderFirstPage(const QByteArray& pdf, int side = 2 * ThumbnailSide);
/// The thumbnail of the first page, by the rule of pictures, as JPEG. Throws BadPicture.
QByteArray pdfThumbnail(const QByteArray& pdf);

}  // namespace imaging
