/*
 * Gates protected operations behind the operator password and supplies the on-screen keyboard's
 * mode-dependent texts and checks. PromptForPassword leaves the operation number in
 * gintPasswordOperation and opens the keyboard; CompletePasswordCheck reads that number back and
 * passes it to RunPasswordOperation, so nothing may change it in between. NewPasswordEntry carries
 * its own state over two Enter calls and needs a Reset when an entry is abandoned halfway. The
 * remaining functions depend only on their arguments.
 */
#include "player/search/KeyboardModes.h"

#include "common/OperatorPassword.h"
#include "common/PathHelpers.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "player/playback/QueuePlayer.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/Transport.h"
#include "player/search/SearchState.h"
#include "player/shell/Navigation.h"
#include "player/shell/ShellState.h"
#include "player/shell/frmMain.h"
#include "player/shell/MainWindowRules.h"
#include "player/shell/ProgramServices.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/KeyboardScreen.h"

namespace {

void ShowCurrentScreen()
{
    // With no current screen there is nothing to return to, so the call does nothing.
    if (gfrmCurrentScreen != ScreenId::None)
        ShowScreen(gfrmCurrentScreen);
}

} // namespace

void RunPasswordOperation(int operation)
{
    // Operations that open a screen of their own end there; those that only act on playback or the
    // window go back to the current screen afterwards, as they show none themselves.
    switch (operation) {
    case 1: ShowQueueScreen(); break;
    case 2: ShowEqualizerScreen(); break;
    case 3: ShowHistoryScreen(); break;
    case 4: ShowOptionsScreen(); break;
    case 5:
        if (frmMain* main = MainWindowIfExists())
            main->showMinimized();
        ShowCurrentScreen();
        break;
    case 6: ProgramShutDown(); break;
    case 7:
        RestartSong();
        ShowCurrentScreen();
        break;
    case 8:
        PlayPauseSong();
        ShowCurrentScreen();
        break;
    case 9:
        TheQueuePlayer().Skip();
        ShowCurrentScreen();
        break;
    case 11:
        ToggleMute();
        ShowCurrentScreen();
        break;
    default: break;
    }
}

bool CompletePasswordCheck(const QString& typed)
{
    // Cleared while the prompt was up (by the Configurator): nothing guards
    // the operation any more.
    const QString stored = StoredOperatorPassword();
    // An empty stored password lets any text through. On a refusal gintPasswordOperation keeps its
    // value, so a second try still runs the same operation.
    if (!stored.isEmpty() && !CheckOperatorPassword(typed, stored))
        return false;
    RunPasswordOperation(gintPasswordOperation);
    return true;
}

// Alternates between first and second entry. Typing "abc" and then "abd" gives Mismatch, and the
// next call counts as a first entry again.
NewPasswordEntry::Step NewPasswordEntry::Enter(const QString& typed)
{
    if (!m_confirming) {
        // Blankness is judged on the normalised text, while m_first keeps the text as typed.
        if (NormaliseOperatorPassword(typed).isEmpty())
            return {false, PasswordChange::Blank, kBlankPasswordPrompt};
        m_first = typed;
        m_confirming = true;
        return {false, PasswordChange::Blank, kConfirmPasswordPrompt};
    }
    // Stored and read back, as a clear is: a write that did not reach the
    // settings never reads as a password set.
    const PasswordChange change = SetOperatorPassword(m_first, typed);
    // Resets before the outcome is examined, so the first entry is dropped whatever happened and
    // the next call starts afresh.
    Reset();
    if (change == PasswordChange::Mismatch || change == PasswordChange::Blank)
        return {false, change, kPasswordMismatchPrompt};
    // A failed write also arrives here with done set, so callers must read change and not take
    // done for success.
    return {true, change, {}};
}

void NewPasswordEntry::Reset()
{
    m_first.clear();
    m_confirming = false;
}

QString KeyboardModePrompt(int mode)
{
    switch (mode) {
    case 2: return QStringLiteral("Enter The Name Of The New Equalizer Preset:");
    case 3: return QStringLiteral("Enter The Name Of The New Skin:");
    case 5: return QStringLiteral("Please Enter A Password:");
    case 6: return QStringLiteral("Enter The Name Of The Settings Configuration:");
    default: return {};
    }
}

bool KeyboardShowsCancel(int mode)
{
    return mode == 2 || mode == 3 || mode == 5 || mode == 6;
}

bool KeyboardMasksEntry(int mode)
{
    return mode == 4 || mode == 5;
}

QString KeyboardNameRefusal(int mode, const QString& name)
{
    if (mode != kKeyboardNewSkin && mode != kKeyboardSettingsName)
        return {};
    // A settings configuration is a file of the program folder: a name that
    // begins with a dot ("." and ".." among them) makes a hidden file, which
    // its list never shows.
    if (mode == kKeyboardSettingsName && name.startsWith(QLatin1Char('.')))
        return kLeadingDotPrompt;
    // The dot test above comes first, so ".." gets the leading-dot prompt in mode 6 but can reach
    // the DotName case only in mode 3.
    switch (PathComponentFaultOf(name)) {
    case PathComponentFault::None:
    case PathComponentFault::Empty: return {}; // nothing typed: the name kept from the last use
    case PathComponentFault::DotName: return kDotNamePrompt;
    case PathComponentFault::Separator: return kUnusableNamePrompt;
    case PathComponentFault::ControlCharacter: return kControlCharacterPrompt;
    }
    return {};
}

void PromptForPassword(int operation)
{
    // Set before the keyboard is looked up, so the operation is remembered on both paths below.
    gintPasswordOperation = operation;
    KeyboardScreen* keyboard = ScreenOf<KeyboardScreen>();
    if (!keyboard) {
        gintKeyboardMode = kKeyboardPasswordCheck;
        return;
    }
    keyboard->ShowKeyboard(kKeyboardPasswordCheck, PasswordPrompt(operation, gblnPaused, gblnMuted));
}
