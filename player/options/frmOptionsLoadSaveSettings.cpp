/*
 * Builds a page that saves the current settings under a typed name and loads or deletes a
 * configuration picked from a list. Saving takes two steps: cmdOK_Click hides the page and opens
 * the on-screen keyboard, and the callbacks registered in the constructor store the name and bring
 * the page back. Loading and deleting work on the file name kept behind the selected list entry. A
 * file-level pointer records which page instance owns the registered callbacks, so that a page
 * being destroyed clears just its own.
 */
#include "player/options/frmOptionsLoadSaveSettings.h"

#include "common/ErrorReport.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/PlayerInput.h"
#include "player/options/OptionPages.h"
#include "player/options/SettingsFiles.h"
#include "player/shell/KeyboardScreen.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/modMDIHost.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinScreens.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QListWidget>

namespace {

// The page whose callbacks are registered at present. It is compared by address and never used to
// reach the page.
const frmOptionsLoadSaveSettings* gRegisteredPage = nullptr;

// Reports a failure in a non-fatal message box, so the page stays usable afterwards.
void Tell(const QString& message)
{
    ShowErrorMessage({.message = message, .title = QStringLiteral("Velmora"), .fatal = false});
}

} // namespace

frmOptionsLoadSaveSettings::frmOptionsLoadSaveSettings(QWidget* parent)
    : OptionPage(parent, {.form = QStringLiteral("frmOptionsLoadSaveSettings"),
                          .backButton = QStringLiteral("cmdBack5"),
                          .saveCaption = QStringLiteral("Save Current Settings"),
                          .saveTwips = {4320, 1440, 5565, 615},
                          .title = QStringLiteral("Load / Save Settings"),
                          .titleTwips = {3480, 165, 7200, 555}})
{
    AddLabel(QStringLiteral("lblPrompt"), QStringLiteral("lblPrompt2"), QStringLiteral("Select Saved Configuration To Load:"),
             {2880, 3180, 6000, 450}, 15.75, kOptionTitle, 15).FitOneLine();
    lstSavedSettings = new QListWidget(this);
    lstSavedSettings->setObjectName(QStringLiteral("lstSavedSettings"));
    lstSavedSettings->setGeometry(TwipsRect(3000, 3600, 8175, 4020));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(20.25);
    font.setBold(true);
    lstSavedSettings->setFont(font);
    cmdDelete = AddButton(QStringLiteral("cmdDelete"), QStringLiteral("Delete Selected Configuration"), {3000, 7800, 3405, 615});
    cmdLoad = AddButton(QStringLiteral("cmdLoad"), QStringLiteral("Load Selected Configuration"), {7770, 7800, 3405, 615});
    // The QRects carry twips here, not pixels, and TwipsRect converts them. The height of 30 twips
    // is 1/48 inch, which makes each frame a thin white rule.
    for (const QRect& line : {QRect(2040, 840, 10560, 30), QRect(480, 2640, 12120, 30)}) {
        auto* rule = new QFrame(this);
        rule->setGeometry(TwipsRect(line.x(), line.y(), line.width(), line.height()));
        rule->setStyleSheet(QStringLiteral("background: white;"));
    }
    connect(cmdSave, &QAbstractButton::clicked, this, &frmOptionsLoadSaveSettings::cmdOK_Click);
    connect(cmdLoad, &QAbstractButton::clicked, this, &frmOptionsLoadSaveSettings::cmdLoad_Click);
    connect(cmdDelete, &QAbstractButton::clicked, this, &frmOptionsLoadSaveSettings::cmdDelete_Click);

    // The first callback takes the typed name, the second takes none and just returns to the page.
    // Both end in ShowAgain, because cmdOK_Click hid the page before the keyboard came up. They
    // capture this, so the destructor has to withdraw them.
    RegisterKeyboardMode(kKeyboardSettingsName, {[this](const QString& name) {
                                                     SaveSettingsConfiguration(name);
                                                     ShowAgain();
                                                 },
                                                 [this] { ShowAgain(); }});
    RegisterScreenSkin(SkinStep::LoadSaveSettings, [this](bool) {
        SetBackground2();
        ApplyFrameColor(frmMain);
        SkinLoadSaveSettingsButtons({this, cmdBack, cmdSave, cmdDelete, cmdLoad});
        ColourList();
    });
    // Set after both registrations: the page built last owns them, even while an earlier page
    // still exists.
    gRegisteredPage = this;
}

// Withdraws the callbacks only if this page still owns them. If page B is built before page A is
// destroyed, the pointer names B, and A leaves without wiping out B's registrations.
frmOptionsLoadSaveSettings::~frmOptionsLoadSaveSettings()
{
    if (gRegisteredPage != this)
        return;
    gRegisteredPage = nullptr;
    RegisterKeyboardMode(kKeyboardSettingsName, {});
    RegisterScreenSkin(SkinStep::LoadSaveSettings, {});
}

void frmOptionsLoadSaveSettings::SkinPageButtons()
{
    SkinPushButton(cmdDelete, cmdDelete->text(), true);
    SkinPushButton(cmdLoad, cmdLoad->text(), true);
}

void frmOptionsLoadSaveSettings::ColourList()
{
    bool ok = false;
    // A missing or non-numeric skin value makes toLongLong report failure through ok, and the list
    // then falls back to the grey 0xC0C0C0. The text colour is worked out from the same value so
    // that the two stay matched.
    qint64 back = ReadSkinSetting(gstrActiveSkin, QStringLiteral("ScrollbarColor")).toLongLong(&ok);
    if (!ok)
        back = 0xC0C0C0;
    lstSavedSettings->setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; }")
                                        .arg(FromWinColor(back).name(),
                                             FromWinColor(SavedSettingsListTextColor(back)).name()));
}

void frmOptionsLoadSaveSettings::LoadValues()
{
    ColourList();
    GetSettingsList();
}

void frmOptionsLoadSaveSettings::GetSettingsList()
{
    lstSavedSettings->clear();
    for (const SettingsFileEntry& entry : ListSettingsFiles(ProgramFolder())) {
        auto* item = new QListWidgetItem(entry.name, lstSavedSettings);
        // The display name and the file name are kept apart: the operator sees the name, while
        // SelectedFile reads the file back from this role.
        item->setData(Qt::UserRole, entry.file);
    }
    // Leaves no entry current after a refill, so Load and Delete do nothing until the operator
    // picks one.
    lstSavedSettings->setCurrentRow(-1);
}

QString frmOptionsLoadSaveSettings::SelectedFile() const
{
    const QListWidgetItem* item = lstSavedSettings->currentItem();
    // An entry can be current without being selected, so both are required. Callers take the empty
    // string as nothing chosen.
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

void frmOptionsLoadSaveSettings::SaveSettingsConfiguration(const QString& name)
{
    // An empty name stores nothing and gives no message. The keyboard callback still shows the
    // page again.
    if (name.isEmpty())
        return;
    QStringList leftOut;
    // The leading :: is needed, as the plain name would find this one-argument member instead of
    // the free function. An empty string means success, and any other text is the reason for the
    // failure.
    if (const QString error = ::SaveSettingsConfiguration(ProgramFolder(), name, &leftOut); !error.isEmpty()) {
        Tell(error);
        return;
    }
    ShowStatus(QStringLiteral("Settings Saved Successfully"));
    GetSettingsList();
    // Settings left out do not undo the save: the file is kept and listed, and the names left out
    // are given in the details, one to a line.
    if (!leftOut.isEmpty())
        ShowErrorMessage({.message = QStringLiteral("The settings configuration '%1' was saved without these settings: "
                                                    "their stored values could not be loaded back from it.")
                                         .arg(name),
                          .title = QStringLiteral("Velmora"),
                          .fatal = false,
                          .details = leftOut.join(QLatin1Char('\n'))});
}

void frmOptionsLoadSaveSettings::ShowAgain()
{
    PlaceScreen(this, 0, 0);
    show();
    raise();
    // Undoes the DisableMDIHostButtons call made in cmdOK_Click before the keyboard was opened.
    EnableMDIHostButtons();
    PlayerActivity(true);
}

void frmOptionsLoadSaveSettings::cmdOK_Click()
{
    // The page is hidden only when there is a keyboard to take its place; otherwise it stays up
    // and nothing is saved.
    if (auto* keyboard = ScreenOf<KeyboardScreen>()) {
        DisableMDIHostButtons();
        hide();
        keyboard->ShowKeyboard(kKeyboardSettingsName, QStringLiteral("Enter The Name Of The Settings Configuration:"));
    }
    ClearStatus();
    PlayerActivity(true);
}

void frmOptionsLoadSaveSettings::cmdLoad_Click()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
        return;
    if (const QString error = LoadSettingsConfiguration(QDir(ProgramFolder()).filePath(file)); !error.isEmpty()) {
        ClearStatus();
        Tell(QStringLiteral("The settings configuration was not loaded.\n\n") + error);
    }
}

void frmOptionsLoadSaveSettings::cmdDelete_Click()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
        return;
    const QFileInfo info(QDir(ProgramFolder()).filePath(file));
    // isFile follows links, so isSymLink is tested first and a link is never removed. A link, a
    // folder or a file already gone is passed over without a message; only a failed removal is
    // reported. For a file named Bar.Night.x the message shows Bar.Night.
    if (!info.isSymLink() && info.isFile() && !QFile::remove(info.filePath()))
        Tell(QStringLiteral("The settings configuration '%1' could not be deleted.").arg(info.completeBaseName()));
    // Read again whatever happened above, so the list follows the folder and not the outcome
    // assumed here.
    GetSettingsList();
}
