// The music libraries page and the settings configuration files: listing,
// the round trip, hostile files, and the load / save settings page.
#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "player/options/OptionNumbers.h"
#include "player/options/SettingsFiles.h"
#include "player/options/frmOptionsGeneral.h"
#include "player/options/frmOptionsLoadSaveSettings.h"
#include "player/options/frmOptionsMusicLibraries.h"
#include "player/shell/KeyboardScreen.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/OptionPageFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include <sqlite3.h>
#include <utility>

#include <algorithm>

using namespace testsupport;

namespace {

using LibrariesPage = OptionPageTest;

// Adds two skin folders to the option page set-up, because a settings file can name an active skin
// and one without a folder is refused. Write and Config build the files the tests load.
class SettingsFiles : public OptionPageTest {
protected:
    void SetUp() override
    {
        OptionPageTest::SetUp();
        QDir().mkpath(folder.FilePath(QStringLiteral("Skins/Classic")));
        QDir().mkpath(folder.FilePath(QStringLiteral("Skins/Neon")));
    }
    // Replaces a file of the same name and returns its full path. The file closes when the
    // function ends, so the caller can load it at once. EXPECT is used because a fatal assertion
    // cannot stand in a function that returns a value.
    QString Write(const QString& name, const QByteArray& text)
    {
        const QString path = folder.FilePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
};

// Wraps the rows in the root element without escaping or checking them, so that tests can also
// pass in broken or refused markup.
QByteArray Config(const QByteArray& rows)
{
    return "<Settings>\r\n" + rows + "</Settings>\r\n";
}

} // namespace

TEST_F(LibrariesPage, ListsLibraryTablesAndMakesTheChosenOneCurrent)
{
    // Created out of alphabetical order, so the sorted list below cannot be the order of creation.
    FixtureLibrary jazz(folder, QStringLiteral("Jazz"));
    FixtureLibrary second(folder, QStringLiteral("MusicLibrary2"));
    FixtureLibrary first(folder, QStringLiteral("MusicLibrary1"));
    ASSERT_TRUE(jazz.IsValid() && second.IsValid() && first.IsValid());
    // With no current library stored, the page has to choose for itself. It takes MusicLibrary1
    // although Jazz heads the list, and sets the running value as soon as it opens.
    WriteSetting(QStringLiteral("CurrentMusicLibrary"), QString());
    auto* page = Open<frmOptionsMusicLibraries>(12);
    ASSERT_NE(page, nullptr);
    QStringList shown;
    for (int i = 0; i < page->lstAutoDJLibraries->count(); ++i)
        shown << page->lstAutoDJLibraries->item(i)->text();
    EXPECT_EQ(shown, (QStringList{"Jazz", "MusicLibrary1", "MusicLibrary2"}));
    EXPECT_EQ(page->lstAutoDJLibraries->currentItem()->text(), QStringLiteral("MusicLibrary1"));
    EXPECT_EQ(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary1"));
    SaveOptionPicture(*page, QStringLiteral("frmOptionsMusicLibraries"));

    // Row 0 is Jazz, a different library from the one the page chose, so the save has something to
    // change.
    page->lstAutoDJLibraries->setCurrentRow(0);
    page->cmdOK_Click();
    EXPECT_EQ(ReadSetting(QStringLiteral("CurrentMusicLibrary")), QStringLiteral("Jazz"));
    EXPECT_EQ(gstrCurrentMusicLibrary, QStringLiteral("Jazz"));
    // Counted from before the page opened, so opening it causes no refresh of its own.
    EXPECT_EQ(services.refreshes, 1);
}

TEST_F(SettingsFiles, ListingKeepsRealNames)
{
    // The capital ending must be recognised. The text file and the directory named folder.vlm
    // below must both be passed over, which leaves two entries out of four.
    Write(QStringLiteral("Party.VLM"), Config(""));
    Write(QStringLiteral("quiet.vlm"), Config(""));
    Write(QStringLiteral("notes.txt"), "x");
    QDir().mkpath(folder.FilePath(QStringLiteral("folder.vlm")));
    const auto entries = ListSettingsFiles(folder.Path());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, QStringLiteral("Party"));
    // The name drops the ending for display, while file keeps the exact spelling, which is needed
    // to open it where file names are case-sensitive.
    EXPECT_EQ(entries[0].file, QStringLiteral("Party.VLM"));
    EXPECT_EQ(entries[1].name, QStringLiteral("quiet"));

    // Each refused name is told what is wrong with it. A name that begins
    // with a dot would be saved as a hidden file the list never shows.
    const std::pair<QString, const char*> refused[] = {
        {QString(), "Please enter a name"},
        {QStringLiteral(".."), "cannot begin with a dot"},
        {QStringLiteral(".party"), "cannot begin with a dot"},
        {QStringLiteral("a/b"), "cannot contain a slash (/) or a backslash"},
        {QStringLiteral("a\\b"), "cannot contain a slash (/) or a backslash"},
        {QStringLiteral(" lead"), "cannot begin or end with a blank"},
        {QStringLiteral("trail "), "cannot begin or end with a blank"},
        {QStringLiteral("tab\there"), "cannot contain control characters"},
        {QString(65, QLatin1Char('x')), "at most 64 characters"},
    };
    // Looks for a part of the message, so the wording around it may change. The last name has 65
    // characters, one more than the limit.
    for (const auto& [name, why] : refused)
        EXPECT_TRUE(CheckConfigurationName(name).contains(QLatin1String(why)))
            << name.toStdString() << ": " << CheckConfigurationName(name).toStdString();
    // A dot is refused only at the front: inside or at the end it is accepted, as are letters
    // outside ASCII.
    for (const QString& good : {QStringLiteral("Friday Night ü"), QStringLiteral("party.."), QStringLiteral("a.b")})
        EXPECT_TRUE(CheckConfigurationName(good).isEmpty()) << good.toStdString();
    // The save checks the name itself and does not rely on the page. Unchecked, ".." plus the
    // ending would have made the file "...vlm" looked for below.
    EXPECT_TRUE(SaveSettingsConfiguration(folder.Path(), QStringLiteral("..")).contains(QStringLiteral("dot")));
    EXPECT_FALSE(QFileInfo::exists(folder.FilePath(QStringLiteral("...vlm"))));
}

TEST_F(SettingsFiles, RoundTripKeepsValuesButNeverThePassword)
{
    // Holds the characters XML treats specially, letters outside ASCII, and both kinds of line
    // break. A parser turns a raw CR LF into LF, so the CR comes back only if it was written as a
    // character reference.
    const QString tricky = QStringLiteral("a & <b> \"c\" 'd' ü €\r\nline two\n");
    WriteSetting(QStringLiteral("AutoDJPlaylist"), tricky);
    WriteSetting(QStringLiteral("ActiveSkin"), QStringLiteral("Classic"));
    WriteSetting(QStringLiteral("AutoDJ"), QStringLiteral("True"));
    WriteSetting(QStringLiteral("Password"), QStringLiteral("pbkdf2-sha256$1$00$00"));
    options.Set(gstrActiveSkin, QStringLiteral("Classic"));
    WriteSkinSetting(QStringLiteral("Classic"), QStringLiteral("AnimateLogo"), QStringLiteral("True"));
    // Begins with a small a. The "Animate" prefix is matched with its case, so this row must not
    // reach the file.
    WriteSkinSetting(QStringLiteral("Classic"), QStringLiteral("animateOther"), QStringLiteral("True"));
    // An empty string means success; otherwise the returned text is the reason for the failure.
    ASSERT_EQ(SaveSettingsConfiguration(folder.Path(), QStringLiteral("Friday ü")), QString());

    QFile file(folder.FilePath(QStringLiteral("Friday ü.vlm")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Checks for the element and, on the next line, for the value, so a password saved under
    // another name would be caught too.
    EXPECT_FALSE(text.contains("<Password "));
    EXPECT_FALSE(text.contains("pbkdf2"));
    EXPECT_FALSE(text.contains("animateOther"));
    EXPECT_TRUE(text.contains("<AnimateLogo SkinSetting=\"Y\">True</AnimateLogo>"));
    EXPECT_TRUE(text.contains("&amp; &lt;b&gt;"));

    // The stored values are changed between save and load; without that, the checks below would
    // pass even if the load did nothing.
    WriteSetting(QStringLiteral("AutoDJPlaylist"), QStringLiteral("changed"));
    WriteSetting(QStringLiteral("AutoDJ"), QStringLiteral("False"));
    WriteSkinSetting(QStringLiteral("Classic"), QStringLiteral("AnimateLogo"), QStringLiteral("False"));
    ASSERT_EQ(LoadSettingsConfiguration(file.fileName()), QString());
    EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJPlaylist")), tricky);
    // The load must refresh the running settings along with the table, as the player would
    // otherwise go on with the old values.
    EXPECT_EQ(gstrAutoDJPlaylist, tricky);
    EXPECT_TRUE(gblnAutoDJ);
    EXPECT_EQ(ReadSkinSetting(QStringLiteral("Classic"), QStringLiteral("AnimateLogo")), QStringLiteral("True"));
    EXPECT_EQ(ReadSetting(QStringLiteral("Password")), QStringLiteral("pbkdf2-sha256$1$00$00"));

    // A link in a configuration's place is refused, never written through.
    const QString outside = Write(QStringLiteral("outside.txt"), "outside");
    // The link has the very name the save would use. Opening it for writing would overwrite the
    // file it points to.
    ASSERT_TRUE(QFile::link(outside, folder.FilePath(QStringLiteral("Linked.vlm"))));
    EXPECT_FALSE(SaveSettingsConfiguration(folder.Path(), QStringLiteral("Linked")).isEmpty());
    QFile kept(outside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Reads the target itself, because an error message alone would not show that its contents
    // were spared.
    EXPECT_EQ(kept.readAll(), QByteArray("outside"));
}

// The save wrote only the settings the player knows, so the Configurator's
// settings, the volume, the EQ preset, the update check and the Auto DJ and
// search day counts never came back from a saved file. Every row but the
// password is saved now; a row the load would refuse (a value out of its
// range left by an older version, a name no element can have) is left out
// and named, so the file the player wrote always loads back.
TEST_F(SettingsFiles, EveryRowButTheSecretsIsSavedAndTheFileLoadsBack)
{
    // A mix of a path with an ampersand, a format with percent signs, switches, numbers and free
    // text, so that escaping and range checks are exercised together.
    const std::vector<std::pair<QString, QString>> saved = {
        {"MusicPath", "/srv/music & more"}, {"WatchFolders", "True"},      {"CreateLog", "False"},
        {"BlankTagFormat", "%A - %T"},      {"AutoLaunch", "True"},        {"VolumeLevel", "35"},
        {"EQPreset", "Bass Boost"},         {"AutoCheckNewVersion", "True"}, {"AutoDJNewDays", "9"},
        {"NewDaysSearch", "21"},            {"LockSongScrollbar", "True"}, {"UseSkins", "True"},
    };
    for (const auto& [name, value] : saved)
        WriteSetting(name, value);
    WriteSetting(QStringLiteral("Password"), QStringLiteral("pbkdf2-sha256$1$00$00"));
    // A second secret beside the password. Neither appears in leftOut below, so secrets are
    // withheld without being named, unlike rows that were refused.
    WriteSetting(QStringLiteral("CoverServiceToken"), QStringLiteral("OPERATORS-OWN-KEY"));
    WriteSetting(QStringLiteral("CrossFadeSeconds"), QStringLiteral("-5")); // as the General page once stored it
    // XML element names cannot contain a blank, so this row has no form in the file.
    ExecuteSQLCommand(QStringLiteral("INSERT INTO Settings (SettingName, SettingValue) VALUES ('Bad Name', 'x')"),
                      Db::Settings);
    // XML 1.0 cannot carry this control character, not even as a character reference, so the row
    // has to be left out.
    WriteSetting(QStringLiteral("Bell"), QStringLiteral("ring\x07"));
    QStringList leftOut;
    ASSERT_EQ(SaveSettingsConfiguration(folder.Path(), QStringLiteral("Everything"), &leftOut), QString());
    // The names come back sorted, not in the order in which the rows were stored.
    EXPECT_EQ(leftOut, (QStringList{"Bad Name", "Bell", "CrossFadeSeconds"}));
    QFile file(folder.FilePath(QStringLiteral("Everything.vlm")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("pbkdf2")) << "the password's hash left the program folder";
    EXPECT_FALSE(text.contains("OPERATORS-OWN-KEY")) << "the cover service key left the program folder";

    // Every saved row is overwritten first, so one missing from the file would still read "0"
    // after the load.
    for (const auto& [name, value] : saved)
        WriteSetting(name, QStringLiteral("0"));
    ASSERT_EQ(LoadSettingsConfiguration(folder.FilePath(QStringLiteral("Everything.vlm"))), QString());
    for (const auto& [name, value] : saved)
        EXPECT_EQ(ReadSetting(name), value) << name.toStdString();
    // A load leaves the stored password alone, just as the save leaves it out.
    EXPECT_EQ(ReadSetting(QStringLiteral("Password")), QStringLiteral("pbkdf2-sha256$1$00$00"));
    EXPECT_TRUE(gblnLockSongScroll);

    // A file of an earlier version names the lock as the page once did.
    WriteSetting(QStringLiteral("LockSongScrollbar"), QStringLiteral("False"));
    // The old name LockSongScroll is translated on loading: the value goes to LockSongScrollbar,
    // and the old name gets no row of its own.
    ASSERT_EQ(LoadSettingsConfiguration(
                  Write(QStringLiteral("old.vlm"), Config("<LockSongScroll SkinSetting=\"N\">True</LockSongScroll>"))),
              QString());
    EXPECT_EQ(ReadSetting(QStringLiteral("LockSongScrollbar")), QStringLiteral("True"));
    EXPECT_EQ(ReadSetting(QStringLiteral("LockSongScroll")), QString());
}

// The file carries every row of the active skin whose name begins with
// "Animate", the player's switches and any other, and no row of another
// skin, in another case or of another kind. A row the load would refuse (a
// switch that is no Boolean, a name no element can have, a character XML
// cannot carry) is left out and named; what was written loads back whole.
TEST_F(SettingsFiles, TheSkinsAnimationRowsTravelAndLoadBackWhole)
{
    // The stored row and the running setting both name Classic, so the save and the load agree on
    // whose animation rows travel.
    WriteSetting(QStringLiteral("ActiveSkin"), QStringLiteral("Classic"));
    options.Set(gstrActiveSkin, QStringLiteral("Classic"));
    // Names the player does not use as switches may hold free text or a number.
    // AnimateTop20Button, set to "perhaps" below, is a real switch and is held to True or False.
    const std::vector<std::pair<QString, QString>> travelling = {
        {"AnimateLogo", "True"},
        {"AnimateNowPlayingButton", "False"},
        {"AnimateSparkles", "slow & <steady>"},
        {"AnimateVersion2", "7"},
    };
    for (const auto& [name, value] : travelling)
        WriteSkinSetting(QStringLiteral("Classic"), name, value);
    WriteSkinSetting(QStringLiteral("Classic"), QStringLiteral("AnimateTop20Button"), QStringLiteral("perhaps"));
    WriteSkinSetting(QStringLiteral("Classic"), QStringLiteral("Animate Slowly"), QStringLiteral("True"));
    WriteSkinSetting(QStringLiteral("Classic"), QStringLiteral("AnimateBell"), QStringLiteral("ring\x07"));
    WriteSkinSetting(QStringLiteral("Classic"), QStringLiteral("animateLower"), QStringLiteral("True"));
    WriteSkinSetting(QStringLiteral("Classic"), QStringLiteral("ButtonColor"), QStringLiteral("255"));
    // Belongs to another skin, so it must stay out although its name begins with "Animate".
    WriteSkinSetting(QStringLiteral("Neon"), QStringLiteral("AnimateGlow"), QStringLiteral("True"));
    QStringList leftOut;
    ASSERT_EQ(SaveSettingsConfiguration(folder.Path(), QStringLiteral("Animated"), &leftOut), QString());
    // Lists the rows that should have travelled but could not. animateLower, ButtonColor and
    // Neon's row were never due to travel, so they are absent from the file and from this list.
    EXPECT_EQ(leftOut, (QStringList{"Animate Slowly", "AnimateBell", "AnimateTop20Button"}));

    QFile file(folder.FilePath(QStringLiteral("Animated.vlm")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Pins the exact line: three blanks of indent, the mark, the escaped text and a CR LF ending.
    EXPECT_TRUE(text.contains("   <AnimateSparkles SkinSetting=\"Y\">slow &amp; &lt;steady&gt;</AnimateSparkles>\r\n"));
    EXPECT_TRUE(text.contains("   <AnimateVersion2 SkinSetting=\"Y\">7</AnimateVersion2>\r\n"));
    EXPECT_LT(text.indexOf("<AnimateLogo "), text.indexOf("<AnimateVersion2 "));
    for (const char* absent : {"animateLower", "ButtonColor", "AnimateGlow", "perhaps"})
        EXPECT_FALSE(text.contains(absent)) << absent;
    QString error;
    // Parses the saved bytes without applying them, to check how each element is classed. The four
    // travelling rows must count as skin animation, and no element may be of the passed-over kind.
    const auto parsed = ParseSettingsFile(text, &error);
    ASSERT_TRUE(parsed) << error.toStdString();
    EXPECT_EQ(std::count_if(parsed->elements.begin(), parsed->elements.end(),
                            [](const SettingsElement& e) { return e.kind == SettingsElement::SkinAnimation; }),
              qsizetype(travelling.size()));
    EXPECT_TRUE(std::none_of(parsed->elements.begin(), parsed->elements.end(),
                             [](const SettingsElement& e) { return e.kind == SettingsElement::PassedOver; }));

    // Resets the values in the table, so a row that reads correctly afterwards was written by the
    // load.
    for (const auto& [name, value] : travelling)
        WriteSkinSetting(QStringLiteral("Classic"), name, QStringLiteral("False"));
    // Removing one row makes the load insert as well as update. Skin rows are kept in the main
    // database and settings in their own, hence Db::Main.
    ExecuteSQLCommand(QStringLiteral("DELETE FROM Skins WHERE SettingName = 'AnimateSparkles'"), Db::Main);
    ASSERT_EQ(LoadSettingsConfiguration(file.fileName()), QString());
    for (const auto& [name, value] : travelling)
        EXPECT_EQ(ReadSkinSetting(QStringLiteral("Classic"), name), value) << name.toStdString();
    // The row added by the load belongs to Classic alone, not to every skin.
    EXPECT_FALSE(FindSkinSetting(QStringLiteral("Neon"), QStringLiteral("AnimateSparkles")).has_value());
}

// The General page took a negative crossfade that a settings file then
// refused. Each number has one range, which the pages and the load share.
TEST_F(SettingsFiles, APageAndAFileTakeTheSameNumbers)
{
    // One typed number with the verdict that both the page's check and the file parser must give.
    struct Case {
        const char* setting;
        const char* typed;
        bool taken;
    };
    // The cases sit at the edges: a crossfade of 0 is allowed but -5 is not, minutes start at 1,
    // and DisplayNewDays accepts a negative number that AutoDJDisplayNewDays and AutoDJNewDays
    // would not.
    const Case cases[] = {
        {"CrossFadeSeconds", "-5", false}, {"CrossFadeSeconds", "0", true},   {"DisplayNewDays", "-3", true},
        {"NowPlayingSeconds", "0", false}, {"AutoDJMinutes", "0", false},     {"AutoDJMinutes", "1", true},
        {"AutoDJDisplayNewDays", "0", false}, {"AutoDJNewDays", "0", false},
    };
    // Starts before the loop so that reports raised by refused numbers are collected here instead
    // of shown.
    ReportCapture capture;
    for (const Case& c : cases) {
        const QString setting = QLatin1String(c.setting), typed = QLatin1String(c.typed);
        EXPECT_EQ(CheckTypedSetting(typed, setting, NumberRounding::Down, setting).has_value(), c.taken)
            << c.setting << " " << c.typed;
        QString error;
        // Built by hand and not by a save, since a save would leave a refused number out of the
        // file.
        const QByteArray row = "<" + QByteArray(c.setting) + " SkinSetting=\"N\">" + c.typed + "</" + c.setting + ">";
        EXPECT_EQ(ParseSettingsFile(Config(row), &error).has_value(), c.taken) << c.setting << " " << c.typed;
    }

    // The General page refuses the negative crossfade and writes nothing.
    WriteSetting(QStringLiteral("CrossFadeSeconds"), QStringLiteral("4"));
    auto* page = Open<frmOptionsGeneral>(1);
    ASSERT_NE(page, nullptr);
    page->txtCrossFadeSecs->setText(QStringLiteral("-5"));
    // The loop above may already have filled the capture, so only the growth by one is checked.
    const size_t reports = capture.reports.size();
    EXPECT_FALSE(page->cmdSave_Click());
    EXPECT_EQ(capture.reports.size(), reports + 1);
    // The table still holds the 4 written before, so the refused save wrote nothing for this
    // setting.
    EXPECT_EQ(ReadSetting(QStringLiteral("CrossFadeSeconds")), QStringLiteral("4"));
    // Zero is the lowest crossfade accepted. It goes from the page to the table, out to a file and
    // back, which shows that a number the page takes is one the load takes too.
    page->txtCrossFadeSecs->setText(QStringLiteral("0"));
    EXPECT_TRUE(page->cmdSave_Click());
    ASSERT_EQ(SaveSettingsConfiguration(folder.Path(), QStringLiteral("General")), QString());
    EXPECT_EQ(LoadSettingsConfiguration(folder.FilePath(QStringLiteral("General.vlm"))), QString());
    EXPECT_EQ(ReadSetting(QStringLiteral("CrossFadeSeconds")), QStringLiteral("0"));
}

// A file refused whole changes nothing: neither the table nor the running
// settings. Values the option pages refuse are refused in a file too.
TEST_F(SettingsFiles, RefusedFilesApplyNothing)
{
    WriteSetting(QStringLiteral("AutoDJPlaylist"), QStringLiteral("kept"));
    options.Set(gstrAutoDJPlaylist, QStringLiteral("kept"));
    // A valid row placed ahead of the bad one in most cases. A load that applied rows as it read
    // them would already have stored "lost" before meeting the error.
    const QByteArray good = "   <AutoDJPlaylist SkinSetting=\"N\">lost</AutoDJPlaylist>\r\n";
    // Each entry is meant to be refused for one reason. The oversize file, for example, is
    // well-formed and holds a valid row, so its more than 10 MB of blanks are all that is wrong
    // with it. The label names the case when a check fails.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"malformed", "<Settings><AutoDJPlaylist SkinSetting=\"N\">lost</Settings>"},
        {"doctype", "<!DOCTYPE Settings [<!ENTITY x \"lost\">]>" + Config("<AutoDJPlaylist SkinSetting=\"N\">&x;</AutoDJPlaylist>")},
        {"oversize", Config(good + QByteArray(10 * 1024 * 1024, ' '))},
        {"missing skin", Config(good + "<ActiveSkin SkinSetting=\"N\">../../etc</ActiveSkin>")},
        {"bad library", Config(good + "<CurrentMusicLibrary SkinSetting=\"N\">x; DROP TABLE Settings</CurrentMusicLibrary>")},
        {"bad Boolean", Config(good + "<AutoDJ SkinSetting=\"N\">perhaps</AutoDJ>")},
        {"bad switch", Config(good + "<AnimateLogo SkinSetting=\"Y\">perhaps</AnimateLogo>")},
        {"other root", "<Other>" + good + "</Other>"},
        {"nested", Config("<AutoDJPlaylist SkinSetting=\"N\"><x/>lost</AutoDJPlaylist>")},
        {"no seconds", Config(good + "<NowPlayingSeconds SkinSetting=\"N\">0</NowPlayingSeconds>")},
        {"no minutes", Config(good + "<AutoDJMinutes SkinSetting=\"N\">0</AutoDJMinutes>")},
        {"negative price", Config(good + "<CreditsPerSong SkinSetting=\"N\">-2</CreditsPerSong>")},
        {"price off the list", Config(good + "<CreditsPerPlayNow SkinSetting=\"N\">26</CreditsPerPlayNow>")},
        {"negative fade", Config(good + "<CrossFadeSeconds SkinSetting=\"N\">-5</CrossFadeSeconds>")},
        {"negative saver", Config(good + "<ScreenSaverScrollSeconds SkinSetting=\"N\">-1</ScreenSaverScrollSeconds>")},
        {"key credits", Config(good + "<CreditKey2Credits SkinSetting=\"N\">-4</CreditKey2Credits>")},
        {"huge name", Config(good + "<" + QByteArray(300, 'x') + " SkinSetting=\"N\">1</" + QByteArray(300, 'x') + ">")},
    };
    ReportCapture capture;
    for (const auto& [label, text] : cases) {
        // The same name is used each time, so every case replaces the file of the one before.
        const QString path = Write(QStringLiteral("hostile.vlm"), text);
        EXPECT_FALSE(LoadSettingsConfiguration(path).isEmpty()) << label;
        // Table and running setting are checked separately, because a load could change one
        // without the other.
        EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJPlaylist")), QStringLiteral("kept")) << label;
        EXPECT_EQ(gstrAutoDJPlaylist, QStringLiteral("kept")) << label;
    }
    // The load hands the reason back to its caller and shows no report of its own.
    EXPECT_TRUE(capture.reports.empty());
    // A file without ActiveSkin keeps the skin in use for its skin rows.
    options.Set(gstrActiveSkin, QStringLiteral("Neon"));
    // Uses the same valid row as the refused files, now in a file with nothing wrong. The skin row
    // must go to Neon, the skin in use.
    const QString path = Write(QStringLiteral("plain.vlm"), Config(good + "<AnimateLogo SkinSetting=\"Y\">True</AnimateLogo>"));
    EXPECT_EQ(LoadSettingsConfiguration(path), QString());
    EXPECT_EQ(ReadSkinSetting(QStringLiteral("Neon"), QStringLiteral("AnimateLogo")), QStringLiteral("True"));
}

// Settings only in the file are added; the password and elements with
// another mark are passed over while the rest loads. The status line counts
// every element, 0% for the first of 200 and 100% for the last.
TEST_F(SettingsFiles, ExtraSettingsAreAddedOddElementsPassedOverAndTheLoadCounted)
{
    WriteSetting(QStringLiteral("Password"), QStringLiteral("pbkdf2-sha256$1$00$00"));
    WriteSetting(QStringLiteral("AutoDJ"), QStringLiteral("False"));
    options.Set(gstrActiveSkin, QStringLiteral("Neon"));
    // Nine elements stand here by hand, and the fillers numbered 10 to 200 add 191, which makes
    // the 200 that the percentages below count on.
    QByteArray rows = "<ActiveSkin SkinSetting=\"N\">Neon</ActiveSkin>"
                      "<AutoDJPlaylist SkinSetting=\"N\">party</AutoDJPlaylist>"
                      "<LaterVersionSetting SkinSetting=\"N\">42</LaterVersionSetting>"
                      "<Password SkinSetting=\"N\">open</Password>"
                      "<AutoDJ>True</AutoDJ>"
                      "<AutoDJ SkinSetting=\"X\">True</AutoDJ>"
                      "<AutoDJ Mark=\"N\">False</AutoDJ>"
                      "<Logo SkinSetting=\"Y\">True</Logo>"
                      "<AnimateSparkles SkinSetting=\"Y\">True</AnimateSparkles>";
    // The mark "X" is neither a setting nor a skin row, so the fillers add to the count without
    // storing anything.
    for (int i = 10; i <= 200; ++i)
        rows += "<Filler" + QByteArray::number(i) + " SkinSetting=\"X\">1</Filler" + QByteArray::number(i) + ">";
    QStringList statuses;
    // Keeps just the progress lines; other status texts sent during the load would upset the
    // count.
    SetStatusSink([&](const QString& text) {
        if (text.startsWith(QLatin1String("Please Wait... Retrieving Settings... (")))
            statuses << text;
    });
    const QString loaded = LoadSettingsConfiguration(Write(QStringLiteral("extra.vlm"), Config(rows)));
    // The sink refers to a local list. It is removed before the first assertion that could end the
    // test early, so no later status text is written to a list that is gone.
    SetStatusSink({});
    ASSERT_EQ(loaded, QString());

    EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJPlaylist")), QStringLiteral("party"));
    EXPECT_EQ(gstrAutoDJPlaylist, QStringLiteral("party"));
    // A setting the player does not know is stored all the same, unlike elements with an odd mark.
    EXPECT_EQ(ReadSetting(QStringLiteral("LaterVersionSetting")), QStringLiteral("42"));
    EXPECT_EQ(ReadSetting(QStringLiteral("Password")), QStringLiteral("pbkdf2-sha256$1$00$00"));
    EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJ")), QStringLiteral("False")); // the first attribute is the mark
    // Marked as a skin setting, but its name does not begin with "Animate", so it is passed over.
    EXPECT_FALSE(FindSkinSetting(QStringLiteral("Neon"), QStringLiteral("Logo")).has_value());
    EXPECT_EQ(ReadSkinSetting(QStringLiteral("Neon"), QStringLiteral("AnimateSparkles")), QStringLiteral("True"));
    EXPECT_EQ(ReadSetting(QStringLiteral("Filler10")), QString());

    // One status line per element, passed over or not. The first is 1 of 200, or 0.5%, and shows
    // as 0%; the hundredth, at index 99, is exactly 50%.
    ASSERT_EQ(statuses.size(), 200);
    EXPECT_EQ(statuses.front(), QStringLiteral("Please Wait... Retrieving Settings... (0%)"));
    EXPECT_EQ(statuses[99], QStringLiteral("Please Wait... Retrieving Settings... (50%)"));
    EXPECT_EQ(statuses.back(), QStringLiteral("Please Wait... Retrieving Settings... (100%)"));
}

// With a database held by another program the load once stored the
// settings, then failed on the skin rows after a long wait, with the
// table changed and the running settings not. Now it applies whole or not
// at all, after one bounded wait, and says why.
TEST_F(SettingsFiles, ABusyDatabaseChangesNothing)
{
    WriteSetting(QStringLiteral("CreditsPerSong"), QStringLiteral("1"));
    options.Set(gintCreditsPerSong, 1);
    options.Set(gstrActiveSkin, QStringLiteral("Neon"));
    WriteSkinSetting(QStringLiteral("Neon"), QStringLiteral("AnimateLogo"), QStringLiteral("True"));
    const QString path = Write(QStringLiteral("busy.vlm"),
                               Config("<CreditsPerSong SkinSetting=\"N\">3</CreditsPerSong>"
                                      "<AnimateLogo SkinSetting=\"Y\">False</AnimateLogo>"));
    // Locks one database at a time and leaves the other free, so neither half may be applied when
    // the other cannot be.
    for (const auto& [file, db] : {std::pair{"Velmora81.mdb", Db::Main}, std::pair{"VLMRSettings.mdb", Db::Settings}}) {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(folder.FilePath(QLatin1String(file))).constData(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes SQLite's write lock at once without changing anything. Another
        // connection cannot start writing until the rollback.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << file;
        // Shortened to 20 milliseconds on both connections, since the load writes to both and
        // either could be the one that waits.
        for (Db each : {Db::Main, Db::Settings})
            sqlite3_busy_timeout(DatabaseConnection(each), 20); // do not wait out the lock
        ReportCapture capture;
        const QString error = LoadSettingsConfiguration(path);
        // Back to five seconds before the checks, so a failing one cannot leave the short wait
        // behind.
        for (Db each : {Db::Main, Db::Settings})
            sqlite3_busy_timeout(DatabaseConnection(each), 5000);
        // Gives up the lock and closes the second connection before the next turn locks the other
        // database.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_TRUE(error.contains(QStringLiteral("busy"))) << file << ": " << error.toStdString();
        EXPECT_TRUE(capture.reports.empty()) << file;
        // Three places could have changed: the settings table, the running value and the skin's
        // row. The checks cover them in that order.
        EXPECT_EQ(ReadSetting(QStringLiteral("CreditsPerSong")), QStringLiteral("1")) << file;
        EXPECT_EQ(gintCreditsPerSong, 1) << file;
        EXPECT_EQ(ReadSkinSetting(QStringLiteral("Neon"), QStringLiteral("AnimateLogo")), QStringLiteral("True")) << file;
    }
    // The same file loads once the lock is gone, which shows that the lock was the only thing in
    // its way.
    ASSERT_EQ(LoadSettingsConfiguration(path), QString());
    EXPECT_EQ(ReadSetting(QStringLiteral("CreditsPerSong")), QStringLiteral("3"));
    EXPECT_EQ(gintCreditsPerSong, 3);
    EXPECT_EQ(ReadSkinSetting(QStringLiteral("Neon"), QStringLiteral("AnimateLogo")), QStringLiteral("False"));
}

TEST_F(SettingsFiles, PageSavesLoadsAndDeletes)
{
    // Written before the page opens, so it is in the list from the start; its capital ending must
    // not hide it.
    Write(QStringLiteral("Party.VLM"), Config("   <AutoDJPlaylist SkinSetting=\"N\">party</AutoDJPlaylist>\r\n"));
    auto* page = Open<frmOptionsLoadSaveSettings>(13);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->lstSavedSettings->count(), 1);
    // The page opens with no file selected, which is what makes the load and delete below do
    // nothing.
    EXPECT_TRUE(page->SelectedFile().isEmpty());
    page->cmdLoad_Click(); // nothing selected: nothing happens
    page->cmdDelete_Click();
    EXPECT_EQ(page->lstSavedSettings->count(), 1);

    // What the keyboard's Enter in the settings-name mode does. A value the
    // file cannot carry is named to the operator.
    WriteSetting(QStringLiteral("CrossFadeSeconds"), QStringLiteral("-5"));
    {
        ReportCapture capture;
        // Runs the handler registered for this keyboard mode, so the name arrives as typed text
        // would and no keyboard screen is needed.
        KeyboardModeHandlerOf(kKeyboardSettingsName).completed(QStringLiteral("Quiet"));
        ASSERT_EQ(capture.reports.size(), 1u);
        // The details hold the left-out setting's name and nothing else. The file is still
        // written, as the next checks show, so the report is a notice and not a failed save.
        EXPECT_EQ(capture.reports[0].details, QStringLiteral("CrossFadeSeconds"));
        EXPECT_FALSE(capture.reports[0].fatal);
    }
    EXPECT_TRUE(QFile::exists(folder.FilePath(QStringLiteral("Quiet.vlm"))));
    // The open page picks up the new file without being opened again.
    EXPECT_EQ(page->lstSavedSettings->count(), 2);
    SaveOptionPicture(*page, QStringLiteral("frmOptionsLoadSaveSettings"));

    page->lstSavedSettings->setCurrentRow(0); // Party
    page->cmdLoad_Click();
    EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJPlaylist")), QStringLiteral("party"));
    // Party is still selected after the load. The delete must use the real spelling, Party.VLM,
    // because "Party.vlm" can be another file where names are case-sensitive.
    page->cmdDelete_Click();
    EXPECT_FALSE(QFile::exists(folder.FilePath(QStringLiteral("Party.VLM"))));
    // Quiet is left, so the list follows the deletion without removing anything else.
    EXPECT_EQ(page->lstSavedSettings->count(), 1);
}
