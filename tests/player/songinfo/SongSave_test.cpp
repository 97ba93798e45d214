/*
 * Checks how edited song values reach the library row, the tag of an MP3 and the side file of a
 * WMA. The plain tests go through PrepareSongSave, which normalises an edit, and through the side
 * file text made from its result. SongFilesTest adds a temporary folder and a fixture library,
 * then compares rows and files after SaveSong, UpdateManySongs and ApplyCoverToAlbum. Where a row
 * is checked, it must have been added with the exact path of the file, because Column finds it by
 * FileName.
 */
#include "common/Database.h"
#include "common/Globals.h"
#include "common/SideFile.h"
#include "platform/Id3FrameCheck.h"
#include "platform/TagFile.h"
#include "player/songinfo/CoverApply.h"
#include "player/songinfo/MultiSongUpdate.h"
#include "player/songinfo/SongSave.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QBuffer>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The defaults are awkward on purpose: spaces around the artist must be trimmed, the apostrophe
// would end a quoted SQL text if it were not bound, the extension has mixed case, and rating "0"
// has to come out empty.
SongEditValues Edit(const QString& cdYear, const QString& songYear)
{
    SongEditValues v;
    v.artist = QStringLiteral(" Artist ");
    v.title = QStringLiteral("It's Title");
    v.path = QStringLiteral("/m/a.Mp3");
    v.cdYear = cdYear;
    v.songYear = songYear;
    v.rating = QStringLiteral("0");
    return v;
}

// The side length makes pictures that differ in content: the cover test embeds an 8 pixel one and
// applies a 64 pixel one, so the two cannot be mistaken for each other.
QByteArray JpegOfSize(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

QString Column(const QString& table, const QString& column, const QString& file)
{
    const auto rs = GetRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE FileName = ?").arg(column, table),
                                 Db::Libraries, {file});
    return rs && rs->RecordCount() ? rs->Field(0).toString() : QStringLiteral("<none>");
}

} // namespace

TEST(SongSavePreparation, YearsDecadeRatingCompilationLyricsGenreAndTrack)
{
    // An empty year is filled from the other one, and the decade follows the song's year: with CD
    // 2001 and song 1969 both years stay and the decade is 1960's. With neither year given, the
    // decade is empty too.
    struct Case {
        const char *cd, *song, *wantCd, *wantSong, *decade;
    } cases[] = {
        {"1994", "", "1994", "1994", "1990's"},
        {"", "1987", "1987", "1987", "1980's"},
        {"", "", "", "", ""},
        {"2001", "1969", "2001", "1969", "1960's"},
    };
    for (const Case& c : cases) {
        const PreparedSong s = PrepareSongSave(Edit(QString::fromLatin1(c.cd), QString::fromLatin1(c.song)));
        EXPECT_EQ(s.cdYear, QString::fromLatin1(c.wantCd)) << c.cd << "/" << c.song;
        EXPECT_EQ(s.songYear, QString::fromLatin1(c.wantSong));
        EXPECT_EQ(s.decade, QString::fromLatin1(c.decade));
    }
    SongEditValues v = Edit(QString(), QString());
    // Passing the time makes lastUpdated predictable; its single-digit month, day, hour, minute
    // and second show that each is padded to two digits.
    PreparedSong s = PrepareSongSave(v, QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
    EXPECT_EQ(s.rating, QString());
    EXPECT_EQ(s.compilation, QString());
    EXPECT_EQ(s.artist, QStringLiteral("Artist"));
    EXPECT_EQ(s.lastUpdated, QStringLiteral("2024-03-05T07:08:09"));
    EXPECT_TRUE(s.isMp3); // "Mp3" counts
    EXPECT_EQ(s.genreByte, kGenreByteNone);

    // "0" became an empty rating above, but a negative one is a real value and has to pass through
    // unchanged.
    v.rating = QStringLiteral("-2");
    v.compilation = true;
    // Lyrics of blanks alone count as none, so hasLyrics stays empty.
    v.lyrics = QStringLiteral("   ");
    v.genre = QStringLiteral("Polka Metal");
    v.genreByte = kGenreByteCustom;
    s = PrepareSongSave(v);
    EXPECT_EQ(s.rating, QStringLiteral("-2"));
    EXPECT_EQ(s.compilation, QStringLiteral("Y"));
    EXPECT_EQ(s.hasLyrics, QString());
    EXPECT_EQ(s.genreByte, 255);

    // The ID3v1 track is a single byte, so 0 and 255 are the last values that fit at either end.
    // "3/12" is not a plain number and gives no track here, unlike in the library column below.
    const std::pair<const char*, std::optional<int>> tracks[] = {
        {"0", 0}, {"255", 255}, {"256", std::nullopt}, {"-1", std::nullopt}, {"3/12", std::nullopt}, {"", std::nullopt}};
    for (const auto& [text, want] : tracks)
        EXPECT_EQ(V1TrackOf(QString::fromLatin1(text)), want) << text;
    // The library column keeps the leading number of a track such as "3/12".
    const std::pair<const char*, std::optional<qlonglong>> columns[] = {
        {"7", 7}, {"3/12", 3}, {" 03 of 12", 3}, {"-1", -1}, {"", std::nullopt}, {"A1", std::nullopt}};
    for (const auto& [text, want] : columns) {
        const QVariant value = TrackColumnValue(QString::fromLatin1(text));
        // The null check comes first because a null QVariant converts to 0, which would make "A1"
        // look like track 0.
        EXPECT_EQ(value.isNull() ? std::nullopt : std::optional<qlonglong>(value.toLongLong()), want) << text;
    }
    EXPECT_FALSE(IsMp3Path(QStringLiteral("/m/a.wma")));
}

TEST(SideFileFormat, GoldenBytesWithEscapesRoundingAndMultiLineComment)
{
    PreparedSong s = PrepareSongSave(Edit(QStringLiteral("1994"), QString()));
    s.album = QStringLiteral("Rock & <Roll>");
    s.commentText = QStringLiteral("line one\nline two");
    // 125.6 seconds come out in two ways: Seconds drops the fraction and gives 125, while Duration
    // rounds to 126, that is 2 * 60 + 6, shown as 2:06.
    const QByteArray text = SideFileText(SideFileValues(s, 125.6));
    // Compared byte for byte: each element line ends in CR LF, but the line break inside the
    // comment stays a bare LF, and empty values still get their element.
    EXPECT_EQ(text, QByteArray("<NonMP3Tag>\r\n"
                               "   <Artist>Artist</Artist>\r\n"
                               "   <Title>It's Title</Title>\r\n"
                               "   <Album>Rock &amp; &lt;Roll&gt;</Album>\r\n"
                               "   <Band></Band>\r\n"
                               "   <Track></Track>\r\n"
                               "   <Year>1994</Year>\r\n"
                               "   <Genre></Genre>\r\n"
                               "   <Rating></Rating>\r\n"
                               "   <CommentTitle></CommentTitle>\r\n"
                               "   <CommentText>line one\nline two</CommentText>\r\n"
                               "   <Seconds>125</Seconds>\r\n"
                               "   <Duration>2:06</Duration>\r\n"
                               "</NonMP3Tag>\r\n"));
    // Reading the text back shows that the escapes are undone and the comment's line break
    // survives.
    const auto back = ParseSideFileText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Album, s.album);
    EXPECT_EQ(back->CommentText, s.commentText);
    // Lyrics add one element after Duration, which reads back whole.
    s.lyrics = QStringLiteral("one & two\nthree");
    const QByteArray withLyrics = SideFileText(SideFileValues(s, 125.6));
    EXPECT_TRUE(withLyrics.endsWith("   <Duration>2:06</Duration>\r\n   <Lyrics>one &amp; two\nthree</Lyrics>\r\n"
                                    "</NonMP3Tag>\r\n"));
    EXPECT_EQ(ParseSideFileText(withLyrics)->Lyrics, s.lyrics);
    // 3725 is 1 * 3600 + 2 * 60 + 5; the hours appear, and the minutes are then padded to two
    // digits.
    EXPECT_EQ(SideFileDuration(3725), QStringLiteral("1:02:05"));
    EXPECT_EQ(SideFileDuration(2.5), QStringLiteral("0:02")); // half to even
    EXPECT_EQ(SideFileSeconds(215.6), QStringLiteral("215"));
}

// Gives each test its own folder, library and music directory. Member order matters: library is
// built from folder, so folder must be declared first, and it is also destroyed later. The library
// setting goes back when options is destroyed.
class SongFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        ASSERT_TRUE(library.IsValid());
        options.Set(gstrCurrentMusicLibrary, library.Table());
        music = folder.FilePath(QStringLiteral("music"));
        QDir().mkpath(music);
    }
    QString Mp3(const QString& name)
    {
        const QString path = music + QLatin1Char('/') + name;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(MakePlainMp3(path));
        return path;
    }
    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    FixtureLibrary library{folder};
    QString music;
};

TEST_F(SongFilesTest, SaveWritesTheBoundRowAndTheElevenFramesOfAnMp3)
{
    const QString path = Mp3(QStringLiteral("a & b.mp3"));
    FixtureSong song = Song(QStringLiteral("Old"), QStringLiteral("Old"));
    song.FileName = path;
    ASSERT_TRUE(library.Add(song));

    // The song year is left empty, so 1994 is expected in both the TYER and the TORY frame.
    SongEditValues v = Edit(QStringLiteral("1994"), QString());
    v.path = path;
    v.title = QStringLiteral("It's Title");
    v.band = QStringLiteral("Band");
    v.album = QStringLiteral("Album");
    v.track = QStringLiteral("7");
    v.lyrics = QStringLiteral("la la");
    v.genre = QStringLiteral("Rock");
    // With the custom genre byte, the name "Rock" is stored in the TCON frame while the ID3v1
    // genre is 255.
    v.genreByte = kGenreByteCustom;
    v.rating = QStringLiteral("2");
    v.compilation = true;
    v.commentTitle = QStringLiteral("Note");
    v.commentText = QStringLiteral("first\r\nsecond");
    const SongSaveOutcome outcome = SaveSong(PrepareSongSave(v));
    EXPECT_TRUE(outcome.Ok()) << outcome.error.toStdString();

    EXPECT_EQ(Column(library.Table(), QStringLiteral("Title"), path), QStringLiteral("It's Title"));
    // The track was entered as the text "7"; asking SQLite for the stored type shows that the row
    // holds a number and not a string.
    EXPECT_EQ(Column(library.Table(), QStringLiteral("typeof(Track)"), path), QStringLiteral("integer"));
    EXPECT_EQ(Column(library.Table(), QStringLiteral("SongDecade"), path), QStringLiteral("1990's"));
    EXPECT_EQ(Column(library.Table(), QStringLiteral("HasLyrics"), path), QStringLiteral("Y"));
    EXPECT_EQ(Column(library.Table(), QStringLiteral("CommentText"), path), QStringLiteral("first\r\nsecond"));

    TagFile tag;
    ASSERT_TRUE(tag.OpenTagFile(path));
    // Two values sit in frames that do not suggest them: TIT1 carries the compilation mark "Y" and
    // TXXX the rating.
    const std::pair<const char*, const char*> frames[] = {
        {"TIT2", "It's Title"}, {"TIT1", "Y"},    {"TPE1", "Artist"}, {"TPE2", "Band"}, {"TALB", "Album"},
        {"TRCK", "7"},          {"USLT", "la la"}, {"TYER", "1994"},   {"TORY", "1994"}, {"TCON", "Rock"},
        {"TXXX", "2"},
    };
    for (const auto& [id, text] : frames)
        EXPECT_EQ(tag.GetFrameText(QString::fromLatin1(id)), QString::fromLatin1(text)) << id;
    EXPECT_EQ(tag.V1Track(), 7);
    EXPECT_EQ(tag.V1Genre(), 255);
    EXPECT_EQ(tag.Comments().Item(1).Description(), QStringLiteral("Note"));
}

// A refused or failed file write once left the row changed (the row was
// written first) under a message that named no reason: a linked song file
// said only "could not be written". The file is written first; when it
// cannot be, the row stays as it was and the message says why.
TEST_F(SongFilesTest, AFileThatCannotBeWrittenLeavesTheRowAsItWas)
{
    const QString outside = folder.FilePath(QStringLiteral("outside"));
    QDir().mkpath(outside);
    ASSERT_TRUE(MakePlainMp3(outside + QStringLiteral("/real.mp3")));
    // The temporary QFile closes at the end of the statement and leaves an empty file, so a size
    // of 0 at the end of the test proves that nothing was written through the link.
    QFile(outside + QStringLiteral("/real.wma.tag")).open(QIODevice::WriteOnly);
    const QString linkedMp3 = music + QStringLiteral("/linked.mp3");
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/real.mp3"), linkedMp3));
    const QString wma = music + QStringLiteral("/clip.wma");
    QFile(wma).open(QIODevice::WriteOnly);
    // The values of a WMA go to its side file, so here the link stands at the side file's path and
    // the song itself is an ordinary file.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/real.wma.tag"), SideFilePath(wma)));
    const QString gone = Mp3(QStringLiteral("gone.mp3"));
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {linkedMp3, "symbolic link"},
        {wma, "symbolic link"},
        {gone, "could not be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FixtureSong song = Song(QStringLiteral("Old"), QStringLiteral("Old"));
        song.FileName = c.path;
        ASSERT_TRUE(library.Add(song));
        if (c.path == gone)
            QFile::remove(gone); // the file went away after the library was built
        SongEditValues v = Edit(QString(), QString());
        v.path = c.path;
        const SongSaveOutcome outcome = SaveSong(PrepareSongSave(v));
        EXPECT_FALSE(outcome.fileWritten);
        EXPECT_FALSE(outcome.rowWritten);
        EXPECT_TRUE(outcome.error.contains(QLatin1String(c.reason))) << outcome.error.toStdString();
        EXPECT_TRUE(outcome.error.contains(QLatin1String("Nothing was changed."))) << outcome.error.toStdString();
        EXPECT_EQ(Column(library.Table(), QStringLiteral("Artist"), c.path), QStringLiteral("Old"));
    }
    // Version 0 means that the file has no ID3v2 tag: the save did not follow the link and tag the
    // real file.
    EXPECT_EQ(ReadRawId3v2(outside + QStringLiteral("/real.mp3")).majorVersion, 0);
    EXPECT_EQ(QFileInfo(outside + QStringLiteral("/real.wma.tag")).size(), 0);
}

// A song whose lyrics frame is too large to read saves the rest: the row
// and the other frames change, the lyrics frame stays byte for byte.
TEST_F(SongFilesTest, ASongWithAnOversizedLyricsFrameSavesAndKeepsIt)
{
    const QString path = Mp3(QStringLiteral("long.mp3"));
    // The raw writer puts the oversized frame in the file directly, because SaveSong refuses
    // lyrics that are too long.
    ASSERT_TRUE(WriteRawId3v2(path, {{"TIT2", TextPayload("Old")}, OversizedLyricsFrame()}));
    FixtureSong song = Song(QStringLiteral("Old"), QStringLiteral("Old"));
    song.FileName = path;
    ASSERT_TRUE(library.Add(song));
    SongEditValues v = Edit(QStringLiteral("2001"), QString());
    v.path = path;
    const SongSaveOutcome outcome = SaveSong(PrepareSongSave(v));
    EXPECT_TRUE(outcome.Ok()) << outcome.error.toStdString();
    EXPECT_EQ(Column(library.Table(), QStringLiteral("Title"), path), QStringLiteral("It's Title"));
    const RawTag raw = ReadRawId3v2(path);
    EXPECT_EQ(raw.text("TIT2"), QStringLiteral("It's Title"));
    EXPECT_EQ(raw.text("TYER"), QStringLiteral("2001"));
    // Has to be fatal: if the frame were gone, the loop below would compare nothing and the test
    // would still pass.
    ASSERT_EQ(raw.count("USLT"), 1);
    for (const RawFrame& f : raw.frames)
        if (f.id == "USLT")
            EXPECT_TRUE(f.payload == OversizedLyricsFrame().payload);
}

// Lyrics past what the tag reader takes back were once saved "with
// success", read back empty, and from then on every tag edit of the song
// failed. The longest lyrics that fit are saved and read back; longer ones
// are refused before anything is written.
TEST_F(SongFilesTest, LyricsTheTagCannotGiveBackAreRefusedBeforeWriting)
{
    const QString path = Mp3(QStringLiteral("long.mp3"));
    FixtureSong song = Song(QStringLiteral("Old"), QStringLiteral("Old"));
    song.FileName = path;
    ASSERT_TRUE(library.Add(song));
    SongEditValues v = Edit(QString(), QString());
    v.path = path;

    // At two bytes a character, half the byte limit plus 1000 characters comes to about 2000 bytes
    // too many. A count of characters alone would not show this.
    v.lyrics = QString(kMaxTextFrameBytes / 2 + 1000, QChar(0x0436)); // written two bytes a character
    const SongSaveOutcome refused = SaveSong(PrepareSongSave(v));
    EXPECT_TRUE(refused.refused);
    EXPECT_FALSE(refused.rowWritten || refused.fileWritten);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("too long"))) << refused.error.toStdString();
    EXPECT_EQ(Column(library.Table(), QStringLiteral("Artist"), path), QStringLiteral("Old"));
    // The fixture MP3 starts without an ID3v2 tag, so version 0 shows that the refusal came before
    // the file was touched.
    EXPECT_EQ(ReadRawId3v2(path).majorVersion, 0);

    // Exactly the longest length allowed, again with two-byte characters, so the boundary itself
    // must be saved and come back uncut.
    v.lyrics = QString(kMaxLyricsCharacters, QChar(0x0436));
    const SongSaveOutcome saved = SaveSong(PrepareSongSave(v));
    EXPECT_TRUE(saved.Ok()) << saved.error.toStdString();
    TagFile tag;
    ASSERT_TRUE(tag.OpenTagFile(path)) << tag.OpenProblem().toStdString();
    EXPECT_EQ(tag.GetFrameText(QStringLiteral("USLT")).size(), kMaxLyricsCharacters);
    tag.Close();

    // The same for a comment, and for a side file past what its reader
    // takes: nothing is written, the old tag and side file stay.
    const QString wma = music + QStringLiteral("/long.wma");
    QFile(wma).open(QIODevice::WriteOnly);
    NonMp3Tag old;
    old.Title = QStringLiteral("Kept");
    ASSERT_TRUE(WriteSideFile(wma, old));
    // With the lyrics gone, the comment is what causes the refusals below.
    v.lyrics.clear();
    // The MP3 comment is one character over its limit. The side file comment fills the whole byte
    // limit by itself, so the elements around it push the text over.
    for (const auto& [file, comment] : {std::pair{path, QString(kMaxLyricsCharacters + 1, QLatin1Char('c'))},
                                        std::pair{wma, QString(kMaxSideFileBytes, QLatin1Char('c'))}}) {
        v.path = file;
        v.commentText = comment;
        const SongSaveOutcome outcome = SaveSong(PrepareSongSave(v));
        EXPECT_TRUE(outcome.refused) << file.toStdString();
        EXPECT_FALSE(outcome.rowWritten || outcome.fileWritten) << file.toStdString();
    }
    EXPECT_EQ(ReadSideFile(SideFilePath(wma)).tag.Title, QStringLiteral("Kept"));
    ASSERT_TRUE(tag.OpenTagFile(path)) << tag.OpenProblem().toStdString();
    // The lyrics of the earlier save are still there although the refused edit had none, so the
    // tag was not partly rewritten.
    EXPECT_EQ(tag.GetFrameText(QStringLiteral("USLT")).size(), kMaxLyricsCharacters);
}

TEST_F(SongFilesTest, MultiUpdateKeepsSideFileValuesAndNeverRewritesAnUnreadableOne)
{
    // The three songs differ in their side file: a readable one, one that is cut off, and none at
    // all.
    const QString good = music + QStringLiteral("/good.wma");
    const QString bad = music + QStringLiteral("/bad.wma");
    const QString none = music + QStringLiteral("/none.wma");
    for (const QString& p : {good, bad, none})
        QFile(p).open(QIODevice::WriteOnly);
    NonMp3Tag old;
    old.Artist = QStringLiteral("Kept Artist");
    old.Title = QStringLiteral("Kept Title");
    old.Track = QStringLiteral("4");
    old.CommentText = QStringLiteral("kept\ncomment");
    old.Genre = QStringLiteral("Folk");
    old.Lyrics = QStringLiteral("kept\nlyrics");
    ASSERT_TRUE(WriteSideFile(good, old));
    // Ends in the middle of a closing tag, so it cannot be parsed. Rewriting it from empty values
    // would lose what is still in it, which is why the same bytes are expected afterwards.
    const QByteArray broken("<NonMP3Tag><Title>x</Titl");
    QFile badSide(SideFilePath(bad));
    ASSERT_TRUE(badSide.open(QIODevice::WriteOnly));
    badSide.write(broken);
    // Closing flushes the bytes to disk before UpdateManySongs reads the file.
    badSide.close();

    // Artist, genre and the other fields not set here stay empty, and an empty field means "leave
    // as it is" and not "clear".
    MultiSongValues v;
    v.album = QStringLiteral("New Album");
    v.year = QStringLiteral("87");
    v.rating = QStringLiteral("0");
    const MultiSongReport report = UpdateManySongs(v, {good, bad, none});

    const SideFileRead read = ReadSideFile(SideFilePath(good));
    ASSERT_EQ(read.status, SideFileStatus::Ok);
    EXPECT_EQ(read.tag.Artist, QStringLiteral("Kept Artist")); // empty artist box keeps it
    EXPECT_EQ(read.tag.Title, QStringLiteral("Kept Title"));
    EXPECT_EQ(read.tag.Track, QStringLiteral("4"));
    EXPECT_EQ(read.tag.CommentText, QStringLiteral("kept\ncomment"));
    EXPECT_EQ(read.tag.Album, QStringLiteral("New Album"));
    EXPECT_EQ(read.tag.Genre, QStringLiteral("Folk"));  // no genre given
    EXPECT_EQ(read.tag.Lyrics, QStringLiteral("kept\nlyrics"));
    QFile badAfter(SideFilePath(bad));
    ASSERT_TRUE(badAfter.open(QIODevice::ReadOnly));
    EXPECT_EQ(badAfter.readAll(), broken);
    // A song without a side file does not get one from a multi-song update, and it is not listed
    // in notChanged either: the single entry there is bad.wma.
    EXPECT_FALSE(QFile::exists(SideFilePath(none)));
    ASSERT_EQ(report.notChanged.size(), 1);
    EXPECT_TRUE(report.notChanged.front().startsWith(QStringLiteral("bad.wma")));
}

TEST_F(SongFilesTest, MultiListingFallsBackToTheAlbumAndLocksTheArtist)
{
    FixtureSong a = Song(QStringLiteral("A"), QStringLiteral("One"), QStringLiteral("Shared"));
    a.BandName = QStringLiteral("Band A");
    // Blanks and a small letter around the mark must not matter: " y " still makes the listing a
    // compilation.
    a.Compilation = QStringLiteral(" y ");
    FixtureSong hidden = Song(QStringLiteral("B"), QStringLiteral("Two"), QStringLiteral("Shared"));
    hidden.Display = QStringLiteral("n");
    ASSERT_TRUE(library.Add({a, hidden}));
    // No song has the artist "Nobody", so the listing falls back to the album. That finds two
    // rows, and the one whose Display is "n" is left out, which leaves one.
    MultiSongListing listing = ListSongsForEditor(QStringLiteral("Nobody"), QStringLiteral("Shared"));
    ASSERT_EQ(listing.rows.size(), 1u);
    EXPECT_TRUE(listing.artistLocked);
    EXPECT_TRUE(listing.compilation);
    // The same album with the artist "unknown" leaves the artist open for editing, where "Nobody"
    // locked it.
    listing = ListSongsForEditor(QStringLiteral("unknown"), QStringLiteral("Shared"));
    EXPECT_FALSE(listing.artistLocked);
}

TEST_F(SongFilesTest, ApplyingACoverToAMixedAlbumReplacesOnlyPictureFrames)
{
    const QString dir = music + QStringLiteral("/AC_DC");
    QDir().mkpath(dir);
    std::vector<FixtureSong> songs;
    QStringList mp3s;
    for (int i = 1; i <= 3; ++i) {
        const QString path = dir + QStringLiteral("/%1.mp3").arg(i);
        ASSERT_TRUE(MakePlainMp3(path));
        // The tag's artist differs from the library's "Band", and there is no TPE2 or TALB frame.
        // This shows later which values come from the file, which are filled in, and that rating
        // and compilation mark survive.
        RawFrames frames{{"TPE1", TextPayload("Other")},
                         {"TXXX", UserTextPayload(id3::kRatingDescription, "3")},
                         {"TIT1", TextPayload("Y")},
                         {"APIC", PicturePayload("image/jpeg", JpegOfSize(8))}};
        ASSERT_TRUE(WriteRawId3v2(path, frames));
        FixtureSong s = Song(QStringLiteral("Band"), QStringLiteral("T%1").arg(i), QStringLiteral("Back/Black"));
        s.FileName = path;
        songs.push_back(s);
        mp3s << path;
    }
    const QString wma = dir + QStringLiteral("/4.wma");
    QFile wmaFile(wma);
    ASSERT_TRUE(wmaFile.open(QIODevice::WriteOnly));
    wmaFile.write("wma bytes");
    wmaFile.close();
    FixtureSong w = Song(QStringLiteral("Band"), QStringLiteral("T4"), QStringLiteral("Back/Black"));
    w.FileName = wma;
    songs.push_back(w);
    ASSERT_TRUE(library.Add(songs));

    const QString picture = folder.FilePath(QStringLiteral("chosen.jpg"));
    // Kept in memory so that the saved cover can be compared byte for byte; a picture that was
    // encoded again would not match.
    const QByteArray bytes = JpegOfSize(64);
    QFile pic(picture);
    ASSERT_TRUE(pic.open(QIODevice::WriteOnly));
    pic.write(bytes);
    pic.close();

    int steps = 0;
    // The total is 4 because the WMA counts along with the three MP3s. steps keeps the last index
    // reported, so 4 means that the progress reached the final song.
    const CoverApplyReport report = ApplyCoverToAlbum(
        {QStringLiteral("Band"), QStringLiteral("Back/Black"), picture},
        [&](int i, int total, const QString&, const QString&) { EXPECT_EQ(total, 4); steps = i; });
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(report.problems.isEmpty()) << report.problems.join(QLatin1Char('\n')).toStdString();
    // The slash in the album name cannot stand in a file name and becomes an underscore:
    // Back/Black is saved as Back_Black.jpg beside the songs.
    QFile cover(dir + QStringLiteral("/Back_Black.jpg"));
    ASSERT_TRUE(cover.open(QIODevice::ReadOnly));
    EXPECT_EQ(cover.readAll(), bytes);
    for (const QString& path : mp3s) {
        const RawTag tag = ReadRawId3v2(path);
        // The old embedded picture is removed and the new one is not embedded; the cover lives in
        // the folder's file.
        EXPECT_EQ(tag.count("APIC"), 0) << path.toStdString();
        EXPECT_EQ(tag.text("TPE1"), QStringLiteral("Other")); // the song's own artist stays
        EXPECT_EQ(tag.text("TPE2"), QStringLiteral("Other")); // the band read was empty
        EXPECT_EQ(tag.text("TALB"), QStringLiteral("Back/Black"));
        EXPECT_EQ(tag.text("TIT1"), QStringLiteral("Y"));     // kept
        EXPECT_EQ(tag.count("TXXX"), 1);
    }
    QFile wmaAfter(wma);
    ASSERT_TRUE(wmaAfter.open(QIODevice::ReadOnly));
    EXPECT_EQ(wmaAfter.readAll(), QByteArray("wma bytes"));

    // A file that is not a picture is never kept as a cover.
    QFile html(picture);
    // WriteOnly truncates, so the chosen path keeps its .jpg name but now holds HTML. The refusal
    // therefore has to come from the content and not from the extension.
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write("<html>nope</html>");
    html.close();
    const CoverApplyReport refused = ApplyCoverToAlbum({QStringLiteral("Band"), QStringLiteral("Back/Black"), picture});
    EXPECT_FALSE(refused.problems.isEmpty());
    // The first readAll left the position at the end and the file open. Closing and opening again
    // reads from the start and picks up the file as it is after the refused call.
    cover.close();
    ASSERT_TRUE(cover.open(QIODevice::ReadOnly));
    EXPECT_EQ(cover.readAll(), bytes);
}
