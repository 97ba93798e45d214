#include "player/playback/PlaybackController.h"

#include "platform/AudioControl.h"

#include <QCoreApplication>

PlaybackController::PlaybackController(QObject* parent) : QObject(parent)
{
    tmrCrossfade.setObjectName(QStringLiteral("tmrCrossfade"));
    tmrCrossfade.setInterval(100);
    tmrVideo.setObjectName(QStringLiteral("tmrVideo"));
    tmrVideo.setInterval(100);
}

void PlaybackController::AttachAudioControl(AudioControl* control) { m_control = control; }
void PlaybackController::SetCrossfadeEnabled(bool) {}
void PlaybackController::SetVideoEndWatch(bool) {}
void PlaybackController::tmrCrossfade_Timer() {}
void PlaybackController::tmrVideo_Timer() {}
void PlaybackController::Ror3ez1_SoundDone(int) {}
void PlaybackController::Ror3ez1_SoundError(int, const QString&) {}

PlaybackController& ThePlaybackController()
{
    static QPointer<PlaybackController> controller;
    if (!controller)
        controller = new PlaybackController(QCoreApplication::instance());
    return *controller;
}
