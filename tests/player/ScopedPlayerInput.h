#pragma once
#include "player/base/PlayerInput.h"

namespace playertest {

// The key and idle rules' entry for one scope: a test's recorder takes the
// screens' keys and activity, and the previous entry is back afterwards,
// also after a failed assertion.
class ScopedPlayerInput {
public:
    explicit ScopedPlayerInput(PlayerInput* input) : m_previous(InstalledPlayerInput()) { InstallPlayerInput(input); }
    ~ScopedPlayerInput() { InstallPlayerInput(m_previous); }
    ScopedPlayerInput(const ScopedPlayerInput&) = delete;
    ScopedPlayerInput& operator=(const ScopedPlayerInput&) = delete;

private:
    PlayerInput* m_previous;
};

} // namespace playertest
