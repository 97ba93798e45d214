#pragma once
// Program-wide values of the Now Playing and equalizer screens.
#include <QString>

#include <array>

// The nine band values (-128..127, 0 flat) while the equalizer screen is
// not loaded, and the values a preset save carries to the keyboard.
inline std::array<int, 9> gintEQBand{};
// The name a preset is being saved under (the keyboard fills it).
inline QString gstrEQPresetName;
// The now-playing frames: background transparent, border hidden.
inline bool gblnMainTransparency = true;
inline bool gblnMainBorderVisible = false;

inline void ResetNowPlayingAreaState()
{
    gintEQBand.fill(0);
    gstrEQPresetName.clear();
    gblnMainTransparency = true;
    gblnMainBorderVisible = false;
}
