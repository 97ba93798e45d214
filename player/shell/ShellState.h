#pragma once
// Program-wide state of the main window: which screen is in front and the
// screen history that BACK walks.
#include "player/base/ScreenId.h"

#include <QList>

// The browse screen in front, the one the album page and the queue
// actions return to (None before the first).
inline ScreenId gfrmCurrentScreen = ScreenId::None;
// Screen history, newest first (lstScreens).
inline QList<ScreenId> lstScreens;
inline bool gblnGoingBack = false;
inline bool gblnSettingUpMainWindow = false;
// True while the worker form closes every window at shut-down: only then
// does the main window close without the Power Off password and question.
inline bool gblnClosingForShutDown = false;

#include <QDateTime>

// When the last added-to-queue notice went on the status line (null until
// the first).
inline QDateTime gdteAddedMessageShown;
// View of the NEW button: 1 new CDs (frmNewTracks2), 2 new songs
// (frmNewTracks), 0 before the first fill.
inline int gintNewTracksMode = 0;

// No screen in front, an empty history, no notice shown.
inline void ResetShellState()
{
    gfrmCurrentScreen = ScreenId::None;
    lstScreens.clear();
    gblnGoingBack = false;
    gblnSettingUpMainWindow = false;
    gblnClosingForShutDown = false;
    gdteAddedMessageShown = QDateTime();
    gintNewTracksMode = 0;
}
