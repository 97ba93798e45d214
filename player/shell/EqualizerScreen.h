#pragma once
// The equalizer (player/nowplaying) as the main window drives it: the load
// puts the saved preset on the players. The program's assembly registers
// the equalizer's side (player/startup/PlayerAssembly.cpp); the main window asks
// ScreenOf<EqualizerPresetLoader>() and does nothing without it.
class EqualizerPresetLoader {
public:
    virtual ~EqualizerPresetLoader() = default;
    virtual void LoadSavedEQPreset() = 0;
};
