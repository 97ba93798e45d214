/*
 * Builds the screen saver options page and moves its switch and three times between the controls
 * and the global values. LoadValues shows the globals; cmdOK_Click turns the controls back into
 * numbers, stores all four together, and only then updates the globals and the running timer. The
 * lists hold their seconds as text, so a value is found by its text and read back with toInt. The
 * helpers that build the entries also serve as the check for what counts as a valid value.
 */
#include "player/options/frmOptionsScreenSaver.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "platform/Twips.h"
#include "platform/SkinnedButton.h"
#include "player/base/PlayerInput.h"
#include "player/options/OptionChecks.h"
#include "player/options/OptionPages.h"
#include "player/shell/ProgramServices.h"
#include "player/base/ScreenInterface.h"
#include "skins/SkinButton.h"

#include <QComboBox>
#include <QFrame>

QStringList ScreenSaverIntervalEntries()
{
    QStringList entries;
    // Gives 20 entries, with 300 included.
    for (int s = 15; s <= 300; s += 15)
        entries << QString::number(s);
    return entries;
}

QStringList ScreenSaverScrollEntries()
{
    QStringList entries;
    for (int s = 1; s <= 15; ++s)
        entries << QString::number(s);
    return entries;
}

// Only text that is an entry of the list is converted. With the interval entries, "45" gives 45,
// while an empty text gives `current` unchanged. The caller has to pass a usable `current`, as it
// is not checked here.
int ScreenSaverListValue(const QString& entry, int current, const QStringList& entries)
{
    return entries.contains(entry) ? entry.toInt() : current;
}

frmOptionsScreenSaver::frmOptionsScreenSaver(QWidget* parent)
    : OptionPage(parent, {.form = QStringLiteral("frmOptionsScreenSaver"),
                          .backButton = QStringLiteral("cmdBack9"),
                          .title = QStringLiteral("Screensaver")})
{
    // The controls are made without values; LoadValues fills them in.
    chkEnableScreenSaver = AddCheck(QStringLiteral("chkEnableScreenSaver"), {3360, 1650, 450, 450});
    AddLabel(QStringLiteral("lblEnable"), QStringLiteral("lblEnable2"), QStringLiteral("Enable Screensaver?"),
             {3900, 1680, 5595, 375});
    AddLabel(QStringLiteral("lblInvoke"), QStringLiteral("lblInvoke2"), QStringLiteral("Seconds Until Screensaver Is Invoked:"),
             {3360, 2445, 5595, 450});
    cboInvoke = AddList(QStringLiteral("cboInvoke"), {9540, 2400, 975, 465});
    cboInvoke->addItems(ScreenSaverIntervalEntries());
    AddLabel(QStringLiteral("lblScreenChange"), QStringLiteral("lblScreenChange2"),
             QStringLiteral("Seconds Between Screen Changes:"), {3360, 3165, 5595, 450});
    cboScreenChange = AddList(QStringLiteral("cboScreenChange"), {9540, 3120, 975, 465});
    cboScreenChange->addItems(ScreenSaverIntervalEntries());
    AddLabel(QStringLiteral("lblScroll"), QStringLiteral("lblScroll2"), QStringLiteral("Seconds Between Album/Song Scrolls:"),
             {3360, 3900, 5595, 450});
    cboScroll = AddList(QStringLiteral("cboScroll"), {9540, 3840, 975, 465});
    cboScroll->addItems(ScreenSaverScrollEntries());
    auto* rule = new QFrame(this);
    rule->setGeometry(TwipsRect(480, 7980, 12120, 30));
    rule->setStyleSheet(QStringLiteral("background: yellow;"));
    connect(cmdSave, &QAbstractButton::clicked, this, &frmOptionsScreenSaver::cmdOK_Click);
    // The switch itself stores nothing; the touch is activity all the same.
    connect(chkEnableScreenSaver, &QAbstractButton::clicked, this, [] { PlayerActivity(true); });
}

void frmOptionsScreenSaver::LoadValues()
{
    SetButtonValue(chkEnableScreenSaver, gblnScreenSaverMode);
    // A value that is not in the list makes findText return -1, which leaves the list blank: 50
    // seconds, for example, matches no multiple of 15. cmdOK_Click handles that blank.
    const auto show = [](QComboBox* list, int value) { list->setCurrentIndex(list->findText(QString::number(value))); };
    show(cboInvoke, gintScreenSaverInvokeSeconds);
    show(cboScreenChange, gintScreenSaverScreenChangeSeconds);
    show(cboScroll, gintScreenSaverScrollSeconds);
}

bool frmOptionsScreenSaver::cmdOK_Click()
{
    const bool mode = IsPressed(chkEnableScreenSaver);
    // A list showing nothing keeps the value in force, or the list's first
    // entry when that value lies outside the list.
    const auto value = [](QComboBox* list, int current, const QStringList& entries) {
        // Settles the fallback before the list is read. With 50 in force and the list blank, 50 is
        // no entry, so the first one, 15, is taken; with 60 in force and the list blank, 60 stays.
        const int kept = entries.contains(QString::number(current)) ? current : entries.front().toInt();
        return ScreenSaverListValue(list->currentText(), kept, entries);
    };
    // Each list is checked against the entries it was filled with. Passing the scroll entries for
    // an interval list would reject values such as 30 and fall back.
    const int invoke = value(cboInvoke, gintScreenSaverInvokeSeconds, ScreenSaverIntervalEntries());
    const int change = value(cboScreenChange, gintScreenSaverScreenChangeSeconds, ScreenSaverIntervalEntries());
    const int scroll = value(cboScroll, gintScreenSaverScrollSeconds, ScreenSaverScrollEntries());
    PlayerActivity(true);
    // Stored first: the screen saver runs on nothing the settings file refused.
    if (!StoreOptionSettings({{QStringLiteral("ScreenSaverMode"), SettingText(mode)},
                              {QStringLiteral("ScreenSaverInvokeSeconds"), QString::number(invoke)},
                              {QStringLiteral("ScreenSaverScreenChangeSeconds"), QString::number(change)},
                              {QStringLiteral("ScreenSaverScrollSeconds"), QString::number(scroll)}}))
        return false;
    // Reached only when the store accepted all four values, so the globals never hold half of a
    // change.
    gblnScreenSaverMode = mode;
    gintScreenSaverInvokeSeconds = invoke;
    gintScreenSaverScreenChangeSeconds = change;
    gintScreenSaverScrollSeconds = scroll;
    // Comes after the globals, so the new times are already in place when the timer is switched on
    // or off. Without a program services screen the choices are still stored and kept.
    if (auto* services = ScreenOf<ProgramServices>())
        services->SetScreenSaverTimerEnabled(gblnScreenSaverMode);
    return true;
}
