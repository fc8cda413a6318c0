// The codecs' plugin: GraphicsMagick for the picture kinds that Qt lacks, and libavformat for video files.

#include "platform/imaging/Codecs.h"
#include "platform/imaging/Pictures.h"

#include <QFile>
#include <QScopeGuard>

#include <Magick++.h>
#include <tiffio.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <mutex>

namespace {

/// libtiff's error and warning handlers are the process's. GraphicsMagick puts in its own while it reads a TIFF, which
/// report to that read and are left behind: Qt's TIFF reader would call them later and end the program. Each call
/// into GraphicsMagick gives the handlers back as it goes.
class TiffHandlers {
public:
    // libtiff tells its present handler only as the result of setting another, so each is swapped
    // for null to learn it and then put back at once.
    TiffHandlers()
        : m_error(TIFFSetErrorHandler(nullptr)), m_warning(TIFFSetWarningHandler(nullptr)),
          m_errorExt(TIFFSetErrorHandlerExt(nullptr)), m_warningExt(TIFFSetWarningHandlerExt(nullptr))
    {
        restore();
    }

    void restore() const
    {
        TIFFSetErrorHandler(m_error);
        TIFFSetWarningHandler(m_warning);
        TIFFSetErrorHandlerExt(m_errorExt);
        TIFFSetWarningHandlerExt(m_warningExt);
    }

private:
    TIFFErrorHandler m_error;
    TIFFErrorHandler m_warning;
    TIFFErrorHandlerExt m_errorExt;
    TIFFErrorHandlerExt m_warningExt;
};

/// The handlers from before GraphicsMagick was first called.
const TiffHandlers& tiffHandlers()
{
    static const TiffHandlers handlers;
    return handlers;
}

/// Makes GraphicsMagick ready, and gives libtiff's handlers back when the caller is done with it.
[[nodiscard]] auto initialiseMagick()
{
    // Must come before GraphicsMagick is first called: the handlers are noted on the first call,
    // and those noted are the ones given back from then on.
    tiffHandlers();
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        // Holds for the whole process, besides the limit that decode is given for one picture.
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, imaging::MaxPixels);
    });
    // Runs when the caller's scope ends, after an exception too. The caller must keep it in a
    // variable, or the handlers would be given back before its work begins.
    return qScopeGuard([] { tiffHandlers().restore(); });
}

QString averror(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// Puts finished JPEG pictures into an AVI file without encoding them again. The order is open,
// begin, add for the frames, then finish; each gives an empty string on success and the reason
// otherwise. A writer dropped at any point releases what it holds.
class AviWriter : public imaging::VideoWriter {
public:
    ~AviWriter() override
    {
        if (m_context) {
            // finish closes the file with avio_closep, which also clears the pointer, so a
            // finished file is not closed twice. A file dropped before finish is closed without
            // its trailer.
            if (m_context->pb)
                avio_closep(&m_context->pb);
            avformat_free_context(m_context);
        }
    }

    // What was made before a failure stays in the members, and the destructor frees it.
    QString open(const QString& path, int frameMicroseconds)
    {
        const QByteArray file = QFile::encodeName(path);
        if (const int code = avformat_alloc_output_context2(&m_context, nullptr, "avi", file.constData()); code < 0)
            return averror(code);
        m_stream = avformat_new_stream(m_context, nullptr);
        if (!m_stream)
            return "stream";
        // One tick of the stream's clock is one frame.
        m_stream->time_base = AVRational{frameMicroseconds, 1'000'000};
        // The rate is the inverse of the tick: 40,000 microseconds a frame are 25 frames a second.
        m_stream->avg_frame_rate = AVRational{1'000'000, frameMicroseconds};
        if (const int code = avio_open(&m_context->pb, file.constData(), AVIO_FLAG_WRITE); code < 0)
            return averror(code);
        return {};
    }

    QString begin(QSize size) override
    {
        // No encoder takes part that could fill in the stream's parameters, so they are stated
        // here, before the header that records them.
        AVCodecParameters* p = m_stream->codecpar;
        p->codec_type = AVMEDIA_TYPE_VIDEO;
        p->codec_id = AV_CODEC_ID_MJPEG;
        p->codec_tag = MKTAG('M', 'J', 'P', 'G');
        p->width = size.width();
        p->height = size.height();
        p->format = AV_PIX_FMT_YUVJ420P;
        // Kept before the header is written, because avformat_write_header may replace the
        // stream's time base.
        m_frameTime = m_stream->time_base;
        if (const int code = avformat_write_header(m_context, nullptr); code < 0)
            return averror(code);
        // Tells finish that a trailer may be written; libavformat allows one only after a header
        // that succeeded.
        m_headerWritten = true;
        return {};
    }

    QString add(const QByteArray& jpeg, qint64 frame) override
    {
        AVPacket* packet = av_packet_alloc();
        // The packet borrows the caller's bytes for the length of this call, and the cast is there
        // only because the field is not const.
        packet->data = reinterpret_cast<uint8_t*>(const_cast<char*>(jpeg.constData()));
        packet->size = int(jpeg.size());
        packet->stream_index = m_stream->index;
        // A JPEG picture needs no other to be decoded, so playback can start at any frame.
        packet->flags |= AV_PKT_FLAG_KEY;
        // Frames are counted in ticks of one frame; the muxer may keep a clock of its own.
        packet->pts = packet->dts = frame;
        packet->duration = 1;
        // With frames of 40,000 microseconds and a muxer that counts in milliseconds, frame 3
        // becomes time 120.
        av_packet_rescale_ts(packet, m_frameTime, m_stream->time_base);
        const int code = av_write_frame(m_context, packet);
        // The bytes belong to the caller, so the packet lets go of them before it is freed.
        packet->data = nullptr;
        packet->size = 0;
        av_packet_free(&packet);
        return code < 0 ? averror(code) : QString();
    }

    QString finish() override
    {
        if (m_headerWritten) {
            // When this fails the file stays open, and the destructor closes it.
            if (const int code = av_write_trailer(m_context); code < 0)
                return averror(code);
        }
        avio_closep(&m_context->pb);
        return {};
    }

private:
    AVFormatContext* m_context = nullptr;
    AVStream* m_stream = nullptr;
    AVRational m_frameTime{1, 1};
    bool m_headerWritten = false;
};

// Keeps nothing between calls. The two picture methods hold the guard of initialiseMagick while
// they work; the two video methods do not call GraphicsMagick and need none. Failures come back as
// text, and GraphicsMagick's exceptions are caught here.
class CodecsPlugin : public QObject, public imaging::Codecs {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID AMBRELA_CODECS_IID)
    Q_INTERFACES(imaging::Codecs)

public:
    // Gives the pixels, or a failure, or, for a picture that is empty or larger than maxPixels,
    // the size alone with neither.
    imaging::MagickPicture decode(const QByteArray& bytes, const std::string& kind, qint64 maxPixels) override
    {
        const auto magick = initialiseMagick();
        imaging::MagickPicture decoded;
        try {
            const Magick::Blob blob(bytes.constData(), size_t(bytes.size()));
            Magick::Image picture;
            // The format is named beforehand because some, such as Targa, have no signature at
            // their start to be known by.
            picture.magick(kind);
            // Reads only the picture's description, so that its size can be refused before room is
            // taken for the pixels.
            picture.ping(blob);
            // Cut to the range of int before the conversion, since a larger number could turn
            // negative or small.
            decoded.size = QSize(int(std::min<size_t>(picture.columns(), INT_MAX)),
                                 int(std::min<size_t>(picture.rows(), INT_MAX)));
            // Multiplied in 64 bits: 50,000 by 50,000 is 2,500,000,000, more than an int holds.
            if (decoded.size.isEmpty() || qint64(picture.columns()) * qint64(picture.rows()) > maxPixels)
                return decoded;
            picture.magick(kind);
            picture.read(blob);
            // This format has the byte order that "RGBA" names and four bytes a pixel, so its
            // lines have no padding and the picture can be written into it as one block.
            QImage image(int(picture.columns()), int(picture.rows()), QImage::Format_RGBA8888);
            picture.write(0, 0, picture.columns(), picture.rows(), "RGBA", Magick::CharPixel, image.bits());
            decoded.pixels = image.convertToFormat(QImage::Format_ARGB32);
        } catch (const Magick::Exception& failure) {
            decoded.failure = QString::fromLocal8Bit(failure.what());
        }
        return decoded;
    }

    // Transparency is lost, as only red, green and blue are passed on. On failure the result is
    // empty and `failure` holds the reason.
    QByteArray encode(const QImage& image, const std::string& kind, QString& failure) override
    {
        const auto magick = initialiseMagick();
        // Lines of RGB888 are padded to four bytes; GraphicsMagick wants them packed.
        const QImage pixels = image.convertToFormat(QImage::Format_RGB888);
        QByteArray packed;
        // A line of 5 pixels takes 16 bytes in the image, of which the 15 that hold colours are
        // copied.
        for (int y = 0; y < pixels.height(); ++y)
            packed.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 3);
        try {
            Magick::Image picture(uint(pixels.width()), uint(pixels.height()), "RGB", Magick::CharPixel,
                                  packed.constData());
            picture.magick(kind);
            // Run-length encoded Targa is not read by every program.
            picture.compressType(Magick::NoCompression);
            Magick::Blob blob;
            picture.write(&blob);
            // Copies the bytes, which the blob releases when it goes.
            return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
        } catch (const Magick::Exception& error) {
            failure = QString::fromLocal8Bit(error.what());
            return {};
        }
    }

    // Gives 1 when the file has a video stream, 0 when it can be read but has none, and -1 with
    // the reason in `failure` when it cannot be read.
    int probeVideo(const QString& path, QString& failure) override
    {
        AVFormatContext* context = nullptr;
        const QByteArray file = QFile::encodeName(path);
        if (const int code = avformat_open_input(&context, file.constData(), nullptr, nullptr); code < 0) {
            failure = averror(code);
            return -1;
        }
        // Set only once the file is open: avformat_open_input frees the context itself when it
        // fails.
        const auto close = qScopeGuard([&context] { avformat_close_input(&context); });
        if (const int code = avformat_find_stream_info(context, nullptr); code < 0) {
            failure = averror(code);
            return -1;
        }
        return av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) < 0 ? 0 : 1;
    }

    std::unique_ptr<imaging::VideoWriter> writeAvi(const QString& path, int frameMicroseconds,
                                                   QString& failure) override
    {
        auto writer = std::make_unique<AviWriter>();
        // On failure the writer is destroyed on return, which closes and frees what it had opened.
        // A writer that is returned has its file open but no header until begin.
        failure = writer->open(path, frameMicroseconds);
        if (!failure.isEmpty())
            return nullptr;
        return writer;
    }
};

}  // namespace

#include "CodecsPlugin.moc"
