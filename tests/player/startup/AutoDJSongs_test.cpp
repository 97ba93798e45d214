// The Auto DJ pool: query modes and playlists.
#include "player/startup/AutoDJSongs.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "player/base/PlayerClock.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/TempProgramFolder.h"
#include "player/library/LibraryState.h"
#include "tests/support/ScopedOptions.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Titles come back in pool order, so comparing them with an expected list checks the sorting as
// well as which songs were loaded.
QStringList Titles()
{
    QStringList titles;
    for (const SongListRow& r : lstAutoDJ)
        titles << r.Title;
    return titles;
}

// The loader works directly on global options and on the global pool, so SetUp gives both a known
// state. Three songs can be found by the queries; their artists sort as Guns N' Roses, Simon &
// Garfunkel, Zed, hence the expected order Patience, Boxer, Rock One.
class AutoDJSongsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        options.Set(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary1"));
        lstAutoDJ.clear();
        options.Set(gintAutoDJMode, 1);
        FixtureSong rock = Song(QStringLiteral("Zed"), QStringLiteral("Rock One"), QStringLiteral("R"));
        rock.Genre = QStringLiteral("Rock");
        rock.SongYear = QStringLiteral("1977");
        rock.SongDecade = QStringLiteral("1970's");
        rock.Rating = QStringLiteral("4");
        rock.DateAdded = QStringLiteral("2026-12-10T09:00:00");
        FixtureSong ampersand = Song(QStringLiteral("Simon & Garfunkel"), QStringLiteral("Boxer"), QStringLiteral("B"));
        ampersand.Genre = QStringLiteral("Folk");
        // Falls exactly on the limit when the new-songs mode looks back thirty days from the fixed
        // clock; the next song lies one second before it. Neither counts as new, so the comparison
        // is strict.
        ampersand.DateAdded = QStringLiteral("2026-11-17T00:00:00");
        FixtureSong quote = Song(QStringLiteral("Guns N' Roses"), QStringLiteral("Patience"), QStringLiteral("L"));
        quote.DateAdded = QStringLiteral("2026-11-16T23:59:59");
        quote.Rating = QString();
        FixtureSong hidden = Song(QStringLiteral("Abba"), QStringLiteral("Hidden"), QStringLiteral("H"));
        // Display "n" keeps the song out of the query modes. It shares its genre with Rock One, so
        // a genre query that ignored the flag would return two titles.
        hidden.Display = QStringLiteral("n");
        hidden.Genre = QStringLiteral("Rock");
        ASSERT_TRUE(library.Add({rock, ampersand, quote, hidden}));
    }

    // The file is closed when f goes out of scope, so the bytes are written out before the caller
    // passes the path to the loader. A name used before gets its old content replaced.
    QString WritePlaylist(const QString& name, const QByteArray& content)
    {
        const QString path = folder.FilePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    testsupport::ScopedOptions options;
    // Declared before library, which is built from it and, as members are destroyed in reverse
    // order, goes away before the folder does.
    TempProgramFolder folder;
    ReportCapture reports;
    FixtureLibrary library{folder};
    ScopedPlayerClock clock{[] { return QDateTime(QDate(2026, 12, 17), QTime(15, 0)); }};
};

} // namespace

// Modes 0 and 9 are expected to give the same full list as mode 1, so these values fill the pool
// too.
TEST_F(AutoDJSongsTest, QueryModes)
{
    struct Case {
        int mode;
        QString* setting;
        QString value;
        QStringList titles;
    };
    // The genre is asked for as "rock" but stored as "Rock", so that match ignores case.
    const std::vector<Case> cases = {
        {0, nullptr, {}, {"Patience", "Boxer", "Rock One"}},
        {9, nullptr, {}, {"Patience", "Boxer", "Rock One"}},
        {1, nullptr, {}, {"Patience", "Boxer", "Rock One"}},
        {4, &gstrAutoDJGenre, "rock", {"Rock One"}},
        // A doubled ampersand and blanks around the name are undone; an
        // apostrophe is a plain character of the value.
        {5, &gstrAutoDJArtist, "  Simon && Garfunkel ", {"Boxer"}},
        {5, &gstrAutoDJArtist, "Guns N' Roses", {"Patience"}},
        {6, &gstrAutoDJYear, "1977", {"Rock One"}},
        {7, &gstrAutoDJDecade, "1970's", {"Rock One"}},
        // Thirty days before 17 December: later than 17 November 00:00.
        {8, nullptr, {}, {"Rock One"}},
    };
    options.Set(gintAutoDJDisplayNewDays, 30);
    for (const Case& c : cases) {
        // A query that finds nothing leaves the pool as it was. Without this line, two cases in a
        // row that expect the same titles could hide such a failure.
        lstAutoDJ.clear();
        options.Set(gintAutoDJMode, c.mode);
        if (c.setting)
            options.Set(*c.setting, c.value);
        LoadAutoDJSongs();
        EXPECT_EQ(Titles(), c.titles) << "mode " << c.mode << " " << c.value.toStdString();
    }
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(AutoDJSongsTest, RowColumnsAndEmptyResultKeepsPool)
{
    options.Set(gintAutoDJMode, 1);
    LoadAutoDJSongs();
    ASSERT_EQ(lstAutoDJ.size(), 3u);
    const SongListRow& rock = lstAutoDJ[2];
    EXPECT_EQ(rock.Artist, "Zed");
    EXPECT_EQ(rock.SongYear, "1977");
    EXPECT_EQ(rock.Rating, "4");
    EXPECT_EQ(rock.Seconds, "180");
    EXPECT_EQ(rock.DateAdded, "2026-12-10T09:00:00");
    EXPECT_EQ(lstAutoDJ[0].Rating, "0"); // no rating

    options.Set(gintAutoDJMode, 4);
    options.Set(gstrAutoDJGenre, QStringLiteral("Polka"));
    LoadAutoDJSongs();
    EXPECT_EQ(lstAutoDJ.size(), 3u);

    // An alternate library that does not exist changes nothing either.
    options.Set(gintAutoDJMode, 2);
    options.Set(gstrAutoDJLibrary, QStringLiteral("NoSuchLibrary"));
    LoadAutoDJSongs();
    EXPECT_EQ(lstAutoDJ.size(), 3u);
}

TEST_F(AutoDJSongsTest, AlternateLibrary)
{
    // A second library in the same folder. Mode 2 reads the library named in gstrAutoDJLibrary, so
    // the result is Mix alone, without the songs of MusicLibrary1, which SetUp made current.
    FixtureLibrary other(folder, QStringLiteral("Party"));
    ASSERT_TRUE(other.Add(Song(QStringLiteral("DJ"), QStringLiteral("Mix"))));
    options.Set(gintAutoDJMode, 2);
    options.Set(gstrAutoDJLibrary, QStringLiteral("Party"));
    LoadAutoDJSongs();
    EXPECT_EQ(Titles(), QStringList{"Mix"});
}

// The steps share one pool and one list of captured reports, so their order matters: the
// expectations build on the songs and the report count left by the steps before.
TEST_F(AutoDJSongsTest, M3uPlaylists)
{
    const QString boxer = "/music/Simon & Garfunkel/B/Boxer.mp3";
    const QString rock = "/music/Zed/R/Rock One.mp3";
    options.Set(gintAutoDJMode, 3);

    // Extended, CRLF, a path listed twice, the ampersand written doubled.
    options.Set(gstrAutoDJPlaylist,
                WritePlaylist("list.M3U", "#EXTM3U\r\n#EXTINF:180,Zed - Rock One\r\n" + rock.toUtf8()
                                              + "\r\n#EXTINF:180,S - Boxer\r\n/music/Simon && Garfunkel/B/Boxer.mp3\r\n"
                                              + "#EXTINF:180,Zed - Rock One\r\n" + rock.toUtf8() + "\r\n"));
    LoadAutoDJSongs();
    EXPECT_EQ(Titles(), (QStringList{"Boxer", "Rock One", "Rock One"})); // by artist
    ASSERT_FALSE(lstAutoDJ.empty());
    EXPECT_EQ(lstAutoDJ[0].FileName, boxer);
    EXPECT_EQ(lstAutoDJ[0].Artist, "Simon & Garfunkel");
    EXPECT_EQ(lstAutoDJ[0].Rating, "");
    EXPECT_EQ(lstAutoDJ[0].SongYear, "");
    EXPECT_EQ(lstAutoDJ[0].DateAdded, "");

    // Plain, three paths, no final line break.
    options.Set(gstrAutoDJPlaylist, WritePlaylist("plain.m3u", rock.toUtf8() + "\n" + boxer.toUtf8() + "\n" + rock.toUtf8()));
    LoadPlaylistFile(gstrAutoDJPlaylist);
    // Still three, not six: a playlist replaces the pool and is not added to it.
    EXPECT_EQ(lstAutoDJ.size(), 3u);
    EXPECT_TRUE(reports.reports.empty());

    // A blank line is an empty path: the load stops there with the message.
    LoadPlaylistFile(WritePlaylist("blank.m3u", rock.toUtf8() + "\n\n" + boxer.toUtf8() + "\n"));
    EXPECT_EQ(Titles(), QStringList{"Rock One"});
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_TRUE(reports.reports[0].message.startsWith("There is no entry in the current Music Library for:  \n\n"
                                                      "While this file may actually exist"));
    EXPECT_FALSE(reports.reports[0].fatal);

    // The first song missing: an empty pool and the message names the path.
    LoadPlaylistFile(WritePlaylist("missing.m3u", "#EXTM3U\n#EXTINF:1,x - y\n/gone.mp3\n#EXTINF:1,a\n" + rock.toUtf8()));
    // The pool held Rock One before this call, so the old songs are dropped even when the new
    // playlist yields none.
    EXPECT_TRUE(lstAutoDJ.empty());
    ASSERT_EQ(reports.reports.size(), 2u);
    EXPECT_TRUE(reports.reports[1].message.startsWith("There is no entry in the current Music Library for:  /gone.mp3"));
    EXPECT_TRUE(reports.reports[1].message.endsWith("including the drive letter.\n\nCannot continue loading playlist."));

    // Other types, missing and empty files, and an info line without its
    // path change nothing and report nothing.
    LoadPlaylistFile(WritePlaylist("plain2.m3u", rock.toUtf8() + "\n"));
    // One song is put back first, so that the calls below have something they could wrongly
    // remove.
    ASSERT_EQ(lstAutoDJ.size(), 1u);
    LoadPlaylistFile(WritePlaylist("list.pls", rock.toUtf8()));
    LoadPlaylistFile(folder.FilePath("nothere.m3u"));
    LoadPlaylistFile(WritePlaylist("empty.m3u", ""));
    EXPECT_EQ(lstAutoDJ.size(), 1u);
    LoadPlaylistFile(WritePlaylist("cut.m3u", "#EXTM3U\n#EXTINF:1,a\n" + boxer.toUtf8() + "\n#EXTINF:1,b\n"));
    EXPECT_EQ(Titles(), QStringList{"Boxer"});
    EXPECT_EQ(reports.reports.size(), 2u);
}

// A failed query and a song that is not found must be told apart. Renaming the column leaves the
// table in place but makes the lookup itself fail, so the load may not claim that the song is
// missing.
TEST_F(AutoDJSongsTest, APlaylistLookupThatFailsIsNoMissingSong)
{
    // A damaged library: the table is there, its file column is not.
    ASSERT_TRUE(CommandDatabase(QStringLiteral("ALTER TABLE MusicLibrary1 RENAME COLUMN Filename TO Path"),
                                Db::Libraries)
                    .Ok());
    LoadPlaylistFile(WritePlaylist("list.m3u", "/music/Zed/R/Rock One.mp3\n"));
    EXPECT_TRUE(lstAutoDJ.empty());
    // The database's report alone: the playlist names no song the library lacks.
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].title, QStringLiteral("Music Library Error..."));
    EXPECT_FALSE(reports.reports[0].fatal);
    EXPECT_EQ(reports.exits, 0);
}

TEST_F(AutoDJSongsTest, M3uWindows1252Text)
{
    FixtureSong accented = Song(QStringLiteral("Beyonc\u00e9"), QStringLiteral("Halo"), QStringLiteral("I Am"));
    ASSERT_TRUE(library.Add(accented));
    // The byte E9 is é in Windows-1252. In UTF-8 it would open a three-byte sequence, which the
    // slash after it cannot continue, so the loader has to read the text in the other encoding to
    // match the stored path.
    QByteArray bytes = "/music/Beyonc\xe9/I Am/Halo.mp3\r\n"; // not UTF-8
    LoadPlaylistFile(WritePlaylist("cp.m3u", bytes));
    EXPECT_EQ(Titles(), QStringList{"Halo"});
    // UTF-8 this time, behind a byte order mark. The mark must be taken off before the first line
    // is compared, or that line would not read #EXTM3U.
    LoadPlaylistFile(WritePlaylist("bom.m3u", "\xEF\xBB\xBF#EXTM3U\n#EXTINF:1,a\n" + accented.FileName.toUtf8() + "\n"));
    EXPECT_EQ(Titles(), QStringList{"Halo"});
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(AutoDJSongsTest, B4sPlaylists)
{
    const QByteArray rock = "file:/music/Zed/R/Rock One.mp3";
    const QByteArray boxer = "file:/music/Simon &amp; Garfunkel/B/Boxer.mp3";
    // The XML header claims UTF-16 while the bytes are plain ASCII, so the declared encoding must
    // not be followed. The song element and the entry without a Playstring are passed over;
    // looking up /x.mp3, which the library lacks, would cause a report.
    LoadPlaylistFile(WritePlaylist(
        "list.b4s", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<WinampXML><playlist num_entries=\"2\">"
                    "<entry Playstring=\"" + rock + "\"><Name>Rock</Name><Length>180</Length></entry>"
                    "<!-- a comment --><song Playstring=\"file:/x.mp3\"/>"
                    "<entry Playstring=\"" + boxer + "\"/><entry/></playlist></WinampXML>"));
    EXPECT_EQ(Titles(), (QStringList{"Boxer", "Rock One"}));
    EXPECT_EQ(lstAutoDJ[0].FileName, "/music/Simon & Garfunkel/B/Boxer.mp3");
    EXPECT_TRUE(reports.reports.empty());

    // Malformed, without a playlist, or an empty playlist: the pool stays.
    for (const QByteArray& bad : {QByteArray("<WinampXML><playlist><entry Playstring=\"file:/a\"></playlist>"),
                                  QByteArray("<WinampXML><other/></WinampXML>"),
                                  QByteArray("<WinampXML><playlist/></WinampXML>"), QByteArray()}) {
        LoadPlaylistFile(WritePlaylist("bad.B4S", bad));
        EXPECT_EQ(lstAutoDJ.size(), 2u) << bad.constData();
    }

    // A missing entry keeps the songs before it, with the b4s message.
    LoadPlaylistFile(WritePlaylist("miss.b4s", "<W><playlist><entry Playstring=\"" + rock
                                                   + "\"/><entry Playstring=\"file:/gone.mp3\"/><entry Playstring=\""
                                                   + boxer + "\"/></playlist></W>"));
    // Boxer follows the missing entry and is not loaded, although the library has it.
    EXPECT_EQ(Titles(), QStringList{"Rock One"});
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].message,
              "There is no entry in the current Music Library for:  /gone.mp3\n\nPlease make sure the Music Library "
              "has been updated to contain all music files in this playlist.\n\nCannot continue loading playlist.");
}

// Blank lines are skipped in an extended list, while in the plain list of the M3uPlaylists test
// one counts as an empty path and ends the load.
TEST(ParseM3uPaths, ExtendedAndPlain)
{
    EXPECT_EQ(ParseM3uPaths("#EXTM3U\n#EXTINF:1,a - b\n /a.mp3 \n"), QStringList{"/a.mp3"});
    EXPECT_EQ(ParseM3uPaths("/a.mp3\r\n/b.mp3"), (QStringList{"/a.mp3", "/b.mp3"}));
    // Another program's extended list: blank lines, its own # lines, songs
    // without an information line.
    EXPECT_EQ(ParseM3uPaths("#EXTM3U\n/a.mp3\n\n#EXTINF:1,b\n#EXTGRP:x\n/b.mp3\n/c.mp3\n"),
              (QStringList{"/a.mp3", "/b.mp3", "/c.mp3"}));
    EXPECT_TRUE(ParseM3uPaths("").isEmpty());
}

// The parser has two kinds of nothing: nullopt means there is no playlist to load and the pool
// stays, while an empty list means a playlist that names no songs.
TEST(ParseB4sPaths, APlaylistOfOnlyWhiteSpaceOrCommentsIsNoPlaylist)
{
    // No entries to read: the pool is kept (nullopt), as with an empty element.
    for (const char* text : {"<W><playlist/></W>", "<W><playlist>\n   \n</playlist></W>",
                             "<W><playlist> <!-- nothing yet --> </playlist></W>"})
        EXPECT_FALSE(ParseB4sPaths(QString::fromUtf8(text)).has_value()) << text;
    // Entries, or other content, make it a playlist.
    EXPECT_EQ(ParseB4sPaths("<W><playlist>\n <entry Playstring=\"file:/a.mp3\"/>\n</playlist></W>"),
              QStringList{"/a.mp3"});
    // An element other than entry gives no path, yet it is content, so the result is an empty list
    // and not nullopt.
    EXPECT_EQ(ParseB4sPaths("<W><playlist><other/></playlist></W>"), QStringList{});
}
