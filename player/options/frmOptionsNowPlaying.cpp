/*
 * Edits whether the now-playing screen appears by itself, after how many seconds, and which extras
 * it shows. LoadValues puts the shared settings into the controls, and chkShowNowPlaying_Click
 * keeps the seconds box in step with the main check. cmdOK_Click validates the seconds, stores the
 * values, copies them to the shared globals and then has the now-playing views redraw, in that
 * order, so a refusal leaves both the globals and the views untouched.
 */
#include "player/options/frmOptionsNowPlaying.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "player/base/PlayerInput.h"
#include "player/options/OptionChecks.h"
#include "player/options/OptionNumbers.h"
#include "player/options/OptionPages.h"
#include "player/playback/NowPlayingModel.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/NowPlayingScreen.h"
#include "skins/SkinButton.h"

#include <QLabel>
#include <QLineEdit>

frmOptionsNowPlaying::frmOptionsNowPlaying(QWidget* parent)
    : OptionPage(parent, {.form = QStringLiteral("frmOptionsNowPlaying"),
                          .backButton = QStringLiteral("cmdBack11"),
                          .title = QStringLiteral("Now Playing Screen")})
{
    // Makes a check with its shadowed label and derives the label names from the check's name:
    // chkShowGenre loses its first three letters and gives lblShowGenre and lblShowGenre2.
    const auto check = [this](const QString& name, int top, const QString& caption, const QRect& label) {
        SkinnedButton* button = AddCheck(name, {2460, top, 450, 450});
        const ShadowLabel shown = AddLabel(QStringLiteral("lbl") + name.mid(3),
                                           QStringLiteral("lbl") + name.mid(3) + QStringLiteral("2"), caption, label);
        // Only labels up to 450 twips high are fitted to one line. The ratings caption has 750 and
        // the up-next caption 540, so these two are left as they are.
        if (label.height() <= 450)
            shown.FitOneLine();
        return button;
    };
    chkShowNowPlaying = check(QStringLiteral("chkShowNowPlaying"), 2040,
                              QStringLiteral("Automatically Display Now Playing Screen?"), {3000, 2100, 6300, 450});
    lblWait = AddLabel(QStringLiteral("lblWait"), QStringLiteral("lblWait2"), QStringLiteral("Wait"), {9480, 2100, 750, 450});
    lblWait.front->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblWait.shadow->setAlignment(Qt::AlignRight | Qt::AlignTop);
    txtNowPlayingSeconds = AddBox(QStringLiteral("txtNowPlayingSeconds"), {10320, 2100, 495, 345});
    txtNowPlayingSeconds->setAlignment(Qt::AlignRight);
    lblSeconds = AddLabel(QStringLiteral("lblSeconds"), QStringLiteral("lblSeconds2"), QStringLiteral("Seconds"),
                          {10860, 2100, 1200, 450});
    lblWait.FitOneLine();
    lblSeconds.FitOneLine();
    chkShowGenre = check(QStringLiteral("chkShowGenre"), 3000, QStringLiteral("Show Genre On Now Playing Screen?"),
                         {3000, 3030, 7200, 375});
    chkShowYear = check(QStringLiteral("chkShowYear"), 3900, QStringLiteral("Show Year On Now Playing Screen?"),
                        {2985, 3915, 7200, 375});
    chkShowComments = check(QStringLiteral("chkShowComments"), 4800,
                            QStringLiteral("Show Comments On Now Playing Screen?"), {3000, 4800, 7200, 375});
    chkShowRatings = check(QStringLiteral("chkShowRatings"), 5700,
                           QStringLiteral("Display Thumbs Up/Thumbs Down Ratings Buttons On Now Playing Screen?"),
                           {3000, 5640, 7125, 750});
    chkShowUpNext = check(QStringLiteral("chkShowUpNext"), 6720, QStringLiteral("Show Song Up Next On Now Playing Screen?"),
                          {3000, 6720, 7200, 540});
    // The other checks need no handler of their own here, as their state is read when the page is
    // saved.
    connect(chkShowNowPlaying, &QAbstractButton::clicked, this, &frmOptionsNowPlaying::chkShowNowPlaying_Click);
    // Wrapped in a lambda that drops the bool result, which matters only to direct callers.
    connect(cmdSave, &QAbstractButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmOptionsNowPlaying::LoadValues()
{
    SetButtonValue(chkShowNowPlaying, gblnNowPlayingScreen);
    // Zero counts as not set and becomes 30. The change is made in the shared value at once, but
    // reaches the settings file only through a save.
    if (gintNowPlayingSeconds == 0)
        gintNowPlayingSeconds = 30;
    txtNowPlayingSeconds->setText(QString::number(gintNowPlayingSeconds));
    // Called directly so that the seconds box and its two labels match the state just loaded,
    // without waiting for a press.
    chkShowNowPlaying_Click();
    // Each entry ties a check to its settings key and its global flag. The same five entries are
    // listed again in cmdOK_Click, and the two lists must agree, or a check would be loaded from
    // one setting and saved to another.
    ShowBoundChecks({{chkShowGenre, "ShowNowPlayingGenre", &gblnShowNowPlayingGenre},
                     {chkShowYear, "ShowNowPlayingYear", &gblnShowNowPlayingYear},
                     {chkShowComments, "ShowNowPlayingComments", &gblnShowNowPlayingComments},
                     {chkShowRatings, "ShowRatings", &gblnShowRatings},
                     {chkShowUpNext, "ShowUpNext", &gblnShowUpNext}});
}

// Switches the seconds box and the words around it on or off with the main check. The number stays
// in the box while it is off.
void frmOptionsNowPlaying::chkShowNowPlaying_Click()
{
    const bool on = IsPressed(chkShowNowPlaying);
    SetBoxLive(txtNowPlayingSeconds, on);
    lblWait.SetLive(on);
    lblSeconds.SetLive(on);
    PlayerActivity(true);
}

bool frmOptionsNowPlaying::cmdOK_Click()
{
    // Checked even when the main check is off, since the number is stored either way. An empty
    // result ends the save before any setting is written.
    const auto seconds = CheckTypedSetting(txtNowPlayingSeconds->text(), QStringLiteral("Seconds"), NumberRounding::Down,
                                           QStringLiteral("NowPlayingSeconds"));
    if (!seconds)
        return false;
    // Used twice below: first to make the writes, then, once they are stored, to bring the flags
    // up to date. The entries hold pointers to the flags, not copies of their values.
    const std::vector<BoundCheck> checks = {{chkShowGenre, "ShowNowPlayingGenre", &gblnShowNowPlayingGenre},
                                            {chkShowYear, "ShowNowPlayingYear", &gblnShowNowPlayingYear},
                                            {chkShowComments, "ShowNowPlayingComments", &gblnShowNowPlayingComments},
                                            {chkShowRatings, "ShowRatings", &gblnShowRatings},
                                            {chkShowUpNext, "ShowUpNext", &gblnShowUpNext}};
    SettingWrites writes = {{QStringLiteral("NowPlayingScreen"), SettingText(IsPressed(chkShowNowPlaying))},
                            {QStringLiteral("NowPlayingSeconds"), QString::number(*seconds)}};
    // Appended to the same batch, so the page makes a single store call with a single answer to
    // act on.
    for (auto& write : BoundCheckWrites(checks))
        writes.push_back(std::move(write));
    // Stored first: the player shows nothing the settings file refused.
    if (!StoreOptionSettings(writes))
        return false;
    gblnNowPlayingScreen = IsPressed(chkShowNowPlaying);
    gintNowPlayingSeconds = *seconds;
    // Has to come before the views are told, because ShowRatings below is handed gblnShowRatings,
    // one of the flags bound in this list.
    ApplyBoundChecks(checks);
    // The now-playing views draw again with the new choices; the rating
    // controls follow the flag now, whichever way the screen is shown next.
    NowPlaying().Publish();
    if (NowPlayingScreenView* nowPlaying = ScreenOf<NowPlayingScreenView>())
        nowPlaying->ShowRatings(gblnShowRatings);
    PlayerActivity(true);
    return true;
}
