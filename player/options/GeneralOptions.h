#pragma once
// The general options page's rules: its toggles and their settings, the 25
// writes of a save in their order, the pane slides and the full-screen
// lock. (The caption case of the restyle is the screens' shared rule.)
#include "player/base/CaptionRestyle.h"

#include <QString>

#include <map>
#include <span>
#include <utility>
#include <vector>

struct GeneralToggle {
    int index;           // cmdGeneral index (7 and 8 do not exist)
    const char* setting;
    bool* variable;
    int pane;            // 1 Display, 2 Behavior, 3 Sound
    int leftTwips;       // inside the pane
    int topTwips;
    const char* caption;
};

// The 21 toggles in the order a save reads and writes them.
std::span<const GeneralToggle> GeneralToggles();
const GeneralToggle* FindGeneralToggle(int index);

// What the page's controls hold when Save is pressed.
struct GeneralValues {
    std::map<int, bool> toggles; // by index
    int displayNewDays = 0;
    int crossFadeSeconds = 0;
    bool listByTrack = false;
    bool albumCovers12 = false;
};

// The current globals as page values.
GeneralValues CurrentGeneralValues();
// The 25 settings a save writes, in order, with their stored texts.
std::vector<std::pair<QString, QString>> GeneralSettingWrites(const GeneralValues& values);
// Copies the values into the globals.
void ApplyGeneralValues(const GeneralValues& values);

// The Left positions of a pane's slide in (twips): Display from the right,
// Behavior and Sound from the left of their rest position 2580.
std::vector<int> PaneSlidePositions(int pane);

// The Full Screen toggle cannot be changed on a screen taller than its
// resolution class allows.
bool FullScreenToggleLocked(int resolutionClass, int screenHeightPixels);
