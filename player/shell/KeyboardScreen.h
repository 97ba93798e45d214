#pragma once
// The on-screen keyboard as other screens use it. It takes typed text in
// six modes:
//   1 song and artist search (the main window's Search button)
//   2 the name of a new equalizer preset (the equalizer's Save Preset)
//   3 the name of a new skin (the skins page's Create New Skin)
//   4 the operator password before a protected action (the password prompt)
//   5 a new operator password (the password page's Set Password)
//   6 the name of a settings configuration (the settings-files page)
//
// The screens behind modes 2, 3, 5 and 6 register what Enter and Cancel do
// for them with RegisterKeyboardMode; the keyboard keeps the typed text,
// validates names that become file or folder names (modes 3 and 6), stores
// the password (mode 5), and after the callback shows the screen the
// handler returns to, or only hides when it names none.
#include "player/base/ScreenId.h"

#include <QString>

#include <functional>

inline constexpr int kKeyboardSearch = 1;
inline constexpr int kKeyboardEqualizerPreset = 2;
inline constexpr int kKeyboardNewSkin = 3;
inline constexpr int kKeyboardPasswordCheck = 4;
inline constexpr int kKeyboardNewPassword = 5;
inline constexpr int kKeyboardSettingsName = 6;

class KeyboardScreen {
public:
    virtual ~KeyboardScreen() = default;
    // The opener of modes 2 to 6: sets the mode, empties (and in modes 4 and
    // 5 masks) the entry, puts the prompt in both header labels (an empty
    // prompt keeps the mode's own), hides the search controls, shows Cancel
    // in modes 2, 3, 5 and 6, and shows the keyboard.
    virtual void ShowKeyboard(int mode, const QString& prompt = {}) = 0;
    // The Clear key: empties the entry, masks it again in mode 4, drops the
    // result list and hides Clear.
    virtual void ClearEntry() = 0;
    // Chooses what mode 1 searches: 1 song titles, 2 artist names.
    virtual void SelectSearchTarget(int index) = 0;
    // The Enter key in the mode set now.
    virtual void Enter() = 0;
    // The typed text as it stands.
    virtual QString EnteredText() const = 0;
    // The Search navigation button, before the screen shows: back to mode 1
    // (another area may have left the keyboard asking for a password or a
    // name). Results by artist, the entry cleared (Clear) and shown plainly,
    // the search's options shown and Cancel hidden, a media type pressed
    // (the first when none is), the last search target chosen again (song
    // titles unless artist names were chosen) with its prompt, and Enter
    // captioned `enterCaption`.
    virtual void EnterSearchMode(const QString& enterCaption) = 0;
    // Asks for the operator password before the protected operation
    // (numbers 1-9 and 11) in mode 4; Enter with the right password runs it.
    virtual void PromptForPassword(int operation) = 0;
};

// What a calling screen does when the keyboard completes or abandons its mode.
struct KeyboardModeHandler {
    // Enter with the name (modes 2, 3, 6: the typed name, or the one kept
    // from the last use when nothing was typed; not called when neither
    // exists) or, in mode 5, an empty text once the password is stored.
    std::function<void(const QString& name)> completed;
    // Cancel (after nothing was stored).
    std::function<void()> cancelled;
    // The host screen shown again after Enter or Cancel. None: the keyboard
    // only hides (the option pages show themselves again in their
    // callbacks: they are no host screens).
    ScreenId returnTo = ScreenId::None;
};

// Registers (or, with an empty handler, removes) the handler of a mode.
void RegisterKeyboardMode(int mode, KeyboardModeHandler handler);
// The registered handler of a mode (empty functions when none).
const KeyboardModeHandler& KeyboardModeHandlerOf(int mode);

// Registers a handler for one scope and puts back the previous one.
class ScopedKeyboardMode {
public:
    ScopedKeyboardMode(int mode, KeyboardModeHandler handler);
    ~ScopedKeyboardMode();
    ScopedKeyboardMode(const ScopedKeyboardMode&) = delete;
    ScopedKeyboardMode& operator=(const ScopedKeyboardMode&) = delete;

private:
    int m_mode;
    KeyboardModeHandler m_previous;
};
