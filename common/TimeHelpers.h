#pragma once
// Playing-time text.
#include <QString>

// "m:ss" below one hour, "h:mm:ss" from one hour on (3725 gives "1:02:05").
// Player: 0 or less gives "0:00". Configurator: 0 or less gives "" (its row
// writers then store "0:00").
QString SecondsToTimePlayer(qint32 seconds);
QString SecondsToTimeConfigurator(qint32 seconds);
// By the running program.
QString SecondsToTime(qint32 seconds);
