#include "player/playback/NowPlayingDisplays.h"

#include "common/PlayerSettings.h"
#include "player/playback/PlaybackTick.h"
#include "player/queue/QueueState.h"
#include "tests/player/playback/DisplayHarness.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TestPaths.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace playbacktest;

struct GeometryCase {
    const char* name;
    QWidget* widget;
    int coverLeft, coverWidth, videoLeft, videoWidth;
};

void ExpectLayouts(NowPlayingScreen screen, const std::vector<GeometryCase>& cases)
{
    // Video first, then the cover again: every property comes back.
    ApplyVideoLayout(screen);
    for (const GeometryCase& c : cases) {
        EXPECT_EQ(c.widget->x(), c.videoLeft) << c.name << " video left";
        EXPECT_EQ(c.widget->width(), c.videoWidth) << c.name << " video width";
    }
    ApplyCoverLayout(screen);
    for (const GeometryCase& c : cases) {
        EXPECT_EQ(c.widget->x(), c.coverLeft) << c.name << " cover left";
        EXPECT_EQ(c.widget->width(), c.coverWidth) << c.name << " cover width";
    }
}

TEST(NowPlayingLayouts, ArtistsPanel)
{
    DisplayHarness harness;
    ArtistsPanelWidgets& p = gArtistsPanel;
    p.picVideo->setGeometry(1, 2, 3, 4);
    ApplyVideoLayout(NowPlayingScreen::Artists);
    EXPECT_FALSE(p.picAlbum->isVisibleTo(harness.artistsForm));
    EXPECT_TRUE(p.picVideo->isVisibleTo(harness.artistsForm));
    EXPECT_EQ(p.picVideo->geometry(), QRect(78, 2, 277, 4));
    EXPECT_EQ(p.picAlbum->width(), 208) << "left alone in the video layout";
    EXPECT_EQ(p.frmAlbum->x(), 0);
    EXPECT_EQ(p.frmAlbum->width(), 305);
    EXPECT_EQ(p.picFrmAlbum->x(), 64);
    EXPECT_EQ(p.picFrmAlbum->width(), 305);

    p.picAlbum->setGeometry(5, 6, 7, 8);
    ApplyCoverLayout(NowPlayingScreen::Artists);
    EXPECT_TRUE(p.picAlbum->isVisibleTo(harness.artistsForm));
    EXPECT_FALSE(p.picVideo->isVisibleTo(harness.artistsForm));
    EXPECT_EQ(p.picAlbum->geometry(), QRect(115, 6, 208, 8));
    EXPECT_EQ(p.picVideo->width(), 277) << "left alone in the cover layout";
    EXPECT_EQ(p.frmAlbum->width(), 241);
    EXPECT_EQ(p.picFrmAlbum->x(), 99);
    EXPECT_EQ(p.picFrmAlbum->width(), 241);
}

TEST(NowPlayingLayouts, NowPlayingScreenComesBackAfterAVideo)
{
    DisplayHarness harness;
    NowPlayingScreenWidgets& s = gNowPlayingScreen;
    const std::vector<GeometryCase> cases = {
        {"lblArtist", s.lblArtist, 472, 375, 600, 247},   {"lblTitle", s.lblTitle, 472, 375, 600, 247},
        {"lblGenre", s.lblGenre, 472, 375, 600, 247},     {"lblYear", s.lblYear, 472, 375, 600, 247},
        {"lblArtist2", s.lblArtist2, 473, 375, 601, 247}, {"lblTitle2", s.lblTitle2, 473, 375, 601, 247},
        {"lblGenre2", s.lblGenre2, 473, 375, 601, 247},   {"lblYear2", s.lblYear2, 473, 375, 601, 247},
        {"cmdThumbsDown", s.cmdThumbsDown, 472, 48, 600, 48}, {"cmdThumbsUp", s.cmdThumbsUp, 528, 48, 656, 48},
        {"lblRating", s.lblRating, 582, 120, 716, 68},    {"lblRating2", s.lblRating2, 584, 120, 718, 68},
        {"imgRating", s.imgRating, 712, 60, 788, 60},
    };
    ExpectLayouts(NowPlayingScreen::NowPlaying, cases);
    EXPECT_EQ(s.lblAlbum->width(), 425);
    EXPECT_EQ(s.lblAlbum2->width(), 425);
    EXPECT_EQ(s.frmAlbum->width(), 425);
    EXPECT_EQ(s.picFrmAlbum->width(), 425);
    EXPECT_EQ(s.picAlbum->width(), 383);
    EXPECT_EQ(s.lblRating->y(), 424);
    EXPECT_EQ(s.lblRating2->y(), 426);
    EXPECT_EQ(s.lblRating->height(), 21);
    EXPECT_TRUE(s.lblRating->alignment() & Qt::AlignLeft);

    ApplyVideoLayout(NowPlayingScreen::NowPlaying);
    EXPECT_EQ(s.picVideo->width(), 511);
    EXPECT_EQ(s.frmAlbum->width(), 553);
    EXPECT_EQ(s.lblAlbum->width(), 553);
    EXPECT_EQ(s.lblRating->y(), 408);
    EXPECT_EQ(s.lblRating2->y(), 410);
    EXPECT_EQ(s.lblRating->height(), 37);
    EXPECT_TRUE(s.lblRating2->alignment() & Qt::AlignRight);
    EXPECT_FALSE(s.picAlbum->isVisibleTo(harness.nowPlayingForm));
    EXPECT_TRUE(s.picVideo->isVisibleTo(harness.nowPlayingForm));
}

TEST(NowPlayingLayouts, QueuePanelInTwips)
{
    DisplayHarness harness;
    QueuePanelWidgets& q = gQueuePanel;
    const std::vector<GeometryCase> cases = {
        {"lblNPArtist", q.lblNPArtist, 276, 200, 324, 200},
        {"lblNPYear", q.lblNPYear, 276, 200, 324, 200},
        {"lblNPTitle2", q.lblNPTitle2, 277, 200, 325, 200},
        {"lblNowPlayingAlbum", q.lblNowPlayingAlbum, 378, 200, 437, 200},
        {"lblNowPlayingYear2", q.lblNowPlayingYear2, 379, 200, 438, 200},
    };
    ExpectLayouts(NowPlayingScreen::Queue, cases);
    EXPECT_TRUE(q.picNowPlaying->isVisibleTo(harness.queueForm));
    EXPECT_FALSE(q.picVideoDisplay->isVisibleTo(harness.queueForm));
    ApplyVideoLayout(NowPlayingScreen::Queue);
    EXPECT_EQ(q.picVideoDisplay->width(), 193);
    EXPECT_TRUE(q.picVideoDisplay->isVisibleTo(harness.queueForm));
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
    const std::vector<Case> cases = {
        {true, 1024, 768, true, false},   {false, 1024, 1024, true, false}, {false, 1024, 768, true, true},
        {false, 1024, 768, false, false}, {false, 800, 1024, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FullScreenButtonShown(c.videoFullScreen, c.resolutionClass, c.screenHeight, c.hasVideo), c.shown)
            << c.videoFullScreen << c.resolutionClass << c.screenHeight << c.hasVideo;
}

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
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

class FillDisplaysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        saved = {gblnReverseNames, gblnUseAllCaps, gblnShowNowPlayingYear, gblnShowNowPlayingGenre,
                 gblnShowLyricsButton, gblnShowProgressBar, gblnTimeVisible};
        gblnShowNowPlayingYear = gblnShowNowPlayingGenre = gblnShowLyricsButton = true;
        gblnShowProgressBar = gblnTimeVisible = gblnShowVolume = true;
        gblnShowNextButton = gblnShowPauseButton = gblnShowRestartButton = gblnShowMuteButton = true;
    }
    void TearDown() override
    {
        std::tie(gblnReverseNames, gblnUseAllCaps, gblnShowNowPlayingYear, gblnShowNowPlayingGenre,
                 gblnShowLyricsButton, gblnShowProgressBar, gblnTimeVisible) = saved;
        gQueue.clear();
    }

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

    testsupport::TempProgramFolder folder;
    std::tuple<bool, bool, bool, bool, bool, bool, bool> saved;
};

TEST_F(FillDisplaysTest, CaptionsFollowReverseNamesAndAllCaps)
{
    DisplayHarness harness;
    gblnReverseNames = true;
    gblnUseAllCaps = true;
    gQueue = {Entry(folder.FilePath(QStringLiteral("none.mp3")))};
    FillNowPlayingDisplays();

    EXPECT_EQ(gNowPlayingBar.lblArtistTitle->text(), QStringLiteral("THE LANTERNS - HARBOUR LIGHTS"));
    EXPECT_EQ(gNowPlayingBar.lblArtistTitle2->text(), gNowPlayingBar.lblArtistTitle->text());
    EXPECT_EQ(gArtistsPanel.lblArtist->text(), QStringLiteral("THE LANTERNS"));
    EXPECT_EQ(gArtistsPanel.lblArtist->property("Tag").toString(), QStringLiteral("LANTERNS, THE"));
    EXPECT_EQ(gNowPlayingScreen.lblAlbum->text(), QStringLiteral("SALT & SEA"));
    EXPECT_EQ(gLyricsScreen.lblTitle2->text(), QStringLiteral("HARBOUR LIGHTS"));
    EXPECT_EQ(gNowPlayingScreen.lblYear->text(), QStringLiteral("1998"));
    // No tag lyrics and no side file.
    ASSERT_EQ(gLyricsScreen.lstLyrics->count(), 1);
    EXPECT_EQ(gLyricsScreen.lstLyrics->item(0)->text(), QStringLiteral("Lyrics Not Available"));
    EXPECT_FALSE(gNowPlayingBar.cmdLyrics->isVisibleTo(harness.host.get()));

    gblnReverseNames = false;
    gblnUseAllCaps = false;
    gQueue.front().Artist = QStringLiteral("Smith, John, Jr");
    WriteNowPlayingLabels();
    EXPECT_EQ(gArtistsPanel.lblArtist->text(), QStringLiteral("Smith, John, Jr"));
    gblnReverseNames = true;
    WriteNowPlayingLabels();
    EXPECT_EQ(gNowPlayingScreen.lblArtist->text(), QStringLiteral("John, Jr Smith"));
}

TEST_F(FillDisplaysTest, TagLyricsCoverAndTheSavedPicture)
{
    const QString song = folder.FilePath(QStringLiteral("harbour.mp3"));
    if (!testsupport::MakePlainMp3(song))
        GTEST_SKIP() << "no MP3 encoder";
    ASSERT_TRUE(testsupport::WriteRawId3v2(
        song, {{"USLT", testsupport::LyricsPayload("Lights along the harbour\r\nCalling me home\r\n\r\nSalt on the "
                                                   "wind\r\nAnd the tide running slow")},
               {"APIC", testsupport::PicturePayload("image/jpeg", CoverJpeg())}}));

    DisplayHarness harness;
    gQueue = {Entry(song), Entry(QStringLiteral("/m/next.mp3"))};
    gQueue[1].Artist = QStringLiteral("Marlowe");
    gQueue[1].Title = QStringLiteral("Northern Line");
    gblnShowUpNext = true;
    gblnReverseNames = true;
    FillNowPlayingDisplays();
    ApplyCoverLayout(NowPlayingScreen::NowPlaying);

    ASSERT_EQ(gLyricsScreen.lstLyrics->count(), 5);
    EXPECT_EQ(gLyricsScreen.lstLyrics->item(1)->text(), QStringLiteral("Calling me home"));
    EXPECT_EQ(gLyricsScreen.lstLyrics->item(2)->text(), QString());
    EXPECT_TRUE(gNowPlayingBar.cmdLyrics->isVisibleTo(harness.host.get()));
    EXPECT_FALSE(gNowPlayingScreen.picAlbum->pixmap().isNull());

    // A minute into the song, as a patron sees the Now Playing screen.
    gNowPlayingScreen.lblRating->setText(QStringLiteral("Rating: +2"));
    gNowPlayingScreen.lblRating2->setText(QStringLiteral("Rating: +2"));
    ShowSongProgress({245000, 62, 1, 2});
    gNowPlayingBar.lblVol->setText(QStringLiteral("Volume - 50%"));
    gNowPlayingBar.lblVol2->setText(QStringLiteral("Volume - 50%"));
    harness.host->show();
    const QString dir = testsupport::OutputFolder(QStringLiteral("player"));
    ASSERT_TRUE(harness.host->grab().save(QDir(dir).filePath(QStringLiteral("NowPlayingDisplays.png"))));
    harness.host->hide();
    gblnShowUpNext = false;
}

} // namespace
