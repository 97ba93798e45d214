// The Configurator's Playlists and Password frames: one playlist per artist
// with safe file names, and the password set and cleared as a hash.
#include "common/Globals.h"
#include "common/OperatorPassword.h"
#include "common/PlayerSettings.h"
#include "common/PlaylistCodec.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "configurator/window/ArtistPlaylists.h"
#include "configurator/window/fraPassword.h"
#include "configurator/window/fraPlaylists.h"
#include "configurator/window/frmStartUp.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::FixtureLibrary;
using testsupport::Song;
using testsupport::TempProgramFolder;

// Each forbidden character turns into one underscore, so a name keeps its length: the slash, colon
// and question mark of "AC/DC: Live?" give "AC_DC_ Live_". Spaces and double quotes stay as they
// are.
TEST(ArtistPlaylists, FileNamesReplaceEveryPathAndWildcardCharacter)
{
    const std::pair<const char*, const char*> cases[] = {
        {"AC/DC: Live?", "AC_DC_ Live_"},
        {R"(a\b*c<d>e|f)", "a_b_c_d_e_f"},
        {R"(Say "Hi")", R"(Say "Hi")"},
        {"Plain", "Plain"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(MakeValidFileName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// Five songs go in and two playlists come out: one for AC/DC, one shared by Abba and abba. The
// hidden song adds no entry, and the artist ".." ends up in the failed list without stopping the
// run.
TEST(ArtistPlaylists, OnePlaylistPerArtistWithItsVisibleSongs)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    FixtureLibrary library(folder);
    auto hidden = Song(QStringLiteral("Abba"), QStringLiteral("Hidden"));
    // Display set to N is what makes this song invisible. Its artist has visible songs too, so the
    // Abba playlist still exists and only its item count shows the omission.
    hidden.Display = QStringLiteral("N");
    ASSERT_TRUE(library.Add({Song(QStringLiteral("AC/DC: Live?"), QStringLiteral("Thunder")),
                             Song(QStringLiteral("Abba"), QStringLiteral("SOS")),
                             Song(QStringLiteral("abba"), QStringLiteral("Waterloo")), hidden,
                             Song(QStringLiteral(".."), QStringLiteral("Up"))}));
    QTemporaryDir out;
    // The "lists" folder does not exist yet, so the call has to create it.
    const ArtistPlaylistsResult result =
        WriteArtistPlaylists(library.Table(), out.filePath(QStringLiteral("lists")), PlaylistKind::M3U);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.written, 2);
    // An artist whose name is no file name is reported, never written
    // above the folder.
    ASSERT_EQ(result.failed.size(), 1);
    // A failed entry starts with the artist's name, which tells the operator whose playlist is
    // missing.
    EXPECT_TRUE(result.failed.first().startsWith(QStringLiteral("..")));

    const QDir lists(out.filePath(QStringLiteral("lists")));
    // QDir::Name sorts by case here, so the capital C of "AC_DC_" comes before the small b of
    // "Abba". Adding QDir::IgnoreCase would swap the two.
    EXPECT_EQ(lists.entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("AC_DC_ Live_.m3u"), QStringLiteral("Abba.m3u")}));
    const PlaylistRead abba = ReadPlaylistFile(lists.filePath(QStringLiteral("Abba.m3u")));
    ASSERT_EQ(abba.Items.size(), 2u); // the hidden song is left out; case variants share one file
    EXPECT_EQ(abba.Items[0].Text.value_or(QString()), QStringLiteral("Abba - SOS"));
}

// All three artists turn into the file name AC_DC, so the later ones get a number. Sorted by name,
// the slash comes before the colon and the colon before the underscore. The artist really called
// AC_DC therefore comes last and gets "(3)", although it was added second.
TEST(ArtistPlaylists, ArtistsWhoseFileNamesMeetKeepOnePlaylistEach)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    FixtureLibrary library(folder);
    ASSERT_TRUE(library.Add({Song(QStringLiteral("AC/DC"), QStringLiteral("Thunderstruck")),
                             Song(QStringLiteral("AC_DC"), QStringLiteral("Tribute Song")),
                             Song(QStringLiteral("AC:DC"), QStringLiteral("Colon Song"))}));
    QTemporaryDir out;
    const ArtistPlaylistsResult result = WriteArtistPlaylists(library.Table(), out.path(), PlaylistKind::M3U);
    EXPECT_EQ(result.written, 3);
    EXPECT_TRUE(result.failed.isEmpty());
    // Taken in the order of the run (artists sorted by name).
    const std::pair<const char*, const char*> files[] = {
        {"AC_DC.m3u", "AC/DC - Thunderstruck"},
        {"AC_DC (2).m3u", "AC:DC - Colon Song"},
        {"AC_DC (3).m3u", "AC_DC - Tribute Song"},
    };
    // The written count alone would not show one playlist overwriting another; three files on disk
    // do.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 3);
    for (const auto& [file, song] : files) {
        const PlaylistRead list = ReadPlaylistFile(QDir(out.path()).filePath(QString::fromUtf8(file)));
        // This has to be an ASSERT, since the next line indexes the first item and an empty list
        // would be read out of bounds.
        ASSERT_EQ(list.Items.size(), 1u) << file;
        EXPECT_EQ(list.Items[0].Text.value_or(QString()), QString::fromUtf8(song)) << file;
    }
}

// 3000 songs make 1000 playlists, three songs to each artist, and the file of Artist 0001 is read
// back to confirm the three.
TEST(ArtistPlaylists, AThousandArtistsAsB4S)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    FixtureLibrary library(folder);
    ASSERT_TRUE(library.Add(testsupport::GenerateSongs(3000, 3, 1)));
    QTemporaryDir out;
    int told = 0;
    const ArtistPlaylistsResult result =
        WriteArtistPlaylists(library.Table(), out.path(), PlaylistKind::B4S, [&](const QString&) { ++told; });
    EXPECT_EQ(result.written, 1000);
    EXPECT_EQ(told, 1000);
    EXPECT_EQ(ReadPlaylistFile(QDir(out.path()).filePath(QStringLiteral("Artist 0001.b4s"))).Items.size(), 3u);
}

// A run that cannot start reports through the result's error, whereas a single artist that fails
// is listed in failed while error stays empty. The first name also carries SQL text and must be
// refused like any unknown library.
TEST(ArtistPlaylists, RefusesAMissingLibraryOrNoFormat)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    QTemporaryDir out;
    EXPECT_FALSE(WriteArtistPlaylists(QStringLiteral("NoSuch; DROP TABLE Settings"), out.path(), PlaylistKind::M3U)
                     .error.isEmpty());
    EXPECT_FALSE(WriteArtistPlaylists(QStringLiteral("MusicLibrary1"), out.path(), PlaylistKind::None).error.isEmpty());
}

// The handlers are called directly, without mouse events, and the steps build on each other: the
// stored password is seen, replaced, cleared, and then seen to be gone.
TEST(ConfiguratorFrames, PlaylistsAndPasswordFramesWork)
{
    testsupport::ScopedOptions options;
    TempProgramFolder folder(VelmoraProgram::Configurator);
    ASSERT_TRUE(folder.IsValid());
    FixtureLibrary library(folder);
    ASSERT_TRUE(library.Add({Song(QStringLiteral("Queen"), QStringLiteral("Bicycle"))}));
    options.Set(gstrCurrentMusicLibrary, library.Table());
    // A password the player stored; the Configurator never loads the
    // player's copy in memory.
    WriteSetting(QStringLiteral("Password"), HashOperatorPassword(QStringLiteral("gate")));
    options.Set(gstrPassword, QString());

    frmStartUp window;
    window.ShowFrame(QStringLiteral("Playlists"));
    fraPlaylists& playlists = *window.fraPlaylistsFrame;
    QTemporaryDir out;
    playlists.txtPlaylistFolder->setText(out.path());
    // Index 1 is the B4S entry, which is why the file looked for below ends in .b4s.
    playlists.cboPlaylistType->setCurrentIndex(1);
    playlists.cmdCreatePlaylists_Click();
    EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath(QStringLiteral("Queen.b4s"))));
    EXPECT_TRUE(playlists.lblPlaylistStatus->text().startsWith(QStringLiteral("1 Playlists Created")));
    window.resize(window.size());
    // The grab renders the window although it has not been shown yet. The picture is only saved
    // for viewing; nothing compares it.
    window.grab().save(testsupport::OutputFolder(QStringLiteral("configurator")) + QStringLiteral("/fraPlaylists.png"));

    window.ShowFrame(QStringLiteral("Password"));
    fraPassword& password = *window.fraPasswordFrame;
    // The player's copy in memory was emptied above, so this text can only come from the stored
    // setting.
    EXPECT_EQ(password.lblPasswordStatus->text(), QStringLiteral("A password is set."));
    EXPECT_EQ(password.txtPassword->echoMode(), QLineEdit::Password);
    password.txtPassword->setText(QStringLiteral("door"));
    // The confirmation differs from the password in case alone and is still accepted.
    password.txtConfirmPassword->setText(QStringLiteral("DOOR"));
    password.cmdSetPassword_Click();
    EXPECT_EQ(password.lblPasswordStatus->text(), QStringLiteral("Password Set"));
    EXPECT_TRUE(password.txtPassword->text().isEmpty());
    // The setting holds a hash, so it is checked through CheckOperatorPassword and not compared
    // with the typed text.
    EXPECT_TRUE(CheckOperatorPassword(QStringLiteral("door"), ReadSetting(QStringLiteral("Password"))));
    window.grab().save(testsupport::OutputFolder(QStringLiteral("configurator")) + QStringLiteral("/fraPassword.png"));
    password.cmdClearPassword_Click();
    EXPECT_EQ(password.lblPasswordStatus->text(), QStringLiteral("Password Cleared"));
    EXPECT_TRUE(ReadSetting(QStringLiteral("Password")).isEmpty());
    // Leaving the frame and coming back makes it read the setting again: "Password Cleared"
    // reports the last action, "No password is set." the stored state.
    window.ShowFrame(QStringLiteral("Music Libraries"));
    window.show();
    window.ShowFrame(QStringLiteral("Password"));
    EXPECT_EQ(password.lblPasswordStatus->text(), QStringLiteral("No password is set."));
}
