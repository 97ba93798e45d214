/*
 * Moves screens in and out of the main window and records where the user is. A normal change looks
 * up the widget, prepares and slides it in, hides the others, then sets gfrmCurrentScreen and the
 * history. An album page is the exception: gfrmCurrentScreen keeps the screen it was opened from,
 * and GoBack and ReturnAfterPlay rely on that to find their destination. gblnGoingBack picks the
 * side from which the artist and cover screens slide. Playback reaches these moves through
 * ShellPlaybackScreens.
 */
#include "player/shell/Navigation.h"

#include "player/base/WindowsInFront.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/shell/ArtistsScreen.h"
#include "player/shell/CoverBrowserScreen.h"
#include "player/shell/ProgramServices.h"
#include "skins/ScreenAnimation.h"

#include "common/PlayerSettings.h"
#include "platform/Twips.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueStore.h"
#include "player/queue/QueueState.h"
#include "player/shell/HistoryScreen.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/playback/PlaybackScreens.h"
#include "player/shell/ShellState.h"
#include "player/shell/frmMain.h"
#include "player/shell/modMDIHost.h"
#include "player/base/PlayerInput.h"
#include "skins/SkinGlobals.h"

#include <QApplication>
#include <QLabel>

namespace {

// Returned by reference so that SetSlideObserver can assign to it. Being local to the function, it
// is built on first use and does not depend on the order in which globals are initialised.
std::function<void(QWidget*, int)>& SlideObserver()
{
    static std::function<void(QWidget*, int)> observer;
    return observer;
}

// repaint draws at once. With update the drawing would wait for the event loop, which does not run
// during a slide, and the user would see only the end position.
void RepaintStep(QWidget* form)
{
    form->repaint();
    if (frmMain* window = MainWindowIfExists())
        window->repaintNow();
}

} // namespace

// --- History -----------------------------------------------------------------------

void PushScreenHistory(ScreenId id)
{
    // The newest screen is in front. Only a repeat of that front entry is skipped, so going from
    // Artists to Queue and back to Artists keeps three entries.
    if (lstScreens.isEmpty() || lstScreens.front() != id)
        lstScreens.prepend(id);
}

void PopScreenHistory()
{
    if (!lstScreens.isEmpty())
        lstScreens.removeFirst();
}

// --- Slides ----------------------------------------------------------------------------

std::vector<int> SlidePositions(bool fromRight)
{
    std::vector<int> positions;
    // Gives eleven positions that end at rest: 15000, 13500 and so on to 0 from the right, or
    // -15000 up to 0 from the left.
    for (int step = 0; step <= 10; ++step)
        positions.push_back(fromRight ? 15000 - 1500 * step : -15000 + 1500 * step);
    return positions;
}

// An empty function switches the observation off, as PlaceScreen tests for one before calling.
void SetSlideObserver(std::function<void(QWidget* form, int leftTwips)> observer)
{
    SlideObserver() = std::move(observer);
}

void PlaceScreen(QWidget* form, int leftTwips, int topTwips)
{
    if (!form)
        return;
    form->move(TwipsToPixels(leftTwips), TwipsToPixels(topTwips));
    // Reports each placement in twips, before rounding to pixels, and including those made without
    // a slide.
    if (SlideObserver())
        SlideObserver()(form, leftTwips);
}

void SlideScreenIn(QWidget* form, bool fromRight)
{
    if (!form)
        return;
    if (!gblnAnimateScreens) {
        PlaceScreen(form, 0, 0);
        form->show();
        return;
    }
    // No timer and no user input between the steps: the screen comes to
    // rest before anything else is handled.
    const std::vector<int> positions = SlidePositions(fromRight);
    // Moved outside before it is shown; otherwise it would flash for a moment at its previous
    // place.
    PlaceScreen(form, positions.front(), 0);
    form->show();
    form->raise();
    for (int left : positions) {
        PlaceScreen(form, left, 0);
        RepaintStep(form);
    }
    PlaceScreen(form, 0, 0);
    RepaintStep(form);
}

// --- The show-screen pattern --------------------------------------------------------------

void HideOtherScreens(const QWidget* keep)
{
    QWidget* host = ScreenHost();
    if (!host)
        return;
    // Direct children only: hiding a screen already takes its contents along, and hiding those one
    // by one would leave them hidden when the screen is shown again.
    for (QWidget* child : host->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child != keep && !StaysThroughScreenChanges(child))
            child->hide();
}

// When the screen does not exist, the pointer is null and matches no child, so nothing is kept
// except the windows that stay through screen changes.
void HideOtherScreens(ScreenId keep)
{
    HideOtherScreens(Screen(keep));
}

void HideAllScreens()
{
    HideOtherScreens(ScreenId::None);
}

// Does nothing for a screen that is already shown: prepare is not run, the history does not grow
// and the result is false. Callers use the result to tell a real change from a repeated press.
bool ShowScreen(ScreenId id, bool fromRight, const std::function<void()>& prepare)
{
    QWidget* form = Screen(id);
    if (!form || !form->isHidden())
        return false;
    // Runs while the screen is still hidden, so it slides in with its contents already filled.
    if (prepare)
        prepare();
    SlideScreenIn(form, fromRight);
    // The previous screen is hidden only after the slide, so it remains as the backdrop while the
    // new one moves over it.
    HideOtherScreens(id);
    gfrmCurrentScreen = id;
    PushScreenHistory(id);
    PlayerActivity(false);
    return true;
}

// Only places and raises the screen. Hiding the others, the history and gfrmCurrentScreen are left
// to the caller.
bool ShowScreenAtOnce(ScreenId id)
{
    QWidget* form = Screen(id);
    if (!form)
        return false;
    PlaceScreen(form, 0, 0);
    form->show();
    form->raise();
    return true;
}

// --- The start-up's and the idle return's screens ------------------------------------------

bool ShowFirstScreen(ScreenId id)
{
    QWidget* form = Screen(id);
    if (!form)
        return false;
    form->hide();
    form->repaint();
    form->show();
    form->repaint();
    form->setFocus();
    // isVisible is also false when a parent is hidden, so true means the screen can really appear
    // and not just that show was called.
    return form->isVisible();
}

void HideScreen(ScreenId id)
{
    if (QWidget* form = Screen(id))
        form->hide();
}

void ShowHomeForm()
{
    QWidget* home = Screen(ScreenId::Home);
    if (!home)
        return;
    PlaceScreen(home, 0, 0);
    home->show();
    home->repaint();
}

// Works in two steps, because HideOtherScreens reaches only children of the host; windows of their
// own are found through the application's list.
void HideWindowsButHome()
{
    HideOtherScreens(ScreenId::Home);
    QWidget* main = MainWindowIfExists();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == main || StaysThroughScreenChanges(w) || !w->isVisible())
            continue;
        // The main window's canvas sits in its scaling scene and counts as
        // a top-level widget; hiding it blanks the whole window.
        if (w->graphicsProxyWidget())
            continue;
        w->hide();
    }
}

// --- Show operations ------------------------------------------------------------------------

ScreenId CoverBrowserId()
{
    return gblnAlbumCovers12 ? ScreenId::Albums : ScreenId::Albums3;
}

void ShowArtistsScreen()
{
    // Going back slides the screen in from the right, a normal opening from the left.
    ShowScreen(ScreenId::Artists, gblnGoingBack);
}

// Does not go through ShowScreen, because either of the two layouts being visible counts as
// already open, and because the covers are restored after the slide and not before it.
void ShowAlbumCoversScreen()
{
    const ScreenId id = CoverBrowserId();
    QWidget* form = Screen(id);
    // Without its browser the host stays as it is, sort panel included.
    if (!form)
        return;
    // Comes before the visibility test, so that a press with the covers already in front still
    // brings the sort panel back.
    ShowSortBar(true);
    if (IsScreenVisible(ScreenId::Albums) || IsScreenVisible(ScreenId::Albums3))
        return;
    // Both browsers are reset, not just the one in force, so no cover is left in mid-flight if the
    // layout setting has changed.
    for (CoverBrowserScreen* browser : CoverBrowsers()) {
        browser->HideFlyingCover();
        browser->ParkFlyingCover();
    }
    if (gblnAlbumCovers12) {
        // This layout needs a valid order, so anything outside 1 to 3 becomes 1. The other layout
        // keeps such a value, and no sort button is pressed for it.
        if (gintCoverSortMode < 1 || gintCoverSortMode > 3)
            gintCoverSortMode = 1;
    }
    // Both layouts press the button of the current order.
    if (gintCoverSortMode >= 1 && gintCoverSortMode <= 3)
        PressSortButton(gintCoverSortMode);
    HideWindowsInFront();
    SlideScreenIn(form, gblnGoingBack);
    // The browser shows its own filled slots (frames follow the setting).
    if (CoverBrowserScreen* browser = CoverBrowserInForce())
        browser->RestoreCoversPage();
    form->repaint();
    HideOtherScreens(id);
    gfrmCurrentScreen = id;
    PushScreenHistory(id);
    PlayerActivity(false);
}

void ShowGenresScreen()
{
    // The status line is cleared only when the screen actually changed.
    if (ShowScreen(ScreenId::Genres))
        ClearStatus();
}

void ShowEqualizerScreen()
{
    ShowScreen(ScreenId::EQ);
}

void ShowOptionsScreen()
{
    ShowScreen(ScreenId::OptionsNew);
}

void ShowHistoryScreen()
{
    // The list is loaded as the prepare step: fresh at each opening, but not again when the screen
    // is already in front.
    ShowScreen(ScreenId::History, false, [] {
        if (auto* history = ScreenOf<HistoryScreen>())
            history->LoadHistory();
    });
}

void ShowQueueScreen()
{
    // Page 1; the redraw shows CLEAR QUEUE and SHUFFLE QUEUE as the entries
    // and the settings allow.
    ShowScreen(ScreenId::Queue, false, [] {
        // Set before the refresh, so that the redraw starts from the first page and not from the
        // one last viewed.
        SetQueuePageNumber(1);
        RefreshQueue();
    });
}

// --- Moves ----------------------------------------------------------------------------------

namespace {

bool IsCoverBrowser(ScreenId id)
{
    return id == ScreenId::Albums || id == ScreenId::Albums3;
}

void ClearArtistsDrawing()
{
    if (QWidget* artists = Screen(ScreenId::Artists))
        ClearDrawingSurface(artists);
    if (ArtistsScreen* screen = ScreenOf<ArtistsScreen>())
        screen->HideFlyingCover();
}

// Goes through the window's click handler when there is one. Without a main window only buttons 1
// and 2 have a direct way; other numbers do nothing.
void RunNavButton(int index)
{
    if (frmMain* window = MainWindowIfExists())
        window->cmdNav_Click(index);
    else if (index == 1)
        ShowArtistsScreen();
    else if (index == 2)
        ShowAlbumCoversScreen();
}

// Expects a page that is already filled. The caller's afterFill runs before the page appears, and
// afterShow once the other screens are gone. The page enters the history but not
// gfrmCurrentScreen, which must keep naming the opener for the way back.
bool ShowAlbumPage(AlbumPageScreen& page, const AlbumOpening& how)
{
    if (how.afterFill)
        how.afterFill(page);
    ShowSortBar(false);
    QWidget* form = page.PageWidget();
    if (form) {
        if (how.slideIn && gblnAnimateScreens) {
            SlideScreenIn(form, gblnGoingBack);
        } else {
            PlaceScreen(form, 0, 0);
            form->show();
        }
    }
    HideOtherScreens(form);
    PushScreenHistory(ScreenId::AlbumSelected);
    if (how.afterShow)
        how.afterShow();
    ResetMDIHostButtons();
    PlayerActivity(false);
    return true;
}

} // namespace

// Leaves the album page for the screen in gfrmCurrentScreen, the one that opened it.
void GoBack()
{
    ShowSortBar(false);
    for (CoverBrowserScreen* browser : CoverBrowsers())
        browser->ParkFlyingCover();
    ResetMDIHostButtons();
    // Holds only for this call: the show operations read it to slide from the right. It must be
    // reset at the end, or later openings would slide the wrong way as well.
    gblnGoingBack = true;

    // Removes the album page's entry before the opener is shown again. With AlbumSelected over
    // Artists, Artists is then in front, and showing it adds no second entry.
    PopScreenHistory();
    HideScreen(ScreenId::AlbumSelected);
    switch (gfrmCurrentScreen) {
    case ScreenId::Artists:
        PressNavButton(1);
        ClearArtistsDrawing();
        RunNavButton(1);
        break;
    case ScreenId::NewTracks2:
        ResetMDIHostButtons();
        // Mode 0 means neither list was chosen yet; it is treated as 1, which shows NewTracks2.
        if (gintNewTracksMode == 0)
            gintNewTracksMode = 1;
        if (QWidget* form = Screen(gintNewTracksMode == 1 ? ScreenId::NewTracks2 : ScreenId::NewTracks))
            form->show();
        break;
    case ScreenId::SearchResults:
        if (QWidget* form = Screen(ScreenId::SearchResults))
            form->show();
        break;
    case ScreenId::Home:
        // An album page opened from the home page returns there.
        ProgramShowHomeScreen(false);
        break;
    // Covers both cover browsers, and also serves as the destination for any recorded screen
    // without a case of its own.
    default:
        PressNavButton(2);
        RunNavButton(2);
        if (CoverBrowserScreen* browser = CoverBrowserInForce())
            browser->RestoreCoversPage();
        for (CoverBrowserScreen* browser : CoverBrowsers()) {
            browser->HideFlyingCover();
            browser->ParkFlyingCover();
        }
        ShowSortBar(true);
        PressSortButton(gintCoverSortMode);
        break;
    }

    if (QWidget* form = Screen(gfrmCurrentScreen))
        form->repaint();
    ShowBackButton(false);
    gblnGoingBack = false;
    ClearStatus();
    PlayerActivity(true);
}

void ReturnAfterPlay(ScreenId leaving, ScreenId insteadOfLeaving)
{
    // A screen that recorded itself as current cannot be its own destination, so the caller's
    // substitute is used. Leaving History while History is recorded returns to insteadOfLeaving;
    // any other recorded screen is used as it is.
    const ScreenId recorded = gfrmCurrentScreen == leaving ? insteadOfLeaving : gfrmCurrentScreen;
    QWidget* screen = Screen(recorded);
    // Without a widget for the recorded screen the artist screen is the fallback, so the user is
    // not left in front of nothing.
    if (!screen) {
        ClearArtistsDrawing();
        ShowScreenAtOnce(ScreenId::Artists);
        PressNavButton(1);
    } else {
        ShowScreenAtOnce(recorded);
        if (IsCoverBrowser(recorded)) {
            PressNavButton(2);
            for (CoverBrowserScreen* browser : CoverBrowsers())
                browser->HideFlyingCover();
            for (CoverBrowserScreen* browser : CoverBrowsers())
                browser->RestoreCoversPage();
        } else if (recorded == ScreenId::Artists) {
            PressNavButton(1);
            ClearArtistsDrawing();
        } else if (leaving == ScreenId::History) {
            // The history records itself as the screen in front: the
            // patron lands on the artist screen.
            ShowScreenAtOnce(ScreenId::Artists);
            PressNavButton(1);
        }
        screen->update();
    }
    ShowBackButton(false);
    // Hidden last, when its successor is already in front, and skipped when the screen being left
    // is also the one returned to.
    if (QWidget* form = Screen(leaving); form && form != screen)
        form->hide();
}

void ReturnToCaller(ScreenId caller)
{
    // Has to come first: ShowScreenAtOnce hides nothing itself, and the reverse order would hide
    // the caller again.
    HideAllScreens();
    ShowScreenAtOnce(caller);
}

namespace {

// Without an album page the opener stays in front and nothing is recorded.
template <class Fill>
bool FillAndShowAlbumPage(ScreenId from, const AlbumOpening& how, Fill fill)
{
    AlbumPageScreen* page = ScreenOf<AlbumPageScreen>();
    if (!page)
        return false;
    // Recorded before the page is filled and shown, because GoBack later takes its destination
    // from here.
    gfrmCurrentScreen = from;
    fill(*page);
    return ShowAlbumPage(*page, how);
}

} // namespace

bool OpenAlbum(const AlbumSelection& album, ScreenId from, const AlbumOpening& how)
{
    // Capturing by reference is enough, as the fill is called before this function returns.
    return FillAndShowAlbumPage(from, how, [&](AlbumPageScreen& page) { page.FillForAlbum(album); });
}

bool OpenArtist(const QString& artist, ScreenId from, const AlbumOpening& how)
{
    return FillAndShowAlbumPage(from, how, [&](AlbumPageScreen& page) { page.FillForArtist(artist); });
}

bool NowPlayingViewInFront()
{
    return IsScreenVisible(ScreenId::NowPlaying) || IsScreenVisible(ScreenId::Lyrics);
}

// --- What playback asks of the main window ---------------------------------------------------

namespace {

// Brings the chosen browse screen to the front when playback asks for it. None returns at once, so
// the views hidden at the end then stay open.
void ReturnToBrowseScreen(QueueEndScreen screen)
{
    switch (screen) {
    case QueueEndScreen::None:
        return;
    case QueueEndScreen::Albums:
    case QueueEndScreen::Albums3: {
        PressNavButton(2);
        for (ScreenId id : {ScreenId::Albums, ScreenId::Albums3})
            if (QWidget* form = Screen(id)) {
                // Both layouts are put back at rest, whichever is chosen; ShowScreenAtOnce then
                // raises the chosen one above the other.
                PlaceScreen(form, 0);
                form->update();
            }
        gfrmCurrentScreen = screen == QueueEndScreen::Albums ? ScreenId::Albums : ScreenId::Albums3;
        if (ShowScreenAtOnce(gfrmCurrentScreen))
            Screen(gfrmCurrentScreen)->update();
        break;
    }
    case QueueEndScreen::Artists:
        gfrmCurrentScreen = ScreenId::Artists;
        if (ShowScreenAtOnce(gfrmCurrentScreen))
            Screen(gfrmCurrentScreen)->update();
        PressNavButton(1);
        for (ScreenId id : {ScreenId::Albums, ScreenId::Albums3})
            HideScreen(id);
        break;
    }
    // Done after the browse screen is in place, so the host is not seen empty in between.
    for (ScreenId id : {ScreenId::NowPlaying, ScreenId::Lyrics, ScreenId::AlbumSelected})
        HideScreen(id);
}


// Lets playback drive the shell through the PlaybackScreens interface alone. It holds no state and
// forwards to the functions of this program. The leading :: is needed where a method shares its
// name with the function it calls; without it the method would call itself without end.
class ShellForPlayback final : public PlaybackScreens {
public:
    // Forwards to the variant that waits until the text has been read, not to the immediate
    // ClearStatus.
    void ClearStatus() override { ClearStatusOnceRead(); }
    void ShowLastingStatus(const QString& text) override { ::ShowLastingStatus(text); }
    void EndLastingStatus() override { ::EndLastingStatus(); }
    bool CanShowNowPlaying() const override { return Screen(ScreenId::NowPlaying) != nullptr; }
    bool LyricsInFront() const override { return IsScreenVisible(ScreenId::Lyrics); }
    bool NowPlayingViewInFront() const override { return ::NowPlayingViewInFront(); }
    // Leaves gfrmCurrentScreen and the history untouched, so the screen used before is still on
    // record when this view closes.
    void ShowNowPlayingScreen() override
    {
        QWidget* form = Screen(ScreenId::NowPlaying);
        if (!form)
            return;
        ResetMDIHostButtons();
        HideWindowsInFront();
        HideOtherScreens(ScreenId::NowPlaying);
        PlaceScreen(form, 0, 0);
        form->show();
        form->raise();
    }
    void ReturnToBrowseScreen(QueueEndScreen screen) override { ::ReturnToBrowseScreen(screen); }
};

} // namespace

// One instance, built at the first call and kept until the program ends; callers must not delete
// it.
PlaybackScreens& ShellPlaybackScreens()
{
    static ShellForPlayback screens;
    return screens;
}
