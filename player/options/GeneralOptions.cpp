/*
 * Keeps the general options in one table that links each toggle's index to its setting name,
 * global variable, place and caption. Reading the globals, building the writes of a save and
 * applying the values all go through that table. CurrentGeneralValues gives a full set of values,
 * which the caller can change and hand to GeneralSettingWrites for the texts to store and to
 * ApplyGeneralValues for the globals. The slide positions and the full-screen lock are plain
 * calculations that share no state with the rest.
 */
#include "player/options/GeneralOptions.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"

#include <QRegularExpression>

namespace {

// Toggles are found by the index in the first column, not by their row, so 19 to 23 can stand
// before 9. An index must be unique, since FindGeneralToggle stops at the first match and the
// values map holds one entry per index. The variable pointers are dereferenced unchecked and must
// not be null.
const GeneralToggle kToggles[] = {
    {1, "FullScreen", &gblnFullScreen, 1, 180, 300, "Full Screen Mode?"},
    {2, "ShowAlbumCoverFrames", &gblnShowAlbumCoverFrames, 1, 4800, 300, "Show CD Cover Frames?"},
    {3, "ShowToolTips", &gblnShowToolTips, 1, 180, 960, "Show Song Tool Tips?"},
    {4, "UseAllCaps", &gblnUseAllCaps, 1, 4800, 960, "Use ALL CAPS?"},
    {5, "PopupConfirmation", &gblnPopupConfirmation, 1, 180, 1620,
     "Display Popup Notification When Adding Song To Queue?"},
    {6, "DisplayNew", &gblnDisplayNew, 1, 180, 4260, "Display 'New' Indicator For All Songs Added Less Than"},
    {19, "ShowSongDurations", &gblnShowSongDurations, 1, 180, 2940,
     "Show Song Durations Next To Titles On Selection Screen?"},
    {20, "ShowQueueIndicator", &gblnShowQueueIndicator, 1, 180, 3600,
     "Show Queue Count Indicator On Lefthand Column?"},
    {21, "ShowTop20TimesPlayed", &gblnShowTop20TimesPlayed, 1, 180, 2280, "Show 'Times Played' On Top 20 Screen?"},
    {22, "ReverseNames", &gblnReverseNames, 1, 4800, 1620, "Display Artists In 'First Name Last Name' Format?"},
    {23, "LockSongScrollbar", &gblnLockSongScroll, 2, 5220, 910, "Lock Song Progress Scroll Bar?"},
    {9, "OneClickPlay", &gblnOneClickPlay, 2, 180, 120, "Single Click Play?"},
    {10, "AutoShuffle", &gblnAutoShuffle, 2, 5220, 120, "Auto Shuffle?"},
    {11, "ReturnAfterPlay", &gblnReturnAfterPlay, 2, 180, 910, "Auto Back After Song Selection?"},
    {12, "AllowRepeats", &gblnAllowRepeats, 2, 180, 1700, "Allow Songs To Appear In The Queue Multiple Times?"},
    {13, "CrossFade", &gblnCrossFade, 2, 180, 2490, "Enable Cross Fading?"},
    {14, "TimeToggleDisable", &gblnTimeToggleDisable, 2, 180, 3280, "Disable Elapsed/Remaining Time Toggle?"},
    {15, "SaveQueue", &gblnSaveQueue, 2, 180, 4860,
     "Automatically Save Unplayed Queue On Shutdown And Reload On Next Startup?"},
    {16, "AutoCheckNewVersion", &gblnAutoCheckNewVersion, 2, 180, 4080,
     "Automatically Check Online For New Version At Each Startup?"},
    {17, "MouseOverSound", &gblnMouseOverSound, 3, 180, 120, "Mouse Over Sound?"},
    {18, "MouseClickSound", &gblnMouseClickSound, 3, 180, 840, "Mouse Click Sound?"},
};

QString Bool(bool value)
{
    return SettingText(value);
}

} // namespace

std::span<const GeneralToggle> GeneralToggles()
{
    return kToggles;
}

// The pointer leads into the static table and stays valid for the whole run. Indexes without a
// row, such as 7 and 8, give null.
const GeneralToggle* FindGeneralToggle(int index)
{
    for (const GeneralToggle& toggle : kToggles)
        if (toggle.index == index)
            return &toggle;
    return nullptr;
}

// Fills an entry for each toggle in the table, so a set that starts here has no gaps for the save
// to read as off.
GeneralValues CurrentGeneralValues()
{
    GeneralValues values;
    for (const GeneralToggle& toggle : kToggles)
        values.toggles[toggle.index] = *toggle.variable;
    values.displayNewDays = gintDisplayNewDays;
    values.crossFadeSeconds = gintCrossFadeSeconds;
    values.listByTrack = gblnListByTrack;
    values.albumCovers12 = gblnAlbumCovers12;
    return values;
}

// Only builds the list; the 21 toggles and the four separate values make the 25 writes.
std::vector<std::pair<QString, QString>> GeneralSettingWrites(const GeneralValues& values)
{
    std::vector<std::pair<QString, QString>> writes;
    // The table entry is used without a null check, so the index lists below may name only toggles
    // that exist. A toggle missing from the values is written as off.
    const auto toggle = [&](int index) {
        const GeneralToggle* t = FindGeneralToggle(index);
        const auto it = values.toggles.find(index);
        writes.emplace_back(QString::fromLatin1(t->setting), Bool(it != values.toggles.end() && it->second));
    };
    for (const int index : {1, 2, 3, 4, 5, 6})
        toggle(index);
    // The separate values are placed between the groups: the days directly after DisplayNew (6),
    // and further down the seconds directly after CrossFade (13). Merging the index lists would
    // change the order of the writes.
    writes.emplace_back(QStringLiteral("DisplayNewDays"), QString::number(values.displayNewDays));
    for (const int index : {19, 20, 21, 22, 23})
        toggle(index);
    writes.emplace_back(QStringLiteral("ListByTrack"), Bool(values.listByTrack));
    writes.emplace_back(QStringLiteral("AlbumCovers12"), Bool(values.albumCovers12));
    for (const int index : {9, 10, 11, 12, 13})
        toggle(index);
    writes.emplace_back(QStringLiteral("CrossFadeSeconds"), QString::number(values.crossFadeSeconds));
    for (const int index : {14, 15, 16, 17, 18})
        toggle(index);
    return writes;
}

// A toggle missing from the values switches its global off rather than leaving it alone, so pass a
// complete set.
void ApplyGeneralValues(const GeneralValues& values)
{
    for (const GeneralToggle& toggle : kToggles) {
        const auto it = values.toggles.find(toggle.index);
        *toggle.variable = it != values.toggles.end() && it->second;
    }
    gintDisplayNewDays = values.displayNewDays;
    gintCrossFadeSeconds = values.crossFadeSeconds;
    gblnListByTrack = values.listByTrack;
    gblnAlbumCovers12 = values.albumCovers12;
}

std::vector<int> PaneSlidePositions(int pane)
{
    std::vector<int> positions;
    // The way from 10580 to 2580 is 8000 twips. Steps of 500 give 17 positions, the last exactly
    // 2580. Pane 3's steps of 333 give 25 positions, the last 10580 - 24 * 333 = 2588.
    const int step = pane == 3 ? 333 : 500;
    for (int left = 10580; left >= 2580; left -= step)
        positions.push_back(left);
    return positions;
}

// Class 800 is locked from 601 pixels of height and class 1024 from 769, so 800 with 600 is free
// and 1024 with 1080 is locked. Other classes are never locked.
bool FullScreenToggleLocked(int resolutionClass, int screenHeightPixels)
{
    return (resolutionClass == 800 && screenHeightPixels > 600) ||
           (resolutionClass == 1024 && screenHeightPixels > 768);
}
