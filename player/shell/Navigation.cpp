#include "player/shell/Navigation.h"

#include "player/base/WindowsInFront.h"
#include "player/shell/CoverBrowserScreen.h"

#include "common/PlayerSettings.h"
#include "platform/Twips.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueState.h"
#include "player/shell/HistoryScreen.h"
#include "player/shell/ScreenInterface.h"
#include "player/shell/ScreenRegistry.h"
#include "player/shell/ShellState.h"
#include "player/shell/frmMain.h"
#include "player/shell/modMDIHost.h"
#include "player/startup/Inactivity.h"
#include "skins/SkinGlobals.h"

#include <QLabel>
#include <QMetaObject>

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

void SetControlVisible(const QString& screen, const QString& control, bool visible)
{
    if (QWidget* widget = ScreenControl(screen, control))
        widget->setVisible(visible);
}

// The animation picture of a cover screen: hidden and parked out of sight.
void ParkAnimationPicture(const QString& screen)
{
    if (QWidget* picture = ScreenControl(screen, QStringLiteral("picAniAlbum"))) {
        picture->hide();
        picture->move(picture->x(), TwipsToPixels(15000));
    }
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

bool IsScreenVisible(const QString& name)
{
    const QWidget* form = Screen(name);
    return form && !form->isHidden();
}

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
    ResetInactivity(false);
    return true;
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
    ParkAnimationPicture(QStringLiteral("frmAlbums"));
    ParkAnimationPicture(QStringLiteral("frmAlbums3"));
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
    ResetInactivity(false);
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
    const QString name = QStringLiteral("frmQueue");
    ShowScreen(name, false, [&name] {
        const auto entries = gQueue.size();
        if (entries >= 2)
            SetControlVisible(name, QStringLiteral("cmdClearQueue"), gblnShowClearQueueButton);
        if (entries >= 3)
            SetControlVisible(name, QStringLiteral("cmdShuffleQueue"), gblnShowShuffleQueueButton);
        if (auto* page = qobject_cast<QLabel*>(ScreenControl(name, QStringLiteral("lblPage"))))
            page->setText(QStringLiteral("1"));
        RefreshQueue();
    });
}

// --- Calls into screens by name ---------------------------------------------------------------

bool InvokeScreen(const QString& name, const char* method)
{
    QWidget* form = Screen(name);
    return form && QMetaObject::invokeMethod(form, method, Qt::DirectConnection);
}

bool InvokeScreen(const QString& name, const char* method, int argument)
{
    QWidget* form = Screen(name);
    return form && QMetaObject::invokeMethod(form, method, Qt::DirectConnection, Q_ARG(int, argument));
}

QWidget* ScreenControl(const QString& screen, const QString& control)
{
    QWidget* form = Screen(screen);
    return form ? form->findChild<QWidget*>(control) : nullptr;
}
