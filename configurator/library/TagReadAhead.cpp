#include "configurator/library/TagReadAhead.h"

#include "platform/TagFile.h"

#include <QThread>

#include <algorithm>
#include <exception>
#include <utility>

#include <pthread.h>

namespace {

constexpr qsizetype kChunk = 8;          // files a worker claims at once
constexpr qsizetype kChunksAhead = 4;    // per worker, how far the reading runs ahead (each file read holds a descriptor)
constexpr std::size_t kReleaseBatch = 32; // released readers that wake a worker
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
}

TagReadAhead::TagReadAhead(QStringList paths, int threads) : TagReadAhead(threads)
{
    for (const QString& path : paths)
        Add(path);
    Finish();
}

void TagReadAhead::Add(const QString& path)
{
    std::unique_lock lock(m_mutex);
    m_paths.push_back(path);
    m_done.emplace_back();
    const auto count = static_cast<qsizetype>(m_paths.size());
    // A worker for every chunk listed, up to the number of threads.
    const bool hire = static_cast<qsizetype>(m_workers.size()) < m_threads
                      && static_cast<qsizetype>(m_workers.size()) * kChunk < count;
    // An idle worker is woken once a whole chunk waits for it.
    const bool wake = !hire && m_idleWorkers > 0 && m_next + kChunk <= count && m_next + kChunk <= m_taken + m_window;
    lock.unlock();
    if (hire)
        m_workers.emplace_back([this] { Work(); });
    else if (wake)
        m_workCondition.notify_one();
}

void TagReadAhead::Finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_workCondition.notify_all();
}

TagReadAhead::~TagReadAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_workCondition.notify_all();
    m_workers.clear(); // joins
}

std::optional<ReadAhead> TagReadAhead::Take(const QString& path)
{
    std::unique_lock lock(m_mutex);
    if (m_taken >= static_cast<qsizetype>(m_paths.size()) || m_paths[static_cast<std::size_t>(m_taken)] != path)
        return std::nullopt;
    const auto index = static_cast<std::size_t>(m_taken);
    if (!m_done[index] && m_taken >= m_next) {
        // No worker has it yet: the scan reads it itself rather than wait
        // for a worker to wake.
        m_next = m_taken + 1;
        lock.unlock();
        ReadAhead ahead = Read(path);
        lock.lock();
        m_done[index] = std::move(ahead);
    }
    if (!m_done[index]) {
        m_scanWaiting = true;
        m_takeCondition.wait(lock, [&] { return m_done[index].has_value(); });
        m_scanWaiting = false;
    }
    std::optional<ReadAhead> result = std::move(m_done[index]);
    m_done[index].reset();
    ++m_taken;
    // Wake a worker once a whole chunk fits into the window again.
    const bool wake = m_idleWorkers > 0 && m_next < static_cast<qsizetype>(m_paths.size())
                      && m_next + kChunk <= m_taken + m_window;
    lock.unlock();
    if (wake)
        m_workCondition.notify_one();
    return result;
}

void TagReadAhead::Release(std::optional<ReadAhead> ahead)
{
    if (!ahead || !ahead->tag)
        return;
    if (m_workers.empty())
        return; // nothing read ahead: the reader closes here
    std::unique_lock lock(m_mutex);
    m_released.push_back(std::move(ahead->tag));
    const bool wake = m_idleWorkers > 0 && m_released.size() >= kReleaseBatch;
    lock.unlock();
    if (wake)
        m_workCondition.notify_one();
}

ReadAhead TagReadAhead::Read(const QString& path) noexcept
{
    ReadAhead ahead;
    try {
        ahead.path = path;
        ahead.tag = std::make_shared<Id3TagComponent>();
        if (!ahead.tag->OpenTagFile(path)) {
            ahead.problem = ahead.tag->OpenProblem();
            ahead.tag.reset();
            return ahead;
        }
        ahead.hasV2 = ahead.tag->HasV2Tag();
        if (ahead.hasV2)
            ReadID3v2Tag(*ahead.tag, ahead.fields);
        else
            ReadID3v1Tag(*ahead.tag, ahead.fields);
    } catch (const std::exception& e) {
        ahead.tag.reset();
        ahead.problem = QStringLiteral("The file could not be processed: ") + QString::fromLocal8Bit(e.what());
    } catch (...) {
        ahead.tag.reset();
        ahead.problem = QStringLiteral("The file's tag could not be read.");
    }
    return ahead;
}

bool TagReadAhead::HasWork() const
{
    // While paths still come, a worker waits for a whole chunk.
    const auto listed = static_cast<qsizetype>(m_paths.size());
    const qsizetype ready = m_finished || m_scanWaiting ? listed : listed - kChunk + 1;
    return m_stop || !m_released.empty() || (m_next < ready && m_next < m_taken + m_window);
}

void TagReadAhead::Work()
{
    pthread_setname_np(pthread_self(), "tag read-ahead"); // for profilers and debuggers
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idleWorkers;
        m_workCondition.wait(lock, [this] { return HasWork(); });
        --m_idleWorkers;
        if (m_stop)
            return;
        if (!m_released.empty()) {
            std::vector<std::shared_ptr<Id3TagComponent>> released;
            released.swap(m_released);
            lock.unlock();
            released.clear(); // closes the readers
            lock.lock();
            continue;
        }
        const qsizetype begin = m_next;
        const qsizetype end = std::min({begin + kChunk, static_cast<qsizetype>(m_paths.size()), m_taken + m_window});
        m_next = end;
        for (qsizetype i = begin; i < end; ++i) {
            const QString path = m_paths[static_cast<std::size_t>(i)];
            lock.unlock();
            ReadAhead ahead = Read(path);
            lock.lock();
            m_done[static_cast<std::size_t>(i)] = std::move(ahead);
            if (m_scanWaiting && i == m_taken)
                m_takeCondition.notify_one();
            if (m_stop)
                return;
        }
    }
}
