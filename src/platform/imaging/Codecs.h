#pragma once

#include "platform/base/Plugins.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtPlugin>

#include <memory>
#include <string>

/// The codecs of the picture kinds that Qt lacks (GraphicsMagick's) and of video files. Their libraries bring a
/// hundred more with them, which would weigh on every start of every program, so they are a plugin beside the
/// program, loaded the first time a picture of such a kind or a video is read or written. Each call says what went
/// wrong in words of the library's own; the imaging layer puts them in its messages.
namespace imaging {

/// A picture decoded by GraphicsMagick: its size as its header gives it, and its pixels when that size was within
/// the limit and the rest could be read; otherwise the reason, when there is one.
struct MagickPicture {
    QSize size;
    QImage pixels;
    QString failure;
};

/// A video file of Motion JPEG frames being written.
class VideoWriter {
public:
    virtual ~VideoWriter() = default;
    /// Writes the header for frames of that size; what went wrong, or nothing.
    virtual QString begin(QSize size) = 0;
    /// Adds the frame of that number, in ticks of one frame.
    virtual QString add(const QByteArray& jpeg, qint64 frame) = 0;
    /// Writes the index, when the header was written, and closes the file.
    virtual QString finish() = 0;
};

class Codecs {
public:
    virtual ~Codecs() = default;
    /// Decodes bytes of GraphicsMagick's kind `kind` ("PCX", say, never guessed from the bytes), reading the pixels
    /// only when the header's size has at most `maxPixels`.
    virtual MagickPicture decode(const QByteArray& bytes, const std::string& kind, qint64 maxPixels) = 0;
    /// The picture in that kind, or the reason it cannot be encoded in `failure`.
    virtual QByteArray encode(const QImage& image, const std::string& kind, QString& failure) = 0;
    /// Whether a video file can be opened and has a picture stream: 1 it has, 0 it has none, -1 it cannot be read,
    /// with the reason in `failure`.
    virtual int probeVideo(const QString& path, QString& failure) = 0;
    /// A writer of an AVI file whose frames last `frameMicroseconds`; null with the reason when it cannot be opened.
    virtual std::unique_ptr<VideoWriter> writeAvi(const QString& path, int frameMicroseconds, QString& failure) = 0;
};

/// The plugin's codecs: `codecs()` loads it when first called, and throws Error when it cannot be loaded.
inline constexpr plugins::Plugin<Codecs> codecs{
    "ambrela-codecs", "imaging",
    QT_TRANSLATE_NOOP("imaging", "No se han podido cargar los códecs de imagen y vídeo: %1")};

}  // namespace imaging

#define AMBRELA_CODECS_IID "ambrela.Codecs/1"
Q_DECLARE_INTERFACE(imaging::Codecs, AMBRELA_CODECS_IID)
