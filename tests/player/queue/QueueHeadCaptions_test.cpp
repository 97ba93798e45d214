// Playback's now-playing model follows queue entry 0 after the queue moved.
#include "player/playback/NowPlayingDisplays.h"
#include "player/queue/QueueDisplay.h"
#include "QueueTestSupport.h"

using namespace queuetest;

namespace {

const NowPlayingState& Shown()
{
    return NowPlaying().State();
}

} // namespace

TEST_F(QueueTest, NowPlayingPanelsFollowEntryZero)
{
    ResetNowPlayingState();
    options.Set(gblnReverseNames, true);
    options.Set(gblnUseAllCaps, true);
    options.Set(gblnFullScreen, false);
    SetQueue(Entries(2));
    EditQueue([&](std::vector<QueueEntry>& q) {
        q[0].Artist = QStringLiteral("Copper Kettles, The");
        q[0].Title = QStringLiteral("Long Road & Home");
    });
    ShowQueueHead();
    // The artist label turns "Copper Kettles, The" round at its comma and then puts it in
    // capitals; the tag on the next line keeps the stored order and takes only the capitals.
    EXPECT_EQ(Shown().artist, "THE COPPER KETTLES");
    EXPECT_EQ(Shown().artistTag, "COPPER KETTLES, THE");
    EXPECT_EQ(Shown().title, "LONG ROAD && HOME"); // labels show a single ampersand
    EXPECT_EQ(Shown().album, "ALBUM SONG00");
    // The window title has the artist in capitals but the song in its stored case.
    EXPECT_EQ(Shown().nowPlayingWindowTitle, "Now Playing - THE COPPER KETTLES - Long Road && Home");

    // In full screen an emptied queue blanks the labels while the window title keeps the last
    // song; with full screen off it is rewritten with both names empty.
    options.Set(gblnFullScreen, true);
    ClearQueue();
    ShowQueueHead();
    EXPECT_EQ(Shown().artist, "");
    EXPECT_EQ(Shown().title, "");
    EXPECT_EQ(Shown().artistTag, "");
    EXPECT_EQ(Shown().nowPlayingWindowTitle, "Now Playing - THE COPPER KETTLES - Long Road && Home");
    options.Set(gblnFullScreen, false);
    ShowQueueHead();
    EXPECT_EQ(Shown().nowPlayingWindowTitle, "Now Playing -  - ");
    ResetNowPlayingState();
}
