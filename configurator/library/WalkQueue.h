#pragma once
// What a folder walk on a thread of its own meets, handed to the scan's
// thread in the walk's order: the scan processes the first files while the
// walk still lists the folders, and reports what it met itself (the log
// and the window are the scan thread's).
#include "common/FolderLister.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

// A file the scan will hand to the per-file step, in walk order.
struct ScanItem {
    QString path;
    FolderEntry entry;
    bool storable = true; // the path's bytes survive being stored as text
    QByteArray native;    // the path's bytes, kept for a path that is not storable
};

struct WalkStep {
    enum class Kind { File, Listed, Unlisted };
    Kind kind = Kind::File;
    ScanItem item;     // a File
    QString folder;    // a folder Listed or Unlisted
    QStringList names; // a Listed folder's entry names, sorted
    int error = 0;     // why an Unlisted folder could not be listed
};

class WalkQueue {
public:
    // The walk's side.
    void Push(WalkStep step);
    // The walk ended (`walked` as WalkFolders gave it).
    void Finish(FolderWalkResult walked);
    // Whether the scan asked the walk to stop.
    bool StopAsked() const { return m_stop.load(std::memory_order_relaxed); }

    // The scan's side: the steps met since the last call, waiting up to
    // `wait` for one; false once the walk ended and every step was taken.
    bool Take(std::vector<WalkStep>& steps, std::chrono::milliseconds wait);
    void Stop() { m_stop.store(true, std::memory_order_relaxed); }
    // After the walk ended.
    const FolderWalkResult& Result() const { return m_result; }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<WalkStep> m_steps;
    bool m_finished = false;
    bool m_scanWaiting = false;
    FolderWalkResult m_result;
    std::atomic<bool> m_stop{false};
};
