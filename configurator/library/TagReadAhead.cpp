#include "configurator/library/TagReadAhead.h"

#include "platform/TagFile.h"

#include <QThread>

#include <algorithm>
#include <exception>
#include <utility>

#include <pthread.h>

namespace {

constexpr qsizetype kChunk = 4;          // files a worker claims at once
constexpr qsizetype kChunksAhead = 8;    // per worker, how far the reading runs ahead (each file read holds a descriptor)
constexpr std::size_t kReleaseBatch = 8; // readers the scan hands back at once, and that wake an idle worker
constexpr int kMostThreads = 16;

} // namespace

// Every core but the scan's: the scan writes rows (and reads a file itself
// when it would wait). Capped so that the files held open ahead stay well
// inside the descriptor limit on a machine with many cores.
int TagReadThreads() { return std::clamp(QThread::idealThreadCount() - 1, 1, kMostThreads); }

TagReadAhead::TagReadAhead(int threads)
    : m_threads(std::max(threads, 1)), m_window(kChunk * kChunksAhead * m_threads)
{
    m_workers.reserve(static_cast<std::size_t>(m_threads));
    m_toRelease.reserve(kReleaseBatch);
}

TagReadAhead::TagReadAhead(QStringList paths, int threads) : TagReadAhead(threads)
{
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(paths.size()));
    for (QString& path : paths)
        entries.push_back({std::move(path), std::nullopt, {}});
    Add(std::move(entries));
    Finish();
}

void TagReadAhead::Add(const QString& path, std::optional<ChangeMarker> newRow, const ListedFile& listed)
{
    std::vector<Entry> entries;
    entries.push_back({path, newRow, listed});
    Add(std::move(entries));
}

void TagReadAhead::Add(std::vector<Entry> entries)
{
    if (entries.empty())
        return;
    std::unique_lock lock(m_mutex);
    for (Entry& entry : entries) {
        m_paths.push_back(std::move(entry));
        m_done.emplace_back();
    }
    const auto count = static_cast<qsizetype>(m_paths.size());
    // A worker for every chunk listed, up to the number of threads.
    const auto hired = static_cast<qsizetype>(m_state.size());
    const qsizetype wanted = std::min<qsizetype>(m_threads, (count + kChunk - 1) / kChunk);
    // The workers there are take a chunk each as long as there is one.
    for (qsizetype chunk = 0; chunk * kChunk < static_cast<qsizetype>(entries.size()); ++chunk)
        WakeReader();
    for (qsizetype worker = hired; worker < wanted; ++worker)
        m_state.emplace_back();
    lock.unlock();
    for (qsizetype worker = hired; worker < wanted; ++worker)
        m_workers.emplace_back([this, worker] { Work(static_cast<int>(worker)); });
}

void TagReadAhead::Finish()
{
    const std::lock_guard lock(m_mutex);
    m_finished = true;
    for (Worker& w : m_state)
        w.wake.notify_one();
}

TagReadAhead::~TagReadAhead()
{
    FlushReleased(); // freed by the workers that read them, on their way out
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        for (Worker& w : m_state)
            w.wake.notify_one();
    }
    m_workers.clear(); // joins
}

ReadAheadPtr TagReadAhead::Take(const QString& path)
{
    if (!m_ready.empty()) {
        if (m_ready.front()->path != path)
            return nullptr;
        ReadAheadPtr result = std::move(m_ready.front());
        m_ready.pop_front();
        return result;
    }
    std::unique_lock lock(m_mutex);
    if (m_taken >= static_cast<qsizetype>(m_paths.size()) || m_paths[static_cast<std::size_t>(m_taken)].path != path)
        return nullptr;
    const auto index = static_cast<std::size_t>(m_taken);
    // The scan reads the next file no worker claimed yet rather than sit
    // idle: first this one when no worker has it (rather than wait for a
    // worker to wake), then the ones after it while a worker still reads it.
    while (!m_done[index] && ReadNextUnclaimed(lock)) {
    }
    if (!m_done[index]) {
        m_scanWaiting = true;
        m_takeCondition.wait(lock, [&] { return m_done[index].has_value(); });
        m_scanWaiting = false;
    }
    ReadAheadPtr result = TakeDone(index);
    // The files read next are taken along, so that the scan does not
    // contend with the workers for the lock at every file.
    while (m_ready.size() < static_cast<std::size_t>(kChunk) && m_taken < static_cast<qsizetype>(m_done.size())
           && m_done[static_cast<std::size_t>(m_taken)] && *m_done[static_cast<std::size_t>(m_taken)])
        m_ready.push_back(TakeDone(static_cast<std::size_t>(m_taken)));
    WakeReader(); // a whole chunk may fit into the window again
    return result;
}

ReadAheadPtr TagReadAhead::TakeDone(std::size_t index)
{
    ReadAheadPtr ahead = std::move(*m_done[index]);
    m_done[index].reset();
    // A taken path is never looked at again: its text goes now, while the
    // scan waits for files anyway, rather than all at once at the end.
    m_paths[index].path = QString();
    ++m_taken;
    return ahead;
}

bool TagReadAhead::ReadNextUnclaimed(std::unique_lock<std::mutex>& lock)
{
    if (m_next >= static_cast<qsizetype>(m_paths.size()) || m_next >= m_taken + m_window)
        return false;
    ReadInto(static_cast<std::size_t>(m_next++), -1, lock); // closed by the scan itself
    return true;
}

void TagReadAhead::ReadInto(std::size_t index, int reader, std::unique_lock<std::mutex>& lock)
{
    const Entry entry = m_paths[index];
    lock.unlock();
    ReadAheadPtr ahead = Read(entry.path, entry.newRow, entry.listed);
    if (ahead)
        ahead->reader = reader;
    lock.lock();
    m_done[index] = std::move(ahead);
}

void TagReadAhead::Release(ReadAheadPtr ahead)
{
    if (!ahead || !ahead->tag || ahead->reader < 0)
        return; // read by the scan itself: the reader closes here
    m_toRelease.push_back(std::move(ahead));
    if (m_toRelease.size() >= kReleaseBatch)
        FlushReleased();
}

void TagReadAhead::FlushReleased()
{
    const std::lock_guard lock(m_mutex);
    for (ReadAheadPtr& ahead : m_toRelease) {
        Worker& w = m_state[static_cast<std::size_t>(ahead->reader)];
        w.released.push_back(std::move(ahead));
        if (w.idle && w.released.size() == kReleaseBatch)
            w.wake.notify_one();
    }
    m_toRelease.clear();
}

void TagReadAhead::WakeReader()
{
    const qsizetype ready = ReadyEnd();
    // Wakes for a whole chunk (or the last files), as a wake-up per file
    // would cost more than the file; a worker woken and not yet running
    // claims the next chunk.
    const qsizetype next = m_next + m_wakesPending * kChunk;
    if (next >= ready || next + std::min(kChunk, ready - next) > std::min(ready, m_taken + m_window))
        return;
    for (Worker& w : m_state) {
        if (w.idle && !w.woken) {
            w.idle = false;
            w.woken = true;
            ++m_wakesPending;
            w.wake.notify_one();
            return;
        }
    }
}

ReadAheadPtr TagReadAhead::Read(const QString& path, std::optional<ChangeMarker> newRow,
                               const ListedFile& listed) noexcept
{
    ReadAheadPtr result;
    try {
        result = std::make_unique<ReadAhead>();
    } catch (...) {
        return nullptr; // no memory even for the record: the scan reads the file itself
    }
    ReadAhead& ahead = *result;
    try {
        ahead.path = path;
        ahead.tag = std::make_shared<Id3TagComponent>();
        if (!ahead.tag->OpenListedTagFile(path, listed)) {
            ahead.problem = ahead.tag->OpenProblem();
            ahead.tag.reset();
            return result;
        }
        ahead.hasV2 = ahead.tag->HasV2Tag();
        (void)ahead.tag->Pictures().Count(); // counted here, asked of by the scan
        ahead.largeFramesNote = ahead.tag->LargeFramesNote();
        if (ahead.hasV2)
            ReadID3v2Tag(*ahead.tag, ahead.fields);
        else
            ReadID3v1Tag(*ahead.tag, ahead.fields);
        // An ID3v1 tag is always saved again as ID3v2 (its file's marker
        // changes): only a file with an ID3v2 tag may keep the row made here.
        if (newRow && ahead.hasV2)
            ahead.newRow = PrepareNewRow(*ahead.tag, path, ahead.fields, *newRow);
    } catch (const std::exception& e) {
        ahead.tag.reset();
        ahead.newRow.reset();
        ahead.problem = QStringLiteral("The file could not be processed: ") + QString::fromLocal8Bit(e.what());
    } catch (...) {
        ahead.tag.reset();
        ahead.newRow.reset();
        ahead.problem = QStringLiteral("The file's tag could not be read.");
    }
    return result;
}

qsizetype TagReadAhead::ReadyEnd() const
{
    // While paths still come, a worker waits for a whole chunk.
    const auto listed = static_cast<qsizetype>(m_paths.size());
    return m_finished || m_scanWaiting ? listed : listed - kChunk + 1;
}

bool TagReadAhead::HasReading() const { return m_next < ReadyEnd() && m_next < m_taken + m_window; }

bool TagReadAhead::HasWork(const Worker& worker) const
{
    return m_stop || worker.released.size() >= kReleaseBatch || HasReading();
}

void TagReadAhead::Work(int index)
{
    pthread_setname_np(pthread_self(), "tag read-ahead"); // for profilers and debuggers
    std::unique_lock lock(m_mutex);
    Worker& self = m_state[static_cast<std::size_t>(index)];
    for (;;) {
        while (!HasWork(self)) {
            self.idle = true;
            self.wake.wait(lock);
            if (self.woken) {
                self.woken = false;
                --m_wakesPending;
            }
        }
        self.idle = false;
        if (m_stop)
            break;
        if (!self.released.empty()) {
            std::vector<ReadAheadPtr> released;
            released.swap(self.released);
            lock.unlock();
            released.clear(); // closes the readers
            lock.lock();
        }
        if (m_stop)
            break;
        if (!HasReading())
            continue;
        const qsizetype begin = m_next;
        const qsizetype end = std::min({begin + kChunk, static_cast<qsizetype>(m_paths.size()), m_taken + m_window});
        m_next = end;
        for (qsizetype i = begin; i < end; ++i) {
            ReadInto(static_cast<std::size_t>(i), index, lock);
            if (m_scanWaiting && i == m_taken)
                m_takeCondition.notify_one();
            if (m_stop)
                break;
        }
    }
    // The readers handed back last are closed here, on every worker at once,
    // rather than one after another by the destructor.
    std::vector<ReadAheadPtr> released;
    released.swap(self.released);
    lock.unlock();
}
