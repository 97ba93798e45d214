/*
 * Carries Boolean settings between check buttons, globals and the settings store. Showing copies
 * globals to buttons; saving turns the buttons into text rows and touches the globals only once
 * the store has taken those rows. The bound pointers are dereferenced unchecked, so each must
 * point to a live variable.
 */
#include "player/options/OptionChecks.h"

#include "common/SettingsCatalogue.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "player/options/OptionPage.h"
#include "skins/SkinButton.h"

void ShowBoundChecks(const std::vector<BoundCheck>& checks)
{
    for (const BoundCheck& check : checks)
        SetButtonValue(check.button, *check.variable);
}

SettingWrites BoundCheckWrites(const std::vector<BoundCheck>& checks)
{
    SettingWrites writes;
    // IsPressed gives false for a null button, so such a row is still written, with the text for
    // false.
    for (const BoundCheck& check : checks)
        writes.emplace_back(QLatin1String(check.setting), SettingText(IsPressed(check.button)));
    return writes;
}

void ApplyBoundChecks(const std::vector<BoundCheck>& checks)
{
    for (const BoundCheck& check : checks)
        *check.variable = IsPressed(check.button);
}

bool StoreOptionSettings(const SettingWrites& writes) { return SaveSettings(writes) != SettingsSave::NotStored; }

bool SaveBoundChecks(const std::vector<BoundCheck>& checks)
{
    if (!StoreOptionSettings(BoundCheckWrites(checks)))
        return false;
    ApplyBoundChecks(checks);
    return true;
}

void ReadBooleanSettings(std::initializer_list<std::pair<const char*, bool*>> settings)
{
    // The test asks whether a value came back, not what it is, so a stored false still overwrites
    // a true global.
    for (const auto& [name, variable] : settings)
        if (const auto value = ConvertBooleanSetting(ReadSetting(QLatin1String(name))))
            *variable = *value;
}

void ReadIntegerSettings(std::initializer_list<std::pair<const char*, int*>> settings)
{
    for (const auto& [name, variable] : settings)
        if (const auto value = ConvertIntegerSetting(ReadSetting(QLatin1String(name))))
            *variable = *value;
}
