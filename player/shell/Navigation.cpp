#include "player/shell/Navigation.h"

#include "player/base/WindowsInFront.h"
#include "player/shell/CoverBrowserScreen.h"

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

std::function<void(QWidget*, int)>& SlideObserver()
{
    static std::function<void(QWidget*, int)> observer;
    return observer;
}

void RepaintStep(QWidget* form)
{
    form->repaint();
    if (frmMain* window = MainWindowIfExists())
        window->repaintNow();
}

} // namespace

// --- History -----------------------------------------------------------------------

void PushScreenHistory(const QString& name)
{
    if (lstScreens.isEmpty() || lstScreens.front() != name)
        lstScreens.prepend(name);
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
    for (int step = 0; step <= 10; ++step)
        positions.push_back(fromRight ? 15000 - 1500 * step : -15000 + 1500 * step);
    return positions;
}

void SetSlideObserver(std::function<void(QWidget* form, int leftTwips)> observer)
{
    SlideObserver() = std::move(observer);
}

void PlaceScreen(QWidget* form, int leftTwips, int topTwips)
{
    if (!form)
        return;
    form->move(TwipsToPixels(leftTwips), TwipsToPixels(topTwips));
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

void HideOtherScreens(const QString& keep)
{
    QWidget* host = ScreenHost();
    if (!host)
        return;
    for (QWidget* child : host->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->objectName() != keep && child->objectName() != QLatin1String("frmFullScreenVideo"))
            child->hide();
}

void HideAllScreens()
{
    HideOtherScreens(QString());
}

bool ShowScreen(const QString& name, bool fromRight, const std::function<void()>& prepare)
{
    QWidget* form = Screen(name);
    if (!form || !form->isHidden())
        return false;
    if (prepare)
        prepare();
    SlideScreenIn(form, fromRight);
    HideOtherScreens(name);
    gfrmCurrentScreen = name;
    PushScreenHistory(name);
    PlayerActivity(false);
    return true;
}

// --- The start-up's and the idle return's screens ------------------------------------------

bool ShowFirstScreen(const QString& name)
{
    QWidget* form = Screen(name);
    if (!form)
        return false;
    form->hide();
    form->repaint();
    form->show();
    form->repaint();
    form->setFocus();
    return form->isVisible();
}

void HideScreen(const QString& name)
{
    if (QWidget* form = Screen(name))
        form->hide();
}

void ShowHomeForm()
{
    QWidget* home = Screen(QStringLiteral("frmHome"));
    if (!home)
        return;
    PlaceScreen(home, 0, 0);
    home->show();
    home->repaint();
}

void HideWindowsButHome()
{
    HideOtherScreens(QStringLiteral("frmHome"));
    QWidget* main = MainWindowIfExists();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == main || w->objectName() == QLatin1String("frmFullScreenVideo") || !w->isVisible())
            continue;
        // The main window's canvas sits in its scaling scene and counts as
        // a top-level widget; hiding it blanks the whole window.
        if (w->graphicsProxyWidget())
            continue;
        if (w->objectName() == QLatin1String("frmVelmora") || w->objectName() == QLatin1String("frmSplash"))
            continue;
        w->hide();
    }
}

// --- Show operations ------------------------------------------------------------------------

QString CoverBrowserName()
{
    return gblnAlbumCovers12 ? QStringLiteral("frmAlbums") : QStringLiteral("frmAlbums3");
}

void ShowArtistsScreen()
{
    ShowScreen(QStringLiteral("frmArtists"), gblnGoingBack);
}

void ShowAlbumCoversScreen()
{
    const QString name = CoverBrowserName();
    QWidget* form = Screen(name);
    // Without its browser the host stays as it is, sort panel included.
    if (!form)
        return;
    ShowSortBar(true);
    if (IsScreenVisible(QStringLiteral("frmAlbums")) || IsScreenVisible(QStringLiteral("frmAlbums3")))
        return;
    for (CoverBrowserScreen* browser : CoverBrowsers()) {
        browser->HideFlyingCover();
        browser->ParkFlyingCover();
    }
    if (gblnAlbumCovers12) {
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
    HideOtherScreens(name);
    gfrmCurrentScreen = name;
    PushScreenHistory(name);
    PlayerActivity(false);
}

void ShowGenresScreen()
{
    if (ShowScreen(QStringLiteral("frmGenres")))
        ClearStatus();
}

void ShowEqualizerScreen()
{
    ShowScreen(QStringLiteral("frmEQ"));
}

void ShowOptionsScreen()
{
    ShowScreen(QStringLiteral("frmOptionsNew"));
}

void ShowHistoryScreen()
{
    ShowScreen(QStringLiteral("frmHistory"), false, [] {
        if (auto* history = ScreenOf<HistoryScreen>())
            history->LoadHistory();
    });
}

void ShowQueueScreen()
{
    // Page 1; the redraw shows CLEAR QUEUE and SHUFFLE QUEUE as the entries
    // and the settings allow.
    ShowScreen(QStringLiteral("frmQueue"), false, [] {
        SetQueuePageNumber(1);
        RefreshQueue();
    });
}

// --- What playback asks of the main window ---------------------------------------------------

namespace {

void ShowScreenAtTopLeft(const QString& name)
{
    if (QWidget* form = Screen(name)) {
        PlaceScreen(form, 0);
        form->show();
        form->raise();
        form->update();
    }
}

void ReturnToBrowseScreen(QueueEndScreen screen)
{
    switch (screen) {
    case QueueEndScreen::None:
        return;
    case QueueEndScreen::Albums:
    case QueueEndScreen::Albums3: {
        PressNavButton(2);
        for (const QString& name : {QStringLiteral("frmAlbums"), QStringLiteral("frmAlbums3")})
            if (QWidget* form = Screen(name)) {
                PlaceScreen(form, 0);
                form->update();
            }
        gfrmCurrentScreen = screen == QueueEndScreen::Albums ? QStringLiteral("frmAlbums") : QStringLiteral("frmAlbums3");
        ShowScreenAtTopLeft(gfrmCurrentScreen);
        break;
    }
    case QueueEndScreen::Artists:
        gfrmCurrentScreen = QStringLiteral("frmArtists");
        ShowScreenAtTopLeft(gfrmCurrentScreen);
        PressNavButton(1);
        for (const QString& name : {QStringLiteral("frmAlbums"), QStringLiteral("frmAlbums3")})
            HideScreen(name);
        break;
    }
    for (const QString& name : {QStringLiteral("frmNowPlaying"), QStringLiteral("frmLyrics"),
                                QStringLiteral("frmAlbumSelected")})
        HideScreen(name);
}


class ShellForPlayback final : public PlaybackScreens {
public:
    void ClearStatus() override { ::ClearStatus(); }
    void ShowNowPlayingScreen() override
    {
        QWidget* form = Screen(QStringLiteral("frmNowPlaying"));
        if (!form)
            return;
        ResetMDIHostButtons();
        HideWindowsInFront();
        HideOtherScreens(QStringLiteral("frmNowPlaying"));
        PlaceScreen(form, 0, 0);
        form->show();
        form->raise();
    }
    void ReturnToBrowseScreen(QueueEndScreen screen) override { ::ReturnToBrowseScreen(screen); }
};

} // namespace

PlaybackScreens& ShellPlaybackScreens()
{
    static ShellForPlayback screens;
    return screens;
}
