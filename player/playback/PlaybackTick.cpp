#include "player/playback/PlaybackTick.h"

#include "common/TimeHelpers.h"

int ChooseActivePlayer(int status0, qint64 pos0, int status1, qint64 pos1)
{
    const bool playing0 = status0 == 1;
    const bool playing1 = status1 == 1;
    if (playing0 && playing1)
        return pos1 > pos0 ? 1 : 0;
    if (playing0)
        return 0;
    if (playing1)
        return 1;
    return -1;
}

int ActiveAudioPlayer() { return -1; }
void Timer1_Timer() {}
void tmrNowPlaying_Timer() {}
void UpdateSongProgress(int) {}
void UpdateVideoProgress() {}

QString RemainingTimeText(qint64 secondsLeft)
{
    const QString text = QStringLiteral("-") + SecondsToTime(qint32(secondsLeft));
    return text.trimmed() == QStringLiteral("-") ? QString() : text;
}

QString ElapsedMinuteSecondText(int minute, int second)
{
    return QStringLiteral("%1:%2").arg(minute).arg(second, 2, 10, QLatin1Char('0'));
}

int LyricBannerFontSize(int length)
{
    if (length > 52)
        return 18;
    if (length >= 43)
        return 20;
    return 24;
}
