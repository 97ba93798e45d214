#pragma once
// What the main window calls in areas that are built apart from it (idle
// and password services, start-up, playback, the screens' own operations).
// Each seam is a replaceable function: the owning area installs its real
// operation at start-up, tests install recorders. An empty seam does
// nothing (a password prompt with no installed service lets the action
// run only when no password is set; see RunGuarded).
#include <QString>

#include <functional>

struct ShellSeams {
    // ResetInactivity(park pointer): idle counters, status line, pointer.
    std::function<void(bool park)> ResetInactivity;
    // PromptForPassword(operation number): asks on the keyboard screen and
    // runs the remembered operation after the right password.
    std::function<void(int operation)> PromptForPassword;
    std::function<void()> ParkMouseCursor;
    // HandleKeyUp(virtual-key code, shift state).
    std::function<void(int key, int shift)> HandleKeyUp;
    // ShowHomeScreen(refresh).
    std::function<void(bool refresh)> ShowHomeScreen;
    std::function<void()> ShutDown;
    // Transport (playback engine).
    std::function<void()> RestartSong;
    std::function<void()> PlayPauseSong;
    std::function<void()> PlayNextSong;
    std::function<void()> ToggleMute;
    std::function<void()> ToggleRandom;
    // Screens' services that are free functions of their areas.
    std::function<void()> RefreshQueue;
    std::function<void()> LoadSavedEQPreset;
    std::function<void(int mode)> LoadNewTracks;
    // PlaySoundFile(path): plays a wave file without waiting.
    std::function<void(const QString& path)> PlaySoundFile;
};

ShellSeams& Seams();

// Convenience calls: each runs its seam when one is installed.
void ShellResetInactivity(bool park);
void ShellPromptForPassword(int operation);
