// Every reader of the library database that meets it damaged names that
// file, never the main database beside it: an operator who follows the
// message sets the right file aside.
#include "common/Database.h"
#include "common/Globals.h"
#include "common/WriteFailures.h"
#include "player/browse/GenreSongs.h"
#include "player/browse/HomeLists.h"
#include "player/charts/Top20List.h"
#include "player/library/SongLists.h"
#include "player/search/SongSearch.h"
#include "tests/support/DamagedFiles.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace {

// The same request serves twice: once on the sound database, where it has to list more than ten
// songs, and once as the song search case after the damage.
SearchRequest SearchForSongs()
{
    SearchRequest request;
    request.text = QStringLiteral("Song");
    request.library = QStringLiteral("MusicLibrary1");
    return request;
}

} // namespace

TEST(LibraryReaders, EachReaderOfADamagedLibraryDatabaseNamesThatFile)
{
    // The results listed before the damage are handed to each reader because fetching a page needs
    // an earlier listing to page through. The other readers ignore the argument and run their own
    // query.
    struct Reader {
        const char* what;
        std::function<void(const SearchResults& listedBefore)> read;
    };
    const Reader readers[] = {
        {"the song search", [](const SearchResults&) { RunSearch(SearchForSongs()); }},
        {"a page of search results", [](const SearchResults& listed) { SearchResultRows(listed, 0, 10); }},
        {"the song and album lists", [](const SearchResults&) { GetSongs(); }},
        {"the Top 20", [](const SearchResults&) { QueryTop20(QStringLiteral("MusicLibrary1")); }},
        {"the home page's most played songs", [](const SearchResults&) { QueryMostPlayedSongs(); }},
        {"a genre's songs", [](const SearchResults&) { QueryGenreSongs(QStringLiteral("Rock"), QStringLiteral("Artist")); }},
    };
    // Options, folder and library are built anew for each reader, since the damage done in one
    // pass must not reach the next.
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.what);
        ScopedOptions options;
        TempProgramFolder folder;
        ASSERT_TRUE(folder.IsValid());
        FixtureLibrary library(folder);
        // Each song gets the genre that the genre reader asks for and a play count above zero, so
        // those queries have rows to look for.
        std::vector<FixtureSong> songs = GenerateSongs(600);
        for (FixtureSong& song : songs) {
            song.Genre = QStringLiteral("Rock");
            song.TimesPlayed = 3;
        }
        ASSERT_TRUE(library.Add(songs));
        options.Set(gstrCurrentMusicLibrary, library.Table());
        // Searching before the damage yields the listing for the paging case and shows that rows 0
        // to 9 exist in it.
        const std::optional<SearchOutcome> before = RunSearch(SearchForSongs());
        ASSERT_TRUE(before && before->listed > 10);
        // An open SQLite connection could answer from pages it has cached, so the connections are
        // closed before the file is altered.
        CloseAllConnections();
        ASSERT_TRUE(ZeroTablePage(gstrLibrariesDBPath, QStringLiteral("MusicLibrary1"), TablePage::Every));
        ResetWriteFailures();

        ReportCapture capture;
        reader.read(before->results);
        EXPECT_EQ(capture.reports.size(), 1u);
        // With no report, reports[0] would be out of range. Continuing, where an ASSERT would end
        // the test, still lets the remaining readers run, and the next pass resets the failure
        // state itself.
        if (capture.reports.size() != 1u)
            continue;
        const ErrorMessageArgs& said = capture.reports[0];
        EXPECT_EQ(said.title, QStringLiteral("Database Damaged"));
        EXPECT_TRUE(said.message.startsWith(QStringLiteral("The library database is damaged and cannot be read:\n\n")
                                            + gstrLibrariesDBPath))
            << said.message.toStdString();
        EXPECT_FALSE(said.message.contains(gstrMainDBPath)) << said.message.toStdString();
        EXPECT_FALSE(said.fatal);
        EXPECT_EQ(capture.exits, 0);
        ResetWriteFailures();
    }
}
