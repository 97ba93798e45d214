#pragma once
// The playback controller: owns the engine's timers (the playback tick, the
// now-playing idle switch, the crossfade and the video end) and listens to
// the audio control's song ends, so that no screen has to host them. One
// per program, owned by the application.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "platform/AudioControl.h"

class PlaybackController : public QObject {
    Q_OBJECT
public:
    explicit PlaybackController(QObject* parent = nullptr);

    // Routes the control's song-done and decode-failure events to the song
    // end. PlaySong attaches gRor3ez1 by itself; attaching the same control
    // again changes nothing.
    void AttachAudioControl(AudioControl* control);
    AudioControl* AttachedAudioControl() const { return m_control; }

    // The crossfade tick runs while the CrossFade setting is on (the
    // Artists List skin step and the general options save call this).
    void SetCrossfadeEnabled(bool enabled);
    // The video-end tick runs while a song that is not MP3 plays.
    void SetVideoEndWatch(bool enabled);
    // The playback tick: stopped while the main window sets itself up,
    // started at the end of start-up and by every MP3 start.
    void SetPlaybackTickEnabled(bool enabled);

    // Handlers (tests call them directly).
    void tmrCrossfade_Timer();
    void tmrVideo_Timer();
    void Ror3ez1_SoundDone(int nPlayer);
    void Ror3ez1_SoundError(int nPlayer, const QString& message);

    QTimer Timer1;        // 100 ms, the playback tick
    QTimer tmrNowPlaying; // 1 s, the now-playing idle switch
    QTimer tmrCrossfade;  // 100 ms
    QTimer tmrVideo;      // 100 ms

private:
    QPointer<AudioControl> m_control;
    QMetaObject::Connection m_done;
    QMetaObject::Connection m_error;
};

// The program's controller, created on first use and owned by the application.
PlaybackController& ThePlaybackController();
