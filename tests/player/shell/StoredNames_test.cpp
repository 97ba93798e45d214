// Where the player shows an artist as stored even with ReverseNames on: the
// Top 20's song buttons, the "Song Already In Queue" message and the album
// page's track tip. Other screens turn "Lanterns, The" into "The Lanterns";
// these three name the song by its library row as it stands.
#include "common/PlayerSettings.h"
#include "player/albumpage/AlbumTitles.h"
#include "player/charts/Top20List.h"
#include "player/queue/LibrarySongRow.h"
#include "player/shell/QueueAction.h"
#include "tests/player/queue/QueueTestSupport.h"

#include <functional>

using namespace queuetest;

namespace {

class StoredNamesTest : public QueueTest {};

TEST_F(StoredNamesTest, ReverseNamesLeavesTheTop20TheQueueMessageAndTheTrackTipAsStored)
{
    auto song = testsupport::Song(QStringLiteral("Lanterns, The"), QStringLiteral("Harbour Lights"));
    song.BandName = QStringLiteral("Harbour Choir"); // the track list names the artist
    song.TimesPlayed = 3;
    ASSERT_TRUE(library.Add(song));
    options.Set(gblnReverseNames, true);
    options.Set(gblnUseAllCaps, false);
    options.Set(gblnShowSongDurations, false);

    const auto row = CurrentLibrarySongRow(song.FileName);
    ASSERT_TRUE(row);
    const LibrarySongRow stored = ReadSongRow(*row);
    const auto top20 = QueryTop20(library.Table());
    ASSERT_TRUE(top20 && !top20->empty());

    struct Case {
        const char* place;
        std::function<QString()> shown;
        QString expected;
    };
    const Case cases[] = {
        {"Top 20 song button", [&] { return Top20Caption(top20->front(), false, false); },
         QStringLiteral("Lanterns, The - Harbour Lights")},
        {"album page track tip, list form", [&] { return ListSlotContent(AlbumTitleRow(stored))->info.section('\n', 0, 0); },
         QStringLiteral("Artist: Lanterns, The")},
        {"album page track tip's title, list form", [&] { return ListSlotContent(AlbumTitleRow(stored))->caption; },
         QStringLiteral("Lanterns, The - Harbour Lights")},
        {"album page track tip, first page", [&] { return FirstPageSlotContent(stored, false, true).info.section('\n', 0, 0); },
         QStringLiteral("Artist: Lanterns, The")},
        {"Song Already In Queue",
         [&] {
             QueueSong(kChargeAdd, song.FileName);
             reports.reports.clear();
             QueueSong(kChargeAdd, song.FileName); // refused: already queued
             return reports.reports.empty() ? QString() : reports.reports.front().message.section('\n', 0, 0);
         },
         QStringLiteral("Lanterns, The - Harbour Lights")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown(), c.expected) << c.place;
}

} // namespace
