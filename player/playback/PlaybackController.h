#pragma once
// The playback controller: owns the crossfade and video-end timers and
// listens to the audio control's song ends, so that no screen has to host
// them. One per program, owned by the application.
#include <QObject>
#include <QPointer>
#include <QTimer>

class AudioControl;

class PlaybackController : public QObject {
    Q_OBJECT
public:
    explicit PlaybackController(QObject* parent = nullptr);

    // Routes the control's song-done and decode-failure events to the song end.
    void AttachAudioControl(AudioControl* control);

    // The crossfade tick runs while the CrossFade setting is on.
    void SetCrossfadeEnabled(bool enabled);
    // The video-end tick runs while a song that is not MP3 plays.
    void SetVideoEndWatch(bool enabled);

    // Timer handlers (tests call them directly).
    void tmrCrossfade_Timer();
    void tmrVideo_Timer();
    void Ror3ez1_SoundDone(int nPlayer);
    void Ror3ez1_SoundError(int nPlayer, const QString& message);

    QTimer tmrCrossfade; // 100 ms
    QTimer tmrVideo;     // 100 ms

private:
    QPointer<AudioControl> m_control;
};

// The program's controller, created on first use and owned by the application.
PlaybackController& ThePlaybackController();
