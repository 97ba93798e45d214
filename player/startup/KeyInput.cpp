/*
 * Turns a released key into one action: credits, a mapped transport operation or the full-screen
 * switch. In credit mode the credit keys are tried first, and a key they take goes no further;
 * otherwise the mappings come next and F2 last. Credits are not booked here but added to
 * gintPendingCredits, which the credit tick empties. The settings are read from globals at each
 * press, so a changed option applies to the next key.
 */
#include "player/startup/KeyInput.h"

#include "common/ErrorReport.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/SystemInfo.h"
#include "common/TextHelpers.h"
#include "player/playback/QueuePlayer.h"
#include "player/playback/Transport.h"
#include "player/startup/Inactivity.h"
#include "player/base/KeyNames.h"
#include "player/startup/StartupState.h"
#include "player/shell/WindowFrame.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr int kF2 = 113;

std::optional<int> gScreenHeightOverride;

int ScreenHeightPixels()
{
    if (gScreenHeightOverride)
        return *gScreenHeightOverride;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the height counts as 768, which is not above the limit in ToggleFullScreen,
    // so switching stays possible.
    return screen ? screen->geometry().height() : 768;
}

struct CreditKey {
    int code;
    bool enabled;
    const QString& credits;
};

std::array<CreditKey, 4> CreditKeys()
{
    // The credits texts are held by reference, so building this table at each key copies no text;
    // the code and the enabled flag are copies.
    return {{{gintCreditKey1, gblnCreditKey1Enabled, gstrCreditKey1Credits},
             {gintCreditKey2, gblnCreditKey2Enabled, gstrCreditKey2Credits},
             {gintCreditKey3, gblnCreditKey3Enabled, gstrCreditKey3Credits},
             {gintCreditKey4, gblnCreditKey4Enabled, gstrCreditKey4Credits}}};
}

// Coin and bill acceptors pulse faster than the credit tick: every press
// adds to what waits, so no pulse is lost before the tick counts them. A
// key worth nothing (or less) takes nothing from what waits.
void AddPendingCredits(qint32 credits)
{
    if (credits <= 0)
        return;
    // Adding in 64 bits keeps the sum from overflowing before it is capped: 2147483640 waiting
    // plus 10 gives 2147483650, stored as 2147483647.
    const qint64 sum = qint64(gintPendingCredits) + credits;
    gintPendingCredits = static_cast<qint32>(std::min<qint64>(sum, std::numeric_limits<qint32>::max()));
}

// True when the key was one of the credit keys (enabled or not: a
// disabled credit key still swallows its key).
bool HandleCreditKey(int keyCode)
{
    for (const CreditKey& key : CreditKeys()) {
        if (key.code != keyCode)
            continue;
        if (key.enabled)
            AddPendingCredits(CreditsForKeyText(key.credits));
        return true;
    }
    return false;
}

void HandleMappedOrFullScreenKey(int keyCode)
{
    if (gblnKeyboardMappings) {
        using Operation = void (*)();
        // The first entry with the key's code wins and ends the search, so a code mapped twice
        // runs the earlier operation. Mapping F2 here also takes it away from the full-screen
        // switch below.
        const std::array<std::pair<int, Operation>, 6> mapped{{
            {gintPlayPauseKey, &PlayPauseSong},
            {gintRestartSongKey, &RestartSong},
            {gintNextSongKey, [] { TheQueuePlayer().Skip(); }},
            {gintVolumeUpKey, &VolumeUp},
            {gintVolumeDownKey, &VolumeDown},
            {gintMuteKey, &ToggleMute},
        }};
        for (const auto& [code, operation] : mapped) {
            if (code == keyCode) {
                operation();
                return;
            }
        }
    }
    if (keyCode == kF2)
        ToggleFullScreen();
}

} // namespace

bool IsCountingCreditKey(int keyCode)
{
    // Code 0 stands for a key without a code; without this test it would match a credit key whose
    // own code is 0.
    if (!gblnCreditMode || keyCode == 0)
        return false;
    for (const CreditKey& key : CreditKeys())
        if (key.code == keyCode)
            return key.enabled; // the first equal one decides, as HandleKeyUp does
    return false;
}

qint32 CreditsForKeyText(const QString& creditsText)
{
    const double value = NullToNumberPlayer(creditsText);
    const double rounded = std::nearbyint(value);
    // The range is tested after rounding and before the cast, because casting a double outside the
    // int range is undefined. "2.5" gives 2 and "3.5" gives 4, while 3000000000 gives 0 and not a
    // capped value.
    if (!std::isfinite(rounded) || rounded > 2147483647.0 || rounded < -2147483648.0)
        return 0;
    return static_cast<qint32>(rounded);
}

void HandleKeyUp(int keyCode, int shift)
{
    (void)shift;
    // Keys arrive from Qt's event handlers, which exceptions must not pass through, so they are
    // reported here.
    try {
        // A key without a code (a non-ASCII letter) is still activity.
        if (keyCode == 0) {
            ResetInactivity(false);
            return;
        }
        if (gblnCreditMode) {
            // A due credit tick moves the earlier pending credits first.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (!HandleCreditKey(keyCode))
                HandleMappedOrFullScreenKey(keyCode);
        } else {
            HandleMappedOrFullScreenKey(keyCode);
        }
        ResetInactivity(false);
    } catch (const std::exception& e) {
        ReportUnexpectedError(QStringLiteral("modGlobal"), QStringLiteral("HandleKeyUp"), {},
                              QString::fromLocal8Bit(e.what()));
    }
}

void HandleKeyUp(const QKeyEvent& event)
{
    HandleKeyUp(VirtualKeyFromEvent(event), int(event.modifiers() & Qt::ShiftModifier ? 1 : 0));
}

void ToggleFullScreen()
{
    const int height = ScreenHeightPixels();
    // Both forced cases return before the setting is written and the frame redrawn. With class
    // 1024 on a 1080-pixel screen the flag becomes false and the stored choice stays as it was.
    if (gintResolutionClass == 1024 && height > 768) {
        gblnFullScreen = false;
        return;
    }
    if (gintResolutionClass == 640) {
        gblnFullScreen = true;
        return;
    }
    gblnFullScreen = !gblnFullScreen;
    WriteSetting(QStringLiteral("FullScreen"), gblnFullScreen);
    DisplayWindowFrame(true);
}

void SetScreenHeightForFullScreen(int heightPixels)
{
    if (heightPixels <= 0)
        gScreenHeightOverride.reset();
    else
        gScreenHeightOverride = heightPixels;
}

