#pragma once
// The update check the splash runs at start-up when AutoCheckNewVersion is
// on.
class frmSplash;

// Runs the check on the splash; starts the splash's Timer1 again when it
// ends without quitting the program.
void CheckForNewVersionAtStartup(frmSplash& splash);
