/*
 * Carries steps from the walk's thread to the scan's under one mutex: Push appends one, Take moves
 * out all gathered so far, and Finish stores the result before ending the wait.
 */
#include "configurator/library/WalkQueue.h"

#include <iterator>
#include <utility>

void WalkQueue::Push(WalkStep step)
{
    std::unique_lock lock(m_mutex);
    m_steps.push_back(std::move(step));
    // The scan is woken only when it waits: most steps find it busy.
    const bool wake = m_scanWaiting;
    lock.unlock();
    if (wake)
        m_ready.notify_one();
}

void WalkQueue::Finish(FolderWalkResult walked)
{
    {
        const std::lock_guard lock(m_mutex);
        m_result = std::move(walked);
        m_finished = true;
    }
    m_ready.notify_one();
}

bool WalkQueue::Take(std::vector<WalkStep>& steps, std::chrono::milliseconds wait)
{
    std::unique_lock lock(m_mutex);
    if (m_steps.empty() && !m_finished) {
        m_scanWaiting = true;
        m_ready.wait_for(lock, wait, [this] { return !m_steps.empty() || m_finished; });
        m_scanWaiting = false;
    }
    steps.insert(steps.end(), std::make_move_iterator(m_steps.begin()), std::make_move_iterator(m_steps.end()));
    m_steps.clear();
    // Steps the caller left in the vector count too, so it must come in empty for the end to show.
    return !(m_finished && steps.empty());
}
