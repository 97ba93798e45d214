#pragma once
// Named equalizer presets: nine rows a preset in the main database's EQ
// table ("EQ1".."EQ9"), and the setting EQPreset, the preset last loaded
// or saved. Names compare without regard to case.
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

using EQBands = std::array<int, 9>;

// The band's stored text ("" when the preset or band has no row).
QString GetEQSetting(const QString& presetName, const QString& settingName);
// Writes one band; a name differing only in case updates the stored preset.
bool SaveEQSetting(const QString& presetName, const QString& settingName, const QString& value);
// Writes all nine bands in one transaction; false (nothing written) for an
// empty name or a failed write.
bool SaveEQPreset(const QString& presetName, const EQBands& bands);
// Removes every row of the preset (none for an unknown or empty name).
bool DeleteEQPreset(const QString& presetName);
// The preset names in name order.
QStringList EQPresetNames();

// A stored band text as a value: its leading number rounded half to even;
// nothing when the text does not begin with a number or leaves -128..127
// (as loading from the list treats it).
std::optional<int> EQBandValue(const QString& text);

// Applies the nine values to both MP3 players (the equalizer stays enabled).
void ApplyEQToPlayers(const EQBands& bands);

// At start-up: the preset named by EQPreset into the band globals (a
// missing band reads as 0) and onto both players, and the equalizer screen
// built with that preset selected. Never fails.
void LoadSavedEQPreset();

class EqualizerPresetLoader;
// The main window's load puts the saved preset on the players through it.
EqualizerPresetLoader& SavedEQPresetLoader();
