/*
 * Builds the ratings options page and carries its four choices between the settings file, the
 * global flags and the controls. LoadValues reads the file into the globals and then sets the
 * controls from them. Clicking a control changes only the page; SaveRatingsOptions reads the
 * controls, stores all four values in one call, and only then updates the globals and the
 * now-playing views. The minimum rating is held as a number from 3 down to -3, while its list
 * works with positions 0 to 6, so two small converters sit between them.
 */
#include "player/options/frmOptionsRatings.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "player/base/PlayerInput.h"
#include "player/options/OptionChecks.h"
#include "player/options/OptionPages.h"
#include "player/playback/NowPlayingModel.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/NowPlayingScreen.h"
#include "skins/SkinButton.h"

#include <QComboBox>

const QStringList& RatingsMinEntries()
{
    static const QStringList entries{QStringLiteral("3 Thumbs Up"),   QStringLiteral("2 Thumbs Up"),
                                     QStringLiteral("1 Thumb Up"),    QStringLiteral("No Rating"),
                                     QStringLiteral("1 Thumb Down"),  QStringLiteral("2 Thumbs Down"),
                                     QStringLiteral("3 Thumbs Down (i.e. Play All Songs)")};
    return entries;
}

// Position and rating always add up to 3, so index 0 gives 3, index 3 gives 0 (No Rating) and
// index 6 gives -3. An index outside the list, such as the -1 of an empty selection, also gives 0.
int RatingsMinValue(int index)
{
    return index >= 0 && index <= 6 ? 3 - index : 0;
}

// The same subtraction backwards: rating -2 gives index 5. The order of RatingsMinEntries must
// stay as it is for both converters to hold.
int RatingsMinIndex(int rating)
{
    return rating >= -3 && rating <= 3 ? 3 - rating : 0;
}

frmOptionsRatings::frmOptionsRatings(QWidget* parent)
    : OptionPage(parent, {.form = QStringLiteral("frmOptionsRatings"),
                          .backButton = QStringLiteral("cmdBack6"),
                          .title = QStringLiteral("Ratings"),
                          .titleTwips = {2235, 495, 9135, 615}})
{
    cmdRatingsDisplay = AddCheck(QStringLiteral("cmdRatingsDisplay"), {3060, 2100, 450, 450});
    AddLabel(QStringLiteral("lblRatingsDisplay"), QStringLiteral("lblRatingsDisplay2"),
             QStringLiteral("Display Thumbs Up/Thumbs Down Ratings Buttons On Now Playing Screen?"), {3720, 1980, 7125, 750});
    cmdRatingsDisplay2 = AddCheck(QStringLiteral("cmdRatingsDisplay2"), {3060, 3180, 450, 450});
    AddLabel(QStringLiteral("lblRatingsTitles"), QStringLiteral("lblRatingsTitles2"),
             QStringLiteral("Display Thumbs Up/Thumbs Down Ratings On Song Title Buttons?"), {3720, 3060, 7125, 750});
    cmdRatingsMin = AddCheck(QStringLiteral("cmdRatingsMin"), {3060, 4320, 450, 450});
    AddLabel(QStringLiteral("lblRatingsMin"), QStringLiteral("lblRatingsMin2"),
             QStringLiteral("When In Random Mode, Do Not Play Any Song With A Rating Lower Than:"), {3720, 4215, 6045, 750});
    cmbRatingsMin = AddList(QStringLiteral("cmbRatingsMin"), {3720, 5100, 6195, 465});
    cmbRatingsMin->addItems(RatingsMinEntries());
    connect(cmdRatingsDisplay, &QAbstractButton::clicked, this, [] { PlayerActivity(true); });
    connect(cmdRatingsDisplay2, &QAbstractButton::clicked, this, [] { PlayerActivity(true); });
    connect(cmdRatingsMin, &QAbstractButton::clicked, this, &frmOptionsRatings::cmdRatingsMin_Click);
    connect(cmdSave, &QAbstractButton::clicked, this, &frmOptionsRatings::SaveRatingsOptions);
}

void frmOptionsRatings::LoadValues()
{
    ReadBooleanSettings({{"ShowRatings", &gblnShowRatings},
                         {"ShowRatingsOnTitleButtons", &gblnShowRatingsOnTitleButtons},
                         {"RatingsMinEnabled", &gblnRatingsMinEnabled}});
    ReadIntegerSettings({{"RatingsMin", &gintRatingsMin}});
    SetButtonValue(cmdRatingsDisplay, gblnShowRatings);
    SetButtonValue(cmdRatingsDisplay2, gblnShowRatingsOnTitleButtons);
    SetButtonValue(cmdRatingsMin, gblnRatingsMinEnabled);
    // The list follows its check box, here at load and again in cmdRatingsMin_Click.
    SetBoxLive(cmbRatingsMin, gblnRatingsMinEnabled);
    cmbRatingsMin->setCurrentIndex(RatingsMinIndex(gintRatingsMin));
}

void frmOptionsRatings::cmdRatingsMin_Click()
{
    SetBoxLive(cmbRatingsMin, IsPressed(cmdRatingsMin));
    // Without a selection the save would turn index -1 into rating 0, a choice the list never
    // showed; selecting the first entry keeps the stored value and the visible one the same.
    if (cmbRatingsMin->currentIndex() < 0)
        cmbRatingsMin->setCurrentIndex(0);
    PlayerActivity(true);
}

bool frmOptionsRatings::SaveRatingsOptions()
{
    PlayerActivity(true);
    const bool minEnabled = IsPressed(cmdRatingsMin);
    // With the minimum switched off, -3 is stored whatever the list shows, so the next load
    // selects the last entry, index 6.
    const int minimum = minEnabled ? RatingsMinValue(cmbRatingsMin->currentIndex()) : -3;
    // Stored first: the screens show no rating choice the settings file refused.
    if (!StoreOptionSettings({{QStringLiteral("ShowRatings"), SettingText(IsPressed(cmdRatingsDisplay))},
                              {QStringLiteral("ShowRatingsOnTitleButtons"), SettingText(IsPressed(cmdRatingsDisplay2))},
                              {QStringLiteral("RatingsMinEnabled"), SettingText(minEnabled)},
                              {QStringLiteral("RatingsMin"), QString::number(minimum)}}))
        return false;
    // The globals change together and only after the store succeeded; a refused save leaves them,
    // and the views drawn from them, as they were.
    gblnShowRatings = IsPressed(cmdRatingsDisplay);
    gblnShowRatingsOnTitleButtons = IsPressed(cmdRatingsDisplay2);
    gblnRatingsMinEnabled = minEnabled;
    gintRatingsMin = minimum;
    // The now-playing views draw again with the new choices; the rating
    // controls follow the flag now, whichever way the screen is shown next.
    NowPlaying().Publish();
    if (NowPlayingScreenView* nowPlaying = ScreenOf<NowPlayingScreenView>())
        nowPlaying->ShowRatings(gblnShowRatings);
    return true;
}
