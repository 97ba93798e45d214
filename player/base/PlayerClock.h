#pragma once
// The player's one time source. Timer handlers that measure time (status
// line, slides, screen saver, Auto DJ, crossfade) read it here, so tests
// step time by replacing it instead of waiting.
#include <QDateTime>

#include <functional>

inline std::function<QDateTime()> gPlayerNow = [] { return QDateTime::currentDateTime(); };

inline QDateTime PlayerNow() { return gPlayerNow(); }

// Replaces the clock for one test scope.
class ScopedPlayerClock {
public:
    explicit ScopedPlayerClock(std::function<QDateTime()> now) : m_previous(std::move(gPlayerNow))
    {
        gPlayerNow = std::move(now);
    }
    ~ScopedPlayerClock() { gPlayerNow = std::move(m_previous); }
    ScopedPlayerClock(const ScopedPlayerClock&) = delete;
    ScopedPlayerClock& operator=(const ScopedPlayerClock&) = delete;

private:
    std::function<QDateTime()> m_previous;
};
