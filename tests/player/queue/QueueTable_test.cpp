#include "common/Database.h"
#include "common/ProgramContext.h"
#include "tests/support/DamagedFiles.h"
#include "tests/support/FileSystemFaults.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueStore.h"
#include "player/queue/QueueTable.h"
#include "QueueTestSupport.h"

#include "player/playback/SongStartReads.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

using namespace queuetest;

namespace {

int SavedRows()
{
    auto rows = GetRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM Queue"), Db::Main);
    return rows ? rows->Field(0).toInt() : -1;
}

int LibraryTimesPlayed(const QString& fileName)
{
    const auto rows = GetRecordset(QStringLiteral("SELECT TimesPlayed FROM MusicLibrary1 WHERE FileName = ?"),
                                   Db::Libraries, {fileName});
    return rows && !rows->Eof() ? rows->Field(0).toInt() : -1;
}

} // namespace

TEST_F(QueueTest, RandomAndAutoDjPicksStayMarkedAcrossARestart)
{
    SetQueue(Entries(3));
    EditQueue([&](std::vector<QueueEntry>& q) {
        q[0].AutoPicked = true;
        q[1].AutoPicked = q[1].RandomUpNext = true; // random mode's pick, waiting next
        q[2].Credits = 3;                           // what a patron paid for it
        q[2].AutoPicked = true;
    });
    testsupport::FixtureSong head = testsupport::Song(QStringLiteral("song00"), QStringLiteral("Title song00"));
    head.FileName = QueueEntries()[0].FileName;
    ASSERT_TRUE(library.Add(head));
    const auto saved = QueueEntries();
    ASSERT_TRUE(SaveQueueTable());

    ClearQueue();
    LoadQueueTable();
    EXPECT_EQ(QueueEntries(), saved);
    EXPECT_TRUE(ThePlayQueue().NextIsRandomPick());
    // The restored head is the Auto DJ's pick, not a patron's: no play counted.
    ASSERT_EQ(HeadStarts(), 1);
    FinishSongStartReads();
    CloseAllConnections(); // the play's record is written
    EXPECT_EQ(LibraryTimesPlayed(saved[0].FileName), 0);
}

TEST_F(QueueTest, AQueueSavedBeforeTheMarkLoadsAsPatronPicksAndSavesTheMarkNext)
{
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DROP TABLE Queue"), Db::Main));
    ASSERT_TRUE(ExecuteSQLCommand(
        QStringLiteral("CREATE TABLE Queue (QueueID INTEGER, ArtistTitle TEXT, FileName TEXT, ImageFile TEXT, "
                       "Artist TEXT, Title TEXT, Album TEXT, Duration TEXT, Seconds INTEGER, CDYear TEXT, "
                       "BandName TEXT, Genre TEXT, CommentTitle TEXT, CommentText TEXT, SongYear TEXT)"),
        Db::Main));
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO Queue(QueueID, FileName, Seconds) VALUES(1, ?, 200)"),
                                  Db::Main, {QStringLiteral("/music/old.mp3")}));
    LoadQueueTable();
    ASSERT_EQ(QueueEntries().size(), 1u);
    EXPECT_EQ(QueueEntries()[0].FileName, "/music/old.mp3");
    EXPECT_FALSE(QueueEntries()[0].AutoPicked);

    ThePlayQueue().Append(Entry(QStringLiteral("picked")));
    EditQueue([&](std::vector<QueueEntry>& q) {
        q.back().AutoPicked = true;
    });
    const auto saved = QueueEntries();
    ASSERT_TRUE(SaveQueueTable());
    ClearQueue();
    LoadQueueTable();
    EXPECT_EQ(QueueEntries(), saved);
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(QueueTest, SaveAndLoadRoundTrip)
{
    SetQueue(Entries(3));
    EditQueue([&](std::vector<QueueEntry>& q) {
        q[1].Title = QStringLiteral("O'Brien's Lament");
    });
    EditQueue([&](std::vector<QueueEntry>& q) {
        q[2].Seconds = QString(); // a song the library does not hold
        q[0].Seconds = QStringLiteral("abc");
    });
    const auto saved = QueueEntries();
    ASSERT_TRUE(SaveQueueTable());
    EXPECT_EQ(SavedRows(), 3);

    ClearQueue();
    LoadQueueTable();
    ASSERT_EQ(QueueEntries().size(), 3u);
    EXPECT_EQ(QueueEntries()[1].Title, "O'Brien's Lament");
    EXPECT_EQ(QueueEntries()[2].Seconds, "0");
    EXPECT_EQ(QueueEntries()[0].Seconds, "0");
    auto expected = saved;
    expected[0].Seconds = expected[2].Seconds = QStringLiteral("0");
    EXPECT_EQ(QueueEntries(), expected);
    EXPECT_EQ(HeadStarts(), 1);
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(QueueTest, LoadFollowsQueueIdNotStorageOrder)
{
    for (int id : {3, 1, 2})
        ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO Queue(QueueID, FileName, Seconds) VALUES(?, ?, ?)"),
                                      Db::Main, {id, QStringLiteral("/m/%1.mp3").arg(id), 100 + id}));
    LoadQueueTable();
    ASSERT_EQ(QueueEntries().size(), 3u);
    EXPECT_EQ(QueueEntries()[0].FileName, "/m/1.mp3");
    EXPECT_EQ(QueueEntries()[1].FileName, "/m/2.mp3");
    EXPECT_EQ(QueueEntries()[2].FileName, "/m/3.mp3");
    EXPECT_EQ(QueueEntries()[2].Seconds, "103");
    EXPECT_EQ(QueueEntries()[0].Artist, ""); // NULL reads as empty
}

TEST_F(QueueTest, AnEmptySavedQueueStartsNothing)
{
    ASSERT_TRUE(SaveQueueTable());
    EXPECT_EQ(SavedRows(), 0);
    LoadQueueTable();
    EXPECT_TRUE(QueueEntries().empty());
    EXPECT_EQ(HeadStarts(), 0);
}

TEST_F(QueueTest, AFailureMidSaveKeepsTheRowsOfTheLastSave)
{
    SetQueue(Entries(2));
    ASSERT_TRUE(SaveQueueTable());
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TRIGGER failOnBad BEFORE INSERT ON Queue "
                                                 "WHEN NEW.FileName = '/music/bad.mp3' "
                                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
                                  Db::Main));
    SetQueue(Entries(4));
    EditQueue([&](std::vector<QueueEntry>& q) {
        q[2].FileName = QStringLiteral("/music/bad.mp3");
    });
    EXPECT_FALSE(SaveQueueTable());
    EXPECT_FALSE(reports.reports.empty()); // the failure is reported

    ClearQueue();
    LoadQueueTable();
    EXPECT_EQ(QueueEntries(), Entries(2));
}

TEST_F(QueueTest, ChangesSaveOnlyWithSaveQueueAndClearEmptiesTheTable)
{
    SetQueue(Entries(2));
    RefreshQueue();
    EXPECT_EQ(SavedRows(), 0);
    options.Set(gblnSaveQueue, true);
    RefreshQueue(); // a redraw is no change: nothing written
    EXPECT_EQ(SavedRows(), 0);
    ThePlayQueue().Append(Entry("third"));
    EXPECT_EQ(SavedRows(), 3);
    EXPECT_EQ(SavedQueueFiles(), List4());
    ClearQueueTable();
    EXPECT_EQ(SavedRows(), 0);
}

namespace {

std::vector<SavedQueueRow> RowsFor(const std::vector<QueueEntry>& queue, qint64 first, qint64 step)
{
    std::vector<SavedQueueRow> rows;
    for (std::size_t i = 0; i < queue.size(); ++i)
        rows.push_back({queue[i].Serial, first + qint64(i) * step});
    return rows;
}

} // namespace

// A save writes the entries that changed, with QueueIDs that keep the order.
TEST(QueueSavePlan, WritesOnlyWhatChanged)
{
    const std::vector<QueueEntry> saved = Entries(5);
    const auto rows = RowsFor(saved, 1024, 1024);
    const auto swapped = [&] {
        auto q = saved;
        std::swap(q[2], q[3]);
        return q;
    };
    const auto reversed = [&] {
        auto q = saved;
        std::reverse(q.begin() + 1, q.end());
        return q;
    };
    struct Case {
        const char* what;
        std::vector<QueueEntry> queue;
        std::vector<SavedQueueRow> rows;
        bool rewrite;
        std::size_t deletes, inserts;
    };
    const Case cases[] = {
        {"nothing changed", saved, rows, false, 0, 0},
        {"the song playing ended", {saved.begin() + 1, saved.end()}, rows, false, 1, 0},
        {"a song appended", [&] { auto q = saved; q.push_back(Entry("new")); return q; }(), rows, false, 0, 1},
        {"a song put next", [&] { auto q = saved; q.insert(q.begin() + 1, Entry("next")); return q; }(), rows, false,
         0, 1},
        {"two songs swapped", swapped(), rows, false, 1, 1},
        {"most songs moved", reversed(), rows, true, 0, 0},
        {"no room between two QueueIDs", [&] { auto q = saved; q.insert(q.begin() + 1, Entry("next")); return q; }(),
         RowsFor(saved, 1, 1), true, 0, 0},
        {"one entry twice", [&] { auto q = saved; q.push_back(q[1]); return q; }(), rows, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QueueSavePlan plan = PlanQueueSave(c.rows, c.queue);
        EXPECT_EQ(plan.RewriteAll, c.rewrite);
        ASSERT_EQ(plan.QueueIDs.size(), c.queue.size());
        EXPECT_TRUE(std::is_sorted(plan.QueueIDs.begin(), plan.QueueIDs.end(), std::less_equal<qint64>()) &&
                    std::adjacent_find(plan.QueueIDs.begin(), plan.QueueIDs.end()) == plan.QueueIDs.end())
            << "QueueIDs rise with the queue";
        if (!c.rewrite) {
            EXPECT_EQ(plan.Deletes.size(), c.deletes);
            EXPECT_EQ(plan.Inserts.size(), c.inserts);
        }
    }
}

namespace {

// Counts the rows each statement on the Queue table writes.
class WriteCounter {
public:
    WriteCounter()
    {
        EXPECT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE Writes (n INTEGER)"), Db::Main));
        for (const char* event : {"INSERT", "DELETE", "UPDATE"})
            EXPECT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TRIGGER count%1 AFTER %1 ON Queue "
                                                         "BEGIN INSERT INTO Writes VALUES (1); END")
                                              .arg(QLatin1String(event)),
                                          Db::Main));
    }
    // The rows written since the last call.
    int Take()
    {
        auto rows = GetRecordset(QStringLiteral("SELECT COUNT(*) FROM Writes"), Db::Main);
        const int n = rows ? rows->Field(0).toInt() : -1;
        ExecuteSQLCommand(QStringLiteral("DELETE FROM Writes"), Db::Main);
        return n;
    }
};

} // namespace

// With SaveQueue on each change of the queue is saved as it happens, from
// its own records: it writes the rows it touched, and the table reads back
// as the queue.
TEST_F(QueueTest, EachChangeWritesItsRowsAndTheTableReadsBackAsTheQueue)
{
    options.Set(gblnSaveQueue, true);
    WriteCounter writes;
    SetQueue(Entries(40));
    EXPECT_EQ(writes.Take(), 40);

    std::mt19937 generator(3);
    struct Step {
        const char* what;
        std::function<void()> change;
        int writes; // -1: any number (written again whole)
    };
    const Step steps[] = {
        {"the song playing ends", [] { ThePlayQueue().Remove(0); }, 1},
        {"a song appended", [] { ThePlayQueue().Append(Entry("appended")); }, 1},
        {"a song put next", [] { ThePlayQueue().InsertNext(Entry("next")); }, 1},
        {"a song moved up", [] { ThePlayQueue().Move(5, 4); }, 2},
        {"a song removed", [] { ThePlayQueue().Remove(7); }, 1},
        {"a page turned", [] { RefreshQueue(); }, 0},
        {"the end of a song and a refill, together",
         [] {
             const PlayQueue::Batch together(ThePlayQueue());
             ThePlayQueue().Remove(0);
             ThePlayQueue().Append(Entry("refill"));
         },
         2},
        {"shuffled", [&] { ThePlayQueue().ShuffleWaiting(generator); }, -1},
        {"waiting songs cleared", [] { ThePlayQueue().ClearWaiting(); }, -1},
        {"songs queued after it", [] { for (int i = 0; i < 5; ++i) ThePlayQueue().Append(Entry("after")); }, 5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const int written = writes.Take();
        if (step.writes >= 0)
            EXPECT_EQ(written, step.writes);
        EXPECT_EQ(SavedQueueFiles(), List4());
    }
    // Songs put next, one after another, use up the room between two
    // QueueIDs: only the rows around the place get new ones, never the
    // whole queue, and the table keeps reading back.
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        ThePlayQueue().InsertNext(Entry(QStringLiteral("next%1").arg(i)));
        EXPECT_LE(writes.Take(), 5);
        ASSERT_EQ(SavedQueueFiles(), List4());
    }
    EXPECT_TRUE(reports.reports.empty());
}

namespace {

// A generator whose shuffle of `waiting` songs swaps the first two and
// leaves the others in place.
std::mt19937 SwapsTheFirstTwo(int waiting)
{
    std::vector<int> swapped(static_cast<std::size_t>(waiting));
    std::iota(swapped.begin(), swapped.end(), 0);
    std::swap(swapped[0], swapped[1]);
    for (unsigned seed = 0; seed < 100000; ++seed) {
        std::mt19937 generator(seed);
        std::mt19937 trial = generator;
        std::vector<int> order(swapped.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), trial);
        if (order == swapped)
            return generator;
    }
    ADD_FAILURE() << "no seed swaps the first two of " << waiting;
    return std::mt19937();
}

} // namespace

// A shuffle that swaps two waiting songs deletes both their rows and writes
// them again in each other's place; a queue of three has as much to write
// as the whole table and is written whole.
TEST_F(QueueTest, AShuffleWritesTheRowsWhereAnotherSongNowStands)
{
    options.Set(gblnSaveQueue, true);
    const struct {
        int entries;
        int writes; // rows deleted and inserted
    } cases[] = {{3, 6}, {4, 4}, {6, 4}};
    WriteCounter writes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        SetQueue(Entries(c.entries));
        writes.Take();
        std::mt19937 generator = SwapsTheFirstTwo(c.entries - 1);
        ThePlayQueue().ShuffleWaiting(generator);
        ASSERT_EQ(QueueEntries()[1], Entries(c.entries)[2]);
        EXPECT_EQ(writes.Take(), c.writes);
        EXPECT_EQ(SavedQueueFiles(), List4());
        EXPECT_EQ(SavedRows(), c.entries);
    }
    EXPECT_TRUE(reports.reports.empty());
}

// A change whose save fails leaves the rows of the last save, and the next
// change's save mends the table by comparing it with the queue.
TEST_F(QueueTest, AFailedChangeKeepsTheLastSaveAndTheNextChangeMendsIt)
{
    options.Set(gblnSaveQueue, true);
    SetQueue(Entries(3));
    const QStringList saved = List4();
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TRIGGER failOnBad BEFORE INSERT ON Queue "
                                                 "WHEN NEW.FileName = '/music/bad.mp3' "
                                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
                                  Db::Main));
    QueueEntry bad = Entry("bad");
    bad.FileName = QStringLiteral("/music/bad.mp3");
    {
        // The end of a song and the add go together, or neither.
        const PlayQueue::Batch together(ThePlayQueue());
        ThePlayQueue().Remove(0);
        ThePlayQueue().Append(bad);
    }
    EXPECT_FALSE(reports.reports.empty());
    EXPECT_EQ(SavedQueueFiles(), saved);

    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DROP TRIGGER failOnBad"), Db::Main));
    WriteCounter writes;
    ThePlayQueue().Append(Entry("after"));
    EXPECT_EQ(SavedQueueFiles(), List4());
    EXPECT_EQ(writes.Take(), 3) << "the head's row goes, the two new rows come; the others stay";

    const auto now = QueueEntries();
    options.Set(gblnSaveQueue, false);
    ClearQueue();
    LoadQueueTable();
    EXPECT_EQ(QueueEntries(), now);
}

// A saved queue longer than the queue holds (a folder from before the cap)
// comes back cut to the cap, says so once, and the table is cut too.
TEST_F(QueueTest, ASavedQueueOverTheCapLoadsTheCapAndSaysSoOnce)
{
    options.Set(gblnSaveQueue, true);
    {
        DbTransaction transaction(Db::Main);
        for (int i = 1; i <= kQueueCapacity + 5; ++i)
            ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO Queue(QueueID, FileName, Seconds) VALUES(?, ?, 1)"),
                                          Db::Main, {i, QStringLiteral("/m/%1.mp3").arg(i)}));
        ASSERT_TRUE(transaction.Commit());
    }
    LoadQueueTable();
    ASSERT_EQ(QueueCount(), kQueueCapacity);
    EXPECT_EQ(QueueEntries().back().FileName, QStringLiteral("/m/%1.mp3").arg(kQueueCapacity));
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].message, SavedQueueCutMessage(kQueueCapacity + 5));
    EXPECT_TRUE(reports.reports[0].message.contains(QStringLiteral("the other 5 were left out")));
    EXPECT_EQ(SavedRows(), kQueueCapacity);

    options.Set(gblnSaveQueue, false);
    ClearQueue();
    reports.reports.clear();
    LoadQueueTable();
    EXPECT_EQ(QueueCount(), kQueueCapacity);
    EXPECT_TRUE(reports.reports.empty()) << "said once";
}

// Changes made while SaveQueue was off were not saved: switching it on
// brings the table in line at once, so that a restart never restores the
// stale rows of long ago.
TEST_F(QueueTest, SwitchingSaveQueueOnSavesTheQueueAsItStands)
{
    options.Set(gblnSaveQueue, true);
    SetQueue(Entries(2));
    options.Set(gblnSaveQueue, false);
    SetQueue(Entries(5));
    EXPECT_EQ(SavedRows(), 2);
    FollowSaveQueueSetting(); // still off: nothing written
    EXPECT_EQ(SavedRows(), 2);
    options.Set(gblnSaveQueue, true);
    FollowSaveQueueSetting();
    EXPECT_EQ(SavedQueueFiles(), List4());
}

// The main database found damaged by a save while songs play: it is said
// once, beside the window and not as the end of the program; the queue goes
// on in memory, and nothing more is written to the file.
TEST_F(QueueTest, ADamagedMainDatabaseMetByASaveIsToldOnceAndTheQueueGoesOnInMemory)
{
    options.Set(gblnSaveQueue, true);
    SetQueue(Entries(3));
    ASSERT_EQ(SavedQueueFiles(), List4().mid(0, 3));
    testsupport::WriteRandomBytes(gstrMainDBPath, 8192);
    const QByteArray damaged = testsupport::FileBytes(gstrMainDBPath);

    ThePlayQueue().Append(Entry("after"));
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].title, QStringLiteral("Database Damaged"));
    EXPECT_TRUE(reports.reports[0].message.contains(gstrMainDBPath));
    EXPECT_FALSE(reports.reports[0].fatal);
    EXPECT_FALSE(reports.reports[0].modal);
    EXPECT_EQ(reports.exits, 0);
    EXPECT_EQ(QueueEntries().size(), 4u);

    ThePlayQueue().Remove(0);
    ThePlayQueue().Append(Entry("later"));
    EXPECT_EQ(QueueEntries().size(), 4u);
    EXPECT_EQ(reports.reports.size(), 1u) << "said once";
    EXPECT_FALSE(QueueSaveOwed()) << "a damaged file is not tried again";
    CloseAllConnections();
    EXPECT_EQ(testsupport::FileBytes(gstrMainDBPath), damaged);
}

// A save the store refused (a full disk) is owed: the status line says so, a
// timer is set to try again, and a try once the disk has room stores the
// queue as it stands, without waiting for the queue's next change.
TEST_F(QueueTest, ASaveTheStoreRefusedIsTriedAgainOnATimerAndTheStatusLineSaysSo)
{
    options.Set(gblnSaveQueue, true);
    SetQueue(Entries(2));
    QStringList status;
    SetStatusSink([&](const QString& text) { status << text; });
    {
        testsupport::ScopedFileSystemFault disk(testsupport::FileSystemFault::DiskFull);
        ThePlayQueue().Append(Entry("bought"));
        EXPECT_TRUE(QueueSaveOwed());
        EXPECT_TRUE(QueueSaveRetryScheduled());
        EXPECT_TRUE(status.contains(kQueueNotSavedStatus)) << status.join(" | ").toStdString();
        EXPECT_FALSE(RetryQueueSave()) << "still full";
        EXPECT_TRUE(QueueSaveOwed());
        disk.Set(testsupport::FileSystemFault::None);
        EXPECT_TRUE(RetryQueueSave());
    }
    SetStatusSink({});
    EXPECT_FALSE(QueueSaveOwed());
    EXPECT_EQ(status.last(), kQueueSavedStatus);
    QStringList files;
    for (const QueueEntry& entry : QueueEntries())
        files << entry.FileName;
    EXPECT_EQ(SavedQueueFiles(), files);
    EXPECT_EQ(files.size(), 3);

    // A row the table itself refuses would only be refused again: not owed.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TRIGGER failOnBad BEFORE INSERT ON Queue "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                                  Db::Main));
    ThePlayQueue().Append(Entry("refused"));
    EXPECT_FALSE(QueueSaveOwed());
}

// The queue, its owner of what plays and its saver are made and handed to
// each other by whoever assembles them: a test builds a set of its own over
// its own database, and the program's set is left as it was.
TEST_F(QueueTest, ASetOfItsOwnPlaysAndSavesItsOwnQueue)
{
    options.Set(gblnSaveQueue, true);
    PlayQueue& program = ThePlayQueue();
    {
        ScopedQueueSet set;
        EXPECT_EQ(&ThePlayQueue(), &set.queue);
        set.queue.Append(Entry("own"));
        EXPECT_EQ(audio.CallsOf(QStringLiteral("LoadSoundFast")), QStringList{"LoadSoundFast(0,/music/own.mp3)"})
            << "the set's own owner starts its head";
        const auto rows = GetRecordset(QStringLiteral("SELECT FileName FROM Queue"), Db::Main);
        ASSERT_TRUE(rows && !rows->Eof());
        EXPECT_EQ(rows->Field(0).toString(), "/music/own.mp3") << "and its own saver writes its table";
        EXPECT_EQ(SavedRows(), 1);
    }
    EXPECT_EQ(&ThePlayQueue(), &program);
    EXPECT_TRUE(program.Empty());
}
