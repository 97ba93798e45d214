/*
 * Lists the music library tables and lets the operator choose the one the player uses.
 * GetMusicLibraries fills the list and marks the library named in the settings, and Prepare
 * colours the list to suit the active skin. cmdOK_Click stores the choice, then updates the shared
 * gstrCurrentMusicLibrary, and only then asks the library screens to refresh, so that they find
 * the new name in place.
 */
#include "player/options/frmOptionsMusicLibraries.h"

#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/PlayerInput.h"
#include "player/options/OptionChecks.h"
#include "player/options/OptionPages.h"
#include "player/shell/ProgramServices.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/modMDIHost.h"
#include "skins/SkinGlobals.h"

#include <QFrame>
#include <QListWidget>

frmOptionsMusicLibraries::frmOptionsMusicLibraries(QWidget* parent)
    : OptionPage(parent, {.form = QStringLiteral("frmOptionsMusicLibraries"),
                          .backButton = QStringLiteral("cmdBack5"),
                          .saveTwips = {9690, 8145, 2925, 615},
                          .title = QStringLiteral("Music Libraries"),
                          .titleTwips = {4680, 165, 4800, 555}})
{
    AddLabel(QStringLiteral("lblAutoDJSelect"), QStringLiteral("Label7"), QStringLiteral("Select Music Library To Load:"),
             {2880, 1620, 6000, 450}, 15.75, kOptionTitle).FitOneLine();
    lstAutoDJLibraries = new QListWidget(this);
    lstAutoDJLibraries->setObjectName(QStringLiteral("lstAutoDJLibraries"));
    lstAutoDJLibraries->setGeometry(TwipsRect(3000, 2040, 8175, 5010));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(20.25);
    font.setBold(true);
    lstAutoDJLibraries->setFont(font);
    for (const QRect& line : {QRect(2040, 840, 10560, 30), QRect(480, 8040, 12120, 30)}) {
        auto* rule = new QFrame(this);
        rule->setGeometry(TwipsRect(line.x(), line.y(), line.width(), line.height()));
        rule->setStyleSheet(QStringLiteral("background: white;"));
    }
    connect(cmdSave, &QAbstractButton::clicked, this, &frmOptionsMusicLibraries::cmdOK_Click);
}

void frmOptionsMusicLibraries::GetMusicLibraries()
{
    // An empty result leaves the entries already in the list as they were; it does not clear them.
    const QStringList libraries = ListLibraryTables();
    if (!libraries.isEmpty()) {
        lstAutoDJLibraries->clear();
        lstAutoDJLibraries->addItems(libraries);
    }
    gstrCurrentMusicLibrary = ReadSetting(QStringLiteral("CurrentMusicLibrary"));
    // With no stored choice the name falls back to MusicLibrary1, in memory only. The setting
    // itself is written in cmdOK_Click.
    if (gstrCurrentMusicLibrary.isEmpty())
        gstrCurrentMusicLibrary = QStringLiteral("MusicLibrary1");
    const auto found = lstAutoDJLibraries->findItems(gstrCurrentMusicLibrary, Qt::MatchExactly);
    // The matching row is marked, or else the first one, or none (-1) in an empty list. If the
    // stored name is missing from three listed tables, row 0 is marked while
    // gstrCurrentMusicLibrary keeps the stored name until the operator saves.
    lstAutoDJLibraries->setCurrentRow(!found.isEmpty() ? lstAutoDJLibraries->row(found.front())
                                                       : (lstAutoDJLibraries->count() > 0 ? 0 : -1));
    // Nothing to choose: nothing to save.
    cmdSave->setEnabled(lstAutoDJLibraries->count() > 0);
}

void frmOptionsMusicLibraries::Prepare()
{
    // The page sliders' colour (the skin's scrollbar colour), with text
    // that reads on it.
    bool ok = false;
    qint64 back = ReadSkinSetting(gstrActiveSkin, QStringLiteral("ScrollbarColor")).toLongLong(&ok);
    // A skin without a readable number for this colour gets the grey 0xC0C0C0.
    if (!ok)
        back = 0xC0C0C0;
    // Only pure white, 0xFFFFFF, gets black text; other colours get white, including the grey
    // fallback.
    lstAutoDJLibraries->setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; }")
                                          .arg(FromWinColor(back).name(), back == 0xFFFFFF ? QStringLiteral("black")
                                                                                           : QStringLiteral("white")));
}

bool frmOptionsMusicLibraries::cmdOK_Click()
{
    QListWidgetItem* chosen = lstAutoDJLibraries->currentItem();
    // Refuses when no row is current or the name fails the library name check, before anything is
    // stored or changed.
    if (!chosen || !IsValidLibraryName(chosen->text()))
        return false;
    // Stored first: the screens change library only once the choice is kept.
    if (!StoreOptionSettings({{QStringLiteral("CurrentMusicLibrary"), chosen->text()}})) {
        PlayerActivity(true);
        return false;
    }
    // Has to be set before RefreshLibraryScreens is called, which takes no library name as an
    // argument.
    gstrCurrentMusicLibrary = chosen->text();
    ShowStatus(QStringLiteral("Please Wait... Refreshing Velmora..."));
    // Without a registered ProgramServices the refresh is skipped, but the choice is already
    // stored and the result is still true.
    if (auto* services = ScreenOf<ProgramServices>())
        services->RefreshLibraryScreens();
    ClearStatus();
    PlayerActivity(true);
    return true;
}
