#pragma once
// The main window's services that every screen calls: the status line, the
// added-to-queue notice, the credits display, the button states and the
// main window's skin. They act on the main window when it exists and do
// nothing before.
#include "common/ProgramContext.h"

#include <QString>

#include <functional>

// The two texts the song actions pass to ShowAddedToQueueMessage.
inline const QString kAddedToQueueText = QStringLiteral("Your Selection Has Been Successfully Added To The Queue...");
inline const QString kAddedToTopText =
    QStringLiteral("Your Selection Has Been Successfully Added To The Top Of The Queue...");

// --- Status line, notice, credits ---------------------------------------------
// ShowStatus(text) is common/ProgramContext.h's: the main window installs
// its status line as the status sink when it is created. It shows the text
// on the status line (and on the splash's progress label while the splash
// is open) and lets pending paint events run, never user input.
// While a lasting status stands, a clear shows it again.
void ClearStatus();
// A status that stays on the line until it is ended (playback waiting for
// the music folder); ending it clears the line when it still shows it.
void ShowLastingStatus(const QString& text);
void EndLastingStatus();
// The clear of a user action and of the notice tick: a text shown less than
// kStatusHoldMs ago stays (MainWindowRules.h), so that every status is read.
void ClearStatusOnceRead();
// The current status text (empty when the line is hidden).
QString StatusText();
// Pop-up window in pop-up mode, else the status line for about 3 s.
void ShowAddedToQueueMessage(const QString& text);
void UpdateCreditsDisplay();
// The 500 ms tick that clears a notice (tmrAddSuccess_Timer).
void AddSuccessTick();

// The main window's status sink (what ShowStatus runs once it exists).
void ShowStatusOnMainWindow(const QString& text);

// The splash's progress label while the splash is open: the start-up sets
// a sink when it opens the splash and an empty one when it closes it.
void SetSplashStatusSink(std::function<void(const QString&)> sink);

// --- Buttons ---------------------------------------------------------------------
void ArrangeNavButtons();
void EnableMDIHostButtons();
void DisableMDIHostButtons();
void ResetMDIHostButtons();
// The cover-sort bar (picSortBy, lblSortBy, lblSortBy2) together.
void ShowSortBar(bool visible);
// Presses sort button `index` (1 to 3) and releases the other two.
void PressSortButton(int index);
// Presses navigation button `index` (1 to 8).
void PressNavButton(int index);
// BACK (cmdBack): the album page shows it, navigation hides it.
void ShowBackButton(bool visible);

// --- Skin -----------------------------------------------------------------------
void ApplyMDIHostSkin(bool registerButtons);
void LoadMDIHostSkinValues();
void ApplyMDIHostVisibility();
void ApplyVolumeLabelLook();
void ApplyTimeLabelLook();
void SkinMDIHostButtons(bool registerButtons);
void ApplyMDIHostBackgrounds();
void ApplySliderBackgrounds();
void ApplyMDIHostLogo();

class CreditsDisplay;
// The queue's charges show on the main window's credits display.
CreditsDisplay& MainWindowCreditsDisplay();
