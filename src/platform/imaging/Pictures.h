#pragma once

#include "platform/base/Error.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <vector>

/// Pictures as files and bytes: every one that comes from outside is checked before it is used.
namespace imaging {

/// A picture that cannot be read: damaged, cut short, empty, too large or of a kind we do not read.
class BadPicture : public Error {
public:
    using Error::Error;
};

/// The largest picture we decode, in pixels: a 12-megapixel photo fits eight times over.
inline constexpr qint64 MaxPixels = 100'000'000;
/// The quality of stored pictures and of their thumbnails.
inline constexpr int StoredQuality = 90;
inline constexpr int ThumbnailQuality = 80;
/// The longer side of a thumbnail.
inline constexpr int ThumbnailSide = 180;

/// A kind of picture file that we read, write, or both.
struct Format {
    QString name;            ///< as the file dialogs show it
    QStringList extensions;  ///< lower case, without the dot; the first is the one proposed
    bool readable = false;
    bool writable = false;
};

/// Every kind that one of our libraries handles, in the order the dialogs offer them.
const std::vector<Format>& formats();
/// Filters for a file dialog: all readable (or writable) kinds together first, then each alone, then all files.
QStringList openFilters();
QStringList saveFilters();
/// The kind a file name's extension names; null when we do not handle it that way.
const Format* formatOf(const QString& fileName, bool forWriting);
/// Whether the file holds a video, which is kept as a document rather than a picture.
bool isVideoFile(const QString& fileName);

/// Decodes a picture of any kind we read, trying first the kind that the file's name gives. Throws BadPicture saying
/// what is wrong.
QImage decode(const QByteArray& bytes, const QString& fileName = {});
/// Reads and decodes a file. Throws BadPicture, or Error when it cannot be read.
QImage readPicture(const QString& path);
/// Writes the picture in the kind its extension names. Throws Error.
void writePicture(const QImage& image, const QString& path);

/// The picture as a baseline JPEG.
QByteArray encodeJpeg(const QImage& image, int quality = StoredQuality);

/// The size of a thumbnail of a picture of this size: the longer side becomes 180, the other keeps the proportion,
/// rounded half to even.
QSize thumbnailSize(QSize size);
/// The thumbnail of a stored picture: the JPEG itself when it is no larger than 180 x 180, otherwise the picture
/// resampled without filtering to thumbnailSize(). `always` resamples small pictures too, as for PDF pages.
QByteArray thumbnail(const QImage& image, const QByteArray& stored, bool always = false);

/// Round half to even of numerator / denominator, both positive.
int roundHalfEven(qint64 numerator, qint64 denominator);

}  // namespace imaging
