#include "common/TimeHelpers.h"

#include "common/ProgramContext.h"

#include <cstdio>

QString SecondsToTimePlayer(qint32 seconds)
{
    if (seconds <= 0)
        return QStringLiteral("0:00");
    const qint32 hours = seconds / 3600;
    const qint32 minutes = (seconds % 3600) / 60;
    const qint32 secs = seconds % 60;
    // Formatted into a small buffer: a library build makes one per song.
    char text[32];
    const int length = hours > 0 ? std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutes, secs)
                                 : std::snprintf(text, sizeof text, "%d:%02d", minutes, secs);
    return QString::fromLatin1(text, length);
}

QString SecondsToTimeConfigurator(qint32 seconds)
{
    return seconds <= 0 ? QString() : SecondsToTimePlayer(seconds);
}

QString SecondsToTime(qint32 seconds)
{
    return IsConfigurator() ? SecondsToTimeConfigurator(seconds) : SecondsToTimePlayer(seconds);
}
