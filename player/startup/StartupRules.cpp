/*
 * Decides from the passed values alone; reading settings, asking the question and acting on the
 * result are left to the callers.
 */
#include "player/startup/StartupRules.h"

bool MustStartWindowed(int resolutionClass, int screenHeightPixels)
{
    // A 1024 class at 768 pixels may stay full screen; at 900 it must start windowed.
    return resolutionClass != 640 && resolutionClass != 800 && screenHeightPixels > 768;
}

ScreenId StartupFirstScreen(bool albumCoverViewOnStartup, bool albumCovers12, bool fullScreen, int screenHeightPixels)
{
    if (albumCoverViewOnStartup)
        return albumCovers12 ? ScreenId::Albums : ScreenId::Albums3;
    if (fullScreen && screenHeightPixels <= 768)
        return ScreenId::Home;
    return ScreenId::None;
}

std::optional<QString> ShutDownQuestion(int queueEntries)
{
    const QString tail = QStringLiteral("\n\nAre you sure you want to turn Velmora off?");
    // The playing entry is not counted: 5 entries ask about 4 songs, 2 about 1, and 1 or 0 ask
    // nothing.
    if (queueEntries > 2)
        return QStringLiteral("There are still %1 unplayed songs in the queue.").arg(queueEntries - 1) + tail;
    if (queueEntries == 2)
        return QStringLiteral("There is still 1 unplayed song in the queue.") + tail;
    return std::nullopt;
}
