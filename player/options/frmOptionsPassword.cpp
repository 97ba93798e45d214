/*
 * Lets the operator set or clear a password and choose which player elements it covers. Setting
 * one goes through the on-screen keyboard: cmdPassword_Click hides the page, and the registered
 * callbacks show it again, with or without a result line. The checks, captions, positions and
 * global flags share one index from 1 to 12, which also forms the settings keys. Changes to the
 * checks stay on the page until cmdOK_Click stores them and then updates the flags.
 */
#include "player/options/frmOptionsPassword.h"

#include "common/OperatorPassword.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "player/base/PlayerInput.h"
#include "player/options/OptionChecks.h"
#include "player/options/OptionPages.h"
#include "player/shell/KeyboardScreen.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenInterface.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"

#include <QFrame>
#include <QLabel>

namespace {

// Slot 0 is null so that the index equals the number in the key: entry 5 is gblnPassword5, stored
// as Password5. Loops must start at 1, since the pointers are followed without a test.
bool* const kFlags[13] = {nullptr,         &gblnPassword1, &gblnPassword2,  &gblnPassword3,  &gblnPassword4,
                          &gblnPassword5,  &gblnPassword6, &gblnPassword7,  &gblnPassword8,  &gblnPassword9,
                          &gblnPassword10, &gblnPassword11, &gblnPassword12};
// Shares its index with kFlags and kPlaces. Moving a caption alone would put its text beside
// another element's flag.
const char* const kCaptions[13] = {"",
                                   "Queue Button",        "Equalizer Button",   "History Button",
                                   "Options Button",      "Minimize Button",    "Power Off Button",
                                   "Restart Song Button", "Pause/Play Button",  "Next Song Button",
                                   "Volume Control",      "Mute Button",        "Song Progress Slider"};
// Left column rows 1-6 (a wider gap after row 4), right column rows 1-4
// for 7, 8, 9 and 11; 10 and 12 are never shown.
const QPoint kPlaces[13] = {{},           {2520, 3480}, {2520, 4020}, {2520, 4560}, {2520, 5100}, {2520, 5880},
                            {2520, 6420}, {7320, 3480}, {7320, 4020}, {7320, 4560}, {10800, 6600}, {7320, 5100},
                            {10800, 7080}};

// The page whose keyboard callbacks are in force; used only for comparing addresses.
const frmOptionsPassword* gRegisteredPage = nullptr;

// Draws an outline around a group of controls. The parent widget owns the frame, and mouse presses
// pass through it, so it cannot block the buttons in its area.
QFrame* YellowBox(QWidget* parent, const QRect& twips)
{
    auto* box = new QFrame(parent);
    box->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    box->setStyleSheet(QStringLiteral("QFrame { border: 2px solid yellow; background: transparent; }"));
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    return box;
}

} // namespace

frmOptionsPassword::frmOptionsPassword(QWidget* parent)
    : OptionPage(parent, {.form = QStringLiteral("frmOptionsPassword"),
                          .backButton = QStringLiteral("cmdBack7"),
                          .title = QStringLiteral("Password")})
{
    YellowBox(this, {2235, 1560, 9135, 900});
    cmdPassword = AddButton(QStringLiteral("cmdPassword"), QStringLiteral("Set Password"), {2760, 1700, 2925, 615});
    cmdClearPassword = AddButton(QStringLiteral("cmdClearPassword"), QStringLiteral("Clear Password"), {5940, 1700, 2925, 615});
    YellowBox(this, {2235, 2580, 9135, 4560});
    AddLabel(QStringLiteral("lblHeading"), QStringLiteral("lblHeading2"),
             QStringLiteral("Apply Password Protection To The Following Elements:"), {2400, 2700, 5040, 750}, 14.25,
             kOptionTitle, 15);
    cmdPasswordSelectAll = AddButton(QStringLiteral("cmdPasswordSelectAll"), QStringLiteral("Select All"), {7560, 2700, 1800, 540});
    cmdPasswordSelectNone = AddButton(QStringLiteral("cmdPasswordSelectNone"), QStringLiteral("Select None"), {9480, 2700, 1800, 540});
    for (int n = 1; n <= 12; ++n) {
        const QPoint at = kPlaces[n];
        cmdPasswordElement[size_t(n)] = AddCheck(QStringLiteral("cmdPasswordElement%1").arg(n), {at.x(), at.y(), 450, 450});
        // The label starts 540 twips right of its check, the check's width of 450 plus a gap of
        // 90, and 45 lower. For n = 1 the check is at 2520, 3480 and the label at 3060, 3525.
        auto label = AddLabel(QStringLiteral("lblPasswordElement%1").arg(n), QStringLiteral("lblPasswordElementShadow%1").arg(n),
                              QLatin1String(kCaptions[n]), {at.x() + 540, at.y() + 45, 3600, 450}, 14.25, kOptionLive, 15);
        label.FitOneLine();
        // These two are hidden but still created, because the loops for loading, selecting and
        // saving run through 1 to 12 and use every button pointer.
        if (n == 10 || n == 12) {
            cmdPasswordElement[size_t(n)]->hide();
            label.SetVisible(false);
        }
        connect(cmdPasswordElement[size_t(n)], &QAbstractButton::clicked, this, [] { PlayerActivity(true); });
    }
    lblPasswordSuccess = AddLabel(QStringLiteral("lblPasswordSuccess"), QStringLiteral("lblPasswordSuccess2"),
                                  QStringLiteral("Password Set Successfully"), {2235, 8160, 7200, 450}, 14.25, 0x0000FF, 15);
    lblPasswordSuccess.front->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblPasswordSuccess.shadow->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    connect(cmdPassword, &QAbstractButton::clicked, this, &frmOptionsPassword::cmdPassword_Click);
    connect(cmdClearPassword, &QAbstractButton::clicked, this, &frmOptionsPassword::cmdClearPassword_Click);
    connect(cmdPasswordSelectAll, &QAbstractButton::clicked, this, &frmOptionsPassword::cmdPasswordSelectAll_Click);
    connect(cmdPasswordSelectNone, &QAbstractButton::clicked, this, &frmOptionsPassword::cmdPasswordSelectNone_Click);
    connect(cmdSave, &QAbstractButton::clicked, this, &frmOptionsPassword::cmdOK_Click);

    // The first callback receives the outcome of the password entry, the second only brings the
    // page back. Both capture this and are withdrawn in the destructor.
    RegisterKeyboardMode(kKeyboardNewPassword, {[this](const QString& problem) { PasswordSet(problem); }, [this] { ShowAgain(); }});
    gRegisteredPage = this;
}

frmOptionsPassword::~frmOptionsPassword()
{
    // A page built later has taken over the registration; clearing it here would cut that page off
    // from the keyboard.
    if (gRegisteredPage != this)
        return;
    gRegisteredPage = nullptr;
    RegisterKeyboardMode(kKeyboardNewPassword, {});
}

void frmOptionsPassword::SkinPageButtons()
{
    for (SkinnedButton* button : {cmdPassword, cmdClearPassword, cmdPasswordSelectAll, cmdPasswordSelectNone})
        SkinPushButton(button, button->text(), true, gintCmdArtistsTextFontSize);
}

void frmOptionsPassword::LoadValues()
{
    // Hides the result line, which would otherwise show its built-in success text before anything
    // was done.
    lblPasswordSuccess.SetVisible(false);
    gstrPassword = ReadSetting(QStringLiteral("Password"));
    for (int n = 1; n <= 12; ++n) {
        // The reader is given a plain char pointer into this array, so the key is held in a named
        // variable for the length of the call.
        const QByteArray key = QByteArrayLiteral("Password") + QByteArray::number(n);
        ReadBooleanSettings({{key.constData(), kFlags[n]}});
        // Shown from the flag, after the read above has had its chance to update it.
        SetButtonValue(cmdPasswordElement[size_t(n)], *kFlags[n]);
    }
}

void frmOptionsPassword::ShowResult(const QString& text)
{
    lblPasswordSuccess.SetText(text);
    lblPasswordSuccess.SetVisible(true);
    // The shadow is raised first and the front text second, so the text ends up above its own
    // shadow.
    lblPasswordSuccess.shadow->raise();
    lblPasswordSuccess.front->raise();
}

void frmOptionsPassword::ShowAgain()
{
    PlaceScreen(this, 0, 0);
    show();
    raise();
    PlayerActivity(true);
}

void frmOptionsPassword::cmdPassword_Click()
{
    // Without a keyboard screen the page stays visible, as nothing could bring it back.
    if (auto* keyboard = ScreenOf<KeyboardScreen>()) {
        hide();
        keyboard->ShowKeyboard(kKeyboardNewPassword, QStringLiteral("Please Enter A Password:"));
    }
    PlayerActivity(true);
}

// Takes an empty text as success and any other text as the message to show. The line is set while
// the page is still hidden, so it is there when the page returns.
void frmOptionsPassword::PasswordSet(const QString& problem)
{
    ShowResult(problem.isEmpty() ? QStringLiteral("Password Set Successfully") : problem);
    ShowAgain();
}

void frmOptionsPassword::cmdClearPassword_Click()
{
    const PasswordChange change = ClearOperatorPassword();
    ShowResult(PasswordChangeMessage(change));
    // Only an actual clearing unticks the checks; after any other outcome they stay as they were.
    // The untick changes the buttons alone, and the flags and stored settings follow in
    // cmdOK_Click.
    if (change == PasswordChange::Cleared)
        cmdPasswordSelectNone_Click();
    PlayerActivity(true);
}

// Sets the buttons only, the two hidden ones included. Nothing is stored until the page is saved.
void frmOptionsPassword::cmdPasswordSelectAll_Click()
{
    for (int n = 1; n <= 12; ++n)
        SetButtonValue(cmdPasswordElement[size_t(n)], true);
}

void frmOptionsPassword::cmdPasswordSelectNone_Click()
{
    for (int n = 1; n <= 12; ++n)
        SetButtonValue(cmdPasswordElement[size_t(n)], false);
}

bool frmOptionsPassword::cmdOK_Click()
{
    PlayerActivity(true);
    SettingWrites writes;
    // Collects one write for each element, Password1 to Password12, so that a single store call
    // covers them together.
    for (int n = 1; n <= 12; ++n)
        writes.emplace_back(QStringLiteral("Password%1").arg(n), SettingText(IsPressed(cmdPasswordElement[size_t(n)])));
    // Stored first: no action is guarded or freed that the settings file refused.
    if (!StoreOptionSettings(writes))
        return false;
    // A separate pass after the store, so that a false result leaves the flags exactly as they
    // were.
    for (int n = 1; n <= 12; ++n)
        *kFlags[n] = IsPressed(cmdPasswordElement[size_t(n)]);
    return true;
}
