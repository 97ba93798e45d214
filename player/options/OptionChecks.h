#pragma once
// Check buttons bound to Boolean settings: what most option pages show and
// save. A save stores the settings in the order given and only then sets
// each global from its button.
#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

class SkinnedButton;

struct BoundCheck {
    SkinnedButton* button;
    const char* setting;
    bool* variable;
};

// Ticks each button from its global.
void ShowBoundChecks(const std::vector<BoundCheck>& checks);
using SettingWrites = std::vector<std::pair<QString, QString>>;
// The settings the buttons give, in order.
SettingWrites BoundCheckWrites(const std::vector<BoundCheck>& checks);
// The globals from the buttons.
void ApplyBoundChecks(const std::vector<BoundCheck>& checks);
// Stores the page's settings (SaveSettings: all or none); true unless the
// store refused them, which has told the operator why. A page applies its
// values only when this is true.
bool StoreOptionSettings(const SettingWrites& writes);
// The buttons' settings stored, then their globals set; false (nothing
// set) when the store refused them.
bool SaveBoundChecks(const std::vector<BoundCheck>& checks);
// Reads each setting into its global; a missing row or a text that is not
// a Boolean keeps the global.
void ReadBooleanSettings(std::initializer_list<std::pair<const char*, bool*>> settings);
// The same for whole numbers.
void ReadIntegerSettings(std::initializer_list<std::pair<const char*, int*>> settings);
