#pragma once
#include "common/OperatorPassword.h"
// What the on-screen keyboard's modes say: the prompts, the checks of names
// and passwords, the operator password check and the setting of a new one.
#include <QString>

// Asks for the operator password on the keyboard screen before a protected
// action (operation numbers 1-9 and 11); the keyboard's Enter runs it.
// Without the keyboard screen only the mode is set.
void PromptForPassword(int operation);

// The prompt of modes 2, 3, 5 and 6 ("" for the others: their openers give
// their own).
QString KeyboardModePrompt(int mode);
// Cancel is offered in modes 2, 3, 5 and 6.
bool KeyboardShowsCancel(int mode);
// Modes 4 and 5 mask the typed text.
bool KeyboardMasksEntry(int mode);

// Names of modes 3 and 6 become a folder or a file name: one path
// component, and a settings file the list shows (so not a hidden one).
// Empty when the name can be used; otherwise the prompt shown instead,
// which says what is wrong with it.
QString KeyboardNameRefusal(int mode, const QString& name);
// The prompts of those refusals: a slash or backslash, a name that is "."
// or "..", a settings name that begins with a dot, a control character.
inline const QString kUnusableNamePrompt =
    QStringLiteral("That Name Cannot Be Used. Please Enter A Name Without / Or \\ :");
inline const QString kDotNamePrompt = QStringLiteral("The Names . And .. Cannot Be Used. Please Enter Another Name:");
inline const QString kLeadingDotPrompt =
    QStringLiteral("A Name Cannot Begin With A Dot. Please Enter Another Name:");
inline const QString kControlCharacterPrompt =
    QStringLiteral("A Name Cannot Hold Control Characters. Please Enter Another:");
// The prompt shown when a blank new password is entered.
inline const QString kBlankPasswordPrompt =
    QStringLiteral("A Blank Password Cannot Be Set. Please Enter A Password:");
// The prompts of the new password's second entry, and of a fresh start
// when the two entries differed.
inline const QString kConfirmPasswordPrompt = QStringLiteral("Please Enter The Same Password Again:");
inline const QString kPasswordMismatchPrompt =
    QStringLiteral("The Passwords Did Not Match. Please Enter A Password:");
inline const QString kIncorrectPassword = QStringLiteral("INCORRECT PASSWORD");

// Runs the operation the password protected (queue, equalizer, history,
// options screens; minimise; shut down; restart, pause, next, mute).
// Operations without an action (10, 12, others) do nothing.
void RunPasswordOperation(int operation);

// Mode 4's Enter: true when the typed text matches the password stored now
// (or none is stored any more), and then the operation has run.
bool CompletePasswordCheck(const QString& typed);

// Mode 5's Enters. The new password is typed masked, so it is asked for
// twice: a typo in one entry cannot lock the operator out. A text of blanks
// only is refused (nothing stored); the second entry must match the first
// (normalised), else both are asked for again; a match is stored as its
// salted hash in the Password setting and, once read back from there, in
// gstrPassword (else Failed). The password page's Clear Password clears it.
class NewPasswordEntry {
public:
    struct Step {
        bool done = false;  // the keyboard returns to the password page
        PasswordChange change = PasswordChange::Blank; // when done: the outcome
        QString prompt;     // when not done: the prompt for the next entry
    };
    Step Enter(const QString& typed);
    // A new opening of mode 5 or its Cancel: the first entry is forgotten.
    void Reset();
    bool Confirming() const { return m_confirming; }

private:
    QString m_first;
    bool m_confirming = false;
};
