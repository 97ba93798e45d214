#include "player/playback/Transport.h"


#include <cmath>

void RestartSong() {}
void PlayPauseSong() {}
void ToggleMute() {}
void VolumeUp() {}
void VolumeDown() {}

int SteppedVolumeLevel(double sliderValue, int delta)
{
    const int level = int(std::trunc(sliderValue)) + delta;
    return level < 0 ? 0 : (level > 100 ? 100 : level);
}

QString VolumeCaption(int level)
{
    return QStringLiteral("Volume - %1%").arg(level);
}

QString SkinPicturePath(const QString& fileName)
{
    return fileName;
}
