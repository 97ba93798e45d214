#pragma once
// The navigator: every move between the host's screens. The show-screen
// pattern with its slide-in, the screen history that BACK walks, BACK
// itself, the return after a queue action, the return after an editor or
// the cover finder, and opening the album page. Screens are known by id; a
// screen that is not built is absent: showing it does nothing and the
// screen in front stays.
#include "player/base/ScreenId.h"
#include "player/base/ScreenRegistry.h"

#include <QString>

#include <functional>
#include <vector>

class AlbumPageScreen;
struct AlbumSelection;
class QWidget;

// --- Screen history (lstScreens, newest first) ----------------------------
// Inserts the id at the front unless the front entry already is it.
void PushScreenHistory(ScreenId id);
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
// Hides every screen of the host except `keep` (the main window and the
// full-screen video window are not screens of the host).
void HideOtherScreens(ScreenId keep);
// The same for a form that is not one of the screen ids (a page built on
// demand) or that may be absent from the host.
void HideOtherScreens(const QWidget* keep);
// Hides every screen of the host.
void HideAllScreens();
// The whole pattern for the screen: returns false when it was visible
// already or is absent. `prepare` runs after the visibility test.
bool ShowScreen(ScreenId id, bool fromRight = false, const std::function<void()>& prepare = {});
// The screen at (0, 0), shown and raised at once (no slide, no history);
// false when it is absent.
bool ShowScreenAtOnce(ScreenId id);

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
bool ShowFirstScreen(ScreenId id);
// Hides the screen when it is built.
void HideScreen(ScreenId id);
// The home page at (0, 0), shown and repainted: no slide, no history.
void ShowHomeForm();
// Every screen but the home page, and every separate window in front of
// the main window (the screen saver, pop-ups), hidden; the main window,
// its canvas, the full-screen video, the worker and the splash stay.
void HideWindowsButHome();

// The cover browser of the current setting (Albums or Albums3).
ScreenId CoverBrowserId();

// --- Moves --------------------------------------------------------------------
// BACK from the album page: decided by gfrmCurrentScreen, the screen that
// opened the page (the popped history entry is not used).
void GoBack();

// After a queue action with ReturnAfterPlay on: gfrmCurrentScreen comes
// back at (0, 0) at once (its navigation button pressed, a cover browser
// with its page restored); `leaving` is hidden with the BACK button. When
// gfrmCurrentScreen is `leaving` itself, `insteadOfLeaving` is the screen
// (None: the artist screen); with no screen recorded the artist screen
// comes back. The history's return lands on the artist screen too.
void ReturnAfterPlay(ScreenId leaving, ScreenId insteadOfLeaving = ScreenId::None);

// An editor or the cover finder closes: every screen is hidden and `caller`
// (the screen that opened it) comes back at (0, 0).
void ReturnToCaller(ScreenId caller);

// How the album page comes in.
struct AlbumOpening {
    bool slideIn = false;  // slides (AnimateScreens on) from the side BACK decides
    // Between the fill and the show (select a track, show BACK, ...).
    std::function<void(AlbumPageScreen&)> afterFill;
    // After the history push (the opener releases its own buttons).
    std::function<void()> afterShow;
};
// Opens the album page on one album; `from` becomes the screen BACK and
// the return after play come back to. The other screens are hidden and the
// page joins the history. False, with nothing changed, when there is no
// album page.
bool OpenAlbum(const AlbumSelection& album, ScreenId from, const AlbumOpening& how = {});
// The same on all songs and albums of one artist.
bool OpenArtist(const QString& artist, ScreenId from, const AlbumOpening& how = {});

// Now Playing or the lyrics screen is in front.
bool NowPlayingViewInFront();

class PlaybackScreens;
// What playback asks of the screens: the status line, Now Playing, the
// return to a browse screen.
PlaybackScreens& ShellPlaybackScreens();
