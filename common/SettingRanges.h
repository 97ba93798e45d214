#pragma once
// The whole numbers a setting may hold, one range per setting: the option
// pages refuse a typed value outside it, their lists offer no entry outside
// it, and a settings file holding one is refused, so every value a page
// stores loads back from a file the player wrote.
#include <QString>

#include <optional>

struct SettingRange {
    const char* name;
    int minimum;
    int maximum;
};

// The range of the named setting (exact name); nothing for a setting that
// is no number or takes any 16-bit number.
std::optional<SettingRange> FindSettingRange(const QString& name);
// The range of a setting the table holds (the pages name their own).
SettingRange SettingRangeOf(const QString& name);

// Empty when the value suits the setting's range (or it has none);
// otherwise the refusal. A key's credits may also be empty (no credits).
QString CheckSettingRange(const QString& name, const QString& value);
