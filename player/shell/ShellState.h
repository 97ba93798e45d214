#pragma once
// Program-wide state of the main window: which screen is in front and the
// screen history that BACK walks.
#include <QString>
#include <QStringList>

// Name of the screen in front ("frmHome", "frmArtists", ...).
inline QString gfrmCurrentScreen;
// Screen history, newest first (lstScreens).
inline QStringList lstScreens;
inline bool gblnGoingBack = false;
inline bool gblnSettingUpMainWindow = false;
