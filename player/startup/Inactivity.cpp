#include "player/startup/Inactivity.h"

#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "platform/ButtonSound.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "player/playback/PlaybackState.h"
#include "player/search/KeyboardModes.h"
#include "player/search/SearchState.h"
#include "player/search/frmSearch.h"
#include "player/shell/CoverBrowserScreen.h"
#include "player/shell/MainWindowRules.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/frmMain.h"
#include "player/shell/modMDIHost.h"
#include "player/startup/KeyInput.h"
#include "player/startup/StartupState.h"
#include "player/base/PlayerInput.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

namespace {

bool gCursorHidden = false;

} // namespace

void StopCoverPageTurning()
{
    if (auto* browser = ScreenOf<TwelveCoverBrowser>())
        browser->StopPageTurning();
    if (auto* browser = ScreenOf<FourCoverBrowser>())
        browser->StopPageTurning();
}

void ResetInactivity(bool parkPointer)
{
    gdblNowPlayingIdle = 0.0;
    StopCoverPageTurning();
    gblnScreenSaverActive = false;
    gsngAutoDJIdle = 0.0f;
    gintScreenSaverSeconds = 0;
    if (parkPointer && gblnTouchscreen)
        ParkMouseCursor();
    ClearStatus();
}

void ShowMouseCursor(bool show)
{
    if (show == !gCursorHidden)
        return;
    if (show)
        QGuiApplication::restoreOverrideCursor();
    else
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    gCursorHidden = !show;
}

bool MouseCursorHidden()
{
    return gCursorHidden;
}

void ParkMouseCursor()
{
    if (frmMain* main = MainWindowIfExists())
        SetCursorToFormPoint(main, 0, 0);
}

bool SetCursorToFormPoint(QWidget* form, int xTwips, int yTwips)
{
    if (!form)
        return false;
    QCursor::setPos(form->mapToGlobal(QPoint(TwipsToPixels(xTwips), TwipsToPixels(yTwips))));
    return true;
}

void PlaySoundFile(const QString& path)
{
    PlayButtonSoundFile(path);
}

namespace {

// Every window below the start-up passes keys and touches here.
class StartupPlayerInput final : public PlayerInput {
public:
    void KeyUp(int virtualKey, int shift) override { HandleKeyUp(virtualKey, shift); }
    void Activity(bool parkPointer) override { ResetInactivity(parkPointer); }
};

} // namespace

PlayerInput& StartupInput()
{
    static StartupPlayerInput input;
    return input;
}
