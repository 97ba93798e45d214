#include "platform/TagFile.h"

#include "platform/FileEnds.h"
#include "platform/Id3FrameCheck.h"

#include "tests/support/MediaFixtures.h"
#include "tests/support/PlantedLinks.h"
#include "tests/support/TaggedFixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <taglib/mpegfile.h>
#include <taglib/mpegproperties.h>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class TagFileTest : public ::testing::Test {
protected:
    QString Mp3(const QString& name = QStringLiteral("song.mp3"))
    {
        const QString path = dir.filePath(name);
        if (!MakePlainMp3(path))
            ADD_FAILURE() << "could not encode an MP3 fixture";
        return path;
    }

    static QByteArray Hash(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    }

    QTemporaryDir dir;
};

// Every frame the screens and the library build set must read back with the
// same id and text after a save, and be stored as ID3v2.3 frames of that id.
TEST_F(TagFileTest, EveryFrameInUseRoundTripsThroughA23Save)
{
    const QString path = Mp3();
    const QList<QPair<QString, QString>> values = {
        {"TIT1", "Y"},
        {"TIT2", QString::fromUtf8("Caf\u00e9 \u6771\u4eac")}, // needs UTF-16 in 2.3
        {"TPE1", "The Artist"},
        {"TPE2", "The Band"},
        {"TALB", "Album / Side A"},
        {"TYER", "85"},           // not four digits: must survive as written
        {"TORY", "1970"},
        {"TRCK", "3/12"},
        {"TCON", "Rock"},
        {"TXXX", "-2"},
        {"USLT", "line one\nline two\n"},
        {"TCOM", ""},             // an empty text stays an empty frame
    };
    {
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(path, true));
        EXPECT_FALSE(tag.HasV2Tag());
        for (const auto& [id, text] : values)
            EXPECT_TRUE(tag.SetFrameText(id, text)) << id.toStdString();
        EXPECT_TRUE(tag.SaveTagV2(path));
    }
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(path, true));
    EXPECT_TRUE(tag.HasV2Tag());
    for (const auto& [id, text] : values)
        EXPECT_EQ(tag.GetFrameText(id), text) << id.toStdString();

    const RawTag raw = ReadRawId3v2(path);
    EXPECT_EQ(raw.majorVersion, 3);
    for (const char* id : {"TIT1", "TIT2", "TPE1", "TPE2", "TALB", "TYER", "TORY", "TRCK",
                           "TCON", "TXXX", "USLT", "TCOM"})
        EXPECT_EQ(raw.count(id), 1) << id;
    EXPECT_EQ(raw.count("TDRC"), 0);
    EXPECT_EQ(raw.text("TYER"), "85");
    EXPECT_TRUE(raw.text("TXXX").startsWith(id3::kRatingDescription));
}

// A 2.3 file's years, written by another tagger with a date frame beside the
// year, keep their exact text when the file is saved for another change.
TEST_F(TagFileTest, YearFramesOfA23TagSurviveASave)
{
    const QString path = Mp3();
    ASSERT_TRUE(WriteRawId3v2(path, {{"TIT2", TextPayload("Song")},
                                     {"TYER", TextPayload("1994")},
                                     {"TDAT", TextPayload("0105")},
                                     {"TORY", TextPayload("72")}}, 3));
    {
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(path));
        EXPECT_EQ(tag.GetFrameText("TYER"), "1994");
        EXPECT_EQ(tag.GetFrameText("TORY"), "72");
        tag.SetFrameText("TXXX", "3");
        ASSERT_TRUE(tag.SaveTagV2(path));
    }
    const RawTag raw = ReadRawId3v2(path);
    EXPECT_EQ(raw.majorVersion, 3);
    EXPECT_EQ(raw.text("TYER"), "1994");
    EXPECT_EQ(raw.text("TORY"), "72");
    EXPECT_EQ(raw.count("TYER"), 1);
    EXPECT_EQ(raw.count("TDAT"), 1);
    Id3TagComponent again;
    ASSERT_TRUE(again.OpenTagFile(path));
    EXPECT_EQ(again.GetFrameText("TYER"), "1994");
    EXPECT_EQ(again.GetFrameText("TORY"), "72");
}

// ID3v2.4 years are read through TDRC/TDOR and written back as 2.3.
TEST_F(TagFileTest, V24YearsAreReadAndSavedAs23)
{
    const QString path = Mp3();
    ASSERT_TRUE(WriteRawId3v2(path, {{"TDRC", TextPayload("2004-05-01")},
                                     {"TDOR", TextPayload("1999")},
                                     {"TCON", TextPayload("17")}}, 4));
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(path));
    EXPECT_EQ(tag.V2Version(), 4);
    EXPECT_EQ(tag.GetFrameText("TYER"), "2004-05-01");
    EXPECT_EQ(tag.GetFrameText("TORY"), "1999");
    EXPECT_EQ(tag.GetFrameText("TCON"), "17");
    tag.SetFrameText("TIT2", "Title");
    ASSERT_TRUE(tag.SaveTagV2(path));
    const RawTag raw = ReadRawId3v2(path);
    EXPECT_EQ(raw.majorVersion, 3);
    EXPECT_EQ(raw.text("TYER"), "2004");
    EXPECT_EQ(raw.text("TORY"), "1999");
    EXPECT_EQ(raw.count("TDRC") + raw.count("TDOR"), 0);
}

// Genre texts come back exactly as the tagger wrote them (the readers
// normalise them), also after a save, and a set genre reads back as set.
// Only a bare number is saved in its ID3v2.3 form "(n)", the same genre.
TEST_F(TagFileTest, GenreTextsComeBackAsStored)
{
    const QList<QPair<QByteArray, QByteArray>> cases = {
        {"(17)", "(17)"}, {"(17)Rock", "(17)Rock"}, {"(4)Eurodance", "(4)Eurodance"},
        {"Rock", "Rock"}, {"(RX)", "(RX)"}, {"(Live)", "(Live)"}, {"(CR)Cover", "(CR)Cover"},
        {"17", "(17)"}};
    for (const auto& [storedBytes, savedBytes] : cases) {
        const QString stored = QString::fromLatin1(storedBytes);
        const QString saved = QString::fromLatin1(savedBytes);
        SCOPED_TRACE(storedBytes.constData());
        const QString path = Mp3();
        ASSERT_TRUE(WriteRawId3v2(path, {{"TCON", TextPayload(storedBytes)}}, 3));
        {
            Id3TagComponent tag;
            ASSERT_TRUE(tag.OpenTagFile(path));
            EXPECT_EQ(tag.GetFrameText("TCON"), stored);
            tag.SetFrameText("TIT2", "Other change");
            ASSERT_TRUE(tag.SaveTagV2(path));
        }
        EXPECT_EQ(ReadRawId3v2(path).text("TCON"), saved);
        EXPECT_EQ(ReadRawId3v2(path).count("TCON"), 1);
        {
            Id3TagComponent tag;
            ASSERT_TRUE(tag.OpenTagFile(path));
            EXPECT_EQ(tag.GetFrameText("TCON"), saved);
            tag.SetFrameText("TCON", stored);
            ASSERT_TRUE(tag.SaveTagV2(path));
        }
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(path));
        EXPECT_EQ(tag.GetFrameText("TCON"), saved);
    }
}

// The rating has its own user-text frame; other user texts stay untouched.
TEST_F(TagFileTest, RatingNeverReplacesAnotherUserTextFrame)
{
    const QString path = Mp3();
    ASSERT_TRUE(WriteRawId3v2(path, {{"TXXX", UserTextPayload("replaygain_track_gain", "-6.50 dB")}}, 3));
    {
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(path));
        EXPECT_EQ(tag.GetFrameText("TXXX"), "");
        EXPECT_FALSE(tag.HasFrame("TXXX"));
        tag.SetFrameText("TXXX", "1");
        tag.SetFrameText("TXXX", "2"); // replaces our own, adds nothing
        ASSERT_TRUE(tag.SaveTagV2(path));
    }
    const RawTag raw = ReadRawId3v2(path);
    EXPECT_EQ(raw.count("TXXX"), 2);
    EXPECT_TRUE(raw.text("TXXX").contains("replaygain_track_gain"));
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(path));
    EXPECT_EQ(tag.GetFrameText("TXXX"), "2");
}

// The single-song save updates the first comment when there is one and adds
// one when there is none.
TEST_F(TagFileTest, CommentsAreUpdatedOrAdded)
{
    const QString withComment = Mp3("with.mp3");
    ASSERT_TRUE(WriteRawId3v2(withComment, {{"COMM", CommentPayload("Old title", "Old text")},
                                            {"COMM", CommentPayload("Second", "Kept")}}, 3));
    {
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(withComment));
        ASSERT_EQ(tag.Comments().Count(), 2);
        EXPECT_EQ(tag.Comments().Item(1).Description(), "Old title");
        EXPECT_EQ(tag.Comments().Item(1).Text(), "Old text");
        EXPECT_EQ(tag.Comments().Item(1).Language(), "eng");
        tag.Comments().Item(1).SetDescription("New title");
        tag.Comments().Item(1).SetText("New text");
        EXPECT_EQ(tag.Comments().Item(9).Text(), ""); // out of range is harmless
        ASSERT_TRUE(tag.SaveTagV2(withComment));
    }
    {
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(withComment));
        ASSERT_EQ(tag.Comments().Count(), 2);
        EXPECT_EQ(tag.Comments().Item(1).Description(), "New title");
        EXPECT_EQ(tag.Comments().Item(1).Text(), "New text");
        EXPECT_EQ(tag.Comments().Item(2).Text(), "Kept");
        tag.Comments().Clear();
        tag.Comments().Add("Only", "One");
        ASSERT_TRUE(tag.SaveTagV2(withComment));
        EXPECT_EQ(ReadRawId3v2(withComment).count("COMM"), 1);
    }

    const QString without = Mp3("without.mp3");
    {
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(without));
        EXPECT_EQ(tag.Comments().Count(), 0);
        tag.Comments().Add("The text", "The title");
        ASSERT_TRUE(tag.SaveTagV2(without));
    }
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(without));
    ASSERT_EQ(tag.Comments().Count(), 1);
    EXPECT_EQ(tag.Comments().Item(1).Description(), "The title");
    EXPECT_EQ(tag.Comments().Item(1).Text(), "The text");
}

TEST_F(TagFileTest, PicturesAreReadAddedReplacedAndRemoved)
{
    const QString path = Mp3();
    const QByteArray jpeg = MakePicture(40, 30, "JPG");
    const QByteArray png = MakePicture(8, 8, "PNG");
    ASSERT_TRUE(WriteRawId3v2(path, {{"APIC", PicturePayload("image/jpeg", jpeg)}}, 3));
    {
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(path));
        ASSERT_EQ(tag.Pictures().Count(), 1);
        EXPECT_EQ(tag.FirstPictureData(), jpeg);
        EXPECT_EQ(tag.FirstPicture().size(), QSize(40, 30));
        EXPECT_EQ(tag.Pictures().Item(1).MimeType(), "image/jpeg");

        EXPECT_FALSE(tag.Pictures().AddData("not a picture", "x"));
        const QString pngFile = dir.filePath("cover.png");
        QFile f(pngFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(png);
        f.close();
        EXPECT_TRUE(tag.Pictures().Add(pngFile, "Back"));
        EXPECT_FALSE(tag.Pictures().Add(dir.filePath("missing.png"), "x"));
        EXPECT_EQ(tag.Pictures().Count(), 2); // the count follows each change
        ASSERT_TRUE(tag.SaveTagV2(path));
    }
    {
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(path));
        ASSERT_EQ(tag.Pictures().Count(), 2);
        EXPECT_EQ(tag.Pictures().Item(2).Data(), png);
        EXPECT_EQ(tag.Pictures().Item(2).MimeType(), "image/png");
        EXPECT_EQ(tag.Pictures().Item(2).Description(), "Back");
        EXPECT_TRUE(tag.Pictures().Replace(1, png));
        EXPECT_TRUE(tag.Pictures().Remove(2));
        EXPECT_FALSE(tag.Pictures().Remove(5));
        EXPECT_EQ(tag.Pictures().Count(), 1);
        ASSERT_TRUE(tag.SaveTagV2(path));
    }
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(path));
    ASSERT_EQ(tag.Pictures().Count(), 1);
    EXPECT_EQ(tag.FirstPicture().size(), QSize(8, 8));
    tag.Pictures().Clear();
    EXPECT_EQ(tag.Pictures().Count(), 0);
    EXPECT_TRUE(tag.FirstPicture().isNull());
}

// ID3v1 fields go to the file only through SaveTagV1, frames only through
// SaveTagV2; RemoveTag takes everything away.
TEST_F(TagFileTest, V1FieldsSaveAndRemove)
{
    const QString path = Mp3();
    {
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(path));
        EXPECT_EQ(tag.V1Genre(), id3::kNoGenre);
        EXPECT_EQ(tag.V1Title(), "");
        tag.SetV1Title("Title");
        tag.SetV1Artist("Artist");
        tag.SetV1Album("Album");
        tag.SetV1Year("1987");
        tag.SetV1Comment("Comment");
        tag.SetV1Track(7);
        tag.SetV1Genre(17);
        tag.SetFrameText("TIT2", "Not saved");
        ASSERT_TRUE(tag.SaveTagV1(path));
    }
    EXPECT_TRUE(HasRawId3v1(path));
    EXPECT_EQ(ReadRawId3v2(path).majorVersion, 0);
    {
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(path));
        EXPECT_TRUE(tag.HasV1Tag());
        EXPECT_FALSE(tag.HasV2Tag());
        EXPECT_EQ(tag.V1Title(), "Title");
        EXPECT_EQ(tag.V1Artist(), "Artist");
        EXPECT_EQ(tag.V1Album(), "Album");
        EXPECT_EQ(tag.V1Year(), "1987");
        EXPECT_EQ(tag.V1Comment(), "Comment");
        EXPECT_EQ(tag.V1Track(), 7);
        EXPECT_EQ(tag.V1Genre(), 17);
        EXPECT_EQ(tag.GetFrameText("TIT2"), "");
        tag.SetFrameText("TIT2", "Title");
        tag.Pictures().AddData(MakePicture(4, 4), "");
        ASSERT_TRUE(tag.SaveTagV2(path));
        EXPECT_EQ(ReadRawId3v2(path).majorVersion, 3);
        ASSERT_TRUE(tag.RemoveTag(path));
        EXPECT_EQ(tag.GetFrameText("TIT2"), "");
    }
    EXPECT_FALSE(HasRawId3v1(path));
    EXPECT_EQ(ReadRawId3v2(path).majorVersion, 0);
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(path));
    EXPECT_EQ(tag.Pictures().Count(), 0);
    EXPECT_EQ(tag.V1Title(), "");
    EXPECT_NEAR(tag.DurationSeconds(), 1.0, 0.15);
}

// The library build stores the playing time the component reports.
TEST_F(TagFileTest, DurationOfCbrAndVbrFiles)
{
    for (const bool vbr : {false, true}) {
        const QString path = dir.filePath(vbr ? "vbr.mp3" : "cbr.mp3");
        ASSERT_TRUE(MakeMp3(path, 2.0, vbr));
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(path));
        EXPECT_NEAR(tag.DurationSeconds(), 2.0, 0.15) << (vbr ? "VBR" : "CBR");
    }
}

// Two instances on one file in turn (the library build's per-file instance
// and the blank-tag filler's) must not write with stale offsets.
TEST_F(TagFileTest, TwoInstancesOnOneFileSaveInTurn)
{
    const QString path = Mp3();
    Id3TagComponent first;
    ASSERT_TRUE(first.OpenTagFile(path));
    {
        Id3TagComponent second;
        ASSERT_TRUE(second.OpenTagFile(path));
        second.SetV1Artist("Filled Artist");
        second.SetFrameText("TPE1", "Filled Artist");
        second.SetFrameText("USLT", QString(3000, 'x')); // moves the audio
        ASSERT_TRUE(second.SaveTagV1(path));
        ASSERT_TRUE(second.SaveTagV2(path));
    }
    EXPECT_EQ(first.V1Artist(), "Filled Artist");
    first.SetFrameText("TIT2", "Upgraded");
    ASSERT_TRUE(first.SaveTagV2(path));
    first.Close();

    Id3TagComponent check;
    ASSERT_TRUE(check.OpenTagFile(path));
    EXPECT_EQ(check.GetFrameText("TIT2"), "Upgraded");
    EXPECT_EQ(check.GetFrameText("TPE1"), "Filled Artist");
    EXPECT_EQ(check.V1Artist(), "Filled Artist");
    EXPECT_NEAR(check.DurationSeconds(), 1.0, 0.15);
    EXPECT_EQ(ReadRawId3v2(path).count("TIT2"), 1);
}

// A file's reader is found by its canonical path: every spelling of the
// file (relative, through "..", through a linked folder) shares the reader
// and saves into the file; another name of the same contents (a hard link)
// is a file of its own, with a reader of its own.
TEST_F(TagFileTest, EverySpellingOfAFileSharesItsReaderAndSavesIntoIt)
{
    const QString path = Mp3();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("linked"))));
    std::filesystem::create_hard_link(path.toStdString(), dir.filePath(QStringLiteral("hard.mp3")).toStdString());
    const struct {
        QString spelling;
        bool sameFile;
    } cases[] = {
        {QDir::current().relativeFilePath(path), true},
        {dir.filePath(QStringLiteral("sub/../song.mp3")), true},
        {dir.filePath(QStringLiteral("linked/song.mp3")), true},
        {dir.filePath(QStringLiteral("hard.mp3")), false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spelling.toStdString());
        const QString title = QStringLiteral("Unsaved %1").arg(++n);
        const QString artist = QStringLiteral("Artist %1").arg(n);
        {
            Id3TagComponent first;
            ASSERT_TRUE(first.OpenTagFile(path));
            first.SetFrameText("TIT2", title);
            Id3TagComponent other;
            ASSERT_TRUE(other.OpenTagFile(c.spelling));
            EXPECT_EQ(other.GetFrameText("TIT2") == title, c.sameFile);
            other.SetFrameText("TPE1", artist);
            ASSERT_TRUE(other.SaveTagV2(c.spelling)) << other.SaveError().toStdString();
        }
        EXPECT_EQ(ReadRawId3v2(c.spelling).text("TPE1"), artist);
        EXPECT_EQ(ReadRawId3v2(path).text("TPE1") == artist, c.sameFile);
    }
}

// A file a walk listed is opened below the walk's root: a reader opened so
// below a canonical root is the one every other spelling finds, a name that
// is a link itself ends at its target's reader, and a folder on the way
// that is a link is never gone through (the path alone still opens).
TEST_F(TagFileTest, AListedOpenSharesReadersAndGoesThroughNoLinkedFolder)
{
    const QString root = QFileInfo(dir.path()).canonicalFilePath() + QLatin1Char('/');
    const QString path = QFileInfo(Mp3()).canonicalFilePath();
    ASSERT_TRUE(QFile::link(path, root + QStringLiteral("link.mp3")));
    ASSERT_TRUE(QDir().mkdir(root + QStringLiteral("real")));
    ASSERT_TRUE(QFile::link(root, root + QStringLiteral("real/up")));
    const int rootFd = ::open(QFile::encodeName(root).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(rootFd, 0);
    const ListedFile listed{rootFd, QFile::encodeName(root).size(), true, false};
    const struct {
        QString opened;
        QString other; // empty: the open is refused
    } cases[] = {
        {path, root + QStringLiteral("./") + QFileInfo(path).fileName()},
        {root + QStringLiteral("link.mp3"), path},
        {root + QStringLiteral("real/up/song.mp3"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened.toStdString());
        Id3TagComponent opened;
        if (c.other.isEmpty()) {
            EXPECT_FALSE(opened.OpenListedTagFile(c.opened, listed));
            EXPECT_TRUE(opened.OpenProblem().contains(QStringLiteral("symbolic link"))) << opened.OpenProblem().toStdString();
            EXPECT_TRUE(opened.OpenTagFile(c.opened));
            continue;
        }
        ASSERT_TRUE(opened.OpenListedTagFile(c.opened, listed));
        opened.SetFrameText(QStringLiteral("TIT2"), QStringLiteral("Unsaved"));
        Id3TagComponent other;
        ASSERT_TRUE(other.OpenTagFile(c.other));
        EXPECT_EQ(other.GetFrameText(QStringLiteral("TIT2")), QStringLiteral("Unsaved"));
    }
    ::close(rootFd);
}

// Files that are missing or not MP3s give empty answers; nothing crashes and
// nothing is written.
TEST_F(TagFileTest, BrokenFilesGiveEmptyResults)
{
    const QString zero = dir.filePath("zero.mp3");
    const QString text = dir.filePath("text.mp3");
    const QString cut = dir.filePath("cut.mp3");
    const QString cutTag = dir.filePath("cuttag.mp3");
    ASSERT_TRUE(MakeEmptyFile(zero));
    ASSERT_TRUE(MakeTextFile(text));
    ASSERT_TRUE(MakeTruncatedMp3(cut, 1.0, 0.4));
    ASSERT_TRUE(MakePlainMp3(cutTag));
    ASSERT_TRUE(WriteRawId3v2(cutTag, {{"TIT2", TextPayload("T")},
                                       {"USLT", LyricsPayload(QByteArray(2000, 'l'))}}, 3));
    ASSERT_TRUE(TruncateFile(cutTag, 1000)); // ends inside its own tag
    // Other media carry MPEG audio or sync-like bytes; a tag written in front
    // of them would break them.
    const QString wav = dir.filePath("song.wav");
    const QString wma = dir.filePath("song.wma");
    const QString mpg = dir.filePath("film.mpg");
    ASSERT_TRUE(MakeWav(wav, 0.5));
    ASSERT_TRUE(MakeWma(wma, 0.5));
    ASSERT_TRUE(MakeMpg(mpg, 0.5));

    for (const QString& path : {QString(), dir.filePath("missing.mp3"), dir.path(), zero, text, cutTag,
                                wav, wma, mpg}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = QFile::exists(path) ? Hash(path) : QByteArray();
        Id3TagComponent tag;
        EXPECT_FALSE(tag.OpenTagFile(path, true));
        EXPECT_EQ(tag.GetFrameText("TIT2"), "");
        EXPECT_FALSE(tag.SetFrameText("TIT2", "x"));
        EXPECT_FALSE(tag.HasV2Tag());
        EXPECT_EQ(tag.V1Title(), "");
        EXPECT_EQ(tag.V1Genre(), id3::kNoGenre);
        tag.SetV1Title("x");
        EXPECT_EQ(tag.DurationSeconds(), 0.0);
        EXPECT_EQ(tag.Comments().Count(), 0);
        tag.Comments().Add("a", "b");
        tag.Comments().Item(1).SetText("c");
        EXPECT_EQ(tag.Pictures().Count(), 0);
        EXPECT_FALSE(tag.Pictures().AddData(MakePicture(2, 2), ""));
        EXPECT_TRUE(tag.FirstPicture().isNull());
        EXPECT_FALSE(tag.SaveTagV2(path));
        EXPECT_FALSE(tag.SaveTagV1(path));
        EXPECT_FALSE(tag.RemoveTag(path));
        if (!before.isEmpty()) {
            EXPECT_EQ(Hash(path), before);
        }
    }

    // An MP3 cut in its audio still opens; its tag can be written.
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(cut));
    EXPECT_TRUE(tag.SetFrameText("TIT2", "Cut"));
    EXPECT_TRUE(tag.SaveTagV2(cut));
    Id3TagComponent again;
    ASSERT_TRUE(again.OpenTagFile(cut));
    EXPECT_EQ(again.GetFrameText("TIT2"), "Cut");
}

TEST_F(TagFileTest, SaveIsFalseForAReadOnlyFileOrAnotherPath)
{
    const QString path = Mp3();
    const QString other = Mp3("other.mp3");
    {
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(path));
        tag.SetFrameText("TIT2", "x");
        EXPECT_FALSE(tag.SaveTagV2(other)); // an instance writes only its own file
    }
    EXPECT_EQ(ReadRawId3v2(other).majorVersion, 0);

    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    bool immutable = false;
    if (QFile(path).open(QIODevice::ReadWrite)) {
        // Running as root: permissions do not stop writes; mark it immutable.
        immutable = QProcess::execute("chattr", {"+i", path}) == 0;
        if (!immutable)
            GTEST_SKIP() << "cannot make a file read-only for this user";
    }
    const QByteArray before = Hash(path);
    {
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(path));
        EXPECT_TRUE(tag.SetFrameText("TIT2", "Changed"));
        EXPECT_EQ(tag.GetFrameText("TIT2"), "Changed"); // kept in the instance
        EXPECT_FALSE(tag.SaveTagV2(path));
        EXPECT_FALSE(tag.SaveTagV1(path));
        EXPECT_FALSE(tag.RemoveTag(path));
    }
    EXPECT_EQ(Hash(path), before);
    if (immutable)
        QProcess::execute("chattr", {"-i", path});
}

} // namespace

namespace {

// A title frame whose zlib body inflates to `inflated` bytes (qCompress
// writes the inflated size first, as a compressed frame does).
RawFrame CompressedTitle(int majorVersion, qint64 inflated)
{
    const QByteArray packed = qCompress(TextPayload(QByteArray(static_cast<qsizetype>(inflated - 1), 'a')), 9);
    if (majorVersion >= 4)
        return {"TIT2", packed, QByteArray("\0\x09", 2)}; // compressed, data length given
    return {"TIT2", packed, QByteArray("\0\x80", 2)};
}

} // namespace

// A tag the parser would inflate to any size, or whose frames exceed the
// limits, is refused before parsing: the file does not open, and says why.
TEST_F(TagFileTest, TagsThatWouldInflateOrOverflowAreRefusedBeforeParsing)
{
    struct Case {
        const char* name;
        int version;
        RawFrames frames;
        bool refused;
    };
    const Case cases[] = {
        {"plain", 3, {{"TIT2", TextPayload("Fine")}}, false},
        {"compressed 2.3", 3, {{"TIT2", TextPayload("Fine")}, CompressedTitle(3, 64 << 20)}, true},
        {"compressed 2.4", 4, {CompressedTitle(4, 64 << 20)}, true},
        {"encrypted", 3, {{"TIT2", QByteArray("\x01") + TextPayload("x"), QByteArray("\0\x40", 2)}}, true},
        {"oversized text", 3, {{"TIT2", TextPayload("x"), QByteArray(2, '\0'), kMaxTextFrameBytes + 1}}, true},
    };
    for (const Case& c : cases) {
        const QString path = Mp3(QString::fromLatin1(c.name) + ".mp3");
        ASSERT_TRUE(WriteRawId3v2(path, c.frames, c.version));
        const QByteArray before = Hash(path);
        EXPECT_EQ(!Id3v2TagProblem(path).isEmpty(), c.refused) << c.name;
        Id3TagComponent tag;
        EXPECT_EQ(tag.OpenTagFile(path), !c.refused) << c.name;
        EXPECT_EQ(!tag.OpenProblem().isEmpty(), c.refused) << c.name;
        EXPECT_FALSE(tag.SaveTagV2(path) && c.refused) << c.name; // never written back
        EXPECT_TRUE(!c.refused || Hash(path) == before) << c.name;
    }
}

// A save writes a new file and renames it into place: another name of the
// old file (a hard link) still holds the old bytes, and a folder that
// cannot take a new file refuses the save.
TEST_F(TagFileTest, SavesReplaceTheFileInsteadOfRewritingItInPlace)
{
    const QString path = Mp3();
    const QString hardLink = dir.filePath("hard.mp3");
    std::filesystem::create_hard_link(path.toStdString(), hardLink.toStdString());
    const QByteArray before = Hash(path);

    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(path));
    tag.SetFrameText("TIT2", "New Title");
    tag.SetFrameText("USLT", QString(5000, 'x'));
    ASSERT_TRUE(tag.SaveTagV2(path));
    EXPECT_EQ(Hash(hardLink), before);
    EXPECT_NE(Hash(path), before);
    EXPECT_TRUE(tag.HasV2Tag());
    tag.Close();

    Id3TagComponent check;
    ASSERT_TRUE(check.OpenTagFile(path));
    EXPECT_EQ(check.GetFrameText("TIT2"), "New Title");
    EXPECT_NEAR(check.DurationSeconds(), 1.0, 0.15);
    check.Close();

    const QDir sub(dir.filePath("locked"));
    QDir().mkpath(sub.path());
    const QString locked = Mp3("locked/song.mp3");
    ASSERT_TRUE(tag.OpenTagFile(locked));
    ASSERT_EQ(::chmod(QFile::encodeName(sub.path()).constData(), 0555), 0);
    tag.SetFrameText("TIT2", "Nowhere");
    const bool saved = tag.SaveTagV2(locked);
    ::chmod(QFile::encodeName(sub.path()).constData(), 0755);
    if (::geteuid() != 0) {
        EXPECT_FALSE(saved);
    }
    EXPECT_TRUE(QDir(sub).entryList(QDir::Files | QDir::Hidden).size() == 1); // no temporary left behind
}

// A song file replaced by a link to a file outside the music folder: tag
// and rating writes once rewrote the link's target. Reading through the
// link is fine; every write through it is refused, as for the side files.
TEST(TagFileLinks, WritesNeverFollowALinkInTheSongsPlace)
{
    QTemporaryDir folder;
    PlantedLinks planted(folder.path());
    ASSERT_TRUE(planted.IsValid());
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(planted.SongLink()));
    EXPECT_NEAR(tag.DurationSeconds(), 1.0, 0.15);
    tag.SetFrameText("TIT2", "Planted");
    tag.SetFrameText(QString::fromLatin1(id3::kRating), "5");
    tag.SetV1Title("Planted");
    EXPECT_FALSE(tag.SaveTagV2(planted.SongLink()));
    EXPECT_FALSE(tag.SaveTagV1(planted.SongLink()));
    EXPECT_FALSE(tag.RemoveTag(planted.SongLink()));
    EXPECT_TRUE(QFileInfo(planted.SongLink()).isSymLink());
    EXPECT_TRUE(planted.OutsideUntouched());
}

namespace {

// An APE tag (no header) of one text item, as it ends a file.
QByteArray ApeTag(const QByteArray& key, const QByteArray& value)
{
    const auto le = [](quint32 v) {
        const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        return QByteArray(bytes, 4);
    };
    const QByteArray item = le(quint32(value.size())) + le(0) + key + '\0' + value;
    return item + "APETAGEX" + le(2000) + le(quint32(item.size() + 32)) + le(1) + le(0) + QByteArray(8, '\0');
}

} // namespace

// A gigabyte of zeros named ".mp3" held the tag reader for minutes while
// the tag library hunted for a frame, and the player reads tags at song
// start. Without frames near both ends of its audio a file is no MP3; an
// MP3 with some junk before its audio still opens. (Sparse files: the
// zeros take no disk.)
TEST_F(TagFileTest, FilesWithoutFramesNearTheirEndsAreRefusedQuickly)
{
    constexpr qint64 kGigabyte = qint64(1) << 30;
    const QString plain = Mp3(QStringLiteral("plain.mp3"));
    QFile source(plain);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray audio = source.readAll();
    const auto make = [&](const QString& name, qint64 zerosBefore, const QByteArray& bytes, qint64 zerosAfter) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(zerosBefore));
        file.seek(zerosBefore);
        file.write(bytes);
        EXPECT_TRUE(file.resize(zerosBefore + bytes.size() + zerosAfter));
        return file.fileName();
    };
    // The first and last bytes of a file are read once for every check;
    // what lies past them is read from the file: a song longer than both
    // together, tags at its end, a tag longer than its first bytes.
    const QString longer = dir.filePath(QStringLiteral("longer.mp3"));
    ASSERT_TRUE(MakeMp3(longer, 4.0));
    ASSERT_GT(QFileInfo(longer).size(), FileEnds::kHeadBytes + FileEnds::kTailBytes);
    QFile longSource(longer);
    ASSERT_TRUE(longSource.open(QIODevice::ReadOnly));
    const QByteArray longAudio = longSource.readAll();
    const QString tailTags = make(QStringLiteral("tailtags.mp3"), 0, longAudio + ApeTag("Title", "Ape"), 0);
    ASSERT_TRUE(WriteRawId3v1(tailTags, {"Tail", "", "", "", "", 0, 255}));
    const QString bigTag = make(QStringLiteral("bigtag.mp3"), 0, longAudio, 0);
    ASSERT_TRUE(WriteRawId3v2(bigTag, {{"TIT2", TextPayload("Big")},
                                       {"APIC", PicturePayload("image/jpeg", QByteArray(40000, 'p'))}}));
    const struct {
        QString path;
        bool opens;
        double seconds = 0; // its length, where it is checked
    } cases[] = {
        {make(QStringLiteral("zeros.mp3"), kGigabyte, {}, 0), false},
        {make(QStringLiteral("trailing.mp3"), 0, audio, kGigabyte), false},
        {make(QStringLiteral("leading.mp3"), kGigabyte, audio, 0), false},
        {make(QStringLiteral("junk.mp3"), 0, QByteArray(300000, '\0') + audio, 100000), true},
        {make(QStringLiteral("middle.mp3"), 5000000, longAudio, 5000000), false},
        {plain, true, 1.0},
        {longer, true, 4.0},
        {tailTags, true, 4.0},
        {bigTag, true, 4.0},
    };
    QElapsedTimer timer;
    timer.start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Id3TagComponent tag;
        EXPECT_EQ(tag.OpenTagFile(c.path), c.opens);
        if (c.seconds > 0) {
            EXPECT_NEAR(tag.DurationSeconds(), c.seconds, 0.15);
        }
    }
    // A generous bound: the hunt through a gigabyte took minutes.
    EXPECT_LT(timer.elapsed(), 5000);
    Id3TagComponent tail;
    ASSERT_TRUE(tail.OpenTagFile(tailTags));
    EXPECT_EQ(tail.V1Title(), "Tail");
    Id3TagComponent big;
    ASSERT_TRUE(big.OpenTagFile(bigTag));
    EXPECT_EQ(big.GetFrameText("TIT2"), "Big");
    EXPECT_EQ(big.FirstPictureData(), QByteArray(40000, 'p'));
}

// A song's length is the tag library's own to the millisecond, though it
// is worked out from the frames the file check found: encoded CBR and VBR
// files, frames made by hand (MPEG-2, Layer II, a VBRI, a Xing and an Info
// header, one without its counts), junk before and after the audio, and
// tags at either end, an APE tag among them.
TEST_F(TagFileTest, LengthsAreTheTagLibrarysOwn)
{
    const auto frames = [](const char (&header)[5], int length, int count, const QByteArray& firstPayload = {}) {
        QByteArray frame(header, 4);
        frame.resize(length, '\0');
        QByteArray first = frame;
        first.replace(36, firstPayload.size(), firstPayload);
        QByteArray all = first;
        for (int i = 1; i < count; ++i)
            all += frame;
        return all;
    };
    const auto be = [](quint32 v) {
        const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(bytes, 4);
    };
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const auto read = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const QString cbr = dir.filePath(QStringLiteral("cbr.mp3"));
    const QString vbr = dir.filePath(QStringLiteral("vbr.mp3"));
    ASSERT_TRUE(MakeMp3(cbr, 3.0));
    ASSERT_TRUE(MakeMp3(vbr, 3.0, true));
    const QByteArray audio = read(cbr);
    // MPEG-1 Layer III 128 kbit/s at 44.1 kHz (417 bytes), MPEG-2 Layer III
    // 64 kbit/s at 22.05 kHz (208), MPEG-1 Layer II 192 kbit/s at 48 kHz (576).
    const QByteArray layer3 = frames("\xFF\xFB\x90\x00", 417, 300);
    const QString tagged = write(QStringLiteral("tagged.mp3"), audio);
    ASSERT_TRUE(WriteRawId3v2(tagged, {{"TIT2", TextPayload("Tagged")},
                                       {"APIC", PicturePayload("image/jpeg", QByteArray(50000, 'p'))}}));
    ASSERT_TRUE(WriteRawId3v1(tagged, {"Tagged", "", "", "", "", 0, 255}));
    const QString ape = write(QStringLiteral("ape.mp3"), audio + ApeTag("Title", "Ape"));
    ASSERT_TRUE(WriteRawId3v1(ape, {"Ape", "", "", "", "", 0, 255}));
    const QStringList paths = {
        cbr,
        vbr,
        tagged,
        ape,
        write(QStringLiteral("layer3.mp3"), layer3),
        write(QStringLiteral("mpeg2.mp3"), frames("\xFF\xF3\x80\x00", 208, 500)),
        write(QStringLiteral("layer2.mp3"), frames("\xFF\xFD\xA4\x00", 576, 200)),
        write(QStringLiteral("vbri.mp3"), frames("\xFF\xFB\x90\x00", 417, 50, "VBRI" + QByteArray(6, '\0')
                                                     + be(400000) + be(1000) + QByteArray(14, '\0'))),
        write(QStringLiteral("xing.mp3"), frames("\xFF\xFB\x90\x00", 417, 50, "Xing" + be(3) + be(777) + be(300000))),
        write(QStringLiteral("info.mp3"), frames("\xFF\xFB\x90\x00", 417, 60, "Info" + be(1) + be(777))),
        write(QStringLiteral("junk.mp3"), QByteArray(300000, '\0') + audio + QByteArray(1000, 'U')),
        write(QStringLiteral("cut.mp3"), layer3.left(layer3.size() - 100)),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        TagLib::MPEG::File library(QFile::encodeName(path).constData(), true, TagLib::AudioProperties::Average);
        ASSERT_TRUE(library.audioProperties());
        const int expected = library.audioProperties()->lengthInMilliseconds();
        EXPECT_GT(expected, 0);
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(path));
        EXPECT_EQ(qRound(tag.DurationSeconds() * 1000), expected);
    }
}

// Texts stored as UTF-16 read back exactly: other scripts, a character
// beyond the basic plane (a surrogate pair), and a broken lone surrogate,
// which the tag library turns into an empty text.
TEST_F(TagFileTest, Utf16TextsReadBackAsStored)
{
    const auto utf16 = [](const QString& text) {
        QByteArray payload("\x01\xFF\xFE", 3); // UTF-16, little-endian mark
        for (const QChar c : text) {
            payload.append(static_cast<char>(c.unicode() & 0xFF));
            payload.append(static_cast<char>(c.unicode() >> 8));
        }
        return payload;
    };
    QString lone = QStringLiteral("xy");
    lone.insert(1, QChar(0xD800));
    const QString path = Mp3();
    ASSERT_TRUE(WriteRawId3v2(path, {{"TIT2", utf16(QString::fromUtf8("Grüße 東京"))},
                                     {"TPE1", utf16(QString::fromUtf8("a\xF0\x9F\x8E\xB5" "b"))},
                                     {"TALB", utf16(lone)}}));
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(path));
    EXPECT_EQ(tag.GetFrameText(QStringLiteral("TIT2")), QString::fromUtf8("Grüße 東京"));
    EXPECT_EQ(tag.GetFrameText(QStringLiteral("TPE1")), QString::fromUtf8("a\xF0\x9F\x8E\xB5" "b"));
    EXPECT_EQ(tag.GetFrameText(QStringLiteral("TALB")), QString());
}

// A lyrics frame over the size a frame is read up to once made the whole
// tag unreadable: the song was left out of the library and could not be
// rated or edited. The frame is now left alone: not read, never shadowed
// by a second lyrics frame, and carried over byte for byte by every save
// (a 2.4 frame under a 2.3 header), while the other frames read and save.
TEST_F(TagFileTest, AnOversizedFrameIsLeftAloneWhileTheRestReadsAndSaves)
{
    const RawFrame lyrics = OversizedLyricsFrame();
    const QByteArray dataLength = QByteArray("\x02\x00\x00\x05", 4); // 2.4 data length indicator
    struct Case {
        const char* name;
        int version;
        RawFrame large;
    };
    const Case cases[] = {
        {"2.3", 3, lyrics},
        {"2.4", 4, lyrics},
        {"2.4 with its data length", 4, {"USLT", dataLength + lyrics.payload, QByteArray("\0\x01", 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Mp3(QString::fromLatin1(c.name) + ".mp3");
        ASSERT_TRUE(WriteRawId3v2(path, {{"TIT2", TextPayload("Long Song")}, c.large,
                                         {"COMM", CommentPayload("Note", "kept")}}, c.version));
        ASSERT_EQ(Id3v2TagProblem(path), QString());
        {
            Id3TagComponent tag;
            ASSERT_TRUE(tag.OpenTagFile(path)) << tag.OpenProblem().toStdString();
            EXPECT_EQ(tag.GetFrameText("TIT2"), "Long Song");
            EXPECT_EQ(tag.GetFrameText("USLT"), QString());
            EXPECT_EQ(tag.Comments().Item(1).Text(), "kept");
            EXPECT_NEAR(tag.DurationSeconds(), 1.0, 0.15);
            EXPECT_TRUE(tag.LargeFramesNote().contains("USLT is larger than 4194304 bytes"))
                << tag.LargeFramesNote().toStdString();
            EXPECT_FALSE(tag.SetFrameText("USLT", "short lyrics"));
            EXPECT_TRUE(tag.SetFrameText("TIT2", "Renamed"));
            EXPECT_TRUE(tag.SetFrameText(QString::fromLatin1(id3::kRating), "2"));
            tag.SetV1Title("Renamed");
            ASSERT_TRUE(tag.SaveTagV1(path)) << tag.SaveError().toStdString();
            ASSERT_TRUE(tag.SaveTagV2(path)) << tag.SaveError().toStdString();
            // A second save reads the frame from the file as it was opened.
            tag.SetFrameText("TPE1", "Artist");
            ASSERT_TRUE(tag.SaveTagV2(path)) << tag.SaveError().toStdString();
        }
        const RawTag raw = ReadRawId3v2(path);
        EXPECT_EQ(raw.majorVersion, 3);
        EXPECT_EQ(raw.count("USLT"), 1);
        for (const RawFrame& f : raw.frames)
            if (f.id == "USLT")
                EXPECT_TRUE(f.payload == lyrics.payload) << "the lyrics frame changed";
        EXPECT_TRUE(HasRawId3v1(path));
        Id3TagComponent again;
        ASSERT_TRUE(again.OpenTagFile(path));
        EXPECT_EQ(again.GetFrameText("TIT2"), "Renamed");
        EXPECT_EQ(again.GetFrameText("TPE1"), "Artist");
        EXPECT_EQ(again.GetFrameText("TXXX"), "2");
        EXPECT_EQ(again.V1Title(), "Renamed");
        EXPECT_NEAR(again.DurationSeconds(), 1.0, 0.15);
    }
}

// Where the frame cannot be carried into a new tag unchanged (the whole tag
// unsynchronised), the save is refused with the reason and the file stays
// as it was; the tag is still read.
TEST_F(TagFileTest, ASaveThatWouldLoseAnOversizedFrameIsRefused)
{
    const QString path = Mp3();
    ASSERT_TRUE(WriteRawId3v2(path, {{"TIT2", TextPayload("Old")}, OversizedLyricsFrame()}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(5);
    file.write("\x80", 1); // unsynchronised (nothing in it needs undoing)
    file.close();
    const QByteArray before = Hash(path);
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(path)) << tag.OpenProblem().toStdString();
    EXPECT_EQ(tag.GetFrameText("TIT2"), "Old");
    tag.SetFrameText("TIT2", "New");
    EXPECT_FALSE(tag.SaveTagV2(path));
    EXPECT_TRUE(tag.SaveError().contains("USLT")) << tag.SaveError().toStdString();
    EXPECT_EQ(Hash(path), before);
}
