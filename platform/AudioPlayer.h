#pragma once
// One player of the audio control: a playbin (sound only) whose output runs
// through a nine-band equalizer. Keeps a logical status that follows each
// request at once; GStreamer's asynchronous state changes stay inside.
#include <QFuture>
#include <QObject>
#include <QString>

#include <array>
#include <memory>

#include "platform/GstSupport.h"

class AudioPlayer : public QObject {
    Q_OBJECT
public:
    enum Status { Playing = 1, Paused = 2, Stopped = 3 };
    static constexpr int kBands = 9;
    // Centres of the equalizer bands, as labelled on the equalizer screen.
    static constexpr std::array<double, kBands> kBandCentresHz{600, 1000, 1700, 2400, 3000, 3700, 4300, 5000, 8000};

    explicit AudioPlayer(QObject* parent = nullptr);
    ~AudioPlayer() override;

    // Loads and prerolls the file at its start without playing it; false
    // when it cannot be opened or decoded (the player is then empty).
    bool Load(const QString& path);
    // Load in two halves: the first starts the preroll and returns at once
    // (false when the file cannot be read); the second waits for it to end
    // and is then what Load would have returned.
    bool BeginLoad(const QString& path);
    bool FinishLoad();
    // BeginLoad for a file wanted later: a length that only a read of the
    // file can tell is read meanwhile on a worker thread (a plain load
    // starts that read once the file is ready).
    bool Prepare(const QString& path);
    // Takes the volume and the equalizer of another player.
    void TakeSettingsOf(const AudioPlayer& other);
    // Starts the loaded file from its beginning (also after Stop or an end).
    bool Play();
    // Stops; the file stays loaded. Never reports an end.
    void Stop();
    bool Pause();    // only while playing
    bool Resume();   // only while paused
    // Moves a playing or paused player; clamped to the file's length.
    bool Seek(qint64 positionMs);

    // 0..100 (clamped), mapped on a cubic (perceptual) curve.
    void SetVolume(int volume);
    int Volume() const { return m_volume; }

    // values -128..127 per band (clamped); disabled means flat.
    void SetEqualizer(bool enable, const std::array<int, kBands>& values);
    // The gains (dB) the equalizer element holds now.
    std::array<double, kBands> EqualizerGainsDb() const;
    static double BandGainDb(int value);

    Status status() const { return m_status; }
    bool isLoaded() const { return m_loaded; }
    QString path() const { return m_path; }
    qint64 PositionMs() const;
    // The file's length; a length still being read is waited for here.
    qint64 DurationMs() const;

signals:
    // A natural end of the file (queued from GStreamer, once per run).
    void Finished();
    // The file could not be decoded while playing; the player has stopped.
    void Failed(const QString& message);

private:
    void OnMessage(GstMessage* message, quint64 generation);
    bool PrerollAtStart();
    bool Prerolled(bool started);
    bool Loaded();
    // Drops pending bus messages and leaves the pipeline in state, not at start.
    void DropTo(GstState state);
    void RefreshDuration();

    Status m_status = Stopped;
    bool m_loaded = false;
    bool m_atStart = false;            // prerolled at 0 and not yet played
    bool m_loading = false;            // BeginLoad done, FinishLoad not yet
    QString m_path;
    mutable qint64 m_durationMs = 0;
    mutable QFuture<qint64> m_lengthAhead;   // the length read on a worker
    mutable qint64 m_lastPositionMs = 0;
    int m_volume = 100;
    GstElement* m_equalizer = nullptr; // owned by the pipeline
    gstsupport::PipelinePtr m_pipeline;
    std::unique_ptr<gstsupport::BusForwarder> m_bus;
};
