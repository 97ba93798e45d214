/*
 * Checks what the now-playing panels are told to show: the video or cover layout of a panel, the
 * rule for the full-screen button, and the captions and lyrics of a song that starts. The results
 * land in one shared state, read here through Shown(), so a test resets it before it relies on
 * what is there. The song tests put an entry in the queue, call FillNowPlayingDisplays with its
 * head, then FinishSongStartReads. Captions come from the queue entry, while lyrics come from a
 * file read that ends later, so they are compared after that last call.
 */
#include "tests/player/PlayerTestScopes.h"
#include "player/playback/NowPlayingDisplays.h"

#include "common/PlayerSettings.h"
#include "player/playback/PlaybackTick.h"
#include "player/playback/SongStartReads.h"
#include "player/queue/QueueState.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TestPaths.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const NowPlayingState& Shown()
{
    return NowPlaying().State();
}

TEST(NowPlayingLayouts, EachPanelKeepsItsOwnLayout)
{
    ResetNowPlayingState();
    ApplyVideoLayout(NowPlayingPanel::Artists);
    ApplyVideoLayout(NowPlayingPanel::Queue);
    // Artists is index 0 and Queue index 2. The untouched middle panel keeps the false of the
    // reset, which shows that one panel's change does not spill into another.
    EXPECT_EQ(Shown().videoLayout, (std::array<bool, 3>{true, false, true}));
    ApplyCoverLayout(NowPlayingPanel::Queue);
    EXPECT_EQ(Shown().videoLayout, (std::array<bool, 3>{true, false, false}));
    ResetNowPlayingState();
}

TEST(NowPlayingLayouts, FullScreenButtonRule)
{
    struct Case {
        bool videoFullScreen;
        int resolutionClass;
        int screenHeight;
        bool hasVideo;
        bool shown;
    };
    // A screen height of 1024 hides the button together with class 1024, but not with class 800.
    // Without a video, or with the video already full screen, it stays hidden even at 1024 and
    // 768, where it would otherwise show.
    const std::vector<Case> cases = {
        {true, 1024, 768, true, false},   {false, 1024, 1024, true, false}, {false, 1024, 768, true, true},
        {false, 1024, 768, false, false}, {false, 800, 1024, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FullScreenButtonShown(c.videoFullScreen, c.resolutionClass, c.screenHeight, c.hasVideo), c.shown)
            << c.videoFullScreen << c.resolutionClass << c.screenHeight << c.hasVideo;
}

// Draws a cover in memory, so the tag test needs no image file on disk.
QByteArray CoverJpeg()
{
    QImage image(300, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 300, 300);
    gradient.setColorAt(0, QColor(20, 60, 140));
    gradient.setColorAt(1, QColor(230, 150, 40));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("HARBOUR\nLIGHTS"));
    // The painter has to let go of the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Switches on the optional parts of the display, such as the year and genre the caption test
// compares. The queue is shared between tests, so it is emptied after each one.
class FillDisplaysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        options.Set(gblnShowNowPlayingYear, true);
        options.Set(gblnShowNowPlayingGenre, true);
        options.Set(gblnShowLyricsButton, true);
        options.Set(gblnShowProgressBar, true);
        options.Set(gblnTimeVisible, true);
        options.Set(gblnShowVolume, true);
        options.Set(gblnShowNextButton, true);
        options.Set(gblnShowPauseButton, true);
        options.Set(gblnShowRestartButton, true);
        options.Set(gblnShowMuteButton, true);
    }
    void TearDown() override { ClearQueue(); }

    // The artist has its article behind a comma and the album holds an ampersand, so that name
    // reversal and the doubling of "&" have something to work on.
    QueueEntry Entry(const QString& fileName)
    {
        QueueEntry e;
        e.FileName = fileName;
        e.Artist = QStringLiteral("Lanterns, The");
        e.Title = QStringLiteral("Harbour Lights");
        e.Album = QStringLiteral("Salt & Sea");
        e.Genre = QStringLiteral("Folk");
        e.SongYear = QStringLiteral("1998");
        return e;
    }

    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder folder;
};

TEST_F(FillDisplaysTest, CaptionsFollowReverseNamesAndAllCaps)
{
    ResetNowPlayingState();
    options.Set(gblnReverseNames, true);
    options.Set(gblnUseAllCaps, true);
    // No such file is created in the folder, so the captions can come from nowhere but the queue
    // entry.
    SetQueue({Entry(folder.FilePath(QStringLiteral("none.mp3")))});
    FillNowPlayingDisplays(QueueEntries().front());
    FinishSongStartReads();

    EXPECT_TRUE(Shown().hasSong);
    EXPECT_EQ(Shown().artistTitle, QStringLiteral("THE LANTERNS - HARBOUR LIGHTS"));
    EXPECT_EQ(Shown().artist, QStringLiteral("THE LANTERNS"));
    // The tag form takes the capitals but keeps its word order, unlike the artist caption above.
    EXPECT_EQ(Shown().artistTag, QStringLiteral("LANTERNS, THE"));
    EXPECT_EQ(Shown().album, QStringLiteral("SALT && SEA")) << "a label shows it once";
    // The cover's album doubles the ampersand too, since a label takes a single one as a shortcut
    // mark, but it keeps its own case despite the all-caps option.
    EXPECT_EQ(Shown().coverAlbum, QStringLiteral("Salt && Sea"));
    EXPECT_EQ(Shown().title, QStringLiteral("HARBOUR LIGHTS"));
    EXPECT_EQ(Shown().year, QStringLiteral("1998"));
    EXPECT_EQ(Shown().genre, QStringLiteral("FOLK"));
    // No tag lyrics and no side file.
    EXPECT_EQ(Shown().lyricLines, QStringList{"Lyrics Not Available"});
    EXPECT_FALSE(Shown().lyricsAvailable);

    options.Set(gblnReverseNames, false);
    options.Set(gblnUseAllCaps, false);
    // The head is changed in place and the song is not started again: WriteNowPlayingLabels alone
    // has to pick up the new artist and the new options.
    EditQueue([&](std::vector<QueueEntry>& q) {
        q.front().Artist = QStringLiteral("Smith, John, Jr");
    });
    WriteNowPlayingLabels();
    EXPECT_EQ(Shown().artist, QStringLiteral("Smith, John, Jr"));
    options.Set(gblnReverseNames, true);
    WriteNowPlayingLabels();
    // The name is turned at its first comma: "Smith" moves to the end and "John, Jr" stays whole,
    // with its own comma.
    EXPECT_EQ(Shown().artist, QStringLiteral("John, Jr Smith"));
}

TEST_F(FillDisplaysTest, TagLyricsFillTheLines)
{
    const QString song = folder.FilePath(QStringLiteral("harbour.mp3"));
    if (!testsupport::MakePlainMp3(song))
        GTEST_SKIP() << "no MP3 encoder";
    ASSERT_TRUE(testsupport::WriteRawId3v2(
        song, {{"USLT", testsupport::LyricsPayload("Lights along the harbour\r\nCalling me home\r\n\r\nSalt on the "
                                                   "wind\r\nAnd the tide running slow")},
               {"APIC", testsupport::PicturePayload("image/jpeg", CoverJpeg())}}));

    ResetNowPlayingState();
    SetQueue({Entry(song)});
    FillNowPlayingDisplays(QueueEntries().front());
    // The tag is read off the UI thread: the start returns before its lines
    // are in, and they fill the displays when the read is done.
    EXPECT_TRUE(Shown().lyricLines.isEmpty());
    EXPECT_TRUE(Shown().hasSong);
    FinishSongStartReads();

    // Four line breaks make five lines, the blank one included, and the text has no break at its
    // end to add a sixth. The size is asserted because the lines are indexed next.
    ASSERT_EQ(Shown().lyricLines.size(), 5);
    EXPECT_EQ(Shown().lyricLines[1], QStringLiteral("Calling me home"));
    EXPECT_EQ(Shown().lyricLines[2], QString());
    EXPECT_TRUE(Shown().lyricsAvailable);
    EXPECT_EQ(Shown().lyricsPageCount, 1);
    EXPECT_EQ(Shown().fileName, song) << "the views draw its cover";

    // A read that ends after the next song started shows nothing of its own.
    const QString next = folder.FilePath(QStringLiteral("plain.mp3"));
    ASSERT_TRUE(testsupport::MakePlainMp3(next));
    // The first song is started afresh, as its earlier read has already been finished. The second
    // start follows with no wait between, and its file has no lyrics, so any of the five lines
    // seen at the end would have come from the first song.
    SetQueue({Entry(song)});
    FillNowPlayingDisplays(QueueEntries().front());
    SetQueue({Entry(next)});
    FillNowPlayingDisplays(QueueEntries().front());
    FinishSongStartReads();
    EXPECT_EQ(Shown().lyricLines, QStringList{"Lyrics Not Available"});
    EXPECT_FALSE(Shown().lyricsAvailable);
}

} // namespace
