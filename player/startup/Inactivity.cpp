/*
 * Keeps the idle counts at zero while someone uses the player, and holds the pointer and sound
 * helpers that go with that. Windows report activity through the PlayerInput object from
 * StartupInput, while an application-wide event filter picks up input landing in dialogs, menus
 * and other widgets; both end in ResetInactivity. The counts are globals shared with other code,
 * but the hidden state of the pointer is kept here.
 */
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
#include "player/startup/frmScreensaver.h"
#include "player/startup/frmSplash.h"

#include <QCoreApplication>
#include <QCursor>
#include <QInputEvent>
#include <QGuiApplication>
#include <QWidget>

namespace {

bool gCursorHidden = false;

} // namespace

void StopCoverPageTurning()
{
    // A browser that has not been built gives null here, and each is handled by itself, so a
    // missing one does not leave the other turning.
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
    ClearStatusOnceRead();
}

void ShowMouseCursor(bool show)
{
    // Qt keeps override cursors on a stack, so two hides would need two restores. Returning when
    // the state already matches means that hide, hide, show pushes one blank cursor and pops one.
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
    bool TakesKey(int virtualKey) const override { return IsCountingCreditKey(virtualKey); }
};

} // namespace

PlayerInput& StartupInput()
{
    static StartupPlayerInput input;
    return input;
}

namespace {

// Keys and pointer use anywhere in the program count as activity: inside a
// text box, a list, a menu or a font, colour or file dialog as much as on a
// screen's own surface, which alone reports it by itself.
class ActivityWatch final : public QObject {
public:
    explicit ActivityWatch(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("activityWatch")); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!CountsAsActivity(event->type()))
            return false;
        // The saver and the splash keep their own rules for the pointer.
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            QWidget* window = widget->window();
            if (qobject_cast<frmScreensaver*>(window) || qobject_cast<frmSplash*>(window))
                return false;
        }
        // One input reaches each parent in turn: it counts once.
        const auto* input = static_cast<const QInputEvent*>(event);
        // A press stamped 5000 that goes unhandled by a button comes back for its parent with the
        // same stamp and type, and is skipped. A stamp of 0 cannot tell one input from another, so
        // such events each count.
        if (input->timestamp() != 0 && input->timestamp() == m_lastTimestamp && event->type() == m_lastType)
            return false;
        m_lastTimestamp = input->timestamp();
        m_lastType = event->type();
        // Passes false because parking would pull the pointer away from the user in mid-move, and
        // the jump could itself arrive as another MouseMove.
        ResetInactivity(false);
        // Returning false lets the event go on to its receiver; this filter observes and takes
        // nothing.
        return false;
    }

private:
    static bool CountsAsActivity(QEvent::Type type)
    {
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
            return true;
        default:
            return false;
        }
    }

    quint64 m_lastTimestamp = 0;
    QEvent::Type m_lastType = QEvent::None;
};

} // namespace

void InstallActivityWatch(QCoreApplication* application)
{
    // The name searched for is the one the ActivityWatch constructor sets. The two must stay
    // equal, or a second call would install a second filter.
    if (!application
        || application->findChild<QObject*>(QStringLiteral("activityWatch"), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new ActivityWatch(application));
}
