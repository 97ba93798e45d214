#include "player/startup/MusicFolderWatch.h"

bool WatchForMP3sVLMR(const QString& musicPath, bool ask)
{
    (void)musicPath;
    (void)ask;
    return false;
}
