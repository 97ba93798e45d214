#include "common/SettingRanges.h"

#include "common/SettingsCatalogue.h"

#include <array>

namespace {

constexpr auto kRanges = std::to_array<SettingRange>({
    // General options: the new-song age takes any 16-bit number; a
    // crossfade cannot start before the song ends.
    {"DisplayNewDays", -32768, 32767},
    {"CrossFadeSeconds", 0, 32767},
    {"NowPlayingSeconds", 1, 32767},
    {"AutoDJMinutes", 1, 32767},
    {"AutoDJDisplayNewDays", 1, 32767},
    {"AutoDJNewDays", 1, 32767},
    // The credit page's lists.
    {"CreditsPerSong", 1, 5},
    {"CreditsPerTopSong", 1, 10},
    {"CreditsPerPlayNow", 1, 25},
    {"CreditKey1Credits", 1, 25},
    {"CreditKey2Credits", 1, 25},
    {"CreditKey3Credits", 1, 25},
    {"CreditKey4Credits", 1, 25},
    // The screen saver page's lists.
    {"ScreenSaverInvokeSeconds", 15, 300},
    {"ScreenSaverScreenChangeSeconds", 15, 300},
    {"ScreenSaverScrollSeconds", 1, 15},
    // The volume sliders, in per cent.
    {"AutoDJVolumeLevel", 0, 100},
    {"VolumeLevel", 0, 100},
});

bool IsKeyCredits(const QString& name)
{
    return name.startsWith(QLatin1String("CreditKey")) && name.endsWith(QLatin1String("Credits"));
}

} // namespace

std::optional<SettingRange> FindSettingRange(const QString& name)
{
    for (const SettingRange& range : kRanges)
        if (name == QLatin1String(range.name))
            return range;
    return std::nullopt;
}

SettingRange SettingRangeOf(const QString& name)
{
    return FindSettingRange(name).value_or(SettingRange{"", -32768, 32767});
}

QString CheckSettingRange(const QString& name, const QString& value)
{
    const std::optional<SettingRange> range = FindSettingRange(name);
    if (!range)
        return {};
    // A key's credits are a list entry, read as a whole number; the other
    // numbers are read as the catalogue reads them, from their leading number.
    if (IsKeyCredits(name) && value.trimmed().isEmpty())
        return {};
    const std::optional<int> number =
        IsKeyCredits(name) ? ConvertIntegerSetting(value) : ConvertLeadingIntegerSetting(value);
    if (number && *number >= range->minimum && *number <= range->maximum)
        return {};
    return QStringLiteral("'%1' is not a valid value for %2 (it takes %3 to %4).")
        .arg(value, name)
        .arg(range->minimum)
        .arg(range->maximum);
}
