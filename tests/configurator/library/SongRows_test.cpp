/*
 * Tests how songs become rows of the current library table and how they are found again. The lower
 * tests fill a SongRow, pass it to InsertSongRow or UpdateSongRow and read the columns back
 * through RowOf. The record tests start a level higher, where InsertSongRecord and
 * UpdateSongRecord take a tag with its fields, fill in defaults and length, and tell the build
 * view. The fixture installs its clock and view as globals, so a test sets the time of the next
 * write by assigning to now, and both must be removed before the fixture is destroyed.
 */
#include "configurator/library/SongRows.h"

#include "configurator/library/BuildState.h"
#include "configurator/library/BuildView.h"
#include "configurator/library/Id3TagReader.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "platform/TagFile.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

using testsupport::ReportCapture;
using testsupport::TempProgramFolder;

namespace {

// The two times differ in day and hour, so an update shows which date column moves and which one
// stays.
const QDateTime kInsertTime(QDate(2024, 3, 5), QTime(14, 7, 9));
const QDateTime kUpdateTime(QDate(2024, 4, 1), QTime(8, 0, 30));

QVariantMap RowOf(const QString& path)
{
    // BINARY compares byte for byte whatever collation the column has, so song.mp3 and Song.mp3
    // are not taken for each other.
    const auto rs = GetRecordset(QStringLiteral("SELECT * FROM MusicLibrary1 WHERE Filename = ? COLLATE BINARY"),
                                 kLibrariesDB, {path});
    QVariantMap map;
    // Two rows for one path give an empty map as well, so a duplicate makes the checks that follow
    // fail.
    if (!rs || rs->RecordCount() != 1)
        return map;
    for (int i = 0; i < rs->FieldCount(); ++i)
        map.insert(rs->FieldName(i), rs->Rows().front().value(i));
    return map;
}

// The texts differ from field to field, 1985 for the song against 1990 for the CD for instance, so
// that values written to the wrong column are noticed. Track, comment and marker are picked to
// need care: a text with a total, 300 characters, and a negative low half.
SongRow SampleRow(const QString& path)
{
    SongRow row;
    row.FileName = path;
    row.Artist = QStringLiteral("Blue Lake");
    row.Title = QStringLiteral("Early Train");
    row.Album = QStringLiteral("Night Songs");
    row.BandName = QStringLiteral("The Lakes");
    row.Duration = QStringLiteral("4:05");
    row.Seconds = 245;
    row.Track = QStringLiteral("3/12");
    row.SongYear = QStringLiteral("1985");
    row.SongDecade = QStringLiteral("1980's");
    row.CDYear = QStringLiteral("1990");
    row.Genre = QStringLiteral("Rock");
    row.Rating = QStringLiteral("2");
    row.Compilation = QStringLiteral("Y");
    row.CommentTitle = QStringLiteral("note");
    row.CommentText = QString(300, QLatin1Char('x'));
    row.Marker = {-5, 30000000};
    row.HasLyrics = QStringLiteral("Y");
    return row;
}

// Stands in for the window: it keeps what the code under test reports and answers with the same
// sound length for any path.
struct CountingView : BuildView {
    QStringList statuses;
    int songCounts = 0;
    qint64 durationMs = 0;
    void SetStatus(const QString& text) override { statuses.append(text); }
    void ShowSongCount() override { ++songCounts; }
    qint64 SoundDurationMs(const QString&) override { return durationMs; }
};

class SongRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        options.Set(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary1"));
        // The lambda reads now at each call, not once here, which lets a test move the time
        // between two writes.
        gBuildClock = [this] { return now; };
        glngAddedFiles = glngUpdatedFiles = 0;
        SetBuildView(&view);
    }
    void TearDown() override
    {
        // The clock and the view both refer to this fixture, so leaving either in place would give
        // the next user a dangling pointer.
        gBuildClock = nullptr;
        SetBuildView(nullptr);
    }
    testsupport::ScopedOptions options;
    TempProgramFolder folder{VelmoraProgram::Configurator};
    ReportCapture capture;
    CountingView view;
    QDateTime now = kInsertTime;
};

} // namespace

TEST_F(SongRowsTest, InsertThenUpdateWritesEveryColumn)
{
    // The apostrophe would end a string literal if the path were pasted into the SQL text, so this
    // path works only when it is passed as a value.
    const QString path = QStringLiteral("/music/O'Brien/01 - Song.mp3");
    ASSERT_TRUE(InsertSongRow(SampleRow(path)));
    QVariantMap row = RowOf(path);
    // An empty QVariant marks a column that an insert leaves unset. The loop below compares texts,
    // which makes 245 equal "245" and NULL equal to an empty text; where type or NULL matters, a
    // separate check follows.
    const QVariantMap inserted = {
        {"Artist", "Blue Lake"}, {"Title", "Early Train"}, {"Album", "Night Songs"}, {"BandName", "The Lakes"},
        {"Duration", "4:05"}, {"Seconds", 245}, {"Track", 3}, {"SongYear", "1985"}, {"SongDecade", "1980's"},
        {"CDYear", "1990"}, {"Genre", "Rock"}, {"CommentTitle", "note"}, {"CommentText", QString(254, QLatin1Char('x'))},
        {"Filename", path}, {"FileDateTimeLow", -5}, {"FileDateTimeHigh", 30000000}, {"FileLength", QVariant()},
        {"TimesPlayed", QVariant()}, {"LastDateTimePlayed", QVariant()}, {"HasLyrics", "Y"}, {"Rating", "2"},
        {"Display", QVariant()}, {"Compilation", "Y"}, {"DateAdded", "2024-03-05"}, {"LastUpdated", "2024-03-05T14:07:09"},
    };
    // The table above names 25 columns. This keeps the two in step: a column added to the library
    // fails here until it is listed.
    ASSERT_EQ(row.size(), 25);
    for (auto it = inserted.cbegin(); it != inserted.cend(); ++it)
        EXPECT_EQ(row.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    EXPECT_EQ(row.value("Track").typeId(), QMetaType::LongLong);

    // The player's own columns survive an update.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("UPDATE MusicLibrary1 SET TimesPlayed = 7, Display = 'N', "
                                                 "LastDateTimePlayed = '2024-03-10T20:00:00', FileLength = 99"),
                                  kLibrariesDB));
    now = kUpdateTime;
    // A fresh row, not a changed copy: the fields left unset have to replace the old year, genre
    // and comment with empty texts, so an update is no merge of old and new.
    SongRow changed;
    changed.FileName = path;
    changed.Artist = QStringLiteral("A2");
    changed.Title = QStringLiteral("T2");
    changed.Album = QStringLiteral("B2");
    changed.BandName = QStringLiteral("N2");
    changed.Duration = QStringLiteral("1:00:01");
    changed.Seconds = 3601;
    // The leading blank and zero are skipped and reading stops at the next blank, which leaves 7.
    changed.Track = QStringLiteral(" 07 of 9");
    changed.Marker = {1, 2};
    ASSERT_TRUE(UpdateSongRow(changed));
    row = RowOf(path);
    const QVariantMap updated = {
        {"Artist", "A2"}, {"Title", "T2"}, {"Album", "B2"}, {"BandName", "N2"}, {"Duration", "1:00:01"},
        {"Seconds", 3601}, {"Track", 7}, {"SongYear", ""}, {"SongDecade", ""}, {"CDYear", ""}, {"Genre", ""},
        {"CommentTitle", ""}, {"CommentText", ""}, {"Filename", path}, {"FileDateTimeLow", 1},
        {"FileDateTimeHigh", 2}, {"FileLength", 99}, {"TimesPlayed", 7}, {"LastDateTimePlayed", "2024-03-10T20:00:00"},
        {"HasLyrics", ""}, {"Rating", ""}, {"Display", "N"}, {"Compilation", ""}, {"DateAdded", "2024-03-05"},
        {"LastUpdated", "2024-04-01T08:00:30"},
    };
    for (auto it = updated.cbegin(); it != updated.cend(); ++it)
        EXPECT_EQ(row.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    EXPECT_EQ(row.value("Track").typeId(), QMetaType::LongLong) << "a track text must not reach the number column";
    // The loop cannot tell an empty text from NULL. This shows that an update without lyrics
    // writes an empty text.
    EXPECT_FALSE(row.value("HasLyrics").isNull());
    EXPECT_TRUE(capture.reports.empty());
}

TEST_F(SongRowsTest, FilenameIsStoredAndComparedExactly)
{
    // These four would fall together if blanks were trimmed, control characters dropped or case
    // ignored. Each has to get a row of its own.
    const QStringList paths = {QStringLiteral("/m/Song.mp3 "), QStringLiteral("/m/Tab\tSong.mp3"),
                               QStringLiteral("/m/song.mp3"), QStringLiteral("/m/Song.mp3")};
    for (const QString& p : paths) {
        SongRow row = SampleRow(p);
        row.Marker = {11, 22};
        ASSERT_TRUE(InsertSongRow(row));
    }
    for (const QString& p : paths) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(IsSongInLibrary(p), 1);
        EXPECT_EQ(IsSongUnchanged(p, {11, 22}), 1);
        EXPECT_EQ(IsSongUnchanged(p, {11, 23}), 0) << "another marker counts as changed";
        EXPECT_EQ(RowOf(p).value("Filename").toString(), p);
    }
    EXPECT_EQ(IsSongInLibrary(QStringLiteral("/m/SONG.mp3")), 0);

    const auto markers = ReadLibraryMarkers();
    // Four entries show that no two paths were merged as keys. The path with a tab is looked up
    // next because tabs are removed from other one-line fields.
    EXPECT_EQ(markers.size(), 4);
    EXPECT_EQ(markers.value(QStringLiteral("/m/Tab\tSong.mp3")), (ChangeMarker{11, 22}));
}

TEST_F(SongRowsTest, ControlCharactersLeaveOneLineFieldsAndLineBreaksStayInComments)
{
    SongRow row = SampleRow(QStringLiteral("/music/ctl.mp3"));
    // Control characters are removed and not replaced by a blank, so the two words run together as
    // "BlueLake".
    row.Artist = QStringLiteral("Blue\tLake\n");
    row.Title = QStringLiteral("Early\x01 Train\r\n");
    // The literal is split because c is a hexadecimal digit and would otherwise be taken as part
    // of the escape before it.
    row.Genre = QStringLiteral("Ro\x7f" "ck");
    row.SongYear = QStringLiteral("19\n85");
    row.Album = QString(5000, QLatin1Char('a'));
    // A comment may span lines, so its line break and tab stay, while the other control character
    // is dropped.
    row.CommentText = QStringLiteral("line one\r\nline\ttwo\x02");
    ASSERT_TRUE(InsertSongRow(row));
    QVariantMap stored = RowOf(row.FileName);
    EXPECT_EQ(stored.value("Artist").toString(), QStringLiteral("BlueLake"));
    EXPECT_EQ(stored.value("Title").toString(), QStringLiteral("Early Train"));
    EXPECT_EQ(stored.value("Genre").toString(), QStringLiteral("Rock"));
    EXPECT_EQ(stored.value("SongYear").toString(), QStringLiteral("1985"));
    EXPECT_EQ(stored.value("Album").toString().size(), kMaxCommentLength);
    EXPECT_EQ(stored.value("CommentText").toString(), QStringLiteral("line one\r\nline\ttwo"));

    // An update has to clean its texts in the same way as an insert, or a later edit could bring
    // the characters back.
    row.Title = QStringLiteral("Late\vTrain");
    ASSERT_TRUE(UpdateSongRow(row));
    EXPECT_EQ(RowOf(row.FileName).value("Title").toString(), QStringLiteral("LateTrain"));
}

TEST(SongRowValues, ConvertAsTheRowsStoreThem)
{
    // Reads the number at the start of the text and ignores what follows, so "12abc" gives 12 and
    // "A1" gives 0. Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    const std::pair<const char*, qint64> tracks[] = {
        {"3/12", 3}, {" 07", 7}, {"", 0}, {"A1", 0}, {"-2", -2}, {"2.5", 2}, {"3.5", 4}, {"12abc", 12}};
    for (const auto& [text, number] : tracks)
        EXPECT_EQ(LeadingNumber(QString::fromLatin1(text)), number) << text;
    // Stricter than the track: apart from blanks around it, the whole text must be a number, so
    // "12abc" gives 0 here. Halves again go to the even side, 244.5 to 244 and 245.5 to 246.
    const std::pair<const char*, qint64> seconds[] = {
        {"245", 245}, {"245.5", 246}, {"244.5", 244}, {"", 0}, {"abc", 0}, {"12abc", 0}, {" 60 ", 60}};
    for (const auto& [text, number] : seconds)
        EXPECT_EQ(SecondsFromText(QString::fromLatin1(text)), number) << text;

    EXPECT_EQ(CutComment(QString(300, QLatin1Char('x'))).size(), 254);
    // The emoji takes two UTF-16 units, the 254th and 255th. A cut after 254 would leave half of
    // it, so the result stops at 253.
    const QString emoji = QString(253, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x8E\xB5") + QStringLiteral("yy");
    EXPECT_EQ(CutComment(emoji), QString(253, QLatin1Char('x'))) << "a surrogate pair is never cut apart";
    EXPECT_EQ(DurationText(0), QStringLiteral("0:00"));
    EXPECT_EQ(DurationText(65), QStringLiteral("1:05"));

    // The defaults are written into the arguments themselves. An artist of two blanks counts as
    // missing, just like the empty title and band.
    QString artist = QStringLiteral("  "), title, album = QStringLiteral("X"), band, track;
    ApplySongDefaults(artist, title, album, band, track);
    EXPECT_EQ(artist, QStringLiteral("Unknown Artist"));
    EXPECT_EQ(title, QStringLiteral("Unknown Title"));
    EXPECT_EQ(album, QStringLiteral("X"));
    EXPECT_EQ(band, QStringLiteral("Unknown Band"));
    EXPECT_EQ(track, QStringLiteral("0"));
    // Track is judged differently from the names: it gets "0" only when it has no characters at
    // all.
    QString spaces = QStringLiteral("  ");
    ApplySongDefaults(artist, title, album, band, spaces);
    EXPECT_EQ(spaces, QStringLiteral("  ")) << "a Track of blanks is not empty";

    EXPECT_TRUE(IsStorablePath(QByteArray("/m/Caf\xC3\xA9 Song.mp3")));
    EXPECT_FALSE(IsStorablePath(QByteArray("/m/Caf\xE9 Song.mp3"))) << "bytes that are not UTF-8 cannot round-trip";
}

TEST_F(SongRowsTest, RecordsOfAnMp3TakeTheTagsLengthAndTheDefaults)
{
    const QString path = QDir(folder.Path()).filePath(QStringLiteral("song.mp3"));
    ASSERT_TRUE(testsupport::MakePlainMp3(path));
    Id3TagComponent tag;
    // The open tag supplies the length here, so the view's sound length, which is 0, must not
    // reach the row: 1 second is expected.
    ASSERT_TRUE(tag.OpenTagFile(path));
    SongTagFields fields;
    fields.Title = QStringLiteral("Only Title");
    fields.LyricsText = QStringLiteral("la la");
    ASSERT_TRUE(InsertSongRecord(tag, path, fields, {7, 8}));
    EXPECT_EQ(fields.Artist, QStringLiteral("Unknown Artist")) << "the defaults reach the caller for the log";
    EXPECT_EQ(glngAddedFiles, 1);
    EXPECT_EQ(view.songCounts, 1);
    EXPECT_EQ(view.statuses, QStringList{QStringLiteral("Updating Music Library...")});
    QVariantMap row = RowOf(path);
    EXPECT_EQ(row.value("Seconds").toInt(), 1);
    EXPECT_EQ(row.value("Duration").toString(), QStringLiteral("0:01"));
    EXPECT_EQ(row.value("HasLyrics").toString(), QStringLiteral("Y"));
    EXPECT_EQ(row.value("Track").toInt(), 0);

    // With no lyrics in the new fields, the update has to clear the mark that the insert set.
    fields = {};
    ASSERT_TRUE(UpdateSongRecord(tag, path, fields, {7, 9}));
    EXPECT_EQ(glngUpdatedFiles, 1);
    EXPECT_EQ(RowOf(path).value("HasLyrics").toString(), QString());
    EXPECT_EQ(IsSongUnchanged(path, {7, 9}), 1);

    // A table that is not a library table is never written.
    options.Set(gstrCurrentMusicLibrary, QStringLiteral("Settings"));
    EXPECT_FALSE(InsertSongRow(SampleRow(path)));
    // The song still has its row in MusicLibrary1. The lookup follows the current library name,
    // and with that name refused it answers 0.
    EXPECT_EQ(IsSongInLibrary(path), 0);
}

TEST_F(SongRowsTest, ATagWithoutLengthAsksTheAudioControl)
{
    // The file is not created either, so the view is the one source of a length.
    const QString path = QDir(folder.Path()).filePath(QStringLiteral("nothing.mp3"));
    Id3TagComponent tag; // not open: no length from the tag
    SongTagFields fields;
    // 125500 ms are 125.5 s, halfway between 125 and 126. The rounded 126 also feeds the duration
    // text, 2 times 60 plus 6.
    view.durationMs = 125500;
    ASSERT_TRUE(InsertSongRecord(tag, path, fields, {}));
    EXPECT_EQ(RowOf(path).value("Seconds").toInt(), 126) << "125.5 s rounds half to even";
    EXPECT_EQ(RowOf(path).value("Duration").toString(), QStringLiteral("2:06"));
}
