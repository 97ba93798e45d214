#include "common/TimeHelpers.h"

#include "common/ProgramContext.h"

QString SecondsToTimePlayer(qint32 seconds)
{
    if (seconds <= 0)
        return QStringLiteral("0:00");
    const qint32 hours = seconds / 3600;
    const qint32 minutes = (seconds % 3600) / 60;
    const qint32 secs = seconds % 60;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(secs, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(minutes).arg(secs, 2, 10, QLatin1Char('0'));
}

QString SecondsToTimeConfigurator(qint32 seconds)
{
    return seconds <= 0 ? QString() : SecondsToTimePlayer(seconds);
}

QString SecondsToTime(qint32 seconds)
{
    return IsConfigurator() ? SecondsToTimeConfigurator(seconds) : SecondsToTimePlayer(seconds);
}
