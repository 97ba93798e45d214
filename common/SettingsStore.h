#pragma once
// Named settings (settings database) and skin settings (main database),
// the start-up settings cache and the play counter.
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// A value as the settings store keeps it: Booleans as "True"/"False",
// numbers as their decimal text.
QString SettingText(const QVariant& value);

// Stores the value under the name (one atomic upsert: the name never
// appears twice). Returns the stored text, which the caller's variable
// may take. A write the settings file cannot take now (another program
// holds it, the folder cannot be written, the disk is full) is reported
// once and kept: it is written with the next write, by a retry a little
// later, or when the program closes its databases.
QString WriteSetting(const QString& name, const QVariant& value);
// The stored value; empty for a missing row, a Null value or a failure.
// The player and the Configurator read the same way. A value still waiting
// to be written is read as written; a settings file that cannot be read
// (held by another program, missing its table) is reported once and
// answered from the start-up cache, else the default of a new folder.
QString ReadSetting(const QString& name);

// What became of settings saved together.
enum class SettingsSave {
    Stored,    // in the settings file
    Queued,    // another program holds the file: written once it lets go
    NotStored, // the folder cannot be written or the disk is full: nothing
               // was stored or kept, and the operator was told why
};
// Stores the settings in one transaction, all or none. The option pages
// apply their values only when this does not return NotStored.
SettingsSave SaveSettings(const std::vector<std::pair<QString, QString>>& settings);
// True while settings writes wait for the settings file.
bool SettingsWritesPending();
// Tries the waiting writes again at once, without waiting for the file; true
// when none waits any more. A timer does this while writes wait.
bool RetryPendingSettings();
// The last try at shut-down: waits a little longer for a held file.
void StorePendingSettingsBeforeClose();
void ForgetPendingSettings(); // tests

// Before the first setting is read at start-up: a settings file without its
// table or rows (a zero-byte file, a deleted table) gets them back with the
// defaults of a new program folder, and the operator is told once. A
// damaged file is first set aside, kept under a name that says so.
void RestoreMissingSettings();
// Missing or empty reads as true; "True"/"False" in any case or a number
// convert; anything else is false.
bool ReadBooleanSetting(const QString& name);
// The Boolean conversion of ReadBooleanSetting for a text already read:
// "" gives true, a text that does not convert gives false.
bool SettingTextToBoolean(const QString& text);
// The standard text-to-Boolean conversion: "True"/"False" in any letter
// case (blanks around allowed) or a number (0 false, any other true);
// nothing for any other text, the empty text included.
std::optional<bool> TextToBoolean(const QString& text);

void WriteSkinSetting(const QString& skin, const QString& name, const QVariant& value);
// Stores one skin's settings in one transaction, all or none, as the option
// pages save them; false when nothing was stored, and the operator was told
// why (a held file is not waited out: the page keeps its choices).
bool SaveSkinSettings(const QString& skin, const std::vector<std::pair<QString, QString>>& settings);
// The value trimmed of blanks in the player, as stored in the Configurator;
// empty for a missing row.
QString ReadSkinSetting(const QString& skin, const QString& name);
// Tells a missing row (nullopt) from an empty value.
std::optional<QString> FindSkinSetting(const QString& skin, const QString& name);
void DeleteSkin(const QString& skin);

// Told of every skin-setting write and skin deletion, so an in-memory copy
// of the active skin can stay in step (value nullopt: the skin was deleted).
using SkinSettingObserver =
    std::function<void(const QString& skin, const QString& name, const std::optional<QString>& value)>;
void SetSkinSettingObserver(SkinSettingObserver observer);

// The start-up cache of every Settings row, in table order.
using SettingsCache = std::vector<std::pair<QString, QString>>;
inline SettingsCache garrSettings;
// Refills garrSettings; leaves it as it was when the table is empty or
// cannot be read.
void ReadSavedSettings();

// Adds one play to the song and stamps LastDateTimePlayed in the current
// library table; returns the new count (1 for a file without a row, whose
// play is then not stored). Counts in 32 bits, stopping at 2147483647.
// A current library that is no library table, or a failed update, is
// reported (by the data layer's rules) and the count this play would have
// made is still returned.
qint64 UpdateTimesPlayed(const QString& fileName);
// Drops plays kept for a later write (tests).
void ForgetUnsavedPlays();
