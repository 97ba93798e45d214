#pragma once
// Program-wide state of the start-up and background services: the worker
// form's in-memory lists, credits, idle counts and the audio control it
// owns. Filled at start-up; read by every browse screen, the queue and
// playback.
// The state the start-up fills for the areas below it lives in their state
// headers (LibraryState.h, QueueState.h, PlaybackState.h, BrowseState.h).
#include <QString>

#include <vector>

// Credits of the credit keys pressed since the worker's last credit tick,
// which adds them to gintCredits.
inline qint32 gintPendingCredits = 0;

// Paths and start-up facts.
inline QString gstrMusicPath;
// gblnAutoCheckNewVersion lives with the other settings (common/PlayerSettings.h).
inline bool gblnWatchFolders = false;
// Set when the start-up handed over to the Configurator: the player then
// ends as a success, so a supervisor does not start it again beside it.
inline bool gblnConfiguratorStartedInstead = false;

// The page sizes live with their screens (gintArtistsPerPage in
// BrowseState.h, the album page's in AlbumPageState.h, gintCoversPerPage in
// SkinGlobals.h); the start-up sets them once.

// Screen saver: idle seconds, whether a stage is showing, and the last stage
// shown (0 at start, then 1 the saver window, 2 the page-turning covers).
inline int gintScreenSaverSeconds = 0;
inline bool gblnScreenSaverActive = false;
inline int gintScreenSaverStage = 0;

// The start-up's own values back to their start (the state of the areas
// below has its own Reset...State).
inline void ResetStartupState()
{
    gintPendingCredits = 0;
    gstrMusicPath.clear();
    gblnWatchFolders = false;
    gblnConfiguratorStartedInstead = false;
    gintScreenSaverSeconds = 0;
    gblnScreenSaverActive = false;
    gintScreenSaverStage = 0;
}
