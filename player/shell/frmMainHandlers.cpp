// The main window's event handlers: navigation and BACK, the top-bar
// buttons, the transport buttons, the sliders, the time label and Random
// Mode.
#include "player/shell/frmMain.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "platform/AudioControl.h"
#include "platform/ButtonSound.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "player/base/Prompts.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/QueuePlayer.h"
#include "player/playback/RandomPicks.h"
#include "player/playback/Transport.h"
#include "player/playback/VideoObjects.h"
#include "player/queue/QueueState.h"
#include "player/shell/CoverBrowserScreen.h"
#include "player/shell/MainWindowRules.h"
#include "player/shell/Navigation.h"
#include "player/shell/ProgramServices.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/ShellState.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/ArtistsScreen.h"
#include "player/shell/NewTracksScreen.h"
#include "player/shell/NowPlayingScreen.h"
#include "player/shell/Top20Screen.h"
#include "player/shell/modMDIHost.h"
#include "player/base/PlayerInput.h"
#include "skins/ScreenAnimation.h"
#include "skins/SkinEditing.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "skins/SkinTable.h"

#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <cmath>

namespace {

// Steps 3 to 5 of the show pattern for the top-bar buttons: the slide (or
// the plain show) and hiding the other screens.
void SlideAndShowOnly(ScreenId id, bool slide)
{
    QWidget* form = Screen(id);
    // Without the screen nothing is hidden either, so the one in view stays up instead of leaving
    // the host empty.
    if (!form)
        return;
    // False is passed for a screen that is already in front: it stays in place and only the others
    // are hidden.
    if (slide)
        SlideScreenIn(form, false);
    HideOtherScreens(id);
}

} // namespace

// --- Navigation -------------------------------------------------------------------------

namespace {

// The screen a navigation button shows (None outside 1 to 8).
ScreenId NavButtonScreen(int index)
{
    // The numbering matches the switch in cmdNav_Click. The two must change together, or a touch
    // would test one screen and open another.
    switch (index) {
    case 1: return ScreenId::Artists;
    case 2: return CoverBrowserId();
    case 3: return ScreenId::Genres;
    case 4: return ScreenId::Search;
    case 5: return ScreenId::Queue;
    case 6: return ScreenId::EQ;
    case 7: return ScreenId::History;
    case 8: return ScreenId::OptionsNew;
    default: return ScreenId::None;
    }
}

} // namespace

// touchTaken_ is a QPointer, so this also gives nullptr once the button has been destroyed.
SkinnedButton* frmMain::TouchTakenButton() const
{
    return touchTaken_;
}

// Holds one button at a time and returns at once; tmrTouchTaken releases it later. Handlers that
// call ResetMDIHostButtons must do so first, as it sets the buttons of the bars to 0 and would let
// this one up again.
void frmMain::ShowTouchTaken(SkinnedButton* button)
{
    // A touch on another button before the timer fires releases the earlier one here, because
    // touchTaken_ remembers only the newest. The same button touched twice is not let up in
    // between.
    if (touchTaken_ && touchTaken_ != button)
        touchTaken_->setValue(0);
    touchTaken_ = button;
    button->setValue(1);
    // Drawn before any work the touch starts (TOP 20 and NEW read their lists).
    button->repaint();
    repaintNow();
    // Starting a running QTimer begins its interval again, so a repeated touch holds the button
    // for the full time.
    tmrTouchTaken->start();
}

// Notes first whether the button's screen is already in front, then calls the show function in
// either case. An index outside 1 to 8 shows no screen but still hides the sort bar and BACK and
// clears the status line.
void frmMain::cmdNav_Click(int index)
{
    if (gblnSettingUpMainWindow)
        return;
    const ScreenId target = NavButtonScreen(index);
    // Asked before the switch, since showing the screen changes the answer. The test for None also
    // keeps an index outside 1 to 8 away from cmdNav. Index 5 gives Queue, for example, and
    // cmdNav[5] is held pressed only if the queue was up before the touch.
    const bool inFront = target != ScreenId::None && IsScreenVisible(target);
    if (inFront)
        ShowTouchTaken(cmdNav[size_t(index)]);
    ShowSortBar(false);
    menuButtonIndex_ = index;
    switch (index) {
    case 1: ShowArtistsScreen(); break;
    case 2: ShowAlbumCoversScreen(); break;
    case 3: ShowGenresScreen(); break;
    case 4: ShowSearchScreen(); break;
    case 5: RunGuarded(1, ShowQueueScreen); break;
    case 6: RunGuarded(2, ShowEqualizerScreen); break;
    case 7: RunGuarded(3, ShowHistoryScreen); break;
    case 8: RunGuarded(4, ShowOptionsScreen); break;
    default: break;
    }
    cmdBack->hide();
    ClearStatus();
}

void frmMain::cmdNav_MouseDown(int index, Qt::MouseButton button)
{
    if (button != Qt::RightButton || !gblnShowMenus)
        return;
    menuButtonIndex_ = index;
    // Index 9 is let through although cmdNav ends at 8: the menu then gets the keys for 9 and no
    // button, which keeps the array from being read past its end.
    if (index >= 1 && index <= 9)
        showMdiButtonMenu(index <= 8 ? cmdNav[index] : nullptr, NavCaptionKey(index), NavTextureKey(index), false);
}

void frmMain::cmdBack_Click()
{
    if (gblnSettingUpMainWindow)
        return;
    GoBack();
}

// --- Top bar ------------------------------------------------------------------------------

void frmMain::cmdNowPlaying_Click()
{
    if (gblnSettingUpMainWindow)
        return;
    // Comes before ShowTouchTaken, because it releases every button of the bars.
    ResetMDIHostButtons();
    cmdBack->hide();
    const ScreenId name = ScreenId::NowPlaying;
    if (IsScreenVisible(name))
        ShowTouchTaken(cmdNowPlaying);
    // A missing or empty setting turns the ratings off without reaching the text conversion.
    const QString stored = ReadSetting(QStringLiteral("ShowRatings"));
    gblnShowRatings = !stored.isEmpty() && SettingTextToBoolean(stored);
    if (NowPlayingScreenView* nowPlaying = ScreenOf<NowPlayingScreenView>())
        nowPlaying->ShowRatings(gblnShowRatings);
    SlideAndShowOnly(name, !IsScreenVisible(name));
    // Recorded only when the screen exists, since SlideAndShowOnly changes nothing without it.
    if (Screen(name))
        gfrmCurrentScreen = name;
}

void frmMain::cmdNew_Click()
{
    if (gblnSettingUpMainWindow)
        return;
    ResetMDIHostButtons();
    cmdBack->hide();
    // Mode 0 becomes 1 on the first press. Mode 1 lists CDs on NewTracks2; any other value lists
    // songs on NewTracks.
    if (gintNewTracksMode == 0)
        gintNewTracksMode = 1;
    const ScreenId name = gintNewTracksMode == 1 ? ScreenId::NewTracks2 : ScreenId::NewTracks;
    // Pressed while the lists are read again, as the screen stays.
    if (IsScreenVisible(name))
        ShowTouchTaken(cmdNew);
    // The lists are read before the slide, so the screen comes in already filled.
    if (auto* newTracks = ScreenOf<NewTracksScreen>())
        newTracks->LoadNewTracks(gintNewTracksMode);
    // With mode 1 and gintDisplayNewDays at 30 this reads "All CDs Added Within The Past 30 Days".
    const QString heading = (gintNewTracksMode == 1 ? QStringLiteral("All CDs Added Within The Past ")
                                                     : QStringLiteral("All Songs Added Within The Past ")) +
                            QString::number(gintDisplayNewDays) + QStringLiteral(" Days");
    if (auto* newTracks = ScreenOf<NewTracksScreen>())
        newTracks->SetHeading(gintNewTracksMode, heading);
    // With the screen in front the press has done its work by reading the lists again: nothing
    // slides, and the recorded screen and the status line stay as they are.
    if (!Screen(name) || IsScreenVisible(name))
        return;
    SlideAndShowOnly(name, true);
    gfrmCurrentScreen = name;
    ClearStatus();
    PlayerActivity(true);
}

void frmMain::cmdLyrics_Click()
{
    if (gblnSettingUpMainWindow)
        return;
    ResetMDIHostButtons();
    cmdBack->hide();
    const ScreenId name = ScreenId::Lyrics;
    SlideAndShowOnly(name, true);
    if (Screen(name))
        gfrmCurrentScreen = name;
}

void frmMain::cmdTop20_Click()
{
    if (gblnSettingUpMainWindow)
        return;
    ResetMDIHostButtons();
    cmdBack->hide();
    const ScreenId name = ScreenId::Top20;
    if (IsScreenVisible(name))
        ShowTouchTaken(cmdTop20);
    // Read before the slide so the list is filled when it comes into view. With the screen already
    // in front this is a refresh, and the button has been drawn pressed by then.
    if (auto* top20 = ScreenOf<Top20Screen>())
        top20->GetTop20();
    SlideAndShowOnly(name, !IsScreenVisible(name));
    ClearStatus();
}

void frmMain::cmdSortBy_Click(int index)
{
    if (gblnSettingUpMainWindow)
        return;
    // Kept even when no cover browser is in force. With one, the mode is set before the covers are
    // filled again.
    gintCoverSortMode = index;
    if (CoverBrowserScreen* browser = CoverBrowserInForce())
        browser->PopulateCovers(false);
    ClearStatus();
}

void frmMain::picLogo_Click()
{
    ProgramShowHomeScreen(true);
    ResetMDIHostButtons();
    PlayerActivity(true);
}

void frmMain::imgNowPlaying_Click()
{
    // Nothing plays: there is no album to open.
    if (ThePlayQueue().Empty())
        return;
    // Entry 0 is the song playing, so the test for an empty queue has to come first. The artist
    // and album are taken from the model, the band, file and year from the queue entry.
    const QueueEntry& playing = ThePlayQueue().At(0);
    const NowPlayingState& shown = NowPlaying().State();
    AlbumSelection album;
    album.artist = shown.artistTag;
    album.bandName = playing.BandName;
    album.album = UnformatCaption(shown.album);
    album.fileName = playing.FileName;
    album.year = playing.CDYear;
    if (gblnMouseClickSound)
        PlayButtonSoundFile(ProgramFile(QStringLiteral("focus.wav")));
    // The screen BACK returns to stays the one recorded.
    OpenAlbum(album, gfrmCurrentScreen);
}

// --- Transport ---------------------------------------------------------------------------

void frmMain::cmdRestart_Click()
{
    RunGuarded(7, RestartSong);
    PlayerActivity(true);
}

void frmMain::cmdPause_Click()
{
    RunGuarded(8, PlayPauseSong);
    PlayerActivity(true);
}

void frmMain::cmdNext_Click()
{
    RunGuarded(9, [] { TheQueuePlayer().Skip(); });
    PlayerActivity(true);
}

void frmMain::cmdMute_Click()
{
    RunGuarded(11, ToggleMute);
    PlayerActivity(true);
}

void frmMain::cmdMinimize_Click()
{
    if (gblnSettingUpMainWindow)
        return;
    // Adds the minimized flag to the present state instead of replacing it, so a full-screen or
    // maximized window keeps that state for when it is restored.
    RunGuarded(5, [this] { setWindowState(windowState() | Qt::WindowMinimized); });
}

void frmMain::cmdClose_Click()
{
    if (gblnSettingUpMainWindow)
        return;
    RunGuarded(6, ProgramShutDown);
}

void frmMain::sldVol_Change(double value)
{
    // In the default rounding mode nearbyint takes halves to the even number: 62.5 gives 62 and
    // 63.5 gives 64. The players and the saved setting get this whole number, the model and the
    // video call the unrounded value.
    const int level = static_cast<int>(std::nearbyint(value));
    // While muted the players and the video are left alone, so moving the slider does not bring
    // the sound back. The level still goes into the model and the settings.
    if (!gblnMuted) {
        // Both players get the level, so it does not matter which of them is playing.
        if (gRor3ez1) {
            gRor3ez1->SetPlayerVolume(0, level);
            gRor3ez1->SetPlayerVolume(1, level);
        }
        SetVideoVolumeFromSlider(value);
    }
    NowPlaying().Update([&](NowPlayingState& s) {
        s.volume = value;
        if (!gblnMuted)
            s.volumeCaption = VolumeCaption(level);
    });
    WriteSetting(QStringLiteral("VolumeLevel"), QString::number(level));
    PlayerActivity(false);
}

void frmMain::sldVol_Scroll(double value)
{
    // While dragging: the players and the labels follow; nothing is saved
    // and the video keeps its volume until the value is set.
    if (!gblnMuted) {
        const int level = static_cast<int>(std::nearbyint(value));
        if (gRor3ez1) {
            gRor3ez1->SetPlayerVolume(0, level);
            gRor3ez1->SetPlayerVolume(1, level);
        }
    }
    // The model has to follow the drag: renderNowPlaying sets the slider to state.volume whenever
    // the two differ, and an old value there would pull it back under the finger.
    NowPlaying().Update([&](NowPlayingState& s) {
        s.volume = value;
        if (!gblnMuted)
            s.volumeCaption = VolumeCaption(static_cast<int>(std::nearbyint(value)));
    });
    PlayerActivity(false);
}

void frmMain::sldSong_Change(double value)
{
    if (gRor3ez1) {
        // Status 1 picks the player to seek. Player 0 is asked first and gets the seek if both
        // report 1; when neither does, -1 skips the sound and only the video call below is made.
        const int player = gRor3ez1->GetPlayerStatus(0) == 1 ? 0 : gRor3ez1->GetPlayerStatus(1) == 1 ? 1 : -1;
        if (player >= 0)
            gRor3ez1->SeekSound(player, static_cast<qint64>(std::nearbyint(value)));
    }
    SeekRunningVideo(value);
    PlayerActivity(false);
}

void frmMain::lblProgress_Click()
{
    // With the toggle disabled a click changes nothing on the label and only counts as activity.
    if (!gblnTimeToggleDisable) {
        gblnShowTimeRemaining = !gblnShowTimeRemaining;
        // Chosen after the flip, so the colour belongs to the mode now shown: going from elapsed
        // to remaining time reads RemainingTimeTextColor and saves "True".
        const QString key = gblnShowTimeRemaining ? QStringLiteral("RemainingTimeTextColor")
                                                  : QStringLiteral("ElapsedTimeTextColor");
        SetElementColor(lblProgress, kElementForeColor,
                        TimeLabelColor(gblnShowTimeRemaining, ReadActiveSkinSetting(key).trimmed()));
        WriteSetting(QStringLiteral("ShowTimeRemaining"),
                     gblnShowTimeRemaining ? QStringLiteral("True") : QStringLiteral("False"));
    }
    PlayerActivity(true);
}

void frmMain::lblProgress_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton && gblnShowMenus) {
        RunMenu(mnuMainColors);
    }
    PlayerActivity(false);
}

void frmMain::togRandom_MouseDown(Qt::MouseButton button)
{
    if (gblnSettingUpMainWindow)
        return;
    if (button == Qt::LeftButton) {
        // Shifts the indicator with the pressed button. togRandom_MouseUp takes the same offset
        // off again, so the two amounts must stay equal or the indicator would creep with each
        // press.
        Picture3->move(Picture3->pos() + QPoint(TwipsToPixels(30), TwipsToPixels(30)));
    } else if (button == Qt::RightButton && gblnShowMenus) {
        showMdiButtonMenu(togRandom, QStringLiteral("togRandomCaption"), QStringLiteral("togRandomTextureFile"), false);
    }
}

void frmMain::togRandom_MouseUp(Qt::MouseButton button)
{
    // Only a left press shifted the indicator, so only a left release may move it back and switch
    // the mode.
    if (gblnSettingUpMainWindow || button != Qt::LeftButton)
        return;
    // Flipped first, so the tag, the picture and ToggleRandom at the end all work from the new
    // mode.
    gblnRandomMode = !gblnRandomMode;
    togRandom->setProperty("Tag", gblnRandomMode ? QStringLiteral("ON") : QStringLiteral("OFF"));
    QPixmap picture;
    // If the skin's picture does not load, the old one stays on the label; the mode changes all
    // the same.
    if (picture.load(SkinFile(gblnRandomMode ? QStringLiteral("ON.bmp") : QStringLiteral("OFF.bmp"))))
        imgTogRandom->setPixmap(picture);
    Picture3->move(Picture3->pos() - QPoint(TwipsToPixels(30), TwipsToPixels(30)));
    // Painted at once, so the button is seen released before ToggleRandom starts.
    Picture3->repaint();
    togRandom->repaint();
    ToggleRandom();
}

void frmMain::ShowRandomOn()
{
    // Changes the look only: gblnRandomMode is not set here and ToggleRandom is not run.
    togRandom->setProperty("Tag", QStringLiteral("ON"));
    QPixmap picture;
    if (picture.load(SkinFile(QStringLiteral("ON.bmp"))))
        imgTogRandom->setPixmap(picture);
}

void frmMain::tmrAddSuccess_Timer()
{
    AddSuccessTick();
}
