#pragma once
// Options the Configurator's window holds for the rest of the program.

// Start the player after a build (setting AutoLaunch, chkAutoLaunch).
inline bool gblnAutoLaunch = false;
// Run the music-folder watch at start (setting WatchFolders).
inline bool gblnWatchFolders = false;
