#include "Store.h"
#include "core/windows/ModuleWindows.h"
#include "patients/images/UFVideo.h"
#include "patients/record/Providers.h"
#include "patients/store/UFGestorDocumental.h"
#include "patients/store/UfrImatges.h"
#include "platform/imaging/FootSwitch.h"
#include "platform/imaging/PictureView.h"
#include "platform/imaging/Video.h"

#include <QCheckBox>
#include <QElapsedTimer>

namespace {

/// A camera that delivers numbered frames at 30 a second.
class GeneratedFrames : public imaging::FrameSource {
public:
    GeneratedFrames()
    {
        m_timer.setInterval(33);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QImage frame(320, 240, QImage::Format_RGB32);
            frame.fill(QColor::fromHsv(m_count++ * 7 % 360, 220, 220));
            emit frameArrived(frame);
        });
    }
    QStringList formats() const override { return {"320 x 240, 30 fps"}; }
    void setFormat(int) override {}
    QSize size() const override { return {320, 240}; }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
    int m_count = 0;
};

struct Pedal : imaging::ModemLines {
    bool dataSetReady() override { return held; }
    static inline bool held = false;
};

void wait(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

class VideoCapture : public StoreTest {
protected:
    VideoCapture()
    {
        imaging::videoInputs = [] { return std::vector<imaging::VideoInput>{{"generated", "Cámara intraoral"}}; };
        imaging::openVideoInput = [](const QString&) { return std::make_unique<GeneratedFrames>(); };
        imaging::openModemLines = [this](const QString& port) {
            ports << port;
            return std::make_unique<Pedal>();
        };
        patients::captureVideo = [](TfrImatges* store) { TFVideo(store, nullptr, store).exec(); };
    }
    ~VideoCapture() override
    {
        imaging::videoInputs = imaging::qtVideoInputs;
        imaging::openVideoInput = imaging::openQtVideoInput;
        imaging::openModemLines = imaging::openSerialLines;
        patients::captureVideo = nullptr;
        Pedal::held = false;
    }

    int stills() { return count("imatges_miniatures where tipus = 0 and imgnom starting with 'Img. '"); }

    QStringList ports;
};

TEST_F(VideoCapture, StillsByTheButtonAndTheFootSwitchAndARecordingPlayedBack)
{
    auto& window = *ObrirFormulari<TFGestorDocumental>();
    window.MostraPacient(patient);
    showWindow(window);
    const QString recording = files.filePath("visita.avi");
    int recordedMs = 0;
    onDialog("FVideo", [&](QDialog& dialog) {
        auto& video = dynamic_cast<TFVideo&>(dialog);
        ASSERT_TRUE(waitFor([&] { return !video.view().image().isNull(); }));
        EXPECT_EQ(textOf(dialog, "lTamany"), "320 x 240");
        click(dialog, "SBCapturar");
        EXPECT_EQ(stills(), 1);

        Pedal::held = true;
        wait(450);
        Pedal::held = false;
        const int held = stills();
        // A tick every 100 ms: about four, fewer on a busy machine.
        EXPECT_GE(held, 3) << "a still every tick while the switch is down";
        EXPECT_LE(held, 6);
        wait(300);
        EXPECT_EQ(stills(), held);

        type(dialog, "eArxiu", recording);
        QElapsedTimer recordingTime;
        recordingTime.start();
        click(dialog, "SBGrabar");
        EXPECT_FALSE(isEnabled(dialog, "SBGrabar"));
        click(dialog, "CBMostrar");
        EXPECT_FALSE(find<QCheckBox>(dialog, "CBMostrar").isChecked()) << "no playback while recording";
        wait(2000);
        click(dialog, "SBParar");
        recordedMs = int(recordingTime.elapsed());

        click(dialog, "CBMostrar");
        EXPECT_FALSE(isEnabled(dialog, "SBGrabar"));
        video.choosePlayback(recording);
        ASSERT_TRUE(waitFor([&] { return isEnabled(dialog, "SBPlay"); }));
        click(dialog, "SBPlay");
        wait(500);
        const int before = stills();
        click(dialog, "SBCapturar");
        EXPECT_EQ(stills(), before + 1) << "a still from the video played";

        // A file cut short within its header cannot be played, and says so.
        click(dialog, "SBStop");
        writeFile(files.filePath("cortado.avi"), readFile(recording).left(300));
        expectMessage("No se puede reproducir el vídeo");
        const size_t shown = messages.size();
        video.choosePlayback(files.filePath("cortado.avi"));
        video.play();
        EXPECT_TRUE(waitFor([&] { return messages.size() > shown; }));
        dialog.reject();
    });
    click(window.store(), "SBVideo");
    EXPECT_EQ(ports, QStringList{"/dev/ttyS1"});
    EXPECT_EQ(count("imatges_miniatures where tipus = 0 and claregistre = 0 and imgnom starting with 'Img. '"),
              stills());
    EXPECT_EQ(count("imatges where imgdata is null"), stills());

    QProcess ffprobe;
    ffprobe.start("ffprobe",
                  {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                   "stream=codec_name,r_frame_rate,nb_read_frames", "-of", "default=noprint_wrappers=1", recording});
    ffprobe.waitForFinished(30'000);
    const QString found = QString::fromUtf8(ffprobe.readAllStandardOutput());
    EXPECT_THAT(found.toStdString(), testing::HasSubstr("codec_name=mjpeg"));
    EXPECT_THAT(found.toStdString(), testing::HasSubstr("r_frame_rate=1000000/66667"));
    const int frames = found.section("nb_read_frames=", 1).trimmed().toInt();
    EXPECT_NEAR(frames, recordedMs * 15 / 1000, 2) << "two seconds at 15 a second";
    EXPECT_GE(frames, 29);
}

}  // namespace
