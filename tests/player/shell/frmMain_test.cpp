// The main window on the Classic skin with the screens that are built:
// its load, layout, skin, credits and status line, and the review pictures.
#include "player/shell/frmMain.h"

#include "common/OperatorPassword.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "platform/ButtonApi.h"
#include "platform/Slider.h"
#include "player/playback/NowPlayingDisplays.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/SongStartReads.h"
#include "player/base/ScreenRegistry.h"
#include "player/search/SearchState.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/Navigation.h"
#include "player/shell/modMDIHost.h"
#include "player/startup/StartupState.h"
#include "tests/player/shell/ShellTestSupport.h"
#include "tests/support/FixtureLibrary.h"
#include "player/queue/QueueState.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/support/ReadableText.h"
#include "skins/CoverRendering.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QWindow>

#include <functional>
#include <utility>

using namespace testsupport;

namespace {

class MainWindowTest : public shelltest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(library.Add({Song("Abba", "Waterloo", "Waterloo"), Song("Blondie", "Call Me", "Autoamerican"),
                                 Song("Cream", "Sunshine", "Disraeli Gears")}));
    }

    ReportCapture reports;
};

TEST_F(MainWindowTest, LoadsOnTheHomeHistoryWithTheSavedVolumeAndSavesReviewPictures)
{
    WriteSetting("VolumeLevel", "35");
    options.Set(gblnCreditMode, true);
    gintCredits = 3;
    frmMain& window = LoadMainWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(lstScreens, QList<ScreenId>{ScreenId::Home});
    EXPECT_EQ(window.sldVol->value(), 35);
    EXPECT_EQ(window.lblVol->text(), "Volume - 35%");
    EXPECT_EQ(window.lblVol2->text(), "Volume - 35%");
    EXPECT_TRUE(StatusText().isEmpty());
    EXPECT_EQ(window.lblCredits->text(), "3");
    EXPECT_EQ(window.lblCreditsRemaining->text(), "Credits Remaining");

    window.resize(kCanvasWidth, kCanvasHeight);
    shelltest::SavePng(window.grab().toImage(), "frmMain.png");
    window.resize(1920, 1080);
    const QImage scaled = window.grab().toImage();
    EXPECT_EQ(scaled.size(), QSize(1920, 1080));
    shelltest::SavePng(scaled, "frmMain_1920x1080.png");
}

// A long message takes a second line of the status strip (smaller when it
// must), never running off both ends of a centred line; one too long even
// for that ends in an ellipsis, and the status read back is the whole text.
TEST_F(MainWindowTest, TheStatusLineShowsALongMessageWhole)
{
    frmMain& window = LoadMainWindow();
    const QString cover = QStringLiteral("The album cover service is not set up, so no covers can be searched online.");
    const QString endless = QString(QStringLiteral("Please Wait... Setting Up Button #12 of 267... ")).repeated(20);
    for (const QString& text : {cover, cover + QLatin1Char(' ') + cover, endless}) {
        ShowStatus(text);
        EXPECT_EQ(StatusText(), text);
        const QSize need = CaptionSize(*window.lblStatus);
        EXPECT_LE(need.width(), window.lblStatus->contentsRect().width()) << text.toStdString();
        EXPECT_LE(need.height(), window.lblStatus->contentsRect().height()) << text.toStdString();
        EXPECT_EQ(window.lblStatus2->text(), window.lblStatus->text());
    }
    EXPECT_TRUE(window.lblStatus->text().endsWith(QChar(0x2026)));
    ShowStatus(cover);
    EXPECT_EQ(window.lblStatus->text(), cover);
    window.resize(kCanvasWidth, kCanvasHeight);
    shelltest::SavePng(window.grab().toImage(), "frmMain_status.png");
}

TEST_F(MainWindowTest, AWindowManagerCloseAsksForThePowerOffPassword)
{
    struct Restore {
        ~Restore()
        {
            gintPasswordOperation = 0;
            gintKeyboardMode = 0;
        }
    } restore;
    gintPasswordOperation = 0;
    WriteSetting(QStringLiteral("Password"), HashOperatorPassword(QStringLiteral("secret")));
    options.Set(gblnPassword6, true);
    frmMain& window = LoadMainWindow();
    ASSERT_TRUE(window.windowHandle());
    window.windowHandle()->close();   // as Alt+F4 or the title bar's close
    QCoreApplication::processEvents();
    // The keyboard asks for the password of operation 6 (power off).
    EXPECT_EQ(gintPasswordOperation, 6);
    EXPECT_EQ(gintKeyboardMode, 4);
    EXPECT_TRUE(window.isVisible());
}

// After a fatal report the program ends whatever is answered, so the
// closing main window asks nothing: a Power Off question there offered a No
// that still ended the program.
TEST_F(MainWindowTest, AFatalReportClosesTheMainWindowWithoutAQuestion)
{
    frmMain& window = LoadMainWindow();
    std::vector<QueueEntry> waiting(3); // unplayed songs, which a Power Off asks about
    for (size_t i = 0; i < waiting.size(); ++i)
        waiting[i].FileName = QStringLiteral("/music/%1.mp3").arg(i);
    SetQueue(waiting);
    int exits = 0;
    const ExitHook previous = SetExitHook([&](int) {
        ++exits;
        window.close(); // as the program's end closes every window
    });
    ShowErrorMessage({.message = UnexpectedFatalErrorMessage(), .module = QStringLiteral("modTest"),
                      .procedure = QStringLiteral("Proc"), .fatal = true});
    SetExitHook(previous);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(reports.questions.empty()) << reports.questions[0].toStdString();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(EndingAfterFatalReport());
}

TEST_F(MainWindowTest, NowPlayingBarDrawsThePlaybackModel)
{
    frmMain& window = LoadMainWindow();
    NowPlaying().Update([](NowPlayingState& s) {
        s.hasSong = true;
        s.artistTitle = QStringLiteral("ABBA - SALT && SEA");
        s.timeText = QStringLiteral("1:02");
        s.songLength = 245.4;
        s.songPosition = 62;
        s.paused = true;
        s.muted = true;
        s.volume = 40;
        s.volumeCaption = QStringLiteral("Muted");
        s.lyricsAvailable = true;
    });
    EXPECT_EQ(window.lblArtistTitle->text(), "ABBA - SALT & SEA");
    EXPECT_EQ(window.lblArtistTitle2->text(), "ABBA - SALT & SEA");
    EXPECT_EQ(window.lblProgress->text(), "1:02");
    EXPECT_DOUBLE_EQ(window.sldSong->maximum(), 245.4);
    EXPECT_EQ(window.sldSong->value(), 62);
    EXPECT_EQ(window.sldVol->value(), 40);
    EXPECT_EQ(window.lblVol2->text(), "Muted");
    EXPECT_EQ(abmGetValue(window.cmdMute), 1);
    EXPECT_EQ(window.cmdPause->toolTip(), "Play");
    EXPECT_TRUE(window.cmdNext->isHidden()) << "paused: no skip";
    EXPECT_TRUE(window.cmdRestart->isHidden());
    EXPECT_FALSE(window.cmdLyrics->isHidden());
    EXPECT_FALSE(window.cmdNowPlaying->isHidden());

    NowPlaying().Update([](NowPlayingState& s) { s.paused = false; });
    EXPECT_EQ(window.cmdPause->toolTip(), "Pause");
    EXPECT_FALSE(window.cmdNext->isHidden());

    // Nothing left to play: the bar's now-playing parts go.
    NowPlaying().Update([](NowPlayingState& s) { s.hasSong = false; });
    for (QWidget* part : std::initializer_list<QWidget*>{window.cmdNext, window.cmdPause, window.sldSong, window.sldVol,
                                                         window.cmdNowPlaying, window.cmdLyrics, window.lnPlayback})
        EXPECT_TRUE(part->isHidden()) << part->objectName().toStdString();
    ResetNowPlayingState();
}

// A song whose start met its music folder away shows the not-found picture
// while it waits; started again once the folder is back, the bar shows the
// song's own cover (it kept the picture drawn for that file before).
TEST_F(MainWindowTest, TheBarDrawsTheCoverOfASongStartedAgainOnceItsFolderIsBack)
{
    frmMain& window = LoadMainWindow();
    const auto write = [](const QString& path, const QColor& colour) {
        QImage picture(48, 48, QImage::Format_RGB32);
        picture.fill(colour);
        return picture.save(path, "JPG");
    };
    ASSERT_TRUE(write(ImageNotFoundPath(), Qt::gray));
    QTemporaryDir disk;
    const QString album = disk.filePath(QStringLiteral("Music/Marlowe/Tides"));
    QueueEntry entry;
    entry.FileName = album + QStringLiteral("/01.mp3");
    entry.Artist = QStringLiteral("Marlowe");
    entry.Title = QStringLiteral("Low Water");
    entry.Album = QStringLiteral("Tides");
    const auto centre = [&window] {
        const QImage shown = window.imgNowPlaying->pixmap().toImage();
        return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
    };

    FillNowPlayingDisplays(entry); // the start while the folder is away
    FinishSongStartReads();
    const QColor waiting = centre();
    EXPECT_LT(std::abs(waiting.red() - waiting.green()), 30) << "the not-found picture while it waits";

    ASSERT_TRUE(QDir().mkpath(album));
    ASSERT_TRUE(write(album + QStringLiteral("/Tides.jpg"), Qt::red));
    FillNowPlayingDisplays(entry); // the folder back: the same song starts again
    FinishSongStartReads();
    const QColor cover = centre();
    EXPECT_GT(cover.red(), 200);
    EXPECT_LT(cover.green(), 60) << "the song's own cover once it plays";
    ResetNowPlayingState();
}

// A title longer than the bar's caption was cut off mid-word at the
// caption's edge ("... Should Be Cut At I"). It is set smaller, and one too
// long even then ends in an ellipsis; a short one stands whole in the
// caption's own size.
TEST_F(MainWindowTest, TheBarEndsALongArtistAndTitleInAnEllipsis)
{
    frmMain& window = LoadMainWindow();
    const double design = window.lblArtistTitle->font().pointSizeF();
    const QString longTitle = QStringLiteral("The Harbour Choir - A Song Whose Title Runs On Far Longer Than The "
                                             "Bar Has Room For And So Should Be Cut At Its End");
    NowPlaying().Update([&](NowPlayingState& s) {
        s.hasSong = true;
        s.artistTitle = longTitle;
    });
    const QString shown = window.lblArtistTitle->text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(longTitle.startsWith(shown.chopped(1).trimmed())) << shown.toStdString();
    EXPECT_LE(CaptionSize(*window.lblArtistTitle).width(), window.lblArtistTitle->contentsRect().width());
    EXPECT_EQ(window.lblArtistTitle2->text(), shown);
    EXPECT_EQ(window.lblArtistTitle2->font(), window.lblArtistTitle->font());
    window.resize(kCanvasWidth, kCanvasHeight);
    shelltest::SavePng(window.grab().toImage(), "frmMain_long_title.png");

    NowPlaying().Update([](NowPlayingState& s) { s.artistTitle = QStringLiteral("Abba - Waterloo"); });
    EXPECT_EQ(window.lblArtistTitle->text(), QStringLiteral("Abba - Waterloo"));
    EXPECT_DOUBLE_EQ(window.lblArtistTitle->font().pointSizeF(), design);
    ResetNowPlayingState();
}

TEST_F(MainWindowTest, NowPlayingButtonFollowsItsScreenElementFlag)
{
    frmMain& window = LoadMainWindow();
    options.Set(gblnShowNowPlayingButton, false);
    NowPlaying().Update([](NowPlayingState& s) { s.hasSong = true; });
    EXPECT_TRUE(window.cmdNowPlaying->isHidden());
    options.Set(gblnShowNowPlayingButton, true);
    NowPlaying().Publish(); // what the screen-elements page's Save does
    EXPECT_FALSE(window.cmdNowPlaying->isHidden());
    ResetNowPlayingState();
}

// The time label's menu keeps both switches in Settings, where the start-up
// and the main window's skin read them back.
TEST_F(MainWindowTest, TimeLabelMenuChoicesSurviveARestart)
{
    frmMain& window = LoadMainWindow();
    NowPlaying().Update([](NowPlayingState& s) { s.hasSong = true; s.timeText = QStringLiteral("0:05"); });
    ASSERT_FALSE(window.lblProgress->isHidden());

    window.mnuTimeVisible->trigger(); // "Timer Hidden"
    EXPECT_TRUE(window.lblProgress->isHidden());
    EXPECT_EQ(ReadSetting(QStringLiteral("TimeVisible")), QStringLiteral("False"));
    window.mnuTimeToggleDisable->trigger();
    EXPECT_EQ(ReadSetting(QStringLiteral("TimeToggleDisable")), QStringLiteral("True"));
    window.lblProgress_Click();
    EXPECT_FALSE(gblnShowTimeRemaining) << "the toggle is disabled";

    // The next start: the settings, then the skin and the menu's check marks.
    UnloadMainWindow();
    options.Set(gblnTimeToggleDisable, false);
    options.Set(gblnTimeVisible, true);
    ReadSavedSettings();
    ApplySavedSettings();
    EXPECT_TRUE(gblnTimeToggleDisable);
    EXPECT_FALSE(gblnTimeVisible);
    frmMain& again = LoadMainWindow();
    EXPECT_TRUE(again.lblProgress->isHidden());
    EXPECT_TRUE(again.mnuTimeVisible->isChecked());
    EXPECT_TRUE(again.mnuTimeToggleDisable->isChecked());

    again.mnuTimeVisible->trigger();
    EXPECT_EQ(ReadSetting(QStringLiteral("TimeVisible")), QStringLiteral("True"));
    EXPECT_FALSE(again.lblProgress->isHidden());
    ResetNowPlayingState();
}

// Building the screens reads the settings in force and changes none: the
// options menu built with them does not read the stored values back over
// the ones in memory.
TEST_F(MainWindowTest, LoadingChangesNoSetting)
{
    WriteSetting("AlbumCovers12", "False");
    WriteSetting("PopupConfirmation", "False");
    options.Set(gblnAlbumCovers12, true);
    options.Set(gblnPopupConfirmation, true);
    LoadMainWindow();
    ASSERT_NE(Screen(QStringLiteral("frmOptionsNew")), nullptr);
    EXPECT_TRUE(gblnAlbumCovers12);
    EXPECT_TRUE(gblnPopupConfirmation);
    EXPECT_EQ(ReadSetting("AlbumCovers12"), "False");
    EXPECT_EQ(ReadSetting("PopupConfirmation"), "False");

    // The operator opening the menu reads the stored ones.
    ShowOptionsScreen();
    EXPECT_FALSE(gblnAlbumCovers12);
    EXPECT_FALSE(gblnPopupConfirmation);
}

} // namespace
