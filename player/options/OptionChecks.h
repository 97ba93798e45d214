#pragma once
// Check buttons bound to Boolean settings: what most option pages show and
// save. A save sets each global from its button and writes the settings
// in the order given.
#include <initializer_list>
#include <vector>

class SkinnedButton;

struct BoundCheck {
    SkinnedButton* button;
    const char* setting;
    bool* variable;
};

// Ticks each button from its global.
void ShowBoundChecks(const std::vector<BoundCheck>& checks);
// Globals from the buttons, then one write per setting, in order.
void SaveBoundChecks(const std::vector<BoundCheck>& checks);
// Reads each setting into its global; a missing row or a text that is not
// a Boolean keeps the global.
void ReadBooleanSettings(std::initializer_list<std::pair<const char*, bool*>> settings);
// The same for whole numbers.
void ReadIntegerSettings(std::initializer_list<std::pair<const char*, int*>> settings);
