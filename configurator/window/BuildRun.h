#pragma once
// The library build run: checks, busy window state, log, folder scan,
// verification, totals, recount, compaction, log display, the music-folder
// snapshot and the optional start of the player.
class frmStartUp;

void UpdateDatabase(frmStartUp& window);
// True while UpdateDatabase runs (the guard that refuses a nested run).
bool BuildRunActive();
// Whether the last build could read its music path (a headless "Y" run
// ends with a failure status when it could not).
bool LastBuildReadMusicPath();
