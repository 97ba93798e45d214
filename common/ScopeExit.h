#pragma once
// Runs an action when the scope is left, however it is left (return,
// exception), unless Release() was called first. For flags and hooks that
// must be put back on every exit path.
#include <utility>

template <typename Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) {}
    ~ScopeExit()
    {
        if (m_armed)
            m_action();
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    // Keeps the action from running.
    void Release() { m_armed = false; }

private:
    Action m_action;
    bool m_armed = true;
};
