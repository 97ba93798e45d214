#pragma once
// Reads the tags of the files a scan is about to bring in on a few worker
// threads, ahead of the scan. The scan itself stays sequential (rows, log
// and progress keep their order); it only finds each file's tag already
// open and read. The list may grow while the workers read (the folder walk
// adds each file as it meets it). Workers claim the files in chunks and are
// woken only when there is room for a chunk or the scan waits for a file,
// so a library of small files does not pay a task and a wake-up per file.
#include "common/ChangeMarker.h"
#include "configurator/library/Id3TagReader.h"
#include "configurator/library/SongRows.h"
#include "platform/TagFile.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>


// A file's tag, opened and read ahead of the scan.
struct ReadAhead {
    QString path;
    std::shared_ptr<Id3TagComponent> tag; // keeps the reader open meanwhile
    bool hasV2 = false;
    SongTagFields fields;
    QString problem; // why the tag could not be read; empty when it was
    int reader = -1; // the worker that read it; -1 when the scan read it itself
    QString largeFramesNote;            // the tag's, taken on the worker
    std::optional<PreparedRow> newRow;  // when asked for, and the tag gives a playing time
};

// Held by pointer: it is handed from worker to scan and back without copying
// its many texts.
using ReadAheadPtr = std::unique_ptr<ReadAhead>;

// Threads the build reads tags on: the cores but one (the scan's).
int TagReadThreads();

class TagReadAhead {
public:
    // Reads the paths given by Add, in their order, on up to `threads`
    // workers, so that reading starts while the folder walk still runs.
    explicit TagReadAhead(int threads = TagReadThreads());
    // Starts reading `paths` in their order on `threads` workers.
    explicit TagReadAhead(QStringList paths, int threads = TagReadThreads());
    // Stops the workers (each finishes the file at hand) and frees what is left.
    ~TagReadAhead();
    TagReadAhead(const TagReadAhead&) = delete;
    TagReadAhead& operator=(const TagReadAhead&) = delete;

    // Puts a path at the end of the list. For a file not in the library
    // yet, the worker also makes its new row ready, with the marker given.
    // `listed`: where the walk met the file (OpenListedTagFile).
    void Add(const QString& path, std::optional<ChangeMarker> newRow = std::nullopt, const ListedFile& listed = {});
    // A path to read, as Add takes it.
    struct Entry {
        QString path;
        std::optional<ChangeMarker> newRow;
        ListedFile listed;
    };
    // Puts `entries` at the end of the list in their order, under one lock:
    // a walk hands over a folder's files together rather than queue for
    // the lock the workers share once per file.
    void Add(std::vector<Entry> entries);
    // No more paths will come: the workers read the last ones even when
    // they do not fill a chunk.
    void Finish();

    // The read-ahead of `path` when it is the next path of the list (waiting
    // for it, and reading the files no worker claimed yet meanwhile); empty,
    // and nothing consumed, for any other path.
    ReadAheadPtr Take(const QString& path);

    // Hands a used read-ahead back: the worker that read it closes its
    // reader and frees the rest, as freeing a tag's many small pieces is
    // work the scan need not wait for, and memory freed by the thread that
    // took it goes back without waiting on another thread's heap. Take and
    // Release are the scan's: one thread calls both.
    void Release(ReadAheadPtr ahead);

    // One file read as a worker reads it. Any failure (a tag that asks for
    // more memory than there is, say) comes back as the problem: one file
    // never ends the build.
    static ReadAheadPtr Read(const QString& path, std::optional<ChangeMarker> newRow = std::nullopt,
                             const ListedFile& listed = {}) noexcept;

private:
    // One worker's own state, under the lock but for the wake-up.
    struct Worker {
        std::condition_variable wake;
        bool idle = false;
        bool woken = false; // woken for a chunk and not yet running
        // The readers it read that the scan handed back, to be freed by it.
        std::vector<ReadAheadPtr> released;
    };

    void Work(int worker);
    // Under the lock: true when the worker has something to do.
    bool HasWork(const Worker& worker) const;
    // Under the lock: the end of the files a worker may claim now.
    qsizetype ReadyEnd() const;
    // Under the lock: whether there is a chunk to read.
    bool HasReading() const;
    // Under the lock: wakes one idle worker when there is a chunk to read.
    void WakeReader();
    // Hands the scan's used readers to their workers in one go.
    void FlushReleased();
    // Under `lock`, on the scan's thread: reads the first file no worker
    // claimed (unlocking meanwhile); false when there is none.
    bool ReadNextUnclaimed(std::unique_lock<std::mutex>& lock);
    // Under `lock`: reads the claimed file at `index` (unlocking meanwhile)
    // and puts its read-ahead in place, marked as read by `reader`.
    void ReadInto(std::size_t index, int reader, std::unique_lock<std::mutex>& lock);
    // Under the lock: the scan's next read-ahead (at `index`), taken.
    ReadAheadPtr TakeDone(std::size_t index);

    // Grow at the end only (under the lock), so that an entry stays put.
    std::deque<Entry> m_paths;
    // By index, until taken: read when it holds a value (a null one when
    // even the record could not be made, and the scan reads the file itself).
    std::deque<std::optional<ReadAheadPtr>> m_done;
    const int m_threads;
    const qsizetype m_window;   // most files read and not yet taken
    std::mutex m_mutex;
    std::condition_variable m_takeCondition;
    qsizetype m_next = 0;       // first file no worker claimed
    qsizetype m_taken = 0;      // files the scan took
    bool m_scanWaiting = false;
    qsizetype m_wakesPending = 0; // workers woken for a chunk, not yet running
    bool m_stop = false;
    bool m_finished = false;    // no more paths will be added
    std::vector<ReadAheadPtr> m_toRelease; // the scan's own, handed over in batches
    std::deque<ReadAheadPtr> m_ready;      // the scan's own: taken along, in order
    std::deque<Worker> m_state; // per worker (a deque: a worker's state stays put)
    std::vector<std::jthread> m_workers; // last: joined before the rest goes
};
