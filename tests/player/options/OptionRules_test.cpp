// The option pages' rules: typed numbers, the general page's writes, the
// credit page's key chain and key list, and the skin folders.
#include "common/FileHelpers.h"
#include "common/PlayerSettings.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsStore.h"
#include "platform/Contrast.h"
#include "platform/WinColor.h"
#include "player/base/KeyNames.h"
#include "player/options/CreditOptions.h"
#include "player/options/GeneralOptions.h"
#include "player/options/NewSkinLook.h"
#include "player/options/OptionNumbers.h"
#include "player/options/SkinFolders.h"
#include "skins/ClassicSkinArt.h"
#include "tests/support/PlantedLinks.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <utility>

#include <gtest/gtest.h>

using namespace testsupport;

// TypedWholeNumber reads a number from the front of what was typed and answers nullopt when the
// result lies outside the allowed range. Text with no number in front counts as 0 and is not
// refused.
TEST(OptionNumbers, TypedTextsGiveTheirLeadingNumber)
{
    struct Case {
        const char* text;
        NumberRounding rounding;
        std::optional<int> expected;
    };
    // Reading stops at the first character that cannot belong to the number, so "12abc" gives 12,
    // but blanks and tabs are skipped even between digits, so " 1 2\t3" gives 123. HalfToEven
    // sends a tie to the even neighbour: 7.5 becomes 8 and 6.5 becomes 6, while Down turns 7.9
    // into 7. With no bounds given, 32767 still passes, and 99999 and -32769 are refused.
    const Case cases[] = {
        {"12abc", NumberRounding::Down, 12}, {"7.9", NumberRounding::Down, 7},   {"-3", NumberRounding::Down, -3},
        {"", NumberRounding::Down, 0},       {"abc", NumberRounding::Down, 0},   {" 1 2\t3", NumberRounding::Down, 123},
        {"7.5", NumberRounding::HalfToEven, 8}, {"6.5", NumberRounding::HalfToEven, 6},
        {"99999", NumberRounding::Down, std::nullopt}, {"-32769", NumberRounding::Down, std::nullopt},
        {"32767", NumberRounding::Down, 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedWholeNumber(QString::fromLatin1(c.text), c.rounding), c.expected) << c.text;
    // The two extra arguments are the least and greatest value allowed. 0 is within the default
    // range but below the least value of 1 given here, so it is refused.
    EXPECT_EQ(TypedWholeNumber(QStringLiteral("0"), NumberRounding::Down, 1, 32767), std::nullopt);
}

TEST(OptionNumbers, ARefusedNumberIsReportedNotFatal)
{
    // The capture must exist before the check runs, since it collects the reports and the program
    // exits that happen while it is alive.
    ReportCapture capture;
    EXPECT_FALSE(CheckTypedNumber(QStringLiteral("99999"), QStringLiteral("Days Ago"), NumberRounding::Down));
    // This has to stop the test when it fails, because the next line reads the first report.
    ASSERT_EQ(capture.reports.size(), 1u);
    EXPECT_FALSE(capture.reports[0].fatal);
    EXPECT_EQ(capture.exits, 0);
}

// The page wrote the song-progress lock under a name start-up never read,
// so the lock was lost at every restart. Every value the page saves must
// come back under the same name (the update check's is read by the splash).
TEST(GeneralOptions, EverySavedValueIsReadBackAtStartUp)
{
    // The program folder is set up before any setting is written, so the rows go to a temporary
    // place.
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    ScopedOptions options;
    options.Reset();
    // The values play the part of what the page holds when it is saved. Each toggle's index is
    // also its slot in the toggles array, so setting them through the table leaves no listed
    // toggle out.
    GeneralValues values;
    for (const GeneralToggle& toggle : GeneralToggles())
        values.toggles[toggle.index] = true;
    values.displayNewDays = 12;
    values.crossFadeSeconds = 7;
    values.listByTrack = values.albumCovers12 = true;
    // The same name and text pairs that the page's save produces are stored one by one, so a wrong
    // name in that list shows up below as a value that did not come back.
    for (const auto& [name, text] : GeneralSettingWrites(values))
        WriteSetting(name, text);

    // Resetting the globals between writing and reading makes the checks below depend on the
    // stored rows, not on values still in memory. ReadSavedSettings has to come before
    // ApplySavedSettings, which sets the globals from what was read.
    options.Reset();
    ReadSavedSettings();
    ApplySavedSettings();
    // The variable of toggle 16 is not compared, so this loop says nothing about whether that one
    // comes back. The setting's name is printed on failure to show which row was lost.
    for (const GeneralToggle& toggle : GeneralToggles())
        if (toggle.index != 16)
            EXPECT_TRUE(*toggle.variable) << toggle.setting;
    EXPECT_EQ(gintDisplayNewDays, 12);
    EXPECT_EQ(gintCrossFadeSeconds, 7);
    EXPECT_TRUE(gblnListByTrack && gblnAlbumCovers12);
    // The settings that were read live in a global, which would otherwise carry this test's rows
    // into the next one.
    garrSettings.clear();
}

TEST(GeneralOptions, SaveWritesTwentyFiveSettingsInOrder)
{
    // Toggles with an odd index are on and those with an even index are off, so a value written
    // under its neighbour's name is noticed. The first two rows show this: FullScreen is "True"
    // and ShowAlbumCoverFrames is "False".
    GeneralValues values;
    for (const GeneralToggle& toggle : GeneralToggles())
        values.toggles[toggle.index] = toggle.index % 2 == 1;
    values.displayNewDays = 12;
    // A negative number is passed on as it stands and becomes the text "-3". Building the rows
    // does not check ranges, so that has to happen before, as CheckTypedNumber does.
    values.crossFadeSeconds = -3;
    // albumCovers12 keeps its default of false, so rows 12 and 13 must differ. Had both been set,
    // a mix-up of the two names would go unseen.
    values.listByTrack = true;
    const auto writes = GeneralSettingWrites(values);
    // The two numbers follow directly after the toggle they belong to: DisplayNewDays after
    // DisplayNew, and CrossFadeSeconds after CrossFade. A new setting shifts the rows behind it,
    // and the positions checked further down have to move with it.
    const QStringList expected{
        "FullScreen",        "ShowAlbumCoverFrames", "ShowToolTips",       "UseAllCaps",        "PopupConfirmation",
        "DisplayNew",        "DisplayNewDays",       "ShowSongDurations",  "ShowQueueIndicator", "ShowTop20TimesPlayed",
        "ReverseNames",      "LockSongScrollbar",    "ListByTrack",        "AlbumCovers12",     "OneClickPlay",
        "AutoShuffle",       "ReturnAfterPlay",      "AllowRepeats",       "CrossFade",         "CrossFadeSeconds",
        "TimeToggleDisable", "SaveQueue",            "AutoCheckNewVersion", "MouseOverSound",   "MouseClickSound"};
    // The loop below takes its length from the writes, so a longer result would read past the end
    // of the expected names if the test went on.
    ASSERT_EQ(writes.size(), 25u);
    for (size_t i = 0; i < writes.size(); ++i)
        EXPECT_EQ(writes[i].first, expected[int(i)]) << i;
    EXPECT_EQ(writes[0].second, QStringLiteral("True"));
    EXPECT_EQ(writes[1].second, QStringLiteral("False"));
    EXPECT_EQ(writes[6].second, QStringLiteral("12"));
    EXPECT_EQ(writes[12].second, QStringLiteral("True"));
    EXPECT_EQ(writes[13].second, QStringLiteral("False"));
    EXPECT_EQ(writes[19].second, QStringLiteral("-3"));
}

TEST(GeneralOptions, RecasedCoverCaptions)
{
    struct Case {
        const char* caption;
        bool allCaps;
        const char* expected;
    };
    // In capitals mode, outer blanks are trimmed and "&amp;" becomes a plain "&", while the "&" in
    // "ac&dc" stays as it is. A caption that starts with a comma comes back empty. In the other
    // mode the first letter of a word is large and the rest small, so "cd" ends as "Cd" and not
    // "CD".
    const Case cases[] = {
        {"ac&dc live", true, "AC&DC LIVE"},
        {" night moves ", true, "NIGHT MOVES"},
        {"rock &amp; roll", true, "ROCK & ROLL"},
        {", leading comma", true, ""},
        {"NIGHT moves", false, "Night Moves"},
        {"cd covers", false, "Cd Covers"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecasedCoverCaption(QLatin1String(c.caption), c.allCaps), QLatin1String(c.expected)) << c.caption;
}

TEST(GeneralOptions, RestyledCaptions)
{
    // This whole caption is an exception and keeps its "CD". The next line shows that the
    // exception does not cover other captions with the same word, since "CD covers" becomes "Cd
    // Covers".
    EXPECT_EQ(RestyledCaption(QStringLiteral("Browse By CD Cover"), false), QStringLiteral("Browse By CD Cover"));
    EXPECT_EQ(RestyledCaption(QStringLiteral("CD covers"), false), QStringLiteral("Cd Covers"));
    // The tab inside the caption is dropped and not turned into a blank, so the two parts join up
    // as "TOP20".
    EXPECT_EQ(RestyledCaption(QStringLiteral(" top\t20 "), true), QStringLiteral("TOP20"));
    EXPECT_EQ(RestyledCaption(QStringLiteral("now PLAYING"), false), QStringLiteral("Now Playing"));
    // The number of positions is the number of steps a pane's slide takes. Panes 1 and 2 take 17
    // steps, while pane 3 takes 25 and comes to rest at 2588.
    EXPECT_EQ(PaneSlidePositions(1).size(), 17u);
    EXPECT_EQ(PaneSlidePositions(2).size(), 17u);
    EXPECT_EQ(PaneSlidePositions(3).size(), 25u);
    EXPECT_EQ(PaneSlidePositions(3).back(), 2588);
    // 800 by 601 is one row taller than the 4:3 shape, since 800 * 3 / 4 is 600, and the toggle is
    // locked. 1024 by 768 is exactly 4:3 and leaves it free.
    EXPECT_TRUE(FullScreenToggleLocked(800, 601));
    EXPECT_FALSE(FullScreenToggleLocked(1024, 768));
}

TEST(CreditOptions, KeyListAndStoredCodesRoundTrip)
{
    // The count guards the list as a whole, as the cases below try just a few of its entries.
    ASSERT_EQ(CreditKeyNames().size(), 58);
    struct Case {
        const char* entry;
        int code;
    };
    // Both directions are checked with the same pair, because the page shows an entry for a stored
    // code and stores a code for a chosen entry. If the two disagreed, a saved key would come back
    // as another one. Letters and digits use their character codes, such as 65 for "A" and 49 for
    // "1".
    for (const Case& c : {Case{"Insert", 45}, Case{"A", 65}, Case{"1", 49}, Case{"Spacebar", 32},
                          Case{"Backspace", 8}, Case{"F3", 114}}) {
        EXPECT_EQ(KeyNameToCode(QString::fromLatin1(c.entry)), c.code) << c.entry;
        EXPECT_EQ(CreditKeyEntry(c.code), QString::fromLatin1(c.entry)) << c.code;
    }
    // Code 0 stands for no key chosen and gives an empty entry, not a name.
    EXPECT_EQ(CreditKeyEntry(0), QString());
}

TEST(CreditOptions, KeyChain)
{
    // Credit mode on with key 1 stored off: key 1 opens on, key 2 stays off.
    CreditChain chain = CreditChain::Loaded(true, {false, false, true, true, false});
    EXPECT_TRUE(chain.rows[1].buttonOn && chain.rows[1].buttonEnabled && chain.rows[1].listsLive);
    EXPECT_FALSE(chain.rows[2].buttonEnabled);
    EXPECT_TRUE(chain.pricesLive);

    // All four keys start on, so the click on key 2 has something to switch off behind it. A key
    // depends on the one before it, which is why keys 3 and 4 both lose their state, their button
    // and their lists.
    chain = CreditChain::Loaded(true, {false, true, true, true, true});
    chain.ClickKey(2, false);
    for (int n = 3; n <= 4; ++n)
        EXPECT_FALSE(chain.rows[size_t(n)].buttonOn || chain.rows[size_t(n)].buttonEnabled || chain.rows[size_t(n)].listsLive);
    EXPECT_TRUE(chain.rows[3].buttonEnabled == false);
    // Switching key 2 on again offers key 3 but does not bring back its earlier state. The
    // operator has to switch the later keys on one after the other.
    chain.ClickKey(2, true);
    EXPECT_TRUE(chain.rows[3].buttonEnabled);
    EXPECT_FALSE(chain.rows[3].buttonOn);

    // Leaving credit mode clears the keys from the first one on and makes the prices dead as well.
    chain.ClickCreditMode(false);
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(chain.rows[size_t(n)].buttonOn || chain.rows[size_t(n)].buttonEnabled);
    EXPECT_FALSE(chain.pricesLive);
    // Entering credit mode switches key 1 on by itself, which makes key 2 available but leaves it
    // off. The earlier state of the four keys is not remembered across the two clicks.
    chain.ClickCreditMode(true);
    EXPECT_TRUE(chain.rows[1].buttonOn && chain.rows[2].buttonEnabled && !chain.rows[2].buttonOn);

    // First use: nothing stored.
    chain = CreditChain::Loaded(false, {});
    EXPECT_FALSE(chain.rows[1].buttonEnabled || chain.pricesLive);
}

TEST(CreditOptions, WritesAndPriceDefaults)
{
    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    // The globals are set through the scoped options, not assigned directly, so that the change
    // stays within this test. Zero is the value to be replaced, so a default seen afterwards must
    // come from the load.
    options.Set(gintCreditsPerSong, 0);
    options.Set(gintCreditsPerTopSong, 0);
    options.Set(gintCreditsPerPlayNow, 0);
    // A stored price of 0 is not taken as it stands: loading turns it into 1. For the top song
    // nothing is stored here, and the check asks just for a price above zero.
    WriteSetting(QStringLiteral("CreditsPerSong"), QStringLiteral("0"));
    LoadCreditSettings();
    EXPECT_EQ(gintCreditsPerSong, 1);
    EXPECT_EQ(gintCreditsPerTopSong > 0, true);

    // As in the chain, slot 0 of these lists is unused. Key 1 has code 45 and 5 credits, while key
    // 2 has code 65 and no credits chosen.
    CreditValues values;
    values.creditMode = false;
    values.keyCode = {0, 45, 65, 0, 0};
    values.keyCredits = {QString(), QStringLiteral("5"), QString(), QString(), QString()};
    const auto writes = CreditSettingWrites(values);
    // The rows are read by position below, so a wrong count has to end the test first.
    ASSERT_EQ(writes.size(), 16u);
    EXPECT_EQ(writes[0], std::make_pair(QStringLiteral("CreditMode"), QStringLiteral("False")));
    // The rows are grouped by kind and not by key: the code of key 1 is at position 5, its credits
    // are at 9, and those of key 2 follow at 10. The prices come last.
    EXPECT_EQ(writes[5], std::make_pair(QStringLiteral("CreditKey1"), QStringLiteral("45")));
    EXPECT_EQ(writes[9], std::make_pair(QStringLiteral("CreditKey1Credits"), QStringLiteral("5")));
    // A credit amount that was never chosen is stored as empty text, not as "0", and its row is
    // still written.
    EXPECT_EQ(writes[10], std::make_pair(QStringLiteral("CreditKey2Credits"), QString()));
    EXPECT_EQ(writes[15].first, QStringLiteral("CreditsPerPlayNow"));
}

// Gives each test a program folder of its own. It holds a Skins folder with two empty skins,
// Classic and Night, and an Items folder to copy from, with one file at its top and one in a
// subfolder. The tests add files and links to these as they need them, and nothing carries over
// from one test to the next.
class SkinFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here also keeps the test body from running, so no test works with paths in a
        // folder that was not made.
        ASSERT_TRUE(folder.IsValid());
        root = folder.FilePath(QStringLiteral("Skins"));
        // mkpath creates missing parents as well, so this line also makes the Skins folder itself.
        QDir().mkpath(root + QStringLiteral("/Classic"));
        QDir().mkpath(root + QStringLiteral("/Night"));
        source = folder.FilePath(QStringLiteral("Items"));
        QDir().mkpath(source + QStringLiteral("/sub"));
        Write(source + QStringLiteral("/Logo.gif"));
        Write(source + QStringLiteral("/sub/deep.bmp"));
    }
    // The folder of the path must exist already, as opening a file does not create it. The default
    // content is for tests that care just whether the file is there. A failed ASSERT leaves this
    // function but not the test that called it.
    static void Write(const QString& path, const QByteArray& bytes = "x")
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when it goes out of scope at the end of this function, so its bytes
        // are in place before the caller copies or reads it.
        file.write(bytes);
    }
    TempProgramFolder folder;
    // Both paths are empty until SetUp has filled them in.
    QString root;
    QString source;
};

TEST_F(SkinFolderTest, NamesOfNewSkins)
{
    // The existing names are handed in, so the name check needs no look at the disk. They are
    // compared without regard to case, which is why "night" is refused below.
    const QStringList existing{QStringLiteral("Classic"), QStringLiteral("Night")};
    // An empty answer means the name is accepted, otherwise it is the text to show. A blank inside
    // a name is fine.
    EXPECT_TRUE(CheckNewSkinName(QStringLiteral("Sunset Blue"), existing).isEmpty());
    // Each refused name is told what is wrong with it.
    const std::pair<QString, const char*> refused[] = {
        {QString(), "Please enter a name"},
        {QStringLiteral("  "), "Please enter a name"},
        {QStringLiteral("a/b"), "cannot contain a slash (/) or a backslash"},
        {QStringLiteral("a\\b"), "cannot contain a slash (/) or a backslash"},
        {QStringLiteral(".."), "cannot be \".\" or \"..\""},
        {QStringLiteral("."), "cannot be \".\" or \"..\""},
        {QStringLiteral("night"), "already exists"},
        {QStringLiteral("tab\tname"), "cannot contain control characters"},
        {QStringLiteral(" lead"), "cannot begin or end with a blank"},
        {QString(65, QLatin1Char('x')), "at most 64 characters"},
    };
    for (const auto& [name, why] : refused)
        EXPECT_TRUE(CheckNewSkinName(name, existing).contains(QLatin1String(why)))
            << name.toStdString() << ": " << CheckNewSkinName(name, existing).toStdString();
    // Together with the refused name of 65 characters this fixes the limit: 64 is the longest name
    // allowed.
    EXPECT_TRUE(CheckNewSkinName(QString(64, QLatin1Char('x')), existing).isEmpty());
}

TEST_F(SkinFolderTest, CreateCopiesTheWholeFolderAndStoresItsWholeLook)
{
    // The answer follows the same rule as the name check: empty text for success, otherwise the
    // reason.
    EXPECT_TRUE(CreateSkinFolder(source, root, QStringLiteral("Sunset"), QStringLiteral("Tahoma"), 255).isEmpty());
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/Sunset/Logo.gif")));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/Sunset/sub/deep.bmp")));
    // The look is stored as settings under the skin's name and not in its folder. The colour 255
    // is kept as decimal text.
    EXPECT_EQ(ReadSkinSetting(QStringLiteral("Sunset"), QStringLiteral("DefaultFont")), QStringLiteral("Tahoma"));
    EXPECT_EQ(ReadSkinSetting(QStringLiteral("Sunset"), QStringLiteral("ScrollbarColor")), QStringLiteral("255"));
    // The folder is built under this staging name first, and the name must be gone once the skin
    // stands under its own.
    EXPECT_FALSE(QDir(root + QStringLiteral("/.new-Sunset")).exists());
    // Every row the Classic skin has, so no screen falls back to its own
    // frame colour (one frame colour everywhere and after a restart).
    for (const auto& [name, value] : ClassicSkinRows())
        EXPECT_TRUE(FindSkinSetting(QStringLiteral("Sunset"), name).has_value()) << name.toStdString();
}

// Every text colour of a new skin reads on the skin's own backgrounds, for
// dark, light and middling chosen colours on dark, light or unknown
// background pictures.
TEST(NewSkinLook, EveryTextReadsOnItsBackground)
{
    // White and black leave room for contrast on one side alone, and the mid grey lies between
    // them, so a rule that always lightens or always darkens the text would fail for some of
    // these.
    const QColor chosens[] = {QColor(0xE0, 0x60, 0x20), QColor(20, 27, 45), Qt::white, Qt::black,
                              QColor(0x80, 0x00, 0x00), QColor(0x80, 0x80, 0x80), QColor(0xFF, 0xFF, 0x00)};
    // The empty list stands for a picture whose colours are unknown. The others give colours found
    // in one picture, and text must be readable on all of them at once. With seven chosen colours
    // this makes 28 combinations.
    const std::vector<QColor> backdrops[] = {{}, {QColor(12, 16, 28), QColor(30, 40, 64)}, {QColor(0xF0, 0xEE, 0xE0)},
                                             {QColor(0x90, 0x20, 0x20), QColor(0x50, 0x10, 0x10)}};
    const char* texts[] = {"CmdArtistsTextColor", "RemainingTimeTextColor", "ElapsedTimeTextColor",
                           "ArtistLabelTextColor", "TitleLabelTextColor", "AlbumLabelTextColor", "YearLabelTextColor",
                           "VolumeLabelTextColor", "SongRemainingLabelTextColor", "SongRemainingCountTextColor",
                           "NowPlayingGenreLabelTextColor", "NowPlayingCommentTitleLabelTextColor",
                           "NowPlayingCommentTextLabelTextColor", "MainBorderColor"};
    for (const QColor& chosen : chosens) {
        for (const std::vector<QColor>& backdrop : backdrops) {
            std::map<QString, QColor> rows;
            for (const auto& [name, value] : NewSkinRows(QStringLiteral("Tahoma"), chosen, backdrop))
                rows[name] = FromWinColor(value.toLongLong());
            const std::string where =
                chosen.name().toStdString() + " on " + (backdrop.empty() ? "its own" : backdrop[0].name().toStdString());
            // Looking up a missing name in the map would add an invalid colour without a word, so
            // the background is proved to be there before it is compared with.
            ASSERT_EQ(rows.count(QStringLiteral("MainBackColor")), 1u) << where;
            // The chosen colour itself is kept unchanged for the scrollbar. It is the other
            // colours that give way to reach the contrast.
            EXPECT_EQ(rows[QStringLiteral("ScrollbarColor")], chosen) << where;
            for (const char* text : texts) {
                const QColor colour = rows[QString::fromLatin1(text)];
                // The skin's plain background colour is checked even when the picture's colours
                // are known, so a text has to be readable on both.
                EXPECT_GE(ContrastRatio(colour, rows[QStringLiteral("MainBackColor")]), kMinimumContrast)
                    << text << ' ' << where;
                for (const QColor& behind : backdrop)
                    EXPECT_GE(ContrastRatio(colour, behind), kMinimumContrast) << text << ' ' << where;
            }
            // The queue text is measured against the chosen colour and not against the background,
            // so it may need another colour than the texts above.
            EXPECT_GE(ContrastRatio(rows[QStringLiteral("QueueTextColor")], chosen), kMinimumContrast) << where;
        }
    }
}

TEST_F(SkinFolderTest, FailedCreationWritesNothing)
{
    // A source equal to the Skins root (the new folder would be inside it),
    // a missing source, and a name that exists in another case.
    EXPECT_FALSE(CreateSkinFolder(root, root, QStringLiteral("Loop"), {}, 0).isEmpty());
    EXPECT_FALSE(CreateSkinFolder(folder.FilePath(QStringLiteral("Missing")), root, QStringLiteral("Gone"), {}, 0).isEmpty());
    EXPECT_FALSE(CreateSkinFolder(source, root, QStringLiteral("NIGHT"), {}, 0).isEmpty());
    // NIGHT is not looked up here, because on a file system that ignores case the lookup would
    // find the Night folder made in SetUp.
    for (const char* name : {"Loop", "Gone"}) {
        EXPECT_FALSE(QDir(root + QLatin1Char('/') + QLatin1String(name)).exists()) << name;
        EXPECT_FALSE(FindSkinSetting(QString::fromLatin1(name), QStringLiteral("DefaultFont")).has_value()) << name;
    }
}

TEST_F(SkinFolderTest, UpdateCopiesTheTableAndReportsMissingFiles)
{
    ASSERT_EQ(SkinUpdateFiles().size(), 91u);
    // The table pairs the name in the source folder with the name in the skin, and the two can
    // differ: ButtonTexture.bmp arrives as ButtonTextureRectangle.bmp.
    EXPECT_EQ(SkinUpdateFiles()[2], std::make_pair(QStringLiteral("ButtonTexture.bmp"), QStringLiteral("ButtonTextureRectangle.bmp")));
    // Logo.gif is skipped because SetUp has written it already. That leaves EQ5.jpg as the one
    // file of the table that is missing, so exactly one failure is expected.
    for (const auto& [from, into] : SkinUpdateFiles())
        if (from != QLatin1String("EQ5.jpg") && from != QLatin1String("Logo.gif"))
            Write(source + QLatin1Char('/') + from);
    // This file is not in the table, so the update has to leave it behind. An update copies by the
    // table, unlike the creation of a skin, which copies the whole folder.
    Write(source + QStringLiteral("/Other.bmp"));
    // The result lists the source paths that could not be copied. The missing file does not stop
    // the others, as the checks below show.
    const QStringList failed = UpdateSkinFiles(source, root + QStringLiteral("/Night"));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].endsWith(QStringLiteral("EQ5.jpg")));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/Night/ButtonTextureRectangle.bmp")));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/Night/Logo.gif")));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/Night/Other.bmp")));
}

// An update whose source is the skin's own folder (however it is spelled)
// once removed every picture before copying it onto itself.
TEST_F(SkinFolderTest, UpdateFromTheSkinsOwnFolderKeepsItsPictures)
{
    const QString skin = root + QStringLiteral("/Night");
    // The two pictures have different contents, so the test notices an emptied file as well as a
    // swapped one.
    Write(skin + QStringLiteral("/Logo.gif"), "night logo");
    Write(skin + QStringLiteral("/EQ1.jpg"), "night eq");
    ASSERT_TRUE(QFile::link(skin, folder.FilePath(QStringLiteral("NightLink"))));
    // The same folder is given directly, by a path that goes up and down again, and through a
    // link. Comparing the path texts would recognise just the first, so the folders behind them
    // have to be compared.
    for (const QString& from : {skin, root + QStringLiteral("/../Skins/Night"), folder.FilePath(QStringLiteral("NightLink"))}) {
        // Night holds just two of the table's 91 files, yet no failure is reported. Updating a
        // skin from itself is therefore treated as nothing to do, and not as a copy with many
        // missing files.
        EXPECT_TRUE(UpdateSkinFiles(from, skin).isEmpty()) << from.toStdString();
        for (const auto& [file, bytes] : {std::pair{"/Logo.gif", "night logo"}, std::pair{"/EQ1.jpg", "night eq"}}) {
            QFile picture(skin + QLatin1String(file));
            ASSERT_TRUE(picture.open(QIODevice::ReadOnly)) << from.toStdString() << file;
            EXPECT_EQ(picture.readAll(), QByteArray(bytes));
        }
    }

    // A picture that cannot be copied keeps the old one; a link standing in
    // the skin folder is refused and its target left alone.
    Write(source + QStringLiteral("/EQ1.jpg"), "new eq");
    ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/Background.jpg"))); // a folder, no picture
    Write(skin + QStringLiteral("/Background.jpg"), "night background");
    Write(folder.FilePath(QStringLiteral("outside.bmp")), "outside");
    // The link stands where the update wants to put Button.bmp. Writing through it would change a
    // file outside the skin folder.
    ASSERT_TRUE(QFile::link(folder.FilePath(QStringLiteral("outside.bmp")), skin + QStringLiteral("/Button.bmp")));
    Write(source + QStringLiteral("/Button.bmp"), "new button");
    const QStringList failed = UpdateSkinFiles(source, skin);
    // The source also lacks most of the table's files, and those are reported too, so the test
    // looks for the two names and does not count the list.
    EXPECT_TRUE(failed.contains(source + QStringLiteral("/Background.jpg")));
    EXPECT_TRUE(failed.contains(source + QStringLiteral("/Button.bmp")));
    QFile background(skin + QStringLiteral("/Background.jpg")), eq(skin + QStringLiteral("/EQ1.jpg")),
        outside(folder.FilePath(QStringLiteral("outside.bmp")));
    // The contents are read back after the update: the old background survives its failed copy,
    // the new EQ1.jpg shows that the other files were still copied, and the outside file shows
    // that nothing was written through the link.
    ASSERT_TRUE(background.open(QIODevice::ReadOnly) && eq.open(QIODevice::ReadOnly) && outside.open(QIODevice::ReadOnly));
    EXPECT_EQ(background.readAll(), QByteArray("night background"));
    EXPECT_EQ(eq.readAll(), QByteArray("new eq"));
    EXPECT_EQ(outside.readAll(), QByteArray("outside"));
}

// A link planted on the staging name of a new skin: creating the skin once
// emptied the link's target and made the new skin a link to it.
TEST(SkinFolderLinks, CreatingASkinNeverFollowsALinkOnItsStagingName)
{
    TempProgramFolder folder;
    // The planted links bring their own Skins folder, so this test does not use the fixture. They
    // are placed inside the temporary folder, which has to be made first.
    PlantedLinks planted(folder.Path());
    ASSERT_TRUE(planted.IsValid());
    const QString source = folder.FilePath(QStringLiteral("Items"));
    QDir().mkpath(source);
    QFile logo(source + QStringLiteral("/Logo.gif"));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write("logo");
    // Closing writes the buffered bytes out. Without it the copy could read a file that is still
    // empty.
    logo.close();

    // Comparing with an empty text, and not just asking whether it is empty, prints the reason
    // when the creation fails.
    EXPECT_EQ(CreateSkinFolder(source, planted.SkinsRoot(), QStringLiteral("Planted"), QStringLiteral("Tahoma"), 255),
              QString());
    EXPECT_TRUE(planted.OutsideUntouched());
    const QFileInfo made(planted.SkinsRoot() + QStringLiteral("/Planted"));
    // isDir follows links, so a link to a folder would pass it too. The next check is what proves
    // that the skin is a real folder.
    EXPECT_TRUE(made.isDir());
    EXPECT_FALSE(made.isSymLink());
    EXPECT_TRUE(QFile::exists(made.filePath() + QStringLiteral("/Logo.gif")));
    // exists follows links and answers false for one whose target is gone, so a left-over broken
    // link is caught just by the isSymLink check.
    EXPECT_FALSE(QFileInfo(planted.SkinsRoot() + QStringLiteral("/.new-Planted")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(planted.SkinsRoot() + QStringLiteral("/.new-Planted")));
}

TEST_F(SkinFolderTest, DeletionRefusesCoreAndActiveSkinsAndNeverFollowsLinks)
{
    // The last argument lists the skins in use. Names are compared without regard to case, both
    // for the core skin and for those in use, and a match at any place in the list is enough to
    // refuse.
    EXPECT_EQ(DeleteSkinFolder(QStringLiteral("classic"), root, {QStringLiteral("Night")}).outcome, SkinDeletion::CoreSkin);
    EXPECT_EQ(DeleteSkinFolder(QStringLiteral("Night"), root, {QStringLiteral("NIGHT")}).outcome, SkinDeletion::ActiveSkin);
    EXPECT_EQ(DeleteSkinFolder(QStringLiteral("Night"), root, {QStringLiteral("Classic"), QStringLiteral("night")}).outcome,
              SkinDeletion::ActiveSkin);
    EXPECT_TRUE(QDir(root + QStringLiteral("/Night")).exists());

    // A skin folder that is a link to another folder: nothing behind it goes.
    ASSERT_TRUE(QFile::link(source, root + QStringLiteral("/Linked")));
    // The row is stored so that the test can see it survive: settings may go just when the folder
    // has gone.
    WriteSkinSetting(QStringLiteral("Linked"), QStringLiteral("DefaultFont"), QStringLiteral("Arial"));
    EXPECT_EQ(DeleteSkinFolder(QStringLiteral("Linked"), root, {QStringLiteral("Classic")}).outcome, SkinDeletion::Failed);
    EXPECT_TRUE(QFile::exists(source + QStringLiteral("/Logo.gif")));
    EXPECT_TRUE(FindSkinSetting(QStringLiteral("Linked"), QStringLiteral("DefaultFont")).has_value());

    // A hidden file keeps the folder and the rows.
    Write(root + QStringLiteral("/Night/a.bmp"));
    Write(root + QStringLiteral("/Night/.hidden"));
    WriteSkinSetting(QStringLiteral("Night"), QStringLiteral("DefaultFont"), QStringLiteral("Arial"));
    // The deletion is not undone when it gets stuck. The plain file a.bmp is already removed when
    // the hidden one stops it, while the folder and its settings stay, so the skin is still known
    // and the deletion can be tried again.
    SkinDeletionResult result = DeleteSkinFolder(QStringLiteral("Night"), root, {QStringLiteral("Classic")});
    EXPECT_EQ(result.outcome, SkinDeletion::Failed);
    EXPECT_TRUE(result.message.contains(QStringLiteral("could NOT be deleted")));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/Night/a.bmp")));
    EXPECT_TRUE(FindSkinSetting(QStringLiteral("Night"), QStringLiteral("DefaultFont")).has_value());

    QFile::remove(root + QStringLiteral("/Night/.hidden"));
    ASSERT_TRUE(QFile::link(source + QStringLiteral("/Logo.gif"), root + QStringLiteral("/Night/link.gif")));
    QFile::remove(root + QStringLiteral("/Night/link.gif"));
    // With the hidden file gone the same call succeeds, and now the settings go together with the
    // folder.
    result = DeleteSkinFolder(QStringLiteral("Night"), root, {QStringLiteral("Classic")});
    EXPECT_EQ(result.outcome, SkinDeletion::Deleted) << result.message.toStdString();
    EXPECT_FALSE(QDir(root + QStringLiteral("/Night")).exists());
    EXPECT_FALSE(FindSkinSetting(QStringLiteral("Night"), QStringLiteral("DefaultFont")).has_value());
}

TEST(SkinList, EntriesKeepTheFolderNameAndSkipDots)
{
    // Of the five names, the two dots and the empty one are dropped. The other two come back
    // sorted, so CLASSIC moves ahead of "night sky" although it was given after it.
    const auto entries = SkinListEntries({QStringLiteral("."), QStringLiteral(".."), QString(), QStringLiteral("night sky"),
                                          QStringLiteral("CLASSIC")});
    ASSERT_EQ(entries.size(), 2u);
    // The shown name is recased for reading, but the folder keeps its spelling from the disk, as
    // the shown one would not open it on a file system that minds case.
    EXPECT_EQ(entries[0].shown, QStringLiteral("Classic"));
    EXPECT_EQ(entries[0].folder, QStringLiteral("CLASSIC"));
    EXPECT_EQ(entries[1].shown, QStringLiteral("Night Sky"));
}
