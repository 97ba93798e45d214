#include "player/startup/frmVelmora.h"
#include "player/startup/TerminationRequest.h"

#include "common/CFormBorder.h"
#include "common/Database.h"
#include "common/FileHelpers.h"
#include "common/LibraryNames.h"
#include "common/OperatorPassword.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsStore.h"
#include "common/SystemInfo.h"
#include "common/frmErrorMessage.h"
#include "platform/AudioControl.h"
#include "player/albumpage/AlbumPageState.h"
#include "player/browse/BrowseState.h"
#include "player/looks/LongPress.h"
#include "player/playback/MissingSongs.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/Transport.h"
#include "player/playback/PlaybackController.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/RandomPicks.h"
#include "player/playback/frmFullScreenVideo.h"
#include "player/queue/QueueTable.h"
#include "player/shell/CoverBrowserScreen.h"
#include "player/shell/Navigation.h"
#include "player/shell/ShellState.h"
#include "player/shell/frmMain.h"
#include "player/shell/modMDIHost.h"
#include "player/startup/AutoDJSongs.h"
#include "player/startup/HomeScreen.h"
#include "player/startup/Inactivity.h"
#include "player/base/OperatorWork.h"
#include "player/base/ScreenId.h"
#include "player/startup/KeyInput.h"
#include "player/startup/MusicFolderWatch.h"
#include "player/startup/ScreenSaver.h"
#include "player/startup/ShutDown.h"
#include "player/library/LibraryPass.h"
#include "player/library/SongLists.h"
#include "player/startup/StartupChecks.h"
#include "player/startup/StartupRules.h"
#include "player/startup/StartupState.h"
#include "player/shell/WindowFrame.h"
#include "player/startup/WorkerTimers.h"
#include "player/startup/frmSplash.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>

#include <malloc.h>

namespace {

frmVelmora* gWorker = nullptr;

void LetEventsRun() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

int ScreenHeightPixels()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 768;
}

} // namespace

frmVelmora::frmVelmora(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmVelmora"));
    SetScreenId(this, ScreenId::Worker);
    setWindowTitle(QStringLiteral("Velmora"));
    setAttribute(Qt::WA_DontShowOnScreen);
    tmrAutoDJ = new QTimer(this);
    tmrAutoDJ->setObjectName(QStringLiteral("tmrAutoDJ"));
    tmrAutoDJ->setInterval(500);
    connect(tmrAutoDJ, &QTimer::timeout, this, &frmVelmora::tmrAutoDJ_Timer);
    tmrCredit = new QTimer(this);
    tmrCredit->setObjectName(QStringLiteral("tmrCredit"));
    tmrCredit->setInterval(200);
    connect(tmrCredit, &QTimer::timeout, this, &frmVelmora::tmrCredit_Timer);
    tmsScreensaver = new QTimer(this);
    tmsScreensaver->setObjectName(QStringLiteral("tmsScreensaver"));
    tmsScreensaver->setInterval(1000);
    connect(tmsScreensaver, &QTimer::timeout, this, &frmVelmora::tmsScreensaver_Timer);
    picTemp = new QLabel(this);
    picTemp->setObjectName(QStringLiteral("picTemp"));
    picTemp->hide();
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();
    gWorker = this;
}

frmVelmora::~frmVelmora()
{
    if (gRor3ez1 == Ror3ez1 && Ror3ez1 && Ror3ez1->parent() == this)
        gRor3ez1 = nullptr;
    if (gWorker == this)
        gWorker = nullptr;
}

bool frmVelmora::Form_Load()
{
    tmrAutoDJ->start();
    const int screenHeight = ScreenHeightPixels();
    GetScreenResolution();

    // Paths, the watch, the history and the settings: a failing step is
    // skipped and the next one runs.
    ReadStartupPaths();
    gblnWatchFolders = TextToBoolean(ReadSetting(QStringLiteral("WatchFolders"))).value_or(false);
    // An empty music path has nothing to watch.
    if (gblnWatchFolders && !gstrMusicPath.isEmpty()) {
        ShowSplashStatus(QStringLiteral("Examining Music Path For Changes..."));
        if (WatchForMP3sVLMR(gstrMusicPath, true)) {
            gblnConfiguratorStartedInstead = true;
            return false; // the Configurator was started in the player's place
        }
    }
    if (TextToBoolean(ReadSetting(QStringLiteral("EraseHistory"))).value_or(false))
        ExecuteSQLCommand(QStringLiteral("DELETE FROM History"), Db::Libraries);
    gblnSettingsApplied = true;
    gintSkinButtonCount = 1;
    ShowSplashStatus(QStringLiteral("Retrieving Saved Settings..."));
    // A setting an earlier version stored under another name is read under
    // the one name from now on.
    CarryOverRenamedSettings();
    ReadSavedSettings();
    InvalidateSkinTable();
    ApplySavedSettings();
    // An operator password left in the clear by an older settings file is
    // stored as its hash from now on.
    MigrateOperatorPassword();
    looks::InstallLongPress(QCoreApplication::instance());
    InstallActivityWatch(QCoreApplication::instance());
    SearchForSkins(QDir(ProgramFolder()).filePath(QStringLiteral("Skins")));

    // The audio control: players 0 and 1, positions in whole seconds. A
    // control put in place beforehand (tests) is used as it is.
    if (!gRor3ez1)
        gRor3ez1 = new AudioControl(this);
    Ror3ez1 = gRor3ez1;
    Ror3ez1->InitDJSystem(2, winId(), 0, 1, 0, 0);
    Ror3ez1->setScaleUnits(AudioControl::ScaleSeconds);
    // The main window's volume and song sliders also steer a playing video.

    if (MustStartWindowed(gintResolutionClass, screenHeight)) {
        gblnFullScreen = false;
        WriteSetting(QStringLiteral("FullScreen"), QStringLiteral("False"));
    }
    ShowMouseCursor(!gblnTouchscreen);

    Command1_Click();

    if (gblnAutoDJ || gblnRandomUseAutoDJ)
        LoadAutoDJSongs();
    if (gblnAutoRandomOnStartup) {
        gblnRandomMode = true;
        if (frmMain* main = MainWindowIfExists())
            main->ShowRandomOn();
        LetEventsRun();
        ToggleRandom();
    }
    gintSkinButtonCount = 0;
    ClearStatus();
    DisplayWindowFrame(false);

    const ScreenId first =
        StartupFirstScreen(gblnAlbumCoverViewOnStartup, gblnAlbumCovers12, gblnFullScreen, screenHeight);
    if (first != ScreenId::None) {
        if (ShowFirstScreen(first)) {
            if (first != ScreenId::Home)
                HideScreen(ScreenId::Home);
        } else {
            // Whatever kept the first screen away, the patron gets a screen.
            ShowHomeForm();
        }
    }
    // A message shown while the window was built (a settings file in use,
    // restored or read-only) stays in front of it until it is read.
    if (frmErrorMessage* message = OpenModelessErrorDialog())
        message->raise();
    UpdateCreditsDisplay();
    if (gblnCreditMode)
        tmrCredit->start();
    else
        tmrCredit->stop();
    if (gblnScreenSaverMode)
        tmsScreensaver->start();
    else
        tmsScreensaver->stop();
    // The load's transient rows (whole result sets of the library) are freed
    // by now; hand their pages back so the resident size is what stays.
    malloc_trim(0);
    return true;
}

void frmVelmora::Command1_Click()
{
    gblnSettingUpMainWindow = true;
    gintArtistsPerPage = 13;
    gintCoversPerPage = 12;
    gintTitlesPerPage = 8;
    gintGridAlbumsPerPage = 9;
    gintStripAlbumsPerPage = 3;

    {
        // The home statistics, the artist list and the song lists each read
        // every row of the library: those reads run beside the window's
        // building, and each reader takes its result when it comes to it.
        const LibraryPassScope libraryReads(LibraryTableSql(gstrCurrentMusicLibrary));
        frmMain& main = LoadMainWindow();
        if (!gobjFormBorder) {
            gobjFormBorder = new CFormBorder(this);
            gobjFormBorder->setClient(&main);
        }
        // The cover browsers load the song and album lists while the main
        // window builds them; without them the lists are loaded here.
        if (!gblnSongsLoaded)
            GetSongs();
    }
    ShowSplashStatus(QStringLiteral("Almost There..."));
    if (frmSplash* splash = SplashWindow())
        splash->repaint();

    // The restored head starts at once, without a crossfade.
    const bool crossFade = gblnCrossFade;
    gblnCrossFade = false;
    if (gblnSaveQueue)
        LoadQueueTable();
    gblnCrossFade = crossFade;

    LetEventsRun();
    ShowLoadedMainWindow();
    ThePlaybackController().SetPlaybackTickEnabled(true);
    gblnSettingUpMainWindow = false;
}

void frmVelmora::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    tmrAutoDJ->stop();
    tmrCredit->stop();
    tmsScreensaver->stop();
    if (gWorker == this)
        gWorker = nullptr;
    // Every other window goes, each with its own close handling.
    {
        const QScopedValueRollback closing(gblnClosingForShutDown, true);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible())
                w->close();
    }
    UnloadFullScreenVideo();
    ShowMouseCursor(true);
    if (Ror3ez1) {
        Ror3ez1->StopSound(0);
        Ror3ez1->StopSound(1);
    }
    CloseAllConnections();
}

void frmVelmora::tmrAutoDJ_Timer()
{
    AutoDJTickStep(CurrentPlayerActivity(), [] {
        // Songs that wait for their music folder are not playing: the Auto
        // DJ adds none behind them meanwhile.
        if (WaitingForMusicFolder())
            return;
        // Both players are stopped and no video runs: nothing plays, whatever
        // the flag last said, and the queue's owner starts what comes in.
        gblnPlaying = false;
        QueueAutoDJSong();
    });
}

void frmVelmora::tmrCredit_Timer()
{
    LetEventsRun();
    if (CreditTickStep())
        UpdateCreditsDisplay();
}

void frmVelmora::tmsScreensaver_Timer()
{
    // Idle time does not count while the operator has an editor, a dialog
    // or a menu open: the saver never covers or closes it.
    if (OperatorWorkOpen())
        return;
    const auto stage = ScreenSaverTickStep(FullScreenVideoVisible());
    if (!stage)
        return;
    ClearStatus();
    if (*stage == 1) {
        ShowScreenSaver();
        StopCoverPageTurning();
    } else {
        // The covers turn in place of the saver window.
        HideScreenSaver();
        ShowAlbumCoversScreen();
        if (CoverBrowserScreen* browser = CoverBrowserInForce())
            browser->StartPageTurning(gintScreenSaverScrollSeconds * 1000);
    }
    EnterScreenSaverStage();
}

frmVelmora* WorkerForm() { return gWorker; }

frmVelmora* LoadWorkerForm()
{
    auto* form = new frmVelmora();
    bool loaded = false;
    {
        const WorkerLoadScope loading;
        loaded = form->Form_Load();
    }
    if (loaded && !TerminationRequested())
        return form;
    form->Form_Unload();
    delete form;
    if (TerminationRequested())
        QCoreApplication::quit();
    return nullptr;
}

void UnloadWorkerForm()
{
    frmVelmora* form = gWorker;
    if (!form)
        return;
    form->Form_Unload();
    form->deleteLater();
    QCoreApplication::quit();
}
