#include "player/search/KeyboardModes.h"

#include "common/OperatorPassword.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/Transport.h"
#include "player/search/SearchState.h"
#include "player/shell/Navigation.h"
#include "player/shell/ShellState.h"
#include "player/shell/frmMain.h"
#include "player/startup/ShutDown.h"

namespace {

void ShowCurrentScreen()
{
    if (!gfrmCurrentScreen.isEmpty())
        ShowScreen(gfrmCurrentScreen);
}

} // namespace

QString PasswordPrompt(int operation)
{
    switch (operation) {
    case 1: return QStringLiteral("Please Enter The Password To Access The Queue Screen:");
    case 2: return QStringLiteral("Please Enter The Password To Access The Equalizer:");
    case 3: return QStringLiteral("Please Enter The Password To Access The History Screen:");
    case 4: return QStringLiteral("Please Enter The Password To Access The Options Screen:");
    case 5: return QStringLiteral("Please Enter The Password To Minimize The Program:");
    case 6: return QStringLiteral("Please Enter The Password To Shut Down The Program:");
    case 7: return QStringLiteral("Please Enter The Password To Restart The Current Song:");
    case 8:
        return gblnPaused ? QStringLiteral("Please Enter The Password To Continue Playing The Current Song:")
                          : QStringLiteral("Please Enter The Password To Pause The Current Song:");
    case 9: return QStringLiteral("Please Enter The Password To Move To The Next Song:");
    case 11:
        return gblnMuted ? QStringLiteral("Please Enter The Password To Un-Mute The Current Song:")
                         : QStringLiteral("Please Enter The Password To Mute The Current Song:");
    default: return {};
    }
}

void RunPasswordOperation(int operation)
{
    switch (operation) {
    case 1: ShowQueueScreen(); break;
    case 2: ShowEqualizerScreen(); break;
    case 3: ShowHistoryScreen(); break;
    case 4: ShowOptionsScreen(); break;
    case 5:
        if (frmMain* main = MainWindowIfExists())
            main->showMinimized();
        ShowCurrentScreen();
        break;
    case 6: ShutDown(); break;
    case 7:
        RestartSong();
        ShowCurrentScreen();
        break;
    case 8:
        PlayPauseSong();
        ShowCurrentScreen();
        break;
    case 9:
        PlayNextSong();
        ShowCurrentScreen();
        break;
    case 11:
        ToggleMute();
        ShowCurrentScreen();
        break;
    default: break;
    }
}

bool CompletePasswordCheck(const QString& typed)
{
    if (!CheckOperatorPassword(typed, gstrPassword))
        return false;
    RunPasswordOperation(gintPasswordOperation);
    return true;
}

void StoreNewOperatorPassword(const QString& typed)
{
    const QString stored = typed.isEmpty() ? QString() : HashOperatorPassword(typed);
    gstrPassword = WriteSetting(QStringLiteral("Password"), stored);
}
