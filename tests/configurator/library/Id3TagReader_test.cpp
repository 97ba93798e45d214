/*
 * Checks how song fields are read out of MP3 tags and normalised: the text helpers run directly on
 * tables of inputs, the tag readers on files made for each test. For the readers, the fixture
 * writes a plain MP3 with chosen raw ID3v2 frames and an optional ID3v1 tag, an Id3TagComponent
 * opens it, and the reader fills a SongTagFields that is compared member by member. OpenTagFile
 * has to succeed before a reader or the upgrade is called. The upgrade is judged by the raw frames
 * in the file and by reading them back.
 */
#include "configurator/library/Id3TagReader.h"

#include "platform/TagFile.h"
#include "tests/support/TaggedFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

TEST(GetGenreName, NormalisesGenreTexts)
{
    // Genre numbers run from 0 to 125, so "126", "255" and "-1" give an empty name, while
    // unbracketed text that is no number, like "Hip Hop", comes back as it is. "(16.5)" rounds to
    // 16, Reggae, and "(17.5)" to 18, Techno.
    const QList<QPair<QString, QString>> cases = {
        {"(17)", "Rock"}, {"(17)Rock", "Rock"}, {"17", "Rock"}, {"Rock", "Rock"},
        {"(RX)", "Blues"},          // a bracketed word reads as number 0
        {"( 17 )", "Rock"},         // blanks before the number are skipped
        {"(16.5)", "Reggae"},       // halves to even
        {"(17.5)", "Techno"},
        {"17.9", "Rock"},           // without brackets the number is cut down
        {"(Rock", "Rock"},          // lone brackets are dropped
        {")Rock(", "Rock"},         // a ")" before the "(" is no bracketed number
        {"0", "Blues"}, {"40", "AlternRock"}, {"67", "Psychadelic"}, {"85", "Bebob"},
        {"123", "A capella"}, {"125", "Dance Hall"},
        {"255", ""}, {"126", ""}, {"-1", ""}, {"", ""}, {"(99999999)", ""},
        {"Hip Hop", "Hip Hop"},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(GetGenreName(text), name) << text.toStdString();
    EXPECT_EQ(Id3GenreNames().size(), 126);
}

TEST(ParseTrackNumber, KeepsTheNumberBeforeTheTotal)
{
    // ParseTrackNumber also changes its argument: `result` is what it returns, `variable` what the
    // caller's string holds afterwards. They differ in blanks: "3 of 12" returns "3" but leaves "3
    // ". The word "of" counts in lower case only, so "3 OF 12" is no number and both become "0".
    struct Case { QString in, result, variable; };
    const QList<Case> cases = {
        {"3/12", "3", "3"}, {"3 of 12", "3", "3 "}, {"07", "07", "07"},
        {"3 OF 12", "0", "0"}, {"A1", "0", "0"}, {"4\\10", "4", "4"},
        {" 5 ", "5", " 5 "}, {"/", "0", "0"}, {"-2", "-2", "-2"}, {"1.5", "1.5", "1.5"},
    };
    for (const Case& c : cases) {
        QString track = c.in;
        EXPECT_EQ(ParseTrackNumber(track), c.result) << c.in.toStdString();
        EXPECT_EQ(track, c.variable) << c.in.toStdString();
    }
}

TEST(SongDecadeOf, FirstThreeCharactersAndZeroS)
{
    // The cut is by characters, not by year value: "1985" gives "198" and then "0's", and the
    // two-digit "85" is kept whole and becomes "850's". An empty year stays empty instead of
    // turning into "0's".
    EXPECT_EQ(SongDecadeOf("1985"), "1980's");
    EXPECT_EQ(SongDecadeOf("2004-05-01"), "2000's");
    EXPECT_EQ(SongDecadeOf("85"), "850's");
    EXPECT_EQ(SongDecadeOf(""), "");
}

class Id3TagReaderTest : public ::testing::Test {
protected:
    // Returns the path of a new MP3. Without frames no ID3v2 tag is written, and with a null `v1`
    // no ID3v1 tag, so Mp3({}) has neither. The checks are EXPECT because a fatal ASSERT cannot be
    // used in a function that returns a value.
    QString Mp3(const RawFrames& frames, const V1Fields* v1 = nullptr)
    {
        const QString path = dir.filePath(QStringLiteral("song%1.mp3").arg(++count));
        EXPECT_TRUE(MakePlainMp3(path));
        if (!frames.isEmpty()) {
            EXPECT_TRUE(WriteRawId3v2(path, frames, 3));
        }
        if (v1) {
            EXPECT_TRUE(WriteRawId3v1(path, *v1));
        }
        return path;
    }

    QTemporaryDir dir;
    // Raised before each use, so several files made in one test get different names: song1.mp3,
    // song2.mp3.
    int count = 0;
};

TEST_F(Id3TagReaderTest, ReadsTheFramesTrimmed)
{
    // Each ID3v1 value differs from its frame's, so a wrong fall back to ID3v1 would show in the
    // results below.
    const V1Fields v1{"V1 Title", "V1 Artist", "V1 Album", "1960", "V1 Comment", 9, 0};
    const QString path = Mp3({{"TIT1", TextPayload("Yes")},
                              {"TIT2", TextPayload("  The Title  ")},
                              {"TPE1", TextPayload("Artist")},
                              {"TALB", TextPayload("Album")},
                              {"TYER", TextPayload("1994")},
                              {"TRCK", TextPayload("3/12")},
                              {"TCON", TextPayload("(17)")},
                              {"TXXX", UserTextPayload(id3::kRatingDescription, "2")},
                              {"USLT", LyricsPayload("la la")},
                              {"COMM", CommentPayload(" Note ", " Said ")}},
                             &v1);
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(path));
    ASSERT_TRUE(tag.HasV2Tag());
    SongTagFields f;
    ReadID3v2Tag(tag, f);
    // Only the first letter of TIT1 is kept: "Yes" gives "Y".
    EXPECT_EQ(f.Compilation, "Y");
    EXPECT_EQ(f.Title, "The Title");
    EXPECT_EQ(f.Artist, "Artist");
    EXPECT_EQ(f.BandName, "Artist"); // no TPE2
    EXPECT_EQ(f.Album, "Album");
    EXPECT_EQ(f.CDYear, "1994");
    EXPECT_EQ(f.SongYear, "1994");   // no TORY
    EXPECT_EQ(f.SongDecade, "1990's");
    EXPECT_EQ(f.Track, "3");
    EXPECT_EQ(f.Genre, "Rock");
    EXPECT_EQ(f.Rating, "2");
    EXPECT_EQ(f.LyricsText, "la la");
    EXPECT_EQ(f.CommentTitle, "Note");
    EXPECT_EQ(f.CommentText, "Said");
}

// The genre frame reaches GetGenreName as the file stores it.
TEST_F(Id3TagReaderTest, GenreFramesAreNormalisedFromTheirStoredText)
{
    // A bracketed number wins over the text behind it: "(4)Eurodance" is genre 4, Disco. "(Live)"
    // reads as number 0, hence Blues.
    const QList<QPair<QByteArray, QString>> cases = {
        {"(17)Rock", "Rock"}, {"(4)Eurodance", "Disco"}, {"(RX)", "Blues"}, {"(Live)", "Blues"},
        {"Eurodance", "Eurodance"}};
    for (const auto& [stored, genre] : cases) {
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(Mp3({{"TCON", TextPayload(stored)}})));
        SongTagFields f;
        ReadID3v2Tag(tag, f);
        EXPECT_EQ(f.Genre, genre) << stored.constData();
    }
}

TEST_F(Id3TagReaderTest, FallsBackToTheV1FieldsForEmptyFrames)
{
    // TPE1 holds only blanks, which counts as empty after trimming, so the artist comes from ID3v1
    // and the band name follows it. The filled TIT2 still wins over the ID3v1 title.
    const V1Fields v1{"V1 Title", "V1 Artist", "V1 Album", "1987", "V1 Comment", 5, 17};
    const QString path = Mp3({{"TIT1", TextPayload("Rock Classics")},
                              {"TIT2", TextPayload("Frame Title")},
                              {"TPE1", TextPayload("  ")}},
                             &v1);
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(path));
    SongTagFields f;
    ReadID3v2Tag(tag, f);
    EXPECT_EQ(f.Compilation, "R");
    EXPECT_EQ(f.Title, "Frame Title");
    EXPECT_EQ(f.Artist, "V1 Artist");
    EXPECT_EQ(f.BandName, "V1 Artist");
    EXPECT_EQ(f.Album, "V1 Album");
    EXPECT_EQ(f.SongYear, "1987");
    EXPECT_EQ(f.SongDecade, "1980's");
    EXPECT_EQ(f.CDYear, "1987");
    EXPECT_EQ(f.Track, "5");
    EXPECT_EQ(f.Genre, "Rock");
    EXPECT_EQ(f.CommentTitle, "");
    EXPECT_EQ(f.CommentText, "V1 Comment");
    EXPECT_EQ(f.Rating, "");
}

TEST_F(Id3TagReaderTest, ReadsAV1OnlyTag)
{
    const V1Fields v1{"Title", "Artist", "Album", "85", "", 0, 255};
    const QString path = Mp3({}, &v1);
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(path));
    EXPECT_FALSE(tag.HasV2Tag());
    SongTagFields f;
    // Values set beforehand show what the ID3v1 reader touches: it clears the rating but leaves
    // the compilation mark alone.
    f.Compilation = "unchanged";
    f.Rating = "3";
    ReadID3v1Tag(tag, f);
    EXPECT_EQ(f.Title, "Title");
    EXPECT_EQ(f.BandName, "Artist");
    EXPECT_EQ(f.SongYear, "85");
    EXPECT_EQ(f.SongDecade, "850's");
    EXPECT_EQ(f.Track, "0");  // V1Track 0
    EXPECT_EQ(f.Genre, "");   // genre 255: none
    EXPECT_EQ(f.Rating, "");
    EXPECT_EQ(f.Compilation, "unchanged");
}

TEST_F(Id3TagReaderTest, UpgradeWritesTheSevenFramesAs23)
{
    const V1Fields v1{"Title", "Artist", "Album", "1987", "", 4, 17};
    const QString path = Mp3({}, &v1);
    // A file with no tag at all is upgraded too: it gets the same frames, with empty text.
    const QString empty = Mp3({});
    for (const QString& file : {path, empty}) {
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(file));
        int repaints = 0;
        EXPECT_TRUE(UpgradeID3v1Tag(tag, file, [&] { ++repaints; }));
        EXPECT_EQ(repaints, 1);
        // Read from the disk while `tag` is still open, so the upgrade must have saved the file by
        // the time it returns.
        const RawTag raw = ReadRawId3v2(file);
        EXPECT_EQ(raw.majorVersion, 3);
        for (const char* id : {"TIT2", "TPE1", "TPE2", "TALB", "TYER", "TORY", "TRCK"})
            EXPECT_EQ(raw.count(id), 1) << id;
    }
    // A fresh component reads the upgraded file, so the values come from the saved frames; the
    // single ID3v1 year has to reach both CDYear and SongYear.
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(path));
    SongTagFields f;
    ReadID3v2Tag(tag, f);
    EXPECT_EQ(f.Title, "Title");
    EXPECT_EQ(f.BandName, "Artist");
    EXPECT_EQ(f.CDYear, "1987");
    EXPECT_EQ(f.SongYear, "1987");
    EXPECT_EQ(f.Track, "4");
    EXPECT_EQ(ReadRawId3v2(empty).text("TALB"), "");
}

} // namespace
