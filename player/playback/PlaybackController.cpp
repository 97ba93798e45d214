/*
 * Drives playback from four timers and from the signals of the attached audio control. The
 * one-second timer runs from construction on; the three 100 ms timers stay stopped until their
 * setters turn them on. Both the done and the error signal end in SongDone with the player's
 * number.
 */
#include "player/playback/PlaybackController.h"

#include "platform/AudioControl.h"
#include "player/playback/Crossfade.h"
#include "player/playback/PlaybackTick.h"
#include "player/playback/SongEnd.h"

#include <QCoreApplication>

PlaybackController::PlaybackController(QObject* parent) : QObject(parent)
{
    struct TimerSpec {
        QTimer& timer;
        const char* name;
        int intervalMs;
        void (*tick)();
    };
    const TimerSpec specs[] = {
        {Timer1, "Timer1", 100, &Timer1_Timer},
        {tmrNowPlaying, "tmrNowPlaying", 1000, &tmrNowPlaying_Timer},
        {tmrCrossfade, "tmrCrossfade", 100, &CrossfadeTick},
        {tmrVideo, "tmrVideo", 100, &VideoEndTick},
    };
    // The specs refer to the member timers themselves, so the array may go once the loop has set
    // them up.
    for (const TimerSpec& spec : specs) {
        spec.timer.setObjectName(QString::fromLatin1(spec.name));
        spec.timer.setInterval(spec.intervalMs);
        connect(&spec.timer, &QTimer::timeout, this, spec.tick);
    }
    tmrNowPlaying.start();
}

void PlaybackController::AttachAudioControl(AudioControl* control)
{
    // Attaching the same control again keeps its connections as they are.
    if (control == m_control)
        return;
    // The old control's signals are cut first, so it can no longer end a song here; passing null
    // just detaches.
    disconnect(m_done);
    disconnect(m_error);
    m_control = control;
    if (!control)
        return;
    m_done = connect(control, &AudioControl::SoundDone, this, &PlaybackController::Ror3ez1_SoundDone);
    m_error = connect(control, &AudioControl::SoundError, this, &PlaybackController::Ror3ez1_SoundError);
}

void PlaybackController::SetCrossfadeEnabled(bool enabled)
{
    // Starting a running QTimer restarts its interval, so enabling it again and again within 100
    // ms would keep it from firing.
    if (enabled && !tmrCrossfade.isActive())
        tmrCrossfade.start();
    else if (!enabled)
        tmrCrossfade.stop();
}

void PlaybackController::SetVideoEndWatch(bool enabled)
{
    if (enabled && !tmrVideo.isActive())
        tmrVideo.start();
    else if (!enabled)
        tmrVideo.stop();
}

void PlaybackController::SetPlaybackTickEnabled(bool enabled)
{
    if (enabled && !Timer1.isActive())
        Timer1.start();
    else if (!enabled)
        Timer1.stop();
}

void PlaybackController::tmrCrossfade_Timer()
{
    CrossfadeTick();
}

void PlaybackController::tmrVideo_Timer()
{
    VideoEndTick();
}

void PlaybackController::Ror3ez1_SoundDone(int nPlayer)
{
    SongDone(nPlayer);
}

void PlaybackController::Ror3ez1_SoundError(int nPlayer, const QString&)
{
    // A file that stops decoding part way ends like a song end.
    SongDone(nPlayer);
}

PlaybackController& ThePlaybackController()
{
    static QPointer<PlaybackController> controller;
    // The application owns the controller; once it is deleted the QPointer turns null and the next
    // call builds another.
    if (!controller)
        controller = new PlaybackController(QCoreApplication::instance());
    return *controller;
}
