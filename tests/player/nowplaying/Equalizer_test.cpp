/*
 * Tests the equalizer from its stored presets up to the gains of a playing song. Presets are saved
 * as one row per band in the EQ table; loading one fills gintEQBand and sends the values to both
 * players. Most tests use a FakeAudioControl and compare the text of the recorded calls, and one
 * runs the real AudioControl to read the gains back. The screen tests click the handlers of frmEQ
 * directly, and the last ones go through its look menu and colour dialogs.
 */
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "platform/AudioControl.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/nowplaying/EqualizerPresets.h"
#include "player/nowplaying/NowPlayingAreaState.h"
#include "player/nowplaying/frmEQ.h"
#include "player/playback/PlaybackState.h"
#include "player/shell/KeyboardScreen.h"
#include "player/base/ScreenRegistry.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/LookMenuScope.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::FakeAudioControl;

// Gives each test its own program folder and a recording audio control. The band values are
// global, so the area state is reset both before and after a test.
class EqualizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
        ResetNowPlayingAreaState();
    }
    void TearDown() override { ResetNowPlayingAreaState(); }
    // The equalizer calls of one player, as "enable,b1..b10".
    QStringList EqCalls(int player) const
    {
        QStringList calls;
        // The comma after the player number is part of the prefix, so that only the whole number
        // matches.
        for (const QString& call : audio.CallsOf(QStringLiteral("SetEqualizerValues")))
            if (call.startsWith(QStringLiteral("SetEqualizerValues(%1,").arg(player)))
                calls << call;
        return calls;
    }
    static int Rows(const QString& name)
    {
        // The name is bound as a parameter, so the apostrophes in the test's preset name need no
        // quoting. A failed query gives -1, which cannot be mistaken for zero rows.
        auto rows = GetRecordset(QStringLiteral("SELECT Count(*) FROM EQ WHERE PresetName = ?"), Db::Main, {name});
        return rows ? rows->Field(0).toInt() : -1;
    }

    testsupport::ScopedOptions options; // the screen's skin step loads the shared button looks
    testsupport::TempProgramFolder folder;
    FakeAudioControl audio;
    // Declared after audio and so destroyed before it: the fake is taken out of use while it still
    // exists.
    playertest::ScopedAudioControl audioInPlace{&audio};
};

TEST_F(EqualizerTest, PresetsSaveUpdateAndDeleteWithoutRegardToCase)
{
    // Nine values fill EQ1 to EQ9 in order, so the -128 at the end is read back as EQ9.
    ASSERT_TRUE(SaveEQPreset(QStringLiteral("Rock 'n' Roll"), {1, 2, 3, 4, 5, 6, 7, 8, -128}));
    EXPECT_EQ(GetEQSetting(QStringLiteral("Rock 'n' Roll"), QStringLiteral("EQ9")), QStringLiteral("-128"));
    // A case variant updates the stored preset, whose spelling stays.
    ASSERT_TRUE(SaveEQPreset(QStringLiteral("ROCK 'N' ROLL"), {9, 9, 9, 9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(EQPresetNames(), QStringList{QStringLiteral("Rock 'n' Roll")});
    // Nine rows and not eighteen: the second save replaced the values of the first.
    EXPECT_EQ(Rows(QStringLiteral("Rock 'n' Roll")), 9);
    EXPECT_EQ(GetEQSetting(QStringLiteral("rock 'n' roll"), QStringLiteral("EQ1")), QStringLiteral("9"));
    EXPECT_EQ(GetEQSetting(QStringLiteral("Missing"), QStringLiteral("EQ1")), QString());
    // An empty name is refused when saving, but deleting it below reports success and removes
    // nothing, as the nine rows show.
    EXPECT_FALSE(SaveEQPreset(QString(), {}));

    ASSERT_TRUE(DeleteEQPreset(QString()));
    EXPECT_EQ(Rows(QStringLiteral("Rock 'n' Roll")), 9);
    ASSERT_TRUE(DeleteEQPreset(QStringLiteral("rock 'N' roll")));
    EXPECT_TRUE(EQPresetNames().isEmpty());
}

TEST_F(EqualizerTest, BandTextsConvertAsTheListLoadTakesThem)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Spaces around a number are
    // accepted; empty text, words and a number as large as 99999 give no value.
    const std::vector<std::pair<QString, std::optional<int>>> cases = {
        {QStringLiteral("12"), 12}, {QStringLiteral("-128"), -128}, {QStringLiteral(" 7 "), 7},
        {QStringLiteral("2.5"), 2},  {QStringLiteral("3.5"), 4},     {QString(), std::nullopt},
        {QStringLiteral("abc"), std::nullopt}, {QStringLiteral("99999"), std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(EQBandValue(text), expected) << text.toStdString();
}

TEST_F(EqualizerTest, StartUpPresetWithMissingRowsGivesZeroBandsOnBothPlayers)
{
    // Filling the bands with 50 first shows that the load writes the zeros itself: a band it
    // merely skipped would still hold 50.
    gintEQBand.fill(50);
    // Only EQ2 gets a row, so the other eight bands have nothing to read.
    ASSERT_TRUE(SaveEQSetting(QStringLiteral("Half"), QStringLiteral("EQ2"), QStringLiteral("40")));
    WriteSetting(QStringLiteral("EQPreset"), QStringLiteral("Half"));
    LoadSavedEQPreset();
    EXPECT_EQ(gintEQBand, (EQBands{0, 40, 0, 0, 0, 0, 0, 0, 0}));
    for (int player = 0; player < 2; ++player) {
        ASSERT_FALSE(EqCalls(player).isEmpty());
        // The first 1 after the player switches the equalizer on, and ten values follow although
        // there are nine bands. EQ2's 40 is the second of them.
        EXPECT_EQ(EqCalls(player).last(), QStringLiteral("SetEqualizerValues(%1,1,0,40,0,0,0,0,0,0,0,0)").arg(player));
    }
}

// Both presets are stored before the screen is built, so that its list has them from the start.
// The calls made up to then are cleared, and a test sees only its own.
class EqualizerScreenTest : public EqualizerTest {
protected:
    void SetUp() override
    {
        EqualizerTest::SetUp();
        ASSERT_TRUE(SaveEQPreset(QStringLiteral("Bass"), {100, 50, 0, 0, 0, 0, 0, 0, -20}));
        ASSERT_TRUE(SaveEQPreset(QStringLiteral("Air"), {0, 0, 0, 0, 0, 0, 0, 10, 127}));
        form = std::make_unique<frmEQ>();
        audio.ClearCalls();
    }
    EQBands Sliders() const { return form->Bands(); }
    std::unique_ptr<frmEQ> form;
};

TEST_F(EqualizerScreenTest, ResetGivesTenZerosOnBothPlayersAndClearsThePreset)
{
    // Selecting only marks the entry; it is the click on Load that moves the sliders and writes
    // the EQPreset setting.
    form->SelectPreset(QStringLiteral("Bass"));
    form->cmdLoadPreset_Click();
    EXPECT_EQ(Sliders(), (EQBands{100, 50, 0, 0, 0, 0, 0, 0, -20}));
    EXPECT_EQ(ReadSetting(QStringLiteral("EQPreset")), QStringLiteral("Bass"));

    // Drops the calls of the load, so the lists below hold exactly one call for each player.
    audio.ClearCalls();
    form->cmdResetEQ_Click();
    EXPECT_EQ(Sliders(), EQBands{});
    for (int player = 0; player < 2; ++player)
        EXPECT_EQ(EqCalls(player), QStringList{QStringLiteral("SetEqualizerValues(%1,1,0,0,0,0,0,0,0,0,0,0)").arg(player)});
    EXPECT_TRUE(form->SelectedPreset().isEmpty());
    EXPECT_EQ(ReadSetting(QStringLiteral("EQPreset")), QString());
}

TEST_F(EqualizerScreenTest, LoadAndDeleteWithNoSelection)
{
    form->EQ[0]->setValue(30);
    form->SetEQ();
    audio.ClearCalls();
    // The setting names a stored preset while the list has no selection. Load must go by the list
    // alone: it makes no audio call, and the slider stays at 30.
    WriteSetting(QStringLiteral("EQPreset"), QStringLiteral("Air"));
    form->cmdLoadPreset_Click();
    EXPECT_TRUE(audio.Calls().isEmpty());
    EXPECT_EQ(Sliders()[0], 30);

    // Delete with nothing selected deletes nothing, and still goes flat.
    form->cmdDeletePreset_Click();
    // Both presets survive, yet the sliders are flat and the setting is empty: the part of Delete
    // that resets the equalizer does not depend on a selection.
    EXPECT_EQ(EQPresetNames(), (QStringList{QStringLiteral("Air"), QStringLiteral("Bass")}));
    EXPECT_EQ(Sliders(), EQBands{});
    EXPECT_EQ(ReadSetting(QStringLiteral("EQPreset")), QString());

    form->SelectPreset(QStringLiteral("Air"));
    form->cmdDeletePreset_Click();
    EXPECT_EQ(form->lstPresets->count(), 1);
}

TEST_F(EqualizerScreenTest, KeyboardNameSavesTheCapturedBandsAndSelectsThePreset)
{
    // The bands are captured when Save is clicked, before the name is typed. Moving the slider
    // back to 0 afterwards must not change the -64 that gets stored.
    form->EQ[4]->setValue(-64);
    form->cmdSavePreset_Click();
    form->EQ[4]->setValue(0);  // the save keeps what was captured
    const KeyboardModeHandler& handler = KeyboardModeHandlerOf(kKeyboardEqualizerPreset);
    // An empty handler would throw when called below, so the test stops here if none was
    // registered.
    ASSERT_TRUE(handler.completed);
    EXPECT_EQ(handler.returnTo, ScreenId::EQ); // Enter and Cancel show the equalizer again
    handler.completed(QStringLiteral("bass"));  // a case variant of a stored name
    EXPECT_EQ(EQPresetNames(), (QStringList{QStringLiteral("Air"), QStringLiteral("Bass")}));
    EXPECT_EQ(GetEQSetting(QStringLiteral("Bass"), QStringLiteral("EQ5")), QStringLiteral("-64"));
    // Bass was stored with 100 in EQ1, so the 0 shows that the save replaced the old bands and did
    // not only add the changed one.
    EXPECT_EQ(GetEQSetting(QStringLiteral("Bass"), QStringLiteral("EQ1")), QStringLiteral("0"));
    EXPECT_EQ(form->SelectedPreset(), QStringLiteral("Bass"));
    // The list selects the stored spelling, Bass, while the setting keeps the name as typed; since
    // names match in any case, either finds the preset.
    EXPECT_EQ(ReadSetting(QStringLiteral("EQPreset")), QStringLiteral("bass"));

    // An empty name saves nothing.
    form->cmdSavePreset_Click();
    handler.completed(QString());
    EXPECT_EQ(EQPresetNames().size(), 2);
}

TEST_F(EqualizerScreenTest, BandValuesOutliveTheScreenAndTheLookDefaults)
{
    // No equalizer keys in the skin: dark blue, yellow labels and ticks.
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 0, 128));
    // Windows colours keep red in the lowest byte and green in the next, so 0xFFFF is full red and
    // green: yellow.
    EXPECT_EQ(form->EQ[0]->tickColor(), 0xFFFF);
    EXPECT_EQ(form->lbl[8]->text(), QStringLiteral("8.0 kHz"));
    EXPECT_EQ(form->EQ[3]->elementColor(1), 0xFFFF);
    EXPECT_EQ(form->lstPresets->count(), 2);
    EXPECT_TRUE(form->SelectedPreset().isEmpty());

    form->SelectPreset(QStringLiteral("Air"));
    form->cmdLoadPreset_Click();
    // The form is placed on a black canvas of 1024 by 768 only to save a picture of it at its
    // place on the screen.
    QWidget canvas;
    canvas.resize(1024, 768);
    canvas.setStyleSheet(QStringLiteral("background: black;"));
    form->setParent(&canvas);
    form->move(TwipsToPixels(kScreenHostLeftTwips), TwipsToPixels(1620));
    form->show();
    EXPECT_TRUE(canvas.grab().save(
        QDir(testsupport::OutputFolder(QStringLiteral("player"))).filePath(QStringLiteral("frmEQ.png"))));
    // Takes the form off the canvas again, which leaves the unique_ptr as its only owner.
    form->setParent(nullptr);

    // With the screen gone, the values live on in gintEQBand, and the new screen takes its sliders
    // from there.
    form.reset();
    EXPECT_EQ(gintEQBand, (EQBands{0, 0, 0, 0, 0, 0, 0, 10, 127}));
    frmEQ again;
    EXPECT_EQ(again.Bands()[8], 127);
}

TEST(EqualizerRealPlayerTest, BandGainsReadBackFromTheElementsWhileASongPlays)
{
    // Set before the audio control starts up, so that it is there to be read. A GStreamer fakesink
    // discards the sound, and sync=false lets it run without waiting for the clock.
    qputenv("VELMORA_AUDIO_SINK", "fakesink sync=false");
    QTemporaryDir dir;
    const QString song = dir.filePath(QStringLiteral("song.mp3"));
    ASSERT_TRUE(testsupport::MakeMp3(song, 2.0));
    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder folder;
    ResetNowPlayingAreaState();
    AudioControl control;
    control.InitDJSystem(2);
    playertest::ScopedAudioControl controlInPlace(&control);
    // The song plays on player 1 only; the loop below still expects the gains on both, so an idle
    // player has to take them too.
    ASSERT_EQ(control.LoadSoundFast(1, song), AudioControl::Ok);
    ASSERT_EQ(control.PlaySound(1), AudioControl::Ok);
    {
        // The inner block ends the screen before the song is stopped and before the audio control
        // it works with is destroyed.
        frmEQ form;
        form.EQ[2]->setValue(64);
        form.EQ[8]->setValue(-128);
        form.SetEQ();
        EXPECT_EQ(control.GetPlayerStatus(1), AudioControl::StatusPlaying);
        for (int player = 0; player < 2; ++player) {
            const auto gains = control.GetEqualizerGainsDb(player);
            // A slider value of 128 corresponds to 12 dB, so 64 gives 64 / 128 * 12 = 6 dB and
            // -128 gives -12 dB. The untouched first band stays at 0.
            EXPECT_NEAR(gains[2], 6.0, 1e-6);
            EXPECT_NEAR(gains[8], -12.0, 1e-6);
            EXPECT_NEAR(gains[0], 0.0, 1e-6);
        }
    }
    control.StopSound(1);
    ResetNowPlayingAreaState();
}

} // namespace

// A right press on a band slider, a band label or the background runs the
// look menu to its end; the chosen item recolours all nine bands.
TEST_F(EqualizerScreenTest, RightPressesRunTheLookMenuThroughThePrompts)
{
    options.Set(gblnShowMenus, true);
    testsupport::LookMenuScope menus;
    menus.colour = QColor(255, 0, 0);
    // The press lands on the fourth slider, but the last one is checked, which shows that the
    // colour went beyond the slider pressed.
    menus.Choose(QStringLiteral("mnuSliderColors"), form->EQ[3]);
    EXPECT_EQ(menus.lastMenu, form->mnuColor);
    EXPECT_EQ(menus.shown, QStringList({"Sliders Color", "Ticks Color", "Labels Color", "Labels Font"}));
    // Red is 0x0000FF here and blue below is 0xFF0000, because Windows colours hold red in the
    // lowest byte.
    EXPECT_EQ(form->EQ[8]->backColor(), 0x0000FF);
    menus.Choose(QStringLiteral("mnuTickColor"), form->lbl[1]);
    EXPECT_EQ(form->EQ[0]->tickColor(), 0x0000FF);
    // A different colour for the third press, since the sliders are already red and another red
    // would prove nothing.
    menus.colour = QColor(0, 0, 255);
    menus.Choose(QStringLiteral("mnuSliderColors"), form.get());
    EXPECT_EQ(form->EQ[0]->backColor(), 0xFF0000);
    EXPECT_EQ(menus.menusOpened, 3);

    options.Set(gblnShowMenus, false);
    // With menus switched off the count must stay at the three opened before.
    menus.Choose(QStringLiteral("mnuSliderColors"), form->EQ[3]);
    EXPECT_EQ(menus.menusOpened, 3);
}

// The colour dialogs of the equalizer's look menu open on the colour in
// use, so that OK alone keeps it (they used to open on white).
TEST_F(EqualizerScreenTest, ColourDialogsOpenOnTheColourInUse)
{
    // Three different colours, so that a dialog opened on another item's colour is noticed. The
    // first is uneven in its bytes and shows up a wrong byte order: 0x336699 is red 0x99, green
    // 0x66 and blue 0x33.
    form->ApplySlidersColor(0x336699);
    form->ApplyTickColor(0x00FF00);
    form->ApplyLabelsColor(0x0000FF);
    const std::pair<const char*, void (frmEQ::*)()> items[] = {
        {"sliders", &frmEQ::mnuSliderColors_Click},
        {"ticks", &frmEQ::mnuTickColor_Click},
        {"labels", &frmEQ::mnuLabelColor_Click},
    };
    // In the same order as the items above, because the loop walks both with one counter.
    const QColor expected[] = {FromWinColor(0x336699), FromWinColor(0x00FF00), FromWinColor(0x0000FF)};
    int i = 0;
    for (const auto& [name, item] : items) {
        // Starts as an invalid colour, so an item that never opened a dialog fails the comparison.
        QColor shown;
        // Reads the real dialog once it is up, then cancels it.
        QTimer poll;
        // The click does not return until its dialog closes, so the dialog has to be answered from
        // a timer that fires inside its event loop. It repeats because the first ticks may come
        // before the dialog is the active modal window.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
                shown = dialog->currentColor();
                dialog->reject();
            }
        });
        // Has to start before the click, which blocks until the timer has rejected the dialog.
        poll.start(20);
        (form.get()->*item)();
        EXPECT_EQ(shown, expected[i++]) << name;
    }
    EXPECT_EQ(form->EQ[0]->backColor(), 0x336699); // cancelled: nothing changed
}
