#pragma once
// One player per program folder: a second start hands over to the running
// player (which comes forward) and ends.
#include "common/PlayerInstance.h"

#include <memory>

class SingleStart {
public:
    explicit SingleStart(const QString& programFolder);
    ~SingleStart();

    // True when another player of this folder runs: it has been asked to
    // come forward (or, when it could not be reached, the operator is told
    // it runs), and this start should end with status 0.
    bool HandedOver() const { return m_handedOver; }

private:
    PlayerInstanceLock m_lock;
    std::unique_ptr<PlayerForwardChannel> m_channel;
    bool m_handedOver = false;
};

// Restores, raises and activates the player's windows.
void BringPlayerForward();
