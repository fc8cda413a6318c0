#include "platform/imaging/Video.h"

#include "platform/base/Error.h"
#include "platform/imaging/Codecs.h"
#include "platform/imaging/Pictures.h"

#include <QCamera>
#include <QCoreApplication>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace imaging {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("imaging", text);
}

class CameraSource : public FrameSource {
public:
    explicit CameraSource(const QCameraDevice& device) : m_device(device), m_camera(device)
    {
        m_session.setCamera(&m_camera);
        m_session.setVideoSink(&m_sink);
        // The camera's thread delivers the frames; they are passed on from this one.
        connect(
            &m_sink, &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame& frame) {
                const QImage image = frame.toImage().copy();
                if (!image.isNull())
                    emit frameArrived(image);
            },
            Qt::QueuedConnection);
    }

    QStringList formats() const override
    {
        QStringList names;
        for (const QCameraFormat& format : m_device.videoFormats())
            names << QString("%1 x %2, %3 fps")
                         .arg(format.resolution().width())
                         .arg(format.resolution().height())
                         .arg(format.maxFrameRate());
        return names;
    }
    void setFormat(int index) override
    {
        const QList<QCameraFormat> all = m_device.videoFormats();
        if (index >= 0 && index < all.size())
            m_camera.setCameraFormat(all[index]);
    }
    QSize size() const override { return m_camera.cameraFormat().resolution(); }
    void start() override { m_camera.start(); }
    void stop() override { m_camera.stop(); }

private:
    QCameraDevice m_device;
    QCamera m_camera;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
};

}  // namespace

std::vector<VideoInput> qtVideoInputs()
{
    std::vector<VideoInput> inputs;
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        inputs.push_back({QString::fromUtf8(device.id()), device.description()});
    return inputs;
}

std::unique_ptr<FrameSource> openQtVideoInput(const QString& id)
{
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        if (QString::fromUtf8(device.id()) == id)
            return std::make_unique<CameraSource>(device);
    return nullptr;
}

int frameInterval(int framesPerSecond)
{
    return roundHalfEven(1'000'000, std::max(1, framesPerSecond));
}

std::optional<QString> unplayableVideo(const QString& path)
{
    QString failure;
    switch (codecs().probeVideo(path, failure)) {
    case 1: return std::nullopt;
    case 0: return tr("no contiene imágenes");
    default: return failure;
    }
}

struct AviRecorder::Muxer {
    std::unique_ptr<VideoWriter> writer;
    QString path;
    bool headerWritten = false;
};

AviRecorder::AviRecorder(const QString& path, int framesPerSecond, int quality)
    : m_muxer(std::make_unique<Muxer>()), m_quality(std::clamp(quality, 1, 100))
{
    m_muxer->path = path;
    QString failure;
    m_muxer->writer = codecs().writeAvi(path, frameInterval(framesPerSecond), failure);
    if (!m_muxer->writer)
        throw Error(tr("No se puede grabar el vídeo %1: %2").arg(path, failure));
}

AviRecorder::~AviRecorder() = default;

void AviRecorder::add(const QImage& frame)
{
    if (frame.isNull())
        return;
    Muxer& m = *m_muxer;
    if (!m.headerWritten) {
        // The frames' size is known with the first.
        m_size = frame.size();
        if (const QString failure = m.writer->begin(m_size); !failure.isEmpty())
            throw Error(tr("No se puede grabar el vídeo %1: %2").arg(m.path, failure));
        m.headerWritten = true;
    }
    const QByteArray jpeg =
        encodeJpeg(frame.size() == m_size ? frame : frame.scaled(m_size, Qt::IgnoreAspectRatio), m_quality);
    if (const QString failure = m.writer->add(jpeg, m_frames); !failure.isEmpty())
        throw Error(tr("No se puede grabar el vídeo %1: %2").arg(m.path, failure));
    ++m_frames;
}

void AviRecorder::finish()
{
    if (const QString failure = m_muxer->writer->finish(); !failure.isEmpty())
        throw Error(tr("No se puede grabar el vídeo %1: %2").arg(m_muxer->path, failure));
}

}  // namespace imaging
