#pragma once
// What the main window calls in areas that are not built yet (password
// prompt, equalizer preset, sounds, the look-editor menus). Each
// seam is a replaceable function: the owning area installs its operation
// when it is built, tests install recorders. An empty seam does nothing,
// except the playback ones (skip, random refill, video volume and seek),
// which fall back to the playback engine's own operations.
#include <QString>

#include <functional>

class QWidget;

struct ShellSeams {
    // PromptForPassword(operation number): asks on the keyboard screen and
    // runs the remembered operation after the right password.
    std::function<void(int operation)> PromptForPassword;
    // PlayNextSong: ends the current song and starts the next one.
    std::function<void()> PlayNextSong;
    // ToggleRandom: acts on gblnRandomMode as it now stands.
    std::function<void()> ToggleRandom;
    std::function<void()> LoadSavedEQPreset;
    // PlaySoundFile(path): plays a wave file without waiting.
    std::function<void(const QString& path)> PlaySoundFile;
    // The video with sound takes the volume slider's value (its Volume:
    // silent at 1 or less, else -(100 - v) x 25) when one exists.
    std::function<void(double sliderValue)> SetVideoVolume;
    // Moves a running video and its muted copies to the position (seconds)
    // and plays them; a paused or stopped video is left alone.
    std::function<void(double seconds)> SeekRunningVideo;
    // Look-editor menus of the main window's buttons (button, caption key,
    // texture key, text items hidden).
    std::function<void(QWidget* button, const QString& captionKey, const QString& textureKey, bool textHidden)>
        ShowButtonMenu;
    std::function<void(QWidget* button, const QString& captionKey, const QString& textureKey, bool textHidden)>
        ShowBarButtonMenu;
    std::function<void(QWidget* button, const QString& captionKey, const QString& textureKey, bool textHidden)>
        ShowNowPlayingButtonMenu;

    // The start-up installs these; the main window now calls the start-up's
    // functions directly, so they are no longer read.
    std::function<void(bool park)> ResetInactivity;
    std::function<void()> ParkMouseCursor;
    std::function<void(int key, int shift)> HandleKeyUp;
    std::function<void(bool refresh)> ShowHomeScreen;
    std::function<void()> ShutDown;
};

ShellSeams& Seams();

void ShellPromptForPassword(int operation);
