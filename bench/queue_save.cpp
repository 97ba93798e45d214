// The saved queue's cost on the window's thread, with SaveQueue on and a
// full queue of 10,000 songs: the changes a patron and the player make
// (the song playing ends, a song put next, a song appended, a move) and
// the whole-queue ones (a shuffle, the waiting songs cleared). Each line
// gives the median and the worst of its runs in milliseconds; a change is
// timed from the call to the queue's last listener done.
#include "common/Database.h"
#include "common/PlayerSettings.h"
#include "player/queue/PlayQueue.h"
#include "player/queue/QueueShuffle.h"
#include "player/queue/QueueTable.h"
#include "player/startup/PlayerAssembly.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QueueEntry Song(int i)
{
    QueueEntry entry;
    entry.FileName = QStringLiteral("/music/Artist %1/Album %2/%3 Title.mp3").arg(i % 400).arg(i % 900).arg(i);
    entry.Artist = QStringLiteral("Artist %1").arg(i % 400);
    entry.Title = QStringLiteral("Title %1").arg(i);
    entry.Album = QStringLiteral("Album %1").arg(i % 900);
    entry.ArtistTitle = entry.Artist + QStringLiteral(" -  ") + entry.Title;
    entry.ImageFile = QStringLiteral("/covers/") + entry.Album + QStringLiteral(".jpg");
    entry.Duration = QStringLiteral("3:25");
    entry.Seconds = QStringLiteral("205");
    entry.Genre = QStringLiteral("Rock");
    return entry;
}

std::vector<QueueEntry> FullQueue()
{
    std::vector<QueueEntry> entries;
    for (int i = 0; i < kQueueCapacity; ++i)
        entries.push_back(Song(i));
    return entries;
}

void Report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-36s median %8.2f ms, worst %8.2f ms (%zu runs)\n", what, ms[ms.size() / 2], ms.back(), ms.size());
}

double Time(const std::function<void()>& change)
{
    QElapsedTimer clock;
    clock.start();
    change();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AssemblePlayer();
    const int runs = std::max(3, app.arguments().value(1, QStringLiteral("9")).toInt());
    testsupport::TempProgramFolder folder;
    if (!folder.IsValid()) {
        std::fprintf(stderr, "could not set up the program folder\n");
        return 1;
    }
    gblnSaveQueue = true;
    PlayQueue& queue = ThePlayQueue();

    std::vector<double> load, ends, nexts, appends, moves, shuffles, clears;
    std::mt19937 generator(5);
    for (int run = 0; run < runs; ++run) {
        load.push_back(Time([&] { queue.Load(FullQueue()); }));
        for (int i = 0; i < 10; ++i) {
            // Two songs end, so that the full queue has room for two more.
            ends.push_back(Time([&] { queue.Remove(0); }));
            ends.push_back(Time([&] { queue.Remove(0); }));
            nexts.push_back(Time([&] { queue.InsertNext(Song(kQueueCapacity + i)); }));
            appends.push_back(Time([&] { queue.Append(Song(2 * kQueueCapacity + i)); }));
            moves.push_back(Time([&] { queue.Move(queue.Count() / 2, 1); }));
        }
        shuffles.push_back(Time([&] { ShuffleQueue(); }));
        clears.push_back(Time([&] { queue.ClearWaiting(); }));
    }
    Report("whole queue loaded (10,000)", load);
    Report("the song playing ends", ends);
    Report("a song put next", nexts);
    Report("a song appended", appends);
    Report("a song moved up to next", moves);
    Report("shuffle of 10,000", shuffles);
    Report("waiting songs cleared", clears);
    queue.Load({});
    gblnSaveQueue = false;
    CloseAllConnections();
    return 0;
}
