/*
 * Checks how a rating or a song change travels from its source to what is stored and shown. Play
 * puts a song into a temporary library and the queue and loads its rating; a thumb press then
 * steps it, and the tests read back the library row, the TXXX frame of the file's tag and the
 * shared now-playing state. The screen tests build on the same fixture: they change that state
 * through Update and expect a live form to follow with its labels, cover and layout. State and
 * queue outlive a single test, so the fixture clears both before and after each one.
 */
#include "tests/player/PlayerTestScopes.h"
#include "common/Database.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "platform/LabelFit.h"
#include "platform/SkinnedButton.h"
#include "platform/TagFile.h"
#include "platform/Twips.h"
#include "player/nowplaying/NowPlayingLook.h"
#include "player/nowplaying/SongRating.h"
#include "player/nowplaying/frmNowPlaying.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/RatingDisplay.h"
#include "player/queue/QueueState.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/AlbumPageScreen.h"
#include "skins/CoverRendering.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ReadableText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using testsupport::FixtureLibrary;
using testsupport::TempProgramFolder;

class RatingTest : public ::testing::Test {
protected:
    // A temporary folder or library that could not be made stops the test here, before shared
    // state is touched.
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
        ASSERT_TRUE(library.IsValid());
        ResetNowPlayingState();
        ClearQueue();
    }
    void TearDown() override
    {
        ClearQueue();
        ResetNowPlayingState();
    }
    // A song in the library and at the head of the queue, its rating loaded.
    QString Play(const QString& name, const QString& rating, bool mp3File = true)
    {
        // The name serves as both file name and song title. The checks in this method are EXPECT
        // and not ASSERT, because GoogleTest allows ASSERT only in functions that return nothing.
        const QString path = folder.FilePath(name);
        if (mp3File)
            EXPECT_TRUE(testsupport::MakePlainMp3(path));
        auto song = testsupport::Song(QStringLiteral("Marlowe"), name);
        song.FileName = path;
        song.Rating = rating;
        EXPECT_TRUE(library.Add(song));
        QueueEntry entry;
        entry.FileName = path;
        {
            // The song stands in the queue as the one playing; the test
            // fills the displays itself.
            const QueuePlayer::Hold setUp(TheQueuePlayer());
            ThePlayQueue().Append(entry);
        }
        // The rating is loaded last, since it is looked up by path and the library row must exist
        // by then.
        GetRatings(path);
        return path;
    }
    static QVariant StoredRating(const QString& path)
    {
        // The path is passed as a bound value, so a name with apostrophes such as Rock 'n' Roll
        // needs no quoting. A missing row or failed query gives the text <no row>, which keeps it
        // apart from a row whose rating is null.
        auto rows = GetRecordset(QStringLiteral("SELECT Rating FROM MusicLibrary1 WHERE FileName = ?"), Db::Libraries,
                                 {path});
        return rows && !rows->Eof() ? rows->Field(0) : QVariant(QStringLiteral("<no row>"));
    }
    static QString Frame(const QString& path)
    {
        // A tag that does not open gives a text of its own, because an empty result already means
        // a frame without text or no frame.
        Id3TagComponent tag;
        return tag.OpenTagFile(path, true) ? tag.GetFrameText(QStringLiteral("TXXX")) : QStringLiteral("<no tag>");
    }
    static bool HasFrame(const QString& path)
    {
        // This tells an empty frame from an absent one, which the text alone cannot do. It is
        // false as well when the tag does not open.
        Id3TagComponent tag;
        return tag.OpenTagFile(path, true) && tag.HasFrame(QStringLiteral("TXXX"));
    }

    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    FixtureLibrary library{folder};
};

// At 3 and at -3 a further press in the same direction must change nothing. The files start
// without a TXXX frame, so its absence afterwards shows that the tag was not written.
TEST_F(RatingTest, ThumbsStopAtTheBoundsWithoutWriting)
{
    const QString top = Play(QStringLiteral("top.mp3"), QStringLiteral("3"));
    PressThumb(+1);
    EXPECT_EQ(NowPlaying().State().rating, 3);
    EXPECT_FALSE(HasFrame(top));
    EXPECT_EQ(StoredRating(top).toString(), QStringLiteral("3"));

    // The queue is emptied so that the second song becomes its head and the next press is meant
    // for it.
    ClearQueue();
    const QString bottom = Play(QStringLiteral("bottom.mp3"), QStringLiteral("-3"));
    PressThumb(-1);
    EXPECT_EQ(NowPlaying().State().rating, -3);
    EXPECT_FALSE(HasFrame(bottom));
}

TEST_F(RatingTest, OneDownToZeroStoresNullAndAnEmptyFrame)
{
    // The name combines apostrophes with an unusual spelling of the extension: the row must still
    // be found and the file still be treated as an MP3.
    const QString path = Play(QStringLiteral("Rock 'n' Roll.Mp3"), QStringLiteral("1"));
    PressThumb(-1);
    EXPECT_EQ(NowPlaying().State().rating, 0);
    // Zero is stored as null and not as the text 0, while the tag keeps its frame with empty text.
    // The next press then goes on from 0 to -1 and fills both again.
    EXPECT_TRUE(StoredRating(path).isNull());
    EXPECT_TRUE(HasFrame(path));
    EXPECT_EQ(Frame(path), QString());
    PressThumb(-1);
    EXPECT_EQ(StoredRating(path).toString(), QStringLiteral("-1"));
    EXPECT_EQ(Frame(path), QStringLiteral("-1"));
}

TEST_F(RatingTest, OtherFilesChangeOnlyTheirRowAndOutOfRangeStepsBack)
{
    // A stored 5 lies above the top of 3. A press up leaves it alone, and a press down takes one
    // step to 4 instead of jumping into the range.
    const QString wma = Play(QStringLiteral("song.wma"), QStringLiteral("5"), false);
    // Play made no file for this song, so a plain text file is written in its place. Reading the
    // same bytes back at the end shows that the rating went to the row alone.
    ASSERT_TRUE(testsupport::MakeTextFile(wma, "not touched"));
    PressThumb(+1);
    EXPECT_EQ(StoredRating(wma).toString(), QStringLiteral("5"));
    PressThumb(-1);
    EXPECT_EQ(StoredRating(wma).toString(), QStringLiteral("4"));
    QFile file(wma);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not touched"));
}

// A song whose lyrics frame is too large to read could not be rated: its
// tag did not open. The rating is written and the lyrics frame kept.
TEST_F(RatingTest, ASongWithAnOversizedLyricsFrameIsRated)
{
    const QString path = Play(QStringLiteral("long.mp3"), QStringLiteral("1"));
    // The tag is replaced after the rating was loaded, so the press is the first step that has to
    // write into a tag with the large frame.
    ASSERT_TRUE(testsupport::WriteRawId3v2(path, {testsupport::OversizedLyricsFrame()}));
    PressThumb(+1);
    EXPECT_EQ(NowPlaying().State().rating, 2);
    EXPECT_EQ(StoredRating(path).toString(), QStringLiteral("2"));
    EXPECT_EQ(Frame(path), QStringLiteral("2"));
    // Exactly one lyrics frame must be left: none would mean it was lost, two that it was written
    // again.
    EXPECT_EQ(testsupport::ReadRawId3v2(path).count("USLT"), 1);
}

TEST_F(RatingTest, ASongWithoutARowShowsZeroAndWritesNothing)
{
    // A song rated 2 plays first, so the 0 expected for the stray file cannot simply be the
    // starting state; the old rating has to be cleared.
    Play(QStringLiteral("rated.mp3"), QStringLiteral("2"));
    const QString stray = folder.FilePath(QStringLiteral("stray.mp3"));
    ASSERT_TRUE(testsupport::MakePlainMp3(stray));
    ClearQueue();
    QueueEntry entry;
    entry.FileName = stray;
    ThePlayQueue().Append(entry);
    GetRatings(stray);
    EXPECT_EQ(NowPlaying().State().rating, 0);
    PressThumb(+1);
    EXPECT_EQ(NowPlaying().State().rating, 0);
    EXPECT_FALSE(HasFrame(stray));
}

TEST_F(RatingTest, ALibraryThatCannotBeReadIsNoMissingRow)
{
    const QString path = Play(QStringLiteral("kept.mp3"), QStringLiteral("1"));
    // A damaged library: the table is there, its file column is not.
    ASSERT_TRUE(CommandDatabase(QStringLiteral("ALTER TABLE MusicLibrary1 RENAME COLUMN Filename TO Path"),
                                Db::Libraries)
                    .Ok());
    testsupport::ReportCapture reports;
    EXPECT_EQ(SaveRating(path, 2), RatingSave::LibraryFailed);
    EXPECT_FALSE(HasFrame(path)); // the tag waits for the row, as for a missing one
    // The failure is reported once and not as fatal, so the player can go on.
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_FALSE(reports.reports[0].fatal);
    // A song that never had a row gets the same answer, since a library that cannot be read cannot
    // say that the row is missing.
    EXPECT_EQ(SaveRating(folder.FilePath(QStringLiteral("stray.mp3")), 2), RatingSave::LibraryFailed);
}

TEST(RatingPictures, EachValueHasItsPicture)
{
    const std::vector<std::pair<int, QString>> cases = {{-3, QStringLiteral("Images/3ThumbsDown.gif")},
                                                        {-1, QStringLiteral("Images/1ThumbDown.gif")},
                                                        {0, QString()},
                                                        {2, QStringLiteral("Images/2ThumbsUp.gif")}};
    for (const auto& [rating, picture] : cases)
        EXPECT_EQ(RatingPicture(rating), picture) << rating;
    // A value of 4 has no picture and leaves the shown one as it is. Zero does count as a change
    // although its picture name is empty, so that an earlier picture is taken away.
    EXPECT_FALSE(RatingPictureChanges(4));
    EXPECT_TRUE(RatingPictureChanges(0));
    EXPECT_EQ(RatingCaption(0), QStringLiteral("Current Rating: None"));
    EXPECT_EQ(RatingCaption(-2), QStringLiteral("Current Rating:"));
    // The words are compared with their exact case: center in small letters is not recognised and
    // the given default is returned, as for an empty setting.
    EXPECT_EQ(NowPlayingAlignment(QStringLiteral("center"), Qt::AlignLeft), Qt::AlignLeft);
    EXPECT_EQ(NowPlayingAlignment(QString(), Qt::AlignHCenter), Qt::AlignHCenter);
    EXPECT_EQ(NowPlayingAlignment(QStringLiteral("Right"), Qt::AlignLeft), Qt::AlignRight);
}

// Adds nothing to the rating fixture; the separate name groups the tests that need a form.
class NowPlayingScreenTest : public RatingTest {};

TEST_F(NowPlayingScreenTest, ShowsTheSongPlayingAndItsRating)
{
    options.Set(gblnShowNowPlayingGenre, true);
    options.Set(gblnShowNowPlayingYear, true);
    options.Set(gblnShowNowPlayingComments, false);
    frmNowPlaying form;
    ArtistsPanelLook none;
    WriteSetting(QStringLiteral("ShowRatings"), QStringLiteral("True"));
    ApplyNowPlayingLook(none, true);
    // The form has not been shown, so isVisible would be false for each child. isVisibleTo asks
    // whether the control would appear if the form did.
    EXPECT_TRUE(form.cmdThumbsUp->isVisibleTo(&form));
    EXPECT_EQ(form.lblRating2->text(), QStringLiteral("Current Rating: None"));
    EXPECT_TRUE(LabelTextFits(*form.lblRating)) << form.lblRating->font().pointSizeF();
    // The default look: a transparent frame with a solid border.
    EXPECT_EQ(ShapeFillStyle(form.frmMain), 1);
    EXPECT_EQ(ShapeBorderStyle(form.frmMain), 1);

    Play(QStringLiteral("song.mp3"), QStringLiteral("2"));
    // The form is never called directly here; it has to follow the shared state. The raised song
    // number marks the change as a new song. The doubled ampersand in the artist must come out as
    // a single one in the label.
    NowPlaying().Update([](NowPlayingState& s) {
        s.hasSong = true;
        s.artist = QStringLiteral("Marlowe && Sons");
        s.title = QStringLiteral("Harbour Lights");
        s.album = QStringLiteral("Tides");
        s.genre = QStringLiteral("Folk");
        s.year = QStringLiteral("1999");
        s.upNextShown = true;
        s.upNextCaption = QStringLiteral("Avery - Second Song");
        ++s.songNumber;
    });
    EXPECT_EQ(form.lblArtist->text(), QStringLiteral("Marlowe & Sons"));
    EXPECT_EQ(form.lblArtist2->text(), form.lblArtist->text());
    EXPECT_EQ(form.lblUpNext->text(), QStringLiteral("Avery - Second Song"));
    EXPECT_TRUE(form.lblGenre->isVisibleTo(&form));
    EXPECT_FALSE(form.lblCommentTitle->isVisibleTo(&form));
    EXPECT_EQ(form.lblRatingNumber->text(), QStringLiteral("2"));
    EXPECT_EQ(form.imgRating->property("Picture").toString(), QStringLiteral("Images/2ThumbsUp.gif"));

    // Beside the thumbs the caption no longer says there is none.
    EXPECT_EQ(form.lblRating->text(), QStringLiteral("Current Rating:"));
    EXPECT_EQ(form.lblRating2->text(), QStringLiteral("Current Rating:"));

    // The click takes the whole way from the button through the queued song to the labels: 2
    // becomes 3, and the picture changes with it.
    form.cmdThumbsUp->click();
    EXPECT_EQ(form.lblRatingNumber->text(), QStringLiteral("3"));
    EXPECT_EQ(form.imgRating->property("Picture").toString(), QStringLiteral("Images/3ThumbsUp.gif"));

    QWidget canvas;
    canvas.resize(1024, 768);
    canvas.setStyleSheet(QStringLiteral("QWidget#canvas { background: black; }"));
    canvas.setObjectName(QStringLiteral("canvas"));
    form.setParent(&canvas);
    form.move(TwipsToPixels(kScreenHostLeftTwips), TwipsToPixels(1620));
    form.show();
    EXPECT_TRUE(canvas.grab().save(
        QDir(testsupport::OutputFolder(QStringLiteral("player"))).filePath(QStringLiteral("frmNowPlaying.png"))));
    // The form must leave the canvas before the test ends. The canvas was declared later and so is
    // destroyed first, and as parent it would delete the form, which lives on the stack.
    form.setParent(nullptr);

    // A video moves the captions right of the wider video place.
    NowPlaying().Update([](NowPlayingState& s) { s.videoLayout[PanelIndex(NowPlayingPanel::NowPlaying)] = true; });
    EXPECT_EQ(form.lblArtist->x(), 600);
    EXPECT_EQ(form.cmdThumbsUp->x(), 656);
}

// A screen out of view draws a new song's cover once the event loop runs;
// the picture then shows only where the layout has it (not over a video).
TEST_F(NowPlayingScreenTest, OutOfViewTheCoverFollowsAndTheLayoutStillDecides)
{
    frmNowPlaying form;   // never shown
    for (const bool video : {false, true}) {
        const QString path = Play(video ? QStringLiteral("clip.mp3") : QStringLiteral("song.mp3"), QString());
        NowPlaying().Update([&](NowPlayingState& s) {
            s.hasSong = true;
            s.fileName = path;
            s.coverAlbum = QStringLiteral("Tides");
            s.videoLayout[PanelIndex(NowPlayingPanel::NowPlaying)] = video;
            ++s.songNumber;
        });
        // The tip is emptied after the update, so finding the album in it below proves that the
        // cover was drawn by the event loop run and not before.
        form.picAlbum->setToolTip(QString());
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.picAlbum->toolTip().contains(QStringLiteral("Tides"))) << "drawn, video " << video;
        // With a video the cover is still drawn but stays hidden. isHidden reads the widget's own
        // state, which works although the form was never shown.
        EXPECT_EQ(form.picAlbum->isHidden(), video) << "video " << video;
    }
}

// The song whose start waited for its music folder showed the not-found
// picture; its start once the folder is back draws its own cover, though
// the file is the one drawn before.
TEST_F(NowPlayingScreenTest, ASongStartedAgainOnceItsFolderIsBackShowsItsCover)
{
    // Makes a one-colour picture, along with its folder if needed, so the middle pixel on the
    // screen tells which picture was drawn.
    const auto write = [](const QString& path, const QColor& colour) {
        QImage picture(48, 48, QImage::Format_RGB32);
        picture.fill(colour);
        return QDir().mkpath(QFileInfo(path).path()) && picture.save(path, "JPG");
    };
    ASSERT_TRUE(write(ImageNotFoundPath(), Qt::gray));
    frmNowPlaying form; // out of view: the cover follows once the event loop runs
    const QString album = folder.FilePath(QStringLiteral("Away/Tides"));
    // Both starts give the same file and album and differ in the song number alone, so a cover
    // chosen by comparing file names would stay at the old picture.
    const auto start = [&] {
        NowPlaying().Update([&](NowPlayingState& s) {
            s.hasSong = true;
            s.fileName = album + QStringLiteral("/01.mp3");
            s.coverAlbum = QStringLiteral("Tides");
            ++s.songNumber;
        });
        QCoreApplication::processEvents();
        const QImage shown = form.picAlbum->pixmap().toImage();
        return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
    };
    const QColor waiting = start();
    // Grey has equal red and green. The limits here and below leave room because JPEG and scaling
    // shift the colours a little.
    EXPECT_LT(std::abs(waiting.red() - waiting.green()), 30) << "the not-found picture while it waits";
    // Writing the cover also creates the album's folder, which did not exist during the first
    // start.
    ASSERT_TRUE(write(album + QStringLiteral("/Tides.jpg"), Qt::red));
    const QColor cover = start();
    EXPECT_GT(cover.red(), 200);
    EXPECT_LT(cover.green(), 60) << "the song's own cover once it plays";
}

// A song's comment in a skin's wider serif face: the text shrinks to its
// box (caption and shadow alike) instead of losing its last line.
TEST_F(NowPlayingScreenTest, ALongCommentInASerifFaceReadsWhole)
{
    options.Set(gblnShowNowPlayingComments, true);
    frmNowPlaying form;
    // The text label and its shadow both get the wider face, as a skin would give it to them,
    // before the comment arrives.
    for (QLabel* label : {form.lblCommentText, form.lblCommentText2})
        label->setFont(QFont(QStringLiteral("DejaVu Serif"), 9));
    Play(QStringLiteral("song.mp3"), QStringLiteral("2"));
    const QString comment = QStringLiteral("Recorded live on the harbour wall on a summer night, with the "
                                           "whole village singing along to the last chorus && the brass band "
                                           "from the next town joining in.");
    NowPlaying().Update([&](NowPlayingState& s) {
        s.hasSong = true;
        s.artist = QStringLiteral("Marlowe");
        s.commentTitle = QStringLiteral("Comments");
        s.commentText = comment;
        ++s.songNumber;
    });
    EXPECT_TRUE(form.lblCommentText->isVisibleTo(&form));
    EXPECT_TRUE(LabelTextFits(*form.lblCommentText)) << form.lblCommentText->font().pointSizeF();
    EXPECT_TRUE(form.lblCommentText->text().startsWith(QStringLiteral("Recorded live")));
    EXPECT_TRUE(form.lblCommentText->text().contains(QStringLiteral(" & the brass")));
    EXPECT_EQ(form.lblCommentText2->text(), form.lblCommentText->text());
    // The shadow must shrink by the same amount, or its lines would break elsewhere and no longer
    // lie behind the text.
    EXPECT_EQ(form.lblCommentText2->font(), form.lblCommentText->font());
}

TEST_F(NowPlayingScreenTest, AMissingShowRatingsHidesTheRatingControls)
{
    frmNowPlaying form;
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DELETE FROM Settings WHERE SettingName = ?"), Db::Settings,
                                  {QStringLiteral("ShowRatings")}));
    // The flag starts as true, so the false expected below can come only from reading the setting
    // that was just deleted.
    options.Set(gblnShowRatings, true);
    ApplyRatingButtons(true);
    EXPECT_FALSE(gblnShowRatings);
    for (QWidget* control : {static_cast<QWidget*>(form.cmdThumbsDown), static_cast<QWidget*>(form.cmdThumbsUp),
                             static_cast<QWidget*>(form.lblRating), static_cast<QWidget*>(form.imgRating)})
        EXPECT_FALSE(control->isVisibleTo(&form)) << control->objectName().toStdString();
}

// The cover hands the song's album over; with AnimateCovers the screen first
// clears the way for the flying cover, and is whole again for its next showing.
TEST_F(NowPlayingScreenTest, TheCoverOpensItsAlbumAndFliesWithAnimateCovers)
{
    // Stands in for the album page and notes two things at the moment it is asked to open: which
    // album it was given and whether the form's frame was still showing. The second cannot be
    // checked afterwards, since the form has restored itself by then.
    struct AlbumPage : AlbumPageScreen {
        void FillForArtist(const QString&) override {}
        void FillForAlbum(const AlbumSelection& choice) override
        {
            albums << choice.album;
            frameShownWhileOpening.push_back(!form->frmMain->isHidden());
        }
        void ShowTrack(const QString&) override {}
        QWidget* PageWidget() override { return &window; }
        AlbumSelection CurrentSelection() const override { return {}; }
        QWidget window;
        frmNowPlaying* form = nullptr;
        QStringList albums;
        std::vector<bool> frameShownWhileOpening;
    } page;
    ScopedScreenInterface<AlbumPageScreen> scope(&page);
    options.Set(gblnShowRatings, true);
    frmNowPlaying form;
    page.form = &form;
    Play(QStringLiteral("song.mp3"), QStringLiteral("1"));
    const QString album = testsupport::LongAlbumName();
    NowPlaying().Update([&](NowPlayingState& s) {
        s.hasSong = true;
        s.album = album;
        ++s.songNumber;
    });
    // Smaller or ending in an ellipsis on the screen, whole in what opens.
    EXPECT_TRUE(LabelTextFits(*form.lblAlbum)) << form.lblAlbum->text().toStdString();
    EXPECT_TRUE(form.lblAlbum->text().startsWith(QStringLiteral("Tides Of The Northern Harbour")));
    for (bool animate : {false, true}) {
        options.Set(gblnAnimateCovers, animate);
        // The click hides the form, so each round has to show it again first.
        form.show();
        form.picAlbum_Click();
        // Without the animation the frame is still there while the album opens; with it the frame
        // is already hidden. In both rounds the form ends up hidden as a whole with its own parts
        // set to show again.
        EXPECT_EQ(page.frameShownWhileOpening.back(), !animate);
        EXPECT_TRUE(form.isHidden());
        EXPECT_FALSE(form.frmMain->isHidden()) << animate;
        EXPECT_FALSE(form.cmdThumbsUp->isHidden()) << animate;
        EXPECT_TRUE(form.picAniAlbum->isHidden());
    }
    // Both rounds must hand over the full name from the state, not the text that was shortened to
    // fit the label.
    EXPECT_EQ(page.albums, QStringList({album, album}));
}

} // namespace
