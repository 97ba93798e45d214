#pragma once
// The video object: plays one media file that is not MP3 (WMA, WAV, MPG,
// MPEG, WMV, AVI) over a playbin and shows its picture in a host widget.
//
// Units: positions and lengths in seconds; volume in hundredths of a decibel
// (0 full, -10000 silent); balance in hundredths of a decibel taken off one
// side (-10000 left only, 10000 right only); speed as a factor of normal.
//
// State is tracked here (0 stopped, 1 running, 2 paused), not read from
// GStreamer. At the end of the medium, or when it fails while loading or
// playing, the object stays "running" at its end: Position reads Duration
// and Ended() is signalled, so that a broken file never holds up the queue.
// A length that is not known yet never counts as an end.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

#include "platform/GstSupport.h"
#include "platform/VideoWidget.h"

class clsMusic : public QObject {
    Q_OBJECT
public:
    explicit clsMusic(QObject* parent = nullptr);
    ~clsMusic() override;

    // Source picture size; 0 without video.
    int width() const;
    int height() const;

    // The host widget the picture is drawn into; used by the next Filename.
    void setWindow(QWidget* host) { m_window = host; }
    QWidget* Window() const { return m_window; }

    QString Filename() const { return m_filename; }
    // Builds the pipeline for the file (replacing any earlier one), prerolls
    // it at the start with a bounded wait, finds sound and picture, and with
    // a picture fits a video widget to the host's current size showing the
    // first frame. Ends stopped.
    void setFilename(const QString& path);

    void Play();
    void Pause();
    // Stops where it is.
    void StopPlaying();

    double Position() const;
    // Clamped to 0..Duration. With video it ends stopped showing the frame
    // at the target; without video the state is kept.
    void setPosition(double seconds);

    int State() const { return m_state; }

    double Speed() const;
    // Below 0.1 (or not a number) becomes 0.1; no upper limit.
    void setSpeed(double rate);

    double Duration() const;

    int Volume() const;
    void setVolume(int volume);    // clamped to -10000..0
    int Balance() const;
    void setBalance(int balance);  // clamped to -10000..10000

    bool HasAudio() const { return m_hasAudio; }
    bool HasVideo() const { return m_hasVideo; }

    // The latest picture (null when none), for VideoWidget.
    QImage CurrentFrame() const;
    // The widget placed in Window by the last Filename (null when none).
    VideoWidget* videoWidget() const { return m_widget; }

    // Volume -10000..0 as a linear gain; balance as the audiopanorama value.
    static double VolumeToGain(int volume);
    static double BalanceToPanorama(int balance);

signals:
    // The medium reached its end or failed; queued, once per run.
    void Ended();
    // A new picture is available.
    void frameChanged();

private:
    struct FrameStore;
    enum { Stopped = 0, Running = 1, Paused = 2 };

    void Release();
    bool Build();
    void PlaceVideoWidget();
    void MarkEnded();
    void OnMessage(GstMessage* message, quint64 generation);
    double KnownDuration() const;
    bool SeekTo(double seconds);

    QPointer<QWidget> m_window;
    QString m_filename;
    bool m_hasAudio = false;
    bool m_hasVideo = false;
    int m_width = 0;
    int m_height = 0;
    int m_state = Stopped;
    int m_volume = 0;
    int m_balance = 0;
    double m_rate = 1.0;
    bool m_ended = false;
    double m_endPosition = 0.0;
    mutable double m_lastPosition = 0.0;
    mutable double m_duration = 0.0;     // 0 while unknown
    GstElement* m_panorama = nullptr;    // owned by the pipeline
    QPointer<VideoWidget> m_widget;
    std::shared_ptr<FrameStore> m_frames;
    // Declared after the store and before the bus hook: the pipeline reaches
    // NULL (no streaming thread left) before either goes.
    std::unique_ptr<gstsupport::BusForwarder> m_bus;
    gstsupport::PipelinePtr m_pipeline;
};
