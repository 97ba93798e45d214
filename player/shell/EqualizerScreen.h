#pragma once
// The equalizer (player/nowplaying) as the main window drives it: the load
// puts the saved preset on the players. The equalizer registers it when the
// program is linked (RegisterScreenInterface in
// player/base/ScreenInterface.h); the main window asks
// ScreenOf<EqualizerPresetLoader>() and does nothing without it.
class EqualizerPresetLoader {
public:
    virtual ~EqualizerPresetLoader() = default;
    virtual void LoadSavedEQPreset() = 0;
};
