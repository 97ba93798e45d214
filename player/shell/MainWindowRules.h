#pragma once
// What the main window decides, as plain functions: the navigation column's
// layout, the password guards, the volume from its setting, the credits
// caption, when a notice leaves the status line, the skin's text
// conversions and the picture passes of the backgrounds.
#include "player/base/ScreenId.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// --- Navigation column ----------------------------------------------------------
// Top (twips) of navigation slot k (1 to 11): 60 + 690 (k - 1).
int NavSlotTop(int slot);

struct NavLayout {
    // Top of navigation button i (index 1 to 8); empty for a hidden button.
    std::array<std::optional<int>, 9> navTop{};
    // Random Mode button and its indicator; empty when Random is hidden.
    std::optional<int> randomTop;
    std::optional<int> indicatorTop;
};
// shown[i] for i = 1 to 8 (index 0 unused).
NavLayout ArrangeNavLayout(const std::array<bool, 9>& shown, bool randomShown);

// Captions and look-editor keys of the navigation buttons (index 1 to 8).
QString NavButtonCaption(int index);
QString NavCaptionKey(int index);  // also index 9
QString NavTextureKey(int index);  // also index 9

// --- Password guard ---------------------------------------------------------------
// The switch of an operation (1 Queue ... 9 Next, 11 Mute), as the settings
// globals hold it; false for a number without one.
bool PasswordSwitch(int operation);
// True when the action must ask first: its switch is on and a password is
// stored (read at the touch, so a password the Configurator set or cleared
// counts at once).
bool NeedsPassword(int operation);
// The prompt of an operation as the keyboard screen shows it.
QString PasswordPrompt(int operation, bool paused, bool muted);
// Asks for the operator password through the keyboard screen
// (KeyboardScreen::PromptForPassword); nothing without it.
void ShellPromptForPassword(int operation);
// Runs the action at once, or asks for the password (the action then runs
// after the right password, through the keyboard screen).
void RunGuarded(int operation, const std::function<void()>& action);

// --- Volume ---------------------------------------------------------------------
// VolumeLevel as stored: empty or not a number gives 50; rounded half to
// even and kept within 0..100.
int VolumeLevelFromSetting(const QString& stored);

// --- Credits -------------------------------------------------------------------------
// "Credit Remaining" for exactly 1, else "Credits Remaining".
QString CreditsRemainingCaption(qint32 credits);

// --- Added-to-queue notice ---------------------------------------------------------
// The tick without pop-up mode clears the status line while a song plays and
// more than 3 whole seconds have passed since the last notice (a notice
// never shown counts as long ago).
bool NoticeExpired(bool playing, const QDateTime& shown, const QDateTime& now);
// A status text stays on the line for this long against the clears of every
// user action and of the notice tick, so that a message shown by the action
// itself (or just before it) is read; an explicit clear still takes it at
// once.
inline constexpr qint64 kStatusHoldMs = 3000;
bool StatusHeld(const QDateTime& shown, const QDateTime& now);

// --- Skin text conversions -------------------------------------------------------------
// The numeric start of the text rounded half to even; 0 when none.
int LeadingNumber(const QString& text);
// The whole text as a number (rounded half to even); nothing when the text
// is not a number.
std::optional<qint64> StrictNumber(const QString& text);

// Colour of the time label: the stored colour when usable, else red (FF)
// for remaining time and dark blue (C00000) for elapsed time.
qint64 TimeLabelColor(bool remaining, const QString& stored);

// --- Picture passes ------------------------------------------------------------------
// Loads a group of pictures as .bmp; when any failed, the whole group again
// as .jpg; when any of those failed, as .gif. Each load gets the extension
// (".bmp", ".jpg", ".gif") and answers whether it loaded. Returns the
// number of passes run.
int RunPicturePasses(const std::vector<std::function<bool(const QString& extension)>>& loads);

// --- Pre-load of the screens at load --------------------------------------------------
struct PreloadRow {
    QString status;
    QList<ScreenId> screens;
};
const std::vector<PreloadRow>& PreloadRows();
