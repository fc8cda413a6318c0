#pragma once

#include "platform/forms/Form.h"

#include <QDateTime>
#include <QImage>
#include <QTimer>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMediaPlayer;
class QPushButton;
class QSpinBox;
class QVideoSink;
class TMainForm;
class TfrImatges;

namespace imaging {
class AviRecorder;
class FootSwitch;
class FrameSource;
class PictureView;
}  // namespace imaging

/// The live picture of a camera: stills into the store or the image editor, by the button or the foot switch;
/// recording to an AVI file, and playing one back.
class TFVideo : public forms::Dialog {
    Q_OBJECT

public:
    /// Stills go into `store` as new images, or else replace the picture of `editor`.
    TFVideo(TfrImatges* store, TMainForm* editor, QWidget* parent = nullptr);
    ~TFVideo() override;

    /// Takes a still from what is shown: the live picture, or the video played.
    void GrabarImagen();
    void startRecording();
    void stopRecording();
    /// Opens a video file to play, showing its first frame.
    void choosePlayback(const QString& file);
    void play();
    void pause();
    void stopPlayback();

    imaging::PictureView& view() const { return *m_view; }
    /// The frame of the video played that is shown now; none before the first.
    const QImage& playedFrame() const { return m_played; }
    int recordedFrames() const;

private:
    void formShow() override;
    void formClose() override;
    void chooseSource(int index);
    void chooseFormat();
    void frameArrived(const QImage& frame);
    void setPlayback(bool on);
    void followPlayback();
    void recordDueFrames();
    QString footSwitchPort() const;

    TfrImatges* m_store;
    TMainForm* m_editor;
    imaging::PictureView* m_view;
    QLabel* m_size;
    QLabel* m_status;
    QLineEdit* m_file;
    QSpinBox* m_rate;
    QPushButton* m_record;
    QPushButton* m_stop;
    QPushButton* m_compression;
    QCheckBox* m_playback;
    QLineEdit* m_playFile;
    QPushButton* m_play;
    QPushButton* m_pause;
    QPushButton* m_stopPlay;
    QComboBox* m_sources;
    std::unique_ptr<imaging::FrameSource> m_source;
    std::unique_ptr<imaging::FootSwitch> m_footSwitch;
    std::unique_ptr<imaging::AviRecorder> m_recorder;
    QMediaPlayer* m_player;
    QVideoSink* m_playerSink;
    QTimer m_recordTimer;
    QDateTime m_recordingStart;
    QImage m_live;
    QImage m_played;
    bool m_frozen = false;
    bool m_playbackFailed = false;
    int m_quality = 90;
};
