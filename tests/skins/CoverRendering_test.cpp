/*
 * Checks where an album cover comes from, what is cached under which key, and how the pages beside
 * the current one are read ahead. RenderAlbumCover2 draws a cover and its tooltip on a label and
 * reports the source, while FindCover returns the picture itself. The three lists for the current,
 * next and previous page are global, so the fixture empties them before each test. Colours tell
 * the sources apart: each file or tag gets its own, and the centre or a corner pixel shows which
 * one was used.
 */
#include "SkinTestSupport.h"

#include "skins/CoverCache.h"
#include "skins/CoverRendering.h"
#include "tests/support/TaggedFixtures.h"

#include <QLabel>
#include <QTextDocument>

namespace {

// Reads the middle of the drawn pixmap, away from the edges, where scaling or JPEG compression
// could blend colours.
QColor CentreOf(const QLabel& label)
{
    const QImage img = label.pixmap().toImage();
    return img.pixelColor(img.width() / 2, img.height() / 2);
}

QByteArray JpegBytes(const QColor& colour) { return testsupport::MakePicture(40, 40, "JPG", colour); }

// What a tooltip shows when it pops up (Qt reads markup in it as rich text).
QString ShownToolTip(const QLabel& label)
{
    QTextDocument shown;
    shown.setHtml(label.toolTip());
    return shown.toPlainText();
}

// JPEG is lossy, so a colour counts as equal when each channel is less than 24 away; the plain
// colours used in these tests lie much further apart than that.
bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

} // namespace

// Gives each test empty cover lists, a music folder and a grey not-found picture in the program
// folder. The order matters: the base SetUp runs first because folder and options are used right
// after it.
class CoverTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        imglstCurrent().clear();
        imglstNext().clear();
        imglstPrev().clear();
        options.Set(gstrAlbumCoverFileName, QString());
        options.Set(gstrImagesPath, folder->FilePath(QStringLiteral("Images")));
        // The path ends in a slash, so the tests can append a file name directly, and it matches
        // the start of the expected keys.
        music = folder->FilePath(QStringLiteral("Music/Artist/")) ;
        QDir().mkpath(music);
        WritePicture(folder->FilePath(QStringLiteral("ImageNotFound.jpg")), Qt::gray, {40, 40});
        label.resize(50, 50);
    }
    QString music;
    QLabel label;
};

TEST_F(CoverTest, KeyStripsTheYearAndSlashes)
{
    // The key is the song's folder plus the album name: the year goes, a slash becomes an
    // underscore, and a song path without a folder gives the bare file name.
    EXPECT_EQ(CoverKey(QStringLiteral("/m/A/01 Song.mp3"), QStringLiteral("Album (1999)")), QStringLiteral("/m/A/Album.jpg"));
    EXPECT_EQ(CoverKey(QStringLiteral("/m/A/01.mp3"), QStringLiteral("Up/Down")), QStringLiteral("/m/A/Up_Down.jpg"));
    EXPECT_EQ(CoverKey(QStringLiteral("song.mp3"), QStringLiteral("X")), QStringLiteral("X.jpg"));
}

TEST_F(CoverTest, SourcesInOrderAndWhatIsCached)
{
    const QString song = music + QStringLiteral("01.mp3");
    // The song has to be a real MP3 to carry a tag, so without an encoder the test is skipped
    // instead of failing.
    if (!testsupport::MakePlainMp3(song))
        GTEST_SKIP() << "no MP3 encoder";
    ASSERT_TRUE(testsupport::WriteRawId3v2(
        song, {{"APIC", testsupport::PicturePayload("image/jpeg", JpegBytes(Qt::green))}}));

    // Only the tag has a picture: drawn, not cached.
    EXPECT_EQ(RenderAlbumCover2(&label, song, QStringLiteral("Live (1999)")), CoverSource::Tag);
    EXPECT_TRUE(Near(CentreOf(label), Qt::green));
    EXPECT_EQ(imglstCurrent().count(), 0);
    EXPECT_EQ(ShownToolTip(label), QStringLiteral("Live"));

    // The common cover file comes before the tag and is cached under the
    // album's key.
    options.Set(gstrAlbumCoverFileName, QStringLiteral("Cover"));
    WritePicture(music + QStringLiteral("Cover.jpg"), Qt::yellow);
    EXPECT_EQ(RenderAlbumCover2(&label, song, QStringLiteral("Live (1999)")), CoverSource::CommonFile);
    // The picture came from Cover.jpg, yet the key is built from the album with its year removed.
    EXPECT_EQ(imglstCurrent().keys(), QStringList{music + QStringLiteral("Live.jpg")});

    // The cache now answers, even after the album file appears ...
    WritePicture(music + QStringLiteral("Live.jpg"), Qt::red);
    // Yellow proves that the cached picture was drawn and not the red file written just before. A
    // tooltip passed by the caller replaces the album name and is trimmed.
    EXPECT_EQ(RenderAlbumCover2(&label, song, QStringLiteral("Live (1999)"), QStringLiteral("  tip ")), CoverSource::Cache);
    EXPECT_TRUE(Near(CentreOf(label), Qt::yellow));
    EXPECT_EQ(ShownToolTip(label), QStringLiteral("tip"));
    // ... unless the caller bypasses it: read afresh, cache unchanged.
    EXPECT_EQ(RenderAlbumCover2(&label, song, QStringLiteral("Live"), std::nullopt, true), CoverSource::AlbumFile);
    EXPECT_TRUE(Near(CentreOf(label), Qt::red));
    // The red picture was drawn on the label only; the entry in the list is still the yellow one.
    EXPECT_TRUE(Near(imglstCurrent().find(music + QStringLiteral("Live.jpg")).pixelColor(1, 1), Qt::yellow));
    // SetUp stored this path without a slash at the end, so rendering has added it to the global
    // setting.
    EXPECT_EQ(gstrImagesPath.back(), QLatin1Char('/'));
}

TEST_F(CoverTest, NotFoundPictureAndNothingAtAll)
{
    const QString song = music + QStringLiteral("none.mp3");
    // A doubled ampersand in the album name is shown as a single one in the tooltip.
    EXPECT_EQ(RenderAlbumCover2(&label, song, QStringLiteral("A && B")), CoverSource::NotFound);
    EXPECT_EQ(imglstCurrent().count(), 0);
    EXPECT_EQ(ShownToolTip(label), QStringLiteral("A & B"));
    QFile::remove(folder->FilePath(QStringLiteral("ImageNotFound.jpg")));
    // The cache key changes when a label gets another pixmap, so an equal key shows that the old
    // picture was left in place. The tooltip is still updated in that case.
    const qint64 before = label.pixmap().cacheKey();
    EXPECT_EQ(RenderAlbumCover2(&label, song, QStringLiteral("Q"), QStringLiteral("t")), CoverSource::None);
    EXPECT_EQ(label.pixmap().cacheKey(), before);
    EXPECT_EQ(ShownToolTip(label), QStringLiteral("t"));
    EXPECT_TRUE(label.isVisibleTo(nullptr) || !label.isHidden());

    // An album named like markup shows as its text and loads no picture.
    const QString hostile = QStringLiteral("<img src=\"/tmp/x.png\" width=\"30000\" height=\"30000\">");
    RenderAlbumCover2(&label, song, hostile);
    EXPECT_EQ(ShownToolTip(label), hostile);
    EXPECT_FALSE(label.toolTip().contains(QStringLiteral("<img")));
}

// The not-found picture is decoded once per size and read again once its
// file is replaced or gone.
TEST_F(CoverTest, NotFoundPictureFollowsItsFile)
{
    const QString song = music + QStringLiteral("none.mp3");
    const QString notFound = folder->FilePath(QStringLiteral("ImageNotFound.jpg"));
    const FoundCover first = FindCover(song, QStringLiteral("A"), QSize(100, 100));
    ASSERT_EQ(first.source, CoverSource::NotFound);
    EXPECT_TRUE(Near(first.image.pixelColor(1, 1), Qt::gray));
    // The album differs but the cache key is the same, so both calls share one decoded picture and
    // not just equal pixels.
    EXPECT_EQ(FindCover(song, QStringLiteral("B"), QSize(100, 100)).image.cacheKey(), first.image.cacheKey());
    WritePicture(notFound, Qt::red, {60, 60});
    // Album and size are those of the first call, so a picture kept from before would still be
    // grey.
    EXPECT_TRUE(Near(FindCover(song, QStringLiteral("A"), QSize(100, 100)).image.pixelColor(1, 1), Qt::red));
    QFile::remove(notFound);
    EXPECT_EQ(FindCover(song, QStringLiteral("A"), QSize(100, 100)).source, CoverSource::None);
}

TEST_F(CoverTest, LargePicturesAreDecodedNearTheTargetSize)
{
    WritePicture(music + QStringLiteral("Big.jpg"), Qt::blue, {2000, 2000});
    const FoundCover found = FindCover(music + QStringLiteral("x.mp3"), QStringLiteral("Big"), QSize(300, 300));
    ASSERT_EQ(found.source, CoverSource::AlbumFile);
    EXPECT_LE(found.image.width(), 300);
    // A small target such as 149 is raised to kCoverCacheSide, while 383 is large enough to be
    // used as it is.
    EXPECT_EQ(CoverDecodeSize(QSize(149, 149)), QSize(kCoverCacheSide, kCoverCacheSide));
    EXPECT_EQ(CoverDecodeSize(QSize(383, 383)), QSize(383, 383));
}

TEST(CoverImageList, OneEntryPerKeyAndBounded)
{
    // The list holds three entries. The second "a" and the null picture are refused and take no
    // place, so "d" is the fourth entry and pushes out "a", the oldest.
    CoverImageList list(3);
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    EXPECT_TRUE(list.add(QStringLiteral("a"), img));
    EXPECT_FALSE(list.add(QStringLiteral("a"), img));
    EXPECT_FALSE(list.add(QStringLiteral("n"), QImage()));
    list.add(QStringLiteral("b"), img);
    list.add(QStringLiteral("c"), img);
    list.add(QStringLiteral("d"), img);
    EXPECT_EQ(list.keys(), (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
}

TEST(PrefetchRowNumbers, PageEdges)
{
    // Row numbers start at 1, with 12 to a page: ahead of page 1 lie rows 13 to 24, and behind
    // page 3 lies page 2, which starts at 13. Pages 0 and 1 have nothing behind them.
    EXPECT_EQ(PrefetchRowNumbers(1, 12, true).front(), 13);
    EXPECT_EQ(PrefetchRowNumbers(1, 12, true).back(), 24);
    EXPECT_TRUE(PrefetchRowNumbers(1, 12, false).empty());
    EXPECT_TRUE(PrefetchRowNumbers(0, 12, false).empty());
    EXPECT_EQ(PrefetchRowNumbers(3, 12, false).front(), 13);
    EXPECT_EQ(PrefetchRowNumbers(0, 12, true).front(), 1); // a non-numeric label reads page 1 ahead
    EXPECT_EQ(PageNumberFromLabel(QStringLiteral("abc")), 0);
    // Labels are trimmed and rounded half to even, so 2.5 becomes 2 and 3.5 becomes 4; text that
    // is no number gives 0.
    EXPECT_EQ(PageNumberFromLabel(QStringLiteral(" 2.5 ")), 2);
    EXPECT_EQ(PageNumberFromLabel(QStringLiteral("3.5")), 4);
}

TEST_F(CoverTest, PrefetchFillsTheNeighbourPagesByKey)
{
    // 17 albums: page 1 shows 1..12, page 2 has five rows.
    std::vector<CoverRow> rows;
    for (int i = 1; i <= 17; ++i)
        rows.push_back({music + QStringLiteral("%1.mp3").arg(i), QStringLiteral("Album %1 (2001)").arg(i)});
    rows[13].album = rows[12].album; // rows 13 and 14 share one key
    WritePicture(music + QStringLiteral("Album 13.jpg"), Qt::red);
    QString page = QStringLiteral("1");
    // The source is two callbacks, one for the label of the current page and one for a row by its
    // number from 1. Only sort mode 1 is answered, and a number past 17 gives no row, which leaves
    // page 2 with rows 13 to 17.
    SetCoverBrowserSource({[&] { return page; },
                           [&](int sortMode, int r) -> std::optional<CoverRow> {
                               if (sortMode != 1 || r < 1 || r > int(rows.size()))
                                   return std::nullopt;
                               return rows[size_t(r - 1)];
                           }});
    GetNextCovers();
    // Five rows, one key shared: four entries; the missing covers hold the
    // not-found picture under their own keys.
    EXPECT_EQ(imglstNext().count(), 4);
    EXPECT_TRUE(imglstNext().contains(music + QStringLiteral("Album 13.jpg")));
    EXPECT_TRUE(Near(imglstNext().find(music + QStringLiteral("Album 15.jpg")).pixelColor(5, 5), Qt::gray));
    GetPreviousCovers();
    EXPECT_EQ(imglstPrev().count(), 0);

    page = QStringLiteral("2");
    GetNextCovers();
    // The four entries read ahead from page 1 are gone, so an empty result also clears the list.
    EXPECT_EQ(imglstNext().count(), 0); // last page
    GetPreviousCovers();
    EXPECT_EQ(imglstPrev().count(), 12);
    // The callbacks refer to the local page and rows, so they must be removed before those go out
    // of scope.
    SetCoverBrowserSource({});
}

TEST_F(CoverTest, PageTurnShiftsTheLists)
{
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    imglstCurrent().add(QStringLiteral("cur"), img);
    imglstNext().add(QStringLiteral("next"), img);
    // Forward moves current to previous and next to current; back reverses this. The pictures are
    // the same, so the keys alone show where each list went.
    ShiftCoverCachesForward();
    EXPECT_EQ(imglstPrev().keys(), QStringList{QStringLiteral("cur")});
    EXPECT_EQ(imglstCurrent().keys(), QStringList{QStringLiteral("next")});
    ShiftCoverCachesBack();
    EXPECT_EQ(imglstNext().keys(), QStringList{QStringLiteral("next")});
    EXPECT_EQ(imglstCurrent().keys(), QStringList{QStringLiteral("cur")});
}
