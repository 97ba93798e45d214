/*
 * Stores equalizer presets in the database and carries a saved one to the band globals, the two
 * players and the equalizer screen. Values are kept as text, one row per band, and pass a 16-bit
 * range check on the way back to numbers. LoadSavedEQPreset ties this together: it fills
 * gintEQBand first, because the screen takes its slider positions from there when built, then sets
 * the players and selects the name.
 */
#include "player/nowplaying/EqualizerPresets.h"

#include "common/Database.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "platform/AudioControl.h"
#include "player/nowplaying/NowPlayingAreaState.h"
#include "player/nowplaying/frmEQ.h"
#include "player/playback/PlaybackState.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/EqualizerScreen.h"

#include <cmath>

namespace {

// Bands count from 0 in the code but from 1 in the table: band 0 is "EQ1", band 8 is "EQ9".
QString BandName(int band)
{
    return QStringLiteral("EQ") + QString::number(band + 1);
}

// A 16-bit whole number, or nothing beyond that range.
std::optional<int> ToInt16(double value)
{
    // Rounding comes before the range test, so 32767.4 is accepted as 32767 while 32767.5 becomes
    // 32768 and is refused. The finite test is needed because NaN would pass both comparisons.
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return int(rounded);
}

// The start-up's reading: the leading number, 0 for none.
std::optional<int> StartupBandValue(const QString& text)
{
    return ToInt16(NullToNumberPlayer(text));
}

// The main window's load puts the saved preset on the players.
class SavedPresetLoader final : public EqualizerPresetLoader {
public:
    void LoadSavedEQPreset() override { ::LoadSavedEQPreset(); }
};

} // namespace

EqualizerPresetLoader& SavedEQPresetLoader()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static SavedPresetLoader loader;
    return loader;
}

QString GetEQSetting(const QString& presetName, const QString& settingName)
{
    const auto rows = GetRecordset(QStringLiteral("SELECT SettingValue FROM EQ WHERE PresetName = ? AND SettingName = ?"),
                                   Db::Main, {presetName, settingName}, true);
    // A failed query and a missing row both give an empty text.
    if (!rows || rows->Eof())
        return {};
    return NullToStringPlayer(rows->Field(0));
}

bool SaveEQSetting(const QString& presetName, const QString& settingName, const QString& value)
{
    // The key compares without case: a case variant of a stored name
    // updates that preset and keeps its spelling.
    return ExecuteSQLCommand(QStringLiteral("INSERT INTO EQ (PresetName, SettingName, SettingValue) VALUES (?, ?, ?) "
                                            "ON CONFLICT (PresetName, SettingName) DO UPDATE SET "
                                            "SettingValue = excluded.SettingValue"),
                             Db::Main, {presetName, settingName, value});
}

bool SaveEQPreset(const QString& presetName, const EQBands& bands)
{
    if (presetName.isEmpty())
        return false;
    // The bands are written one by one; leaving before Commit keeps none of them, so a preset is
    // not stored half changed.
    DbTransaction transaction(Db::Main);
    for (int band = 0; band < 9; ++band)
        if (!SaveEQSetting(presetName, BandName(band), QString::number(bands[size_t(band)])))
            return false;
    return transaction.Commit();
}

bool DeleteEQPreset(const QString& presetName)
{
    return ExecuteSQLCommand(QStringLiteral("DELETE FROM EQ WHERE PresetName = ?"), Db::Main, {presetName});
}

QStringList EQPresetNames()
{
    QStringList names;
    auto rows = GetRecordset(QStringLiteral("SELECT DISTINCT PresetName FROM EQ ORDER BY PresetName"), Db::Main);
    for (; rows && !rows->Eof(); rows->MoveNext())
        names << NullToStringPlayer(rows->Field(0));
    return names;
}

std::optional<int> EQBandValue(const QString& text)
{
    // The whole trimmed text must be a number: " 2.5 " gives 2 and "3 dB" gives nothing. The
    // start-up reading is more lenient and takes text without a number as 0.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return ToInt16(value);
}

void ApplyEQToPlayers(const EQBands& b)
{
    // Without the audio control there is nothing to set; the band values themselves are not
    // touched.
    if (!gRor3ez1)
        return;
    for (int player = 0; player < 2; ++player)
        gRor3ez1->SetEqualizerValues(player, 1, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], 0);
}

void LoadSavedEQPreset()
{
    const QString name = ReadSetting(QStringLiteral("EQPreset"));
    if (!name.isEmpty()) {
        // A band whose stored value is out of range keeps the global it had. With no saved name,
        // all nine globals stay as they are.
        for (int band = 0; band < 9; ++band)
            if (const auto value = StartupBandValue(GetEQSetting(name, BandName(band))))
                gintEQBand[size_t(band)] = *value;
    }
    // The screen's load sets its sliders from the band globals and applies them.
    if (!EqualizerForm() && ScreenHost())
        BuildScreen(QStringLiteral("frmEQ"), ScreenHost());
    // Covers the case where no screen was built just now, because it already existed or had no
    // host.
    if (!name.isEmpty())
        ApplyEQToPlayers(gintEQBand);
    // Looked up again because the form may have been created a moment ago.
    if (frmEQ* form = EqualizerForm())
        form->SelectPreset(name);
}
