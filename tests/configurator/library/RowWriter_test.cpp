// A walk writes its MP3 rows on a writer thread: the library it leaves is the
// one the file-by-file step writes, and a row that fails is reported on the
// scan's thread while the build goes on.
#include "configurator/library/RowWriter.h"

#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "configurator/library/BuildState.h"
#include "configurator/library/BuildView.h"
#include "configurator/library/LibraryTables.h"
#include "configurator/library/MusicScan.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <utility>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>

using testsupport::ReportCapture;
using testsupport::TempProgramFolder;
using testsupport::TextPayload;

namespace {

// Every row of a library table in row order, each as its columns' texts.
std::vector<QStringList> TableRows(const QString& table)
{
    std::vector<QStringList> rows;
    // Ordering by rowid makes a comparison of two tables sensitive to the order in which their
    // rows went in, not just to their contents. The table name is put into the text because an SQL
    // parameter cannot stand for an identifier.
    const auto rs = GetRecordset(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table), kLibrariesDB);
    // A failed query looks the same as an empty table, so a caller has to check the number of rows
    // before it compares two results.
    if (!rs)
        return rows;
    for (const QVariantList& r : rs->Rows()) {
        QStringList texts;
        // NULL gets a text of its own, since toString() would turn it into the same empty string
        // as a stored empty text.
        for (const QVariant& v : r)
            texts.append(v.isNull() ? QStringLiteral("<null>") : v.toString());
        rows.push_back(texts);
    }
    return rows;
}

// The table's index statements, the table's name taken out.
QStringList IndexStatements(const QString& table)
{
    QStringList statements;
    const auto rs = GetRecordset(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                                "ORDER BY name"),
                                 kLibrariesDB, {table});
    // Each occurrence of the table's name becomes T, inside an index name too, so that the
    // statements of two libraries can be compared as plain text.
    if (rs)
        for (const QVariantList& r : rs->Rows())
            statements.append(r.value(0).toString().replace(table, QStringLiteral("T")));
    return statements;
}

// The folder has to exist before the MP3 is made, and the MP3 before its tag is written; the chain
// stops at the first step that fails. Track and year are the same in each file, so rows differ by
// path, artist, title and the album made from the artist: "Ann" gives "Album of Ann".
bool MakeTaggedMp3(const QString& path, const QByteArray& artist, const QByteArray& title)
{
    return QDir().mkpath(QFileInfo(path).absolutePath()) && testsupport::MakePlainMp3(path)
           && testsupport::WriteRawId3v2(path, {{"TPE1", TextPayload(artist)},
                                                {"TIT2", TextPayload(title)},
                                                {"TALB", TextPayload("Album of " + artist)},
                                                {"TRCK", TextPayload("3/12")},
                                                {"TYER", TextPayload("1985")}});
}

// Records on which thread each report is shown, and passes it on.
class ReportThreads {
public:
    ReportThreads()
    {
        // SetErrorPresenter hands back the presenter it replaces. Keeping it lets reports still
        // reach the fixture's ReportCapture, and lets the destructor restore it. The lambda holds
        // this object's address, which is why the class cannot be copied.
        m_previous = SetErrorPresenter([this](const ErrorMessageArgs& args) {
            onTestThread.push_back(std::this_thread::get_id() == m_thread);
            if (m_previous)
                m_previous(args);
        });
    }
    ~ReportThreads() { SetErrorPresenter(std::move(m_previous)); }
    ReportThreads(const ReportThreads&) = delete;
    ReportThreads& operator=(const ReportThreads&) = delete;
    std::vector<bool> onTestThread;

private:
    // Taken when the object is built, so it has to be built on the thread that will run the scan.
    const std::thread::id m_thread = std::this_thread::get_id();
    ErrorPresenter m_previous;
};

class RowWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        ASSERT_TRUE(music.isValid());
        options.Set(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary1"));
        options.Set(gblnCancelBuild, false);
        // A fixed time gives rows written by different routes the same date columns; with the real
        // clock the comparison of two libraries could fail at a change of second.
        gBuildClock = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); };
        // The counters are globals that outlive a test, so without this the counts of an earlier
        // test would be added to those checked here.
        glngAddedFiles = glngUpdatedFiles = 0;
    }
    void TearDown() override { gBuildClock = nullptr; }

    // QTemporaryDir gives its path without a closing slash; tests append relative names directly
    // to this one.
    QString Root() const { return music.path() + QLatin1Char('/'); }

    testsupport::ScopedOptions options;
    TempProgramFolder folder{VelmoraProgram::Configurator};
    ReportCapture capture;
    QTemporaryDir music;
    BuildView view;
};

} // namespace

TEST_F(RowWriterTest, AWalkLeavesTheLibraryTheFileByFileStepWrites)
{
    // MP3 rows on either side of a medium that the scan's thread writes
    // itself, in more than one of the writer's transactions.
    QStringList files;
    // Three rows more than one transaction holds force the writer into a second one. Names padded
    // to four digits, 0000.mp3, 0001.mp3 and so on, sort in number order, which keeps the list in
    // step with the walk.
    for (int i = 0; i < RowWriter::kRowsPerTransaction + 3; ++i) {
        const QString path = Root() + QStringLiteral("A/%1.mp3").arg(i, 4, 10, QLatin1Char('0'));
        ASSERT_TRUE(MakeTaggedMp3(path, "Ann", QByteArray("Song ") + QByteArray::number(i)));
        files.append(path);
    }
    ASSERT_TRUE(MakeTaggedMp3(Root() + "B/a.mp3", "Bob", "Before"));
    QFile clip(Root() + "B/b.wma");
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    // The medium's own bytes carry no tag; its title and artist come from the side file written
    // next.
    clip.write(QByteArray(4096, '\0'));
    clip.close();
    QFile side(Root() + "B/b.wma.tag");
    ASSERT_TRUE(side.open(QIODevice::WriteOnly));
    side.write("<NonMP3Tag>\r\n   <Artist>Clip Artist</Artist>\r\n   <Title>Clip &amp; Song</Title>\r\n"
               "   <Album>Clips</Album>\r\n   <Seconds>75</Seconds>\r\n</NonMP3Tag>\r\n");
    side.close();
    ASSERT_TRUE(MakeTaggedMp3(Root() + "B/c.mp3", "Bob", "After"));
    ASSERT_TRUE(MakeTaggedMp3(Root() + "C/d.mp3", "Cy", "Last"));
    // The list has to follow the order in which the walk meets the files, because the second
    // library is filled from it and the rows are compared in order.
    files << Root() + "B/a.mp3" << Root() + "B/b.wma" << Root() + "B/c.mp3" << Root() + "C/d.mp3";

    ASSERT_TRUE(ScanMusicPath(Root(), view));
    EXPECT_EQ(glngAddedFiles, files.size());

    ASSERT_TRUE(CreateMusicLibrary(QStringLiteral("FileByFile")));
    // The option decides which table the next calls write to, so from here the same files go into
    // the second library and the walked one stays as it is.
    options.Set(gstrCurrentMusicLibrary, QStringLiteral("FileByFile"));
    for (const QString& path : files)
        GetMediaFileInformation(path, Root(), view);

    const auto walked = TableRows(QStringLiteral("MusicLibrary1"));
    const auto single = TableRows(QStringLiteral("FileByFile"));
    // Two failed queries would both give empty lists and compare as equal. The size check rules
    // that out and also keeps the index used below in range.
    ASSERT_EQ(walked.size(), static_cast<std::size_t>(files.size()));
    EXPECT_EQ(walked, single);
    // The list ends with a.mp3, b.wma, c.mp3 and d.mp3, so the medium stands third from the end.
    // Its place shows that the row written on the scan's thread did not overtake the MP3 rows
    // queued before it.
    EXPECT_TRUE(walked[static_cast<std::size_t>(files.size()) - 3].contains(QStringLiteral("Clip & Song")));
    EXPECT_EQ(IndexStatements(QStringLiteral("MusicLibrary1")), IndexStatements(QStringLiteral("FileByFile")));
    EXPECT_EQ(IndexStatements(QStringLiteral("MusicLibrary1")).size(), 6);
    EXPECT_TRUE(capture.reports.empty());
}

TEST_F(RowWriterTest, ARowThatFailsIsReportedOnTheScansThreadAndTheBuildGoesOn)
{
    ASSERT_TRUE(MakeTaggedMp3(Root() + "1.mp3", "Ann", "First"));
    ASSERT_TRUE(MakeTaggedMp3(Root() + "2.mp3", "Ann", "Refused"));
    ASSERT_TRUE(MakeTaggedMp3(Root() + "3.mp3", "Ann", "Third"));
    // RAISE(ABORT) undoes just the statement that fired the trigger and leaves the surrounding
    // transaction open, so the rows before and after can still be committed.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON MusicLibrary1 "
                                                 "WHEN NEW.Title = 'Refused' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                                  Db::Libraries));
    // Built after the fixture's capture and destroyed before it, so each report passes through
    // here first and then reaches the capture.
    const ReportThreads threads;

    ASSERT_TRUE(ScanMusicPath(Root(), view));

    const auto rows = TableRows(QStringLiteral("MusicLibrary1"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("First")));
    EXPECT_TRUE(rows[1].contains(QStringLiteral("Third")));
    // Three files were found but the refused one is not counted, so the total has to follow the
    // rows really written, not the rows handed over.
    EXPECT_EQ(glngAddedFiles, 2);
    ASSERT_EQ(capture.reports.size(), 1u);
    EXPECT_EQ(capture.reports[0].message,
              QStringLiteral("An unexpected problem occurred while trying to update the Music Library."));
    EXPECT_TRUE(capture.reports[0].description.toString().contains(QStringLiteral("INSERT INTO")));
    EXPECT_FALSE(capture.reports[0].description.toString().contains(QStringLiteral("Refused"))) << "values stay out of reports";
    // The single entry also proves that there was just one report. It is true because the failure,
    // met on the writer thread, is shown by the thread that called ScanMusicPath.
    EXPECT_EQ(threads.onTestThread, std::vector<bool>{true});
}

// Rows that reach the writer faster than it writes them go in by groups; a
// group the engine refuses is written again row by row, so that only the
// row at fault is left out and every other row is written once, in order.
TEST_F(RowWriterTest, ARefusedRowOfAGroupIsTheOnlyRowLeftOut)
{
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON MusicLibrary1 "
                                                 "WHEN NEW.Title = 'Refused' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                                  Db::Libraries));
    const std::optional<RowStatements> statements = CurrentRowStatements();
    ASSERT_TRUE(statements);
    constexpr int kRows = 100;
    // A place in the middle leaves 50 good rows before the refused one and 49 after it, so both
    // sides of a failed group are tested.
    constexpr int kRefused = 50;
    std::vector<RowWriteFailure> failures;
    {
        // Another connection holds the library meanwhile, so the rows pile
        // up behind the writer's first one.
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(DatabasePath(Db::Libraries, false)).constData(), &holder), SQLITE_OK);
        // The connection is closed on an early return from a failed assertion too. It is declared
        // before the writer and so outlives it.
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closeHolder(holder, sqlite3_close);
        // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
        // write. It comes before the writer is built so that no row can slip in early.
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        RowWriter writer(*statements);
        for (int i = 0; i < kRows; ++i) {
            SongRow row;
            row.FileName = Root() + QStringLiteral("%1.mp3").arg(i, 3, 10, QLatin1Char('0'));
            row.Title = i == kRefused ? QStringLiteral("Refused") : QStringLiteral("Song %1").arg(i);
            // Insert has to return without waiting for the row to be written, because the lock is
            // given up only after this loop.
            writer.Insert(InsertRowValues(row, CurrentRowTimes()));
        }
        // The lock must go before Wait is called, or the writer could not finish the rows that
        // Wait is waiting for.
        ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        failures = writer.Wait();
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_FALSE(failures[0].update);
    QStringList titles;
    for (const QStringList& row : TableRows(QStringLiteral("MusicLibrary1")))
        titles.append(row.value(1));
    QStringList expected;
    for (int i = 0; i < kRows; ++i)
        if (i != kRefused)
            expected.append(QStringLiteral("Song %1").arg(i));
    // Comparing the whole list finds more than a missing row: one written twice when the group is
    // repeated, or one out of order, would fail here as well.
    EXPECT_EQ(titles, expected);
}

// A row made ready as the tag was read stands only for the tag as read: a
// tag whose blank fields the walk fills and saves gets the filled fields and
// the file's new time, so the next update finds it unchanged.
TEST_F(RowWriterTest, AWalkThatFillsABlankTagWritesTheFilledFieldsAndTheNewTime)
{
    // Read with the format "%A - %T", this name gives the artist "Ann" and the title "Early
    // Train", the two fields that the tag below leaves out.
    const QString filled = Root() + "Ann - Early Train.mp3";
    ASSERT_TRUE(testsupport::MakePlainMp3(filled));
    ASSERT_TRUE(testsupport::WriteRawId3v2(filled, {{"TALB", TextPayload("Album")}}));
    struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}}; // long ago: the save shows
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(filled).constData(), old, 0), 0);
    ASSERT_TRUE(MakeTaggedMp3(Root() + "Kept.mp3", "Bob", "As Read"));
    // The old settings are put back by the destructor, so a failed assertion that leaves the test
    // early does not pass these values on to later tests.
    struct FillBlankTags {
        const bool fill = std::exchange(gblnUpdateBlankTags, true);
        const QString format = std::exchange(gstrBlankTagFormat, QStringLiteral("%A - %T"));
        ~FillBlankTags()
        {
            gblnUpdateBlankTags = fill;
            gstrBlankTagFormat = format;
        }
    } fillBlankTags;

    ASSERT_TRUE(ScanMusicPath(Root(), view));
    EXPECT_EQ(glngAddedFiles, 2);
    // Sorting by file name puts "Ann - Early Train.mp3" before "Kept.mp3", which fixes the row
    // numbers used below.
    const auto rs = GetRecordset(QStringLiteral("SELECT Artist, Title, Album FROM MusicLibrary1 ORDER BY Filename"),
                                 kLibrariesDB);
    ASSERT_TRUE(rs && rs->RecordCount() == 2);
    EXPECT_EQ(rs->Rows()[0].value(0).toString(), QStringLiteral("Ann"));
    EXPECT_EQ(rs->Rows()[0].value(1).toString(), QStringLiteral("Early Train"));
    EXPECT_EQ(rs->Rows()[0].value(2).toString(), QStringLiteral("Album"));
    EXPECT_EQ(rs->Rows()[1].value(1).toString(), QStringLiteral("As Read"));

    // Reset so that the second walk is counted by itself. Had the first stored the old time set
    // above, the filled file would now count as updated.
    glngAddedFiles = glngUpdatedFiles = 0;
    ASSERT_TRUE(ScanMusicPath(Root(), view));
    EXPECT_EQ(glngAddedFiles, 0);
    EXPECT_EQ(glngUpdatedFiles, 0) << "each row holds its file's time after the walk";
}
