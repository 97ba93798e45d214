#include "common/TimeHelpers.h"

#include "common/ProgramContext.h"

namespace {

// Writes `value` (not negative) in decimal ending at `end`; returns where
// its digits start.
char* WriteNumber(char* end, qint32 value)
{
    do {
        *--end = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    return end;
}

// Writes `value` (0 to 59) as two digits ending at `end`.
char* WriteTwoDigits(char* end, qint32 value)
{
    *--end = char('0' + value % 10);
    *--end = char('0' + value / 10);
    return end;
}

} // namespace

QString SecondsToTimePlayer(qint32 seconds)
{
    if (seconds <= 0)
        return QStringLiteral("0:00");
    const qint32 hours = seconds / 3600;
    const qint32 minutes = (seconds % 3600) / 60;
    const qint32 secs = seconds % 60;
    // Written by hand into a small buffer: a library build makes one per
    // song, and a formatted print was a third of the cost of its row.
    char text[24];
    char* const end = text + sizeof text;
    char* at = WriteTwoDigits(end, secs);
    *--at = ':';
    if (hours > 0) {
        at = WriteTwoDigits(at, minutes);
        *--at = ':';
        at = WriteNumber(at, hours);
    } else {
        at = WriteNumber(at, minutes);
    }
    return QString::fromLatin1(at, end - at);
}

QString SecondsToTimeConfigurator(qint32 seconds)
{
    return seconds <= 0 ? QString() : SecondsToTimePlayer(seconds);
}

QString SecondsToTime(qint32 seconds)
{
    return IsConfigurator() ? SecondsToTimeConfigurator(seconds) : SecondsToTimePlayer(seconds);
}
