// The music libraries page and the settings configuration files: listing,
// the round trip, hostile files, and the load / save settings page.
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "player/options/SettingsFiles.h"
#include "player/options/frmOptionsLoadSaveSettings.h"
#include "player/options/frmOptionsMusicLibraries.h"
#include "player/shell/KeyboardScreen.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/OptionPageFixture.h"

#include <QDir>
#include <QFile>
#include <QListWidget>

using namespace testsupport;

namespace {

using LibrariesPage = OptionPageTest;

class SettingsFiles : public OptionPageTest {
protected:
    void SetUp() override
    {
        OptionPageTest::SetUp();
        QDir().mkpath(folder.FilePath(QStringLiteral("Skins/Classic")));
        QDir().mkpath(folder.FilePath(QStringLiteral("Skins/Neon")));
    }
    QString Write(const QString& name, const QByteArray& text)
    {
        const QString path = folder.FilePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
};

QByteArray Config(const QByteArray& rows)
{
    return "<Settings>\r\n" + rows + "</Settings>\r\n";
}

} // namespace

TEST_F(LibrariesPage, ListsLibraryTablesAndMakesTheChosenOneCurrent)
{
    FixtureLibrary jazz(folder, QStringLiteral("Jazz"));
    FixtureLibrary second(folder, QStringLiteral("MusicLibrary2"));
    FixtureLibrary first(folder, QStringLiteral("MusicLibrary1"));
    ASSERT_TRUE(jazz.IsValid() && second.IsValid() && first.IsValid());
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

    page->lstAutoDJLibraries->setCurrentRow(0);
    page->cmdOK_Click();
    EXPECT_EQ(ReadSetting(QStringLiteral("CurrentMusicLibrary")), QStringLiteral("Jazz"));
    EXPECT_EQ(gstrCurrentMusicLibrary, QStringLiteral("Jazz"));
    EXPECT_EQ(services.refreshes, 1);
}

TEST_F(SettingsFiles, ListingKeepsRealNames)
{
    Write(QStringLiteral("Party.VLM"), Config(""));
    Write(QStringLiteral("quiet.vlm"), Config(""));
    Write(QStringLiteral("notes.txt"), "x");
    QDir().mkpath(folder.FilePath(QStringLiteral("folder.vlm")));
    const auto entries = ListSettingsFiles(folder.Path());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, QStringLiteral("Party"));
    EXPECT_EQ(entries[0].file, QStringLiteral("Party.VLM"));
    EXPECT_EQ(entries[1].name, QStringLiteral("quiet"));

    for (const QString& bad : {QString(), QStringLiteral("../up"), QStringLiteral("a/b"), QStringLiteral(" lead"),
                               QStringLiteral("tab\there"), QString(65, QLatin1Char('x'))})
        EXPECT_FALSE(CheckConfigurationName(bad).isEmpty()) << bad.toStdString();
    EXPECT_TRUE(CheckConfigurationName(QStringLiteral("Friday Night ü")).isEmpty());
}

TEST_F(SettingsFiles, RoundTripKeepsValuesButNeverThePassword)
{
    const QString tricky = QStringLiteral("a & <b> \"c\" 'd' ü €\r\nline two\n");
    WriteSetting(QStringLiteral("AutoDJPlaylist"), tricky);
    WriteSetting(QStringLiteral("ActiveSkin"), QStringLiteral("Classic"));
    WriteSetting(QStringLiteral("AutoDJ"), QStringLiteral("True"));
    WriteSetting(QStringLiteral("Password"), QStringLiteral("pbkdf2-sha256$1$00$00"));
    options.Set(gstrActiveSkin, QStringLiteral("Classic"));
    WriteSkinSetting(QStringLiteral("Classic"), QStringLiteral("AnimateLogo"), QStringLiteral("True"));
    WriteSkinSetting(QStringLiteral("Classic"), QStringLiteral("animateOther"), QStringLiteral("True"));
    ASSERT_EQ(SaveSettingsConfiguration(folder.Path(), QStringLiteral("Friday ü")), QString());

    QFile file(folder.FilePath(QStringLiteral("Friday ü.vlm")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("<Password "));
    EXPECT_FALSE(text.contains("pbkdf2"));
    EXPECT_FALSE(text.contains("animateOther"));
    EXPECT_TRUE(text.contains("<AnimateLogo SkinSetting=\"Y\">True</AnimateLogo>"));
    EXPECT_TRUE(text.contains("&amp; &lt;b&gt;"));

    WriteSetting(QStringLiteral("AutoDJPlaylist"), QStringLiteral("changed"));
    WriteSetting(QStringLiteral("AutoDJ"), QStringLiteral("False"));
    WriteSkinSetting(QStringLiteral("Classic"), QStringLiteral("AnimateLogo"), QStringLiteral("False"));
    ASSERT_EQ(LoadSettingsConfiguration(file.fileName()), QString());
    EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJPlaylist")), tricky);
    EXPECT_EQ(gstrAutoDJPlaylist, tricky);
    EXPECT_TRUE(gblnAutoDJ);
    EXPECT_EQ(ReadSkinSetting(QStringLiteral("Classic"), QStringLiteral("AnimateLogo")), QStringLiteral("True"));
    EXPECT_EQ(ReadSetting(QStringLiteral("Password")), QStringLiteral("pbkdf2-sha256$1$00$00"));
}

TEST_F(SettingsFiles, HostileFilesApplyNothing)
{
    WriteSetting(QStringLiteral("AutoDJPlaylist"), QStringLiteral("kept"));
    const QByteArray good = "   <AutoDJPlaylist SkinSetting=\"N\">lost</AutoDJPlaylist>\r\n";
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"malformed", "<Settings><AutoDJPlaylist SkinSetting=\"N\">lost</Settings>"},
        {"doctype", "<!DOCTYPE Settings [<!ENTITY x \"lost\">]>" + Config("<AutoDJPlaylist SkinSetting=\"N\">&x;</AutoDJPlaylist>")},
        {"oversize", Config(good + QByteArray(10 * 1024 * 1024, ' '))},
        {"unknown setting", Config(good + "<DropTables SkinSetting=\"N\">1</DropTables>")},
        {"password", Config(good + "<Password SkinSetting=\"N\">open</Password>")},
        {"missing skin", Config(good + "<ActiveSkin SkinSetting=\"N\">../../etc</ActiveSkin>")},
        {"bad library", Config(good + "<CurrentMusicLibrary SkinSetting=\"N\">x; DROP TABLE Settings</CurrentMusicLibrary>")},
        {"bad Boolean", Config(good + "<AutoDJ SkinSetting=\"N\">perhaps</AutoDJ>")},
        {"bad skin row", Config(good + "<Logo SkinSetting=\"Y\">True</Logo>")},
        {"no mark", Config(good + "<AutoDJ>True</AutoDJ>")},
        {"other root", "<Other>" + good + "</Other>"},
        {"nested", Config("<AutoDJPlaylist SkinSetting=\"N\"><x/>lost</AutoDJPlaylist>")},
    };
    ReportCapture capture;
    for (const auto& [label, text] : cases) {
        const QString path = Write(QStringLiteral("hostile.vlm"), text);
        EXPECT_FALSE(LoadSettingsConfiguration(path).isEmpty()) << label;
        EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJPlaylist")), QStringLiteral("kept")) << label;
    }
    // A file without ActiveSkin keeps the skin in use for its skin rows.
    options.Set(gstrActiveSkin, QStringLiteral("Neon"));
    const QString path = Write(QStringLiteral("plain.vlm"), Config(good + "<AnimateLogo SkinSetting=\"Y\">True</AnimateLogo>"));
    EXPECT_EQ(LoadSettingsConfiguration(path), QString());
    EXPECT_EQ(ReadSkinSetting(QStringLiteral("Neon"), QStringLiteral("AnimateLogo")), QStringLiteral("True"));
}

TEST_F(SettingsFiles, PageSavesLoadsAndDeletes)
{
    Write(QStringLiteral("Party.VLM"), Config("   <AutoDJPlaylist SkinSetting=\"N\">party</AutoDJPlaylist>\r\n"));
    auto* page = Open<frmOptionsLoadSaveSettings>(13);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->lstSavedSettings->count(), 1);
    EXPECT_TRUE(page->SelectedFile().isEmpty());
    page->cmdLoad_Click(); // nothing selected: nothing happens
    page->cmdDelete_Click();
    EXPECT_EQ(page->lstSavedSettings->count(), 1);

    // What the keyboard's Enter in the settings-name mode does.
    KeyboardModeHandlerOf(kKeyboardSettingsName).completed(QStringLiteral("Quiet"));
    EXPECT_TRUE(QFile::exists(folder.FilePath(QStringLiteral("Quiet.vlm"))));
    EXPECT_EQ(page->lstSavedSettings->count(), 2);
    SaveOptionPicture(*page, QStringLiteral("frmOptionsLoadSaveSettings"));

    page->lstSavedSettings->setCurrentRow(0); // Party
    page->cmdLoad_Click();
    EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJPlaylist")), QStringLiteral("party"));
    page->cmdDelete_Click();
    EXPECT_FALSE(QFile::exists(folder.FilePath(QStringLiteral("Party.VLM"))));
    EXPECT_EQ(page->lstSavedSettings->count(), 1);
}
