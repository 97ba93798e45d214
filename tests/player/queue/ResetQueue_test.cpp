/*
 * Checks how ResetQueue carries the first queue entry to two sets of labels and a window title.
 * Labels owned by the test are wired into the global panels, the queue is filled and later
 * emptied, and the texts are compared after each ResetQueue call.
 */
#include "player/playback/NowPlayingWidgets.h"
#include "player/queue/QueueDisplay.h"
#include "QueueTestSupport.h"

#include <QLabel>

using namespace queuetest;

namespace {

// The artist screen's and the Now Playing screen's panels as plain labels.
struct Panels {
    QWidget nowPlayingForm;
    QLabel artist, artist2, title, title2, album, album2;
    QLabel npArtist, npArtist2, npTitle, npTitle2, npAlbum, npAlbum2;
    Panels()
    {
        const auto wire = [](auto& panel, QLabel& a, QLabel& a2, QLabel& t, QLabel& t2, QLabel& al, QLabel& al2) {
            panel = {};
            panel.lblArtist = &a;
            panel.lblArtist2 = &a2;
            panel.lblTitle = &t;
            panel.lblTitle2 = &t2;
            panel.lblAlbum = &al;
            panel.lblAlbum2 = &al2;
        };
        wire(gArtistsPanel, artist, artist2, title, title2, album, album2);
        wire(gNowPlayingScreen, npArtist, npArtist2, npTitle, npTitle2, npAlbum, npAlbum2);
        // Set after wire, whose panel = {} would clear it again.
        gNowPlayingScreen.form = &nowPlayingForm;
    }
    // The body runs before the member labels are destroyed, so the globals let go of them while
    // they still exist.
    ~Panels()
    {
        gArtistsPanel = {};
        gNowPlayingScreen = {};
    }
};

} // namespace

TEST_F(QueueTest, NowPlayingPanelsFollowEntryZero)
{
    Panels panels;
    gblnReverseNames = gblnUseAllCaps = true;
    gblnFullScreen = false;
    gQueue = Entries(2);
    gQueue[0].Artist = QStringLiteral("Copper Kettles, The");
    gQueue[0].Title = QStringLiteral("Long Road & Home");
    ResetQueue();
    EXPECT_EQ(panels.artist.text(), "THE COPPER KETTLES");
    EXPECT_EQ(panels.artist2.text(), "THE COPPER KETTLES");
    // The tag keeps the comma order, in capitals, while the label turns the name round.
    EXPECT_EQ(panels.artist.property("Tag").toString(), "COPPER KETTLES, THE");
    EXPECT_EQ(panels.title.text(), "LONG ROAD & HOME"); // labels show a single ampersand
    EXPECT_EQ(panels.npArtist2.text(), "THE COPPER KETTLES");
    EXPECT_EQ(panels.npAlbum.text(), "ALBUM SONG00");
    EXPECT_EQ(panels.nowPlayingForm.windowTitle(), "Now Playing - THE COPPER KETTLES - Long Road && Home");

    // Full screen leaves the window title alone: the labels go empty at once, the title only at
    // the ResetQueue after the flag is off.
    gblnFullScreen = true;
    gQueue.clear();
    ResetQueue();
    EXPECT_EQ(panels.artist.text(), "");
    EXPECT_EQ(panels.npTitle.text(), "");
    EXPECT_EQ(panels.artist.property("Tag").toString(), "");
    EXPECT_EQ(panels.nowPlayingForm.windowTitle(), "Now Playing - THE COPPER KETTLES - Long Road && Home");
    gblnFullScreen = false;
    ResetQueue();
    EXPECT_EQ(panels.nowPlayingForm.windowTitle(), "Now Playing -  - ");
    // EXPECT failures do not stop the test, so this line is still reached; a failing ASSERT above
    // would skip it.
    gblnReverseNames = gblnUseAllCaps = false;
}
