#include "common/Database.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueStore.h"
#include "player/queue/QueueTable.h"
#include "QueueTestSupport.h"

#include "player/playback/SongStartReads.h"

#include <algorithm>
#include <functional>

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
    gQueue = Entries(3);
    gQueue[0].AutoPicked = true;
    gQueue[2].AutoPicked = true;
    testsupport::FixtureSong head = testsupport::Song(QStringLiteral("song00"), QStringLiteral("Title song00"));
    head.FileName = gQueue[0].FileName;
    ASSERT_TRUE(library.Add(head));
    const auto saved = gQueue;
    ASSERT_TRUE(SaveQueueTable());

    gQueue.clear();
    LoadQueueTable();
    EXPECT_EQ(gQueue, saved);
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
    ASSERT_EQ(gQueue.size(), 1u);
    EXPECT_EQ(gQueue[0].FileName, "/music/old.mp3");
    EXPECT_FALSE(gQueue[0].AutoPicked);

    gQueue.push_back(Entry(QStringLiteral("picked")));
    gQueue.back().AutoPicked = true;
    const auto saved = gQueue;
    ASSERT_TRUE(SaveQueueTable());
    gQueue.clear();
    LoadQueueTable();
    EXPECT_EQ(gQueue, saved);
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(QueueTest, SaveAndLoadRoundTrip)
{
    gQueue = Entries(3);
    gQueue[1].Title = QStringLiteral("O'Brien's Lament");
    gQueue[2].Seconds = QString(); // a song the library does not hold
    gQueue[0].Seconds = QStringLiteral("abc");
    const auto saved = gQueue;
    ASSERT_TRUE(SaveQueueTable());
    EXPECT_EQ(SavedRows(), 3);

    gQueue.clear();
    LoadQueueTable();
    ASSERT_EQ(gQueue.size(), 3u);
    EXPECT_EQ(gQueue[1].Title, "O'Brien's Lament");
    EXPECT_EQ(gQueue[2].Seconds, "0");
    EXPECT_EQ(gQueue[0].Seconds, "0");
    auto expected = saved;
    expected[0].Seconds = expected[2].Seconds = QStringLiteral("0");
    EXPECT_EQ(gQueue, expected);
    EXPECT_EQ(HeadStarts(), 1);
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(QueueTest, LoadFollowsQueueIdNotStorageOrder)
{
    for (int id : {3, 1, 2})
        ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO Queue(QueueID, FileName, Seconds) VALUES(?, ?, ?)"),
                                      Db::Main, {id, QStringLiteral("/m/%1.mp3").arg(id), 100 + id}));
    LoadQueueTable();
    ASSERT_EQ(gQueue.size(), 3u);
    EXPECT_EQ(gQueue[0].FileName, "/m/1.mp3");
    EXPECT_EQ(gQueue[1].FileName, "/m/2.mp3");
    EXPECT_EQ(gQueue[2].FileName, "/m/3.mp3");
    EXPECT_EQ(gQueue[2].Seconds, "103");
    EXPECT_EQ(gQueue[0].Artist, ""); // NULL reads as empty
}

TEST_F(QueueTest, AnEmptySavedQueueStartsNothing)
{
    ASSERT_TRUE(SaveQueueTable());
    EXPECT_EQ(SavedRows(), 0);
    LoadQueueTable();
    EXPECT_TRUE(gQueue.empty());
    EXPECT_EQ(HeadStarts(), 0);
}

TEST_F(QueueTest, AFailureMidSaveKeepsTheRowsOfTheLastSave)
{
    gQueue = Entries(2);
    ASSERT_TRUE(SaveQueueTable());
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TRIGGER failOnBad BEFORE INSERT ON Queue "
                                                 "WHEN NEW.FileName = '/music/bad.mp3' "
                                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
                                  Db::Main));
    gQueue = Entries(4);
    gQueue[2].FileName = QStringLiteral("/music/bad.mp3");
    EXPECT_FALSE(SaveQueueTable());
    EXPECT_FALSE(reports.reports.empty()); // the failure is reported

    gQueue.clear();
    LoadQueueTable();
    EXPECT_EQ(gQueue, Entries(2));
}

TEST_F(QueueTest, RedrawSavesOnlyWithSaveQueueAndClearEmptiesTheTable)
{
    gQueue = Entries(2);
    RefreshQueue();
    EXPECT_EQ(SavedRows(), 0);
    options.Set(gblnSaveQueue, true);
    RefreshQueue();
    EXPECT_EQ(SavedRows(), 2);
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

// After every change the table reads back as the queue, and a change
// writes only its own rows.
TEST_F(QueueTest, EachSaveWritesTheChangeAndTheTableReadsBackAsTheQueue)
{
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE Writes (n INTEGER)"), Db::Main));
    for (const char* event : {"INSERT", "DELETE", "UPDATE"})
        ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TRIGGER count%1 AFTER %1 ON Queue "
                                                     "BEGIN INSERT INTO Writes VALUES (1); END")
                                          .arg(QLatin1String(event)),
                                      Db::Main));
    const auto writes = [] {
        auto rows = GetRecordset(QStringLiteral("SELECT COUNT(*) FROM Writes"), Db::Main);
        const int n = rows ? rows->Field(0).toInt() : -1;
        ExecuteSQLCommand(QStringLiteral("DELETE FROM Writes"), Db::Main);
        return n;
    };
    for (const QueueEntry& e : Entries(40))
        AppendQueueEntry(e);
    ASSERT_TRUE(SaveQueueTable());
    EXPECT_EQ(writes(), 40);

    struct Step {
        const char* what;
        std::function<void()> change;
        int writes; // -1: any number (written again whole)
    };
    const Step steps[] = {
        {"the song playing ends", [] { RemoveQueueEntry(0); }, 1},
        {"a song appended", [] { AppendQueueEntry(Entry("appended")); }, 1},
        {"a song moved up", [] { MoveQueueEntry(5, 4); }, 2},
        {"a song removed", [] { RemoveQueueEntry(7); }, 1},
        {"a page turned", [] {}, 0},
        {"shuffled", [] { std::reverse(gQueue.begin() + 1, gQueue.end()); }, -1},
        {"waiting songs cleared", [] { gQueue.resize(1); }, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ASSERT_TRUE(SaveQueueTable());
        const int written = writes();
        if (step.writes >= 0)
            EXPECT_EQ(written, step.writes);
        EXPECT_EQ(SavedQueueFiles(), List4());
    }
    // Songs put next, one after another, until no room is left between two
    // QueueIDs: the queue is then written whole, and keeps reading back.
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        InsertQueueEntryNext(Entry(QStringLiteral("next%1").arg(i)));
        ASSERT_TRUE(SaveQueueTable());
        ASSERT_EQ(SavedQueueFiles(), List4());
    }
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(QueueTest, AFailedChangeKeepsTheLastSaveAndTheNextSaveMendsIt)
{
    for (const QueueEntry& e : Entries(3))
        AppendQueueEntry(e);
    ASSERT_TRUE(SaveQueueTable());
    const auto saved = gQueue;
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TRIGGER failOnBad BEFORE INSERT ON Queue "
                                                 "WHEN NEW.FileName = '/music/bad.mp3' "
                                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
                                  Db::Main));
    RemoveQueueEntry(0);
    QueueEntry bad = Entry("bad");
    bad.FileName = QStringLiteral("/music/bad.mp3");
    AppendQueueEntry(bad);
    EXPECT_FALSE(SaveQueueTable()); // the end of a song and the add go together, or neither
    EXPECT_FALSE(reports.reports.empty());

    const auto now = gQueue;
    gQueue.clear();
    LoadQueueTable();
    EXPECT_EQ(gQueue, saved);

    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DROP TRIGGER failOnBad"), Db::Main));
    gQueue = now;
    ASSERT_TRUE(SaveQueueTable());
    gQueue.clear();
    LoadQueueTable();
    EXPECT_EQ(gQueue, now);
}
