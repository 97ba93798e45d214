#pragma once
// The settings catalogue: every setting the player restores at start-up,
// with its variable (common/PlayerSettings.h) and the form its text is read
// in, and ApplySavedSettings, which fills the variables.
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <variant>

enum class SettingForm {
    Boolean,        // "True"/"False" in any case, or a number; nothing else
    Integer,        // the whole text as a number, rounded half to even, 16-bit range
    LeadingInteger, // the leading number of the text ("" gives 0), rounded, 16-bit range
    Text,           // as stored
};

struct CatalogueEntry {
    const char* name;
    SettingForm form;
    std::variant<bool*, int*, QString*> variable;
};

struct ScreenElementFlag {
    const char* name;
    bool* variable;
};

// The catalogue rows, by topic, in the order the option screens show them.
std::span<const CatalogueEntry> SettingsCatalogue();
// The 37 screen-element flags in the order they are read.
std::span<const ScreenElementFlag> ScreenElementFlags();
// The active skin's three animation flags in the order they are read.
std::span<const ScreenElementFlag> SkinAnimationFlags();
// The entry of a name (exact, case-sensitive), or null.
const CatalogueEntry* FindCatalogueEntry(const QString& name);

// Names an earlier version stored a setting under, with the name read now.
struct RenamedSetting {
    const char* previous;
    const char* current;
};
std::span<const RenamedSetting> RenamedSettings();
// The name a setting is stored and read under now (the name itself when it
// was never renamed).
QString CurrentSettingName(const QString& name);
// Moves each row stored under an earlier name to the current name (its
// value replacing the current row's: only the earlier name was ever
// written by the operator) and removes the earlier row, in one
// transaction. False when a row could not be moved; nothing is lost then.
bool CarryOverRenamedSettings();

// The conversions of the catalogue's forms; nothing when the text cannot be
// converted.
std::optional<bool> ConvertBooleanSetting(const QString& text);
std::optional<int> ConvertIntegerSetting(const QString& text);
std::optional<int> ConvertLeadingIntegerSetting(const QString& text);
// Converts `text` to the entry's form and stores it; false (variable
// untouched) when it cannot be converted.
bool ApplySetting(const CatalogueEntry& entry, const QString& text);

// Walks garrSettings in order and stores each catalogued value (the last
// row of a name wins), then reads the screen-element flags from the Settings
// table (ReadBooleanSetting: missing or empty is true), resets
// gsngAutoDJIdle and reads the active skin's animation flags (strict
// Boolean; a missing row leaves its flag). A value that cannot be converted
// skips only its own row or flag. Returns the names skipped that way.
QStringList ApplySavedSettings();
