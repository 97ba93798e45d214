// One song's whole road from the album page on the real audio control: an
// artist is opened, the patron touches a track and ADD SONG TO QUEUE, and
// the song plays on a fakesink.
#include "AlbumPageSettings.h"

#include "platform/AudioControl.h"
#include "platform/SkinnedButton.h"
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/AlbumPageState.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/browse/ArtistList.h"
#include "player/browse/frmArtists.h"
#include "player/base/ScreenRegistry.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/QueueState.h"
#include "player/startup/StartupState.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/support/MediaFixtures.h"

#include <QTest>


namespace {

// Drives the page, the queue and the audio control together. They share global state, so the queue
// and the playing flag are reset both before and after each test.
class AlbumToPlayTest : public albumtest::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it is checked here
        // before audio is started on a half-built library.
        if (HasFatalFailure())
            return;
        ClearQueue();
        gblnPlaying = false;
        gblnMuted = false;
        m_previousSink = qgetenv("VELMORA_AUDIO_SINK");
        // The sink is chosen before InitDJSystem starts the players. GStreamer's fakesink throws
        // the sound away, and sync=false keeps it from waiting for the clock, so no sound device
        // is needed.
        qputenv("VELMORA_AUDIO_SINK", "fakesink sync=false");
        ASSERT_EQ(control.InitDJSystem(2), AudioControl::Ok);
    }
    void TearDown() override
    {
        // Both players are stopped while the queue and library still exist; the base class clears
        // up last.
        control.StopSound(0);
        control.StopSound(1);
        ClearQueue();
        gblnPlaying = false;
        qputenv("VELMORA_AUDIO_SINK", m_previousSink);
        LibraryTest::TearDown();
    }

    QString AddSong(const QString& title, int track)
    {
        const QString path = library.MusicFile(title + QStringLiteral(".mp3"));
        // The control really plays this file, so it has to be a true MP3 and not filler bytes.
        EXPECT_TRUE(testsupport::MakeMp3(path, 1.0));
        EXPECT_TRUE(library.Add({.Artist = "Nova",
                                 .Title = title,
                                 .Album = "First Light",
                                 .BandName = "Nova",
                                 .Track = track,
                                 .FileName = path}));
        return path;
    }

    testsupport::ReportCapture reports;
    AudioControl control;
    // Holds the address of control, so it is declared after it and is destroyed first.
    playertest::ScopedAudioControl controlInPlace{&control};
    QByteArray m_previousSink;
};

} // namespace

TEST_F(AlbumToPlayTest, ArtistTrackAddPlays)
{
    AddSong(QStringLiteral("Dawn"), 1);
    const QString song = AddSong(QStringLiteral("Morning"), 2);

    OpenArtistAlbumPage(QStringLiteral("Nova")); // one album: it opens at once
    frmAlbumSelected* page = AlbumSelectedForm();
    page->show();
    // Stops the test if the second row is missing, as the next steps use cmdTitle(2), counted from
    // 1.
    ASSERT_EQ(page->lstTitles.size(), 2u);
    ASSERT_EQ(page->cmdTitle(2)->text(), QStringLiteral("Morning"));

    // Touching a track only selects it and brings up cmdPlay; the queue is filled by the second
    // click.
    QTest::mouseClick(page->cmdTitle(2), Qt::LeftButton);
    ASSERT_TRUE(page->cmdPlay->isVisible());
    QTest::mouseClick(page->cmdPlay, Qt::LeftButton);

    ASSERT_EQ(QueueEntries().size(), 1u);
    EXPECT_EQ(QueueEntries()[0].FileName, song);
    EXPECT_EQ(QueueEntries()[0].Title, QStringLiteral("Morning"));
    EXPECT_TRUE(gblnPlaying);
    EXPECT_EQ(control.GetPlayerStatus(0), AudioControl::StatusPlaying);
    // The button hides again once the song is added, so another add needs a new selection.
    EXPECT_FALSE(page->cmdPlay->isVisible());
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(AlbumToPlayTest, FromTheArtistScreenToASongPlaying)
{
    AddSong(QStringLiteral("Dawn"), 1);
    const QString song = AddSong(QStringLiteral("Morning"), 2);

    // The screens are built as children of this widget, and a child is visible only when its
    // parent is shown.
    QWidget host;
    host.resize(888, 596);
    SetScreenHost(&host);
    auto* artists = qobject_cast<frmArtists*>(BuildScreen(QStringLiteral("frmArtists"), &host));
    ASSERT_NE(artists, nullptr);
    ASSERT_NE(BuildScreen(QStringLiteral("frmAlbumSelected"), &host), nullptr);
    host.show();
    // The list is loaded before scrolling, so that the first artist button has a name to show.
    LoadArtistList();
    artists->ScrollArtists(1);
    artists->show();
    ASSERT_EQ(artists->cmdArtist[1]->text(), QStringLiteral("Nova"));

    QTest::mouseClick(artists->cmdArtist[1], Qt::LeftButton);
    frmAlbumSelected* page = AlbumSelectedForm();
    ASSERT_TRUE(page->isVisible());
    ASSERT_EQ(page->lstTitles.size(), 2u);
    QTest::mouseClick(page->cmdTitle(2), Qt::LeftButton);
    QTest::mouseClick(page->cmdPlay, Qt::LeftButton);

    ASSERT_EQ(QueueEntries().size(), 1u);
    EXPECT_EQ(QueueEntries()[0].FileName, song);
    EXPECT_EQ(control.GetPlayerStatus(0), AudioControl::StatusPlaying);
    EXPECT_TRUE(reports.reports.empty());
    // The host is a local variable and takes its child screens with it, so the registry must let
    // go of both before the test returns.
    ForgetBuiltScreens();
    SetScreenHost(nullptr);
}
