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
