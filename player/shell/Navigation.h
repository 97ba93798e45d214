#pragma once
// Screen switching: the show-screen pattern with its slide-in, the screen
// history that BACK walks, and one show operation per navigation button.
// Every operation works by screen name through the screen registry; a
// screen that is not built is absent and its show does nothing.
#include "player/base/ScreenRegistry.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

// --- Screen history (lstScreens, newest first) ----------------------------
// Inserts the name at the front unless the front entry already equals it
// (exact comparison).
void PushScreenHistory(const QString& name);
// Removes the front entry; an empty history is no error.
void PopScreenHistory();

// --- Slides -----------------------------------------------------------------
// The Left positions (twips) of a slide-in: -15000 to 0 in steps of 1500
// from the left, 15000 to 0 from the right (eleven positions).
std::vector<int> SlidePositions(bool fromRight);
// Observes every position a slide sets (tests record them); empty: none.
void SetSlideObserver(std::function<void(QWidget* form, int leftTwips)> observer);
// Places the form at Top 0 and Left `leftTwips` in the screen host.
void PlaceScreen(QWidget* form, int leftTwips, int topTwips = 0);
// Steps 3 and 4 of the pattern: the slide (AnimateScreens on) or the plain
// show at (0, 0). Each step repaints without handling user input.
void SlideScreenIn(QWidget* form, bool fromRight);

// --- The show-screen pattern --------------------------------------------------
// IsScreenVisible(name): player/base/ScreenRegistry.h.
// Hides every screen of the host except `keep` (the main window and the
// full-screen video window are not screens of the host).
void HideOtherScreens(const QString& keep);
// Hides every screen of the host.
void HideAllScreens();
// The whole pattern for screen `name`: returns false when it was visible
// already or is absent. `prepare` runs after the visibility test.
bool ShowScreen(const QString& name, bool fromRight = false, const std::function<void()>& prepare = {});

// --- Show operations of the navigation buttons --------------------------------
void ShowArtistsScreen();
void ShowAlbumCoversScreen();
void ShowGenresScreen();
void ShowSearchScreen();
void ShowQueueScreen();
void ShowEqualizerScreen();
void ShowHistoryScreen();
void ShowOptionsScreen();

// --- The start-up's and the idle return's screens -------------------------------
// The first screen at start-up: hidden, repainted, shown, repainted and
// given the keys; false when it is absent or did not become visible.
bool ShowFirstScreen(const QString& name);
// Hides the screen when it is built.
void HideScreen(const QString& name);
// The home page at (0, 0), shown and repainted: no slide, no history.
void ShowHomeForm();
// Every screen but the home page, and every separate window in front of
// the main window (the screen saver, pop-ups), hidden; the main window,
// its canvas, the full-screen video, the worker and the splash stay.
void HideWindowsButHome();

// The cover browser of the current setting ("frmAlbums" or "frmAlbums3").
QString CoverBrowserName();

class PlaybackScreens;
// What playback asks of the screens: the status line, Now Playing, the
// return to a browse screen.
PlaybackScreens& ShellPlaybackScreens();
