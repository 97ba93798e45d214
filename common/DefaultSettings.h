#pragma once
// The Settings rows a new settings database starts with. The player reads
// no defaults of its own (a missing row leaves its variable false, 0 or
// empty), so these rows are what makes a first start sensible.
#include <span>

struct DefaultSetting {
    const char* name;
    const char* value;
};

std::span<const DefaultSetting> DefaultSettings();
