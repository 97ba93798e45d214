#pragma once
// What every window of the player does with a patron's keys and touches.
// The start-up owns the rules (credit keys, mapped keys, the idle counts and
// the screen saver) and installs them here when it starts; windows below it
// reach them through these calls. Until something is installed, keys and
// touches do nothing.

class PlayerInput {
public:
    virtual ~PlayerInput() = default;
    // A released key (Windows virtual-key code; shift 1 Shift, 2 Ctrl, 4 Alt).
    virtual void KeyUp(int virtualKey, int shift) = 0;
    // A touch, a click or a pointer move: resets the idle counts.
    virtual void Activity(bool parkPointer) = 0;
    // A key the rules take before any window (ClaimedKeys.h): no window
    // types it, and its release comes to KeyUp wherever the keyboard is.
    virtual bool TakesKey(int /*virtualKey*/) const { return false; }
};

// The installed rules, or nullptr.
PlayerInput* InstalledPlayerInput();
void InstallPlayerInput(PlayerInput* input);

// Pass a key release or an activity to the installed rules.
void PlayerKeyUp(int virtualKey, int shift);
void PlayerActivity(bool parkPointer);
