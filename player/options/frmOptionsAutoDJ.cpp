/*
 * Runs the page on which the operator picks a song source, an idle time, a volume and whether
 * random mode uses the same choice. The constructor builds the controls, LoadAutoDJSettings fills
 * them from the globals, and SetAutoDJControls decides which are live. Changes take hold at
 * different moments: the enable, random and source buttons set their globals on the click, the
 * volume is stored once the slider settles, and cmdOK_Click checks and stores the other values.
 * Both storing paths call SaveSettings before they apply the values.
 */
#include "player/options/frmOptionsAutoDJ.h"

#include "common/Globals.h"
#include "common/ProgramContext.h"
#include "common/LibraryNames.h"
#include "common/PlayerSettings.h"
#include "common/SettingRanges.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "player/base/PlayerInput.h"
#include "player/options/AutoDJOptions.h"
#include "player/options/OptionNumbers.h"
#include "player/options/OptionPages.h"
#include "player/options/OptionsState.h"
#include "player/shell/ProgramServices.h"
#include "player/base/ScreenInterface.h"
#include "player/base/Prompts.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QSlider>

namespace {

// Selects the entry equal to the text, else the first entry (or none).
void SelectOrFirst(QComboBox* list, const QString& text)
{
    const int found = list->findText(text, Qt::MatchExactly);
    // An empty list gets -1, which clears the selection. A filled list always ends with an entry
    // selected, even when the stored text is no longer in it.
    list->setCurrentIndex(found >= 0 ? found : (list->count() > 0 ? 0 : -1));
}

// Selects the entry equal to the trimmed text; none when there is none.
void SelectOrNone(QComboBox* list, const QString& text)
{
    // Trimming lets a stored " Rock " find "Rock". findText gives -1 when nothing matches, and
    // setCurrentIndex takes that as no selection, so a genre that has gone is not replaced by a
    // different one.
    list->setCurrentIndex(text.isEmpty() ? -1 : list->findText(text.trimmed(), Qt::MatchExactly));
}

void AddLine(QWidget* parent, int left, int right, int y)
{
    auto* line = new QFrame(parent);
    // A twip is 1/1440 inch, so 15 twips are one pixel at 96 dpi. The added pixel of height keeps
    // the line visible even if scaling brings the height down to nothing.
    line->setGeometry(TwipsRect(left, y, right - left, 15).adjusted(0, 0, 0, 1));
    line->setStyleSheet(QStringLiteral("background: white;"));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace

namespace {

// The page's controls in the order they are built.
using Row = OptionControl<frmOptionsAutoDJ>;
using P = frmOptionsAutoDJ;

// The rows hold pointers to members of the page class, not to controls, so one static table can
// serve each page object. The members are filled when AddControls runs with that page, which must
// happen before anything uses them.
const std::vector<Row>& AutoDJTopRows()
{
    static const std::vector<Row> rows = {
        Row{.check = &P::cmdAutoDJEnable, .name = "cmdAutoDJEnable", .twips = {2160, 960, 450, 450},
            .click = &P::cmdAutoDJEnable_Click},
        Row{.label = &P::lblEnable, .name = "Label48", .shadow = "Label6", .text = "Enable Auto DJ?",
            .twips = {2700, 1020, 2100, 315}, .points = 12},
        Row{.label = &P::lblAutoDJ1, .name = "lblAutoDJ1", .shadow = "Label5", .text = "Play Random Song After",
            .twips = {5520, 1020, 3015, 375}, .points = 12, .colour = kOptionOff},
        Row{.box = &P::txtAutoDJMins, .name = "txtAutoDJMins", .twips = {8640, 960, 495, 405}},
        Row{.label = &P::lblAutoDJ2, .name = "lblAutoDJ2", .shadow = "Label4", .text = "Minutes Of Inactivity",
            .twips = {9240, 1020, 2670, 375}, .points = 12, .colour = kOptionOff},
        Row{.label = &P::lblAutoDJSelect, .name = "lblAutoDJSelect", .shadow = "Label7",
            .text = "Select Random Songs From:", .twips = {720, 1500, 3495, 315}, .points = 12, .colour = kOptionOff},
    };
    return rows;
}

// The lists and the playlist box sit 45 twips below the top of their source button. Button 3 is in
// row 5, at 1860 + 600 * 5 = 4860, and txtAutoDJPlaylist is at 4905, so a change to the button
// spacing in the constructor needs the same change here.
const std::vector<Row>& AutoDJPoolRows()
{
    static const std::vector<Row> rows = {
        Row{.label = &P::lblCurrentLibrary, .name = "lblCurrentLibrary", .shadow = "lblCurrentLibrary2",
            .text = "Current Music Library", .twips = {4320, 1980, 3495, 315}, .points = 12, .colour = kOptionOff},
        Row{.label = &P::lblDisplayNew, .name = "lblDisplayNew", .shadow = "Label11",
            .text = "Songs Added To The Current Music Library Less Than", .twips = {4320, 2580, 6495, 345},
            .points = 12, .colour = kOptionOff},
        Row{.box = &P::txtDisplayNewDays, .name = "txtDisplayNewDays", .twips = {10890, 2520, 480, 405}},
        Row{.label = &P::lblDisplayNew2, .name = "lblDisplayNew2", .shadow = "Label10", .text = "Days Ago",
            .twips = {11400, 2580, 1200, 315}, .points = 12, .colour = kOptionOff},
        Row{.list = &P::lstAutoDJLibraries, .name = "lstAutoDJLibraries", .twips = {4320, 3105, 8220, 465}},
        Row{.list = &P::lstAutoDJGenres, .name = "lstAutoDJGenres", .twips = {4320, 3705, 8220, 465}},
        Row{.list = &P::lstAutoDJArtists, .name = "lstAutoDJArtists", .twips = {4320, 4305, 8220, 465}},
        Row{.box = &P::txtAutoDJPlaylist, .name = "txtAutoDJPlaylist", .twips = {4320, 4905, 7635, 465}},
        Row{.button = &P::cmdAutoDJPlaylist, .name = "cmdAutoDJPlaylist", .text = "...",
            .twips = {12060, 4905, 465, 465}, .click = &P::cmdAutoDJPlaylist_Click},
        Row{.list = &P::lstAutoDJYears, .name = "lstAutoDJYears", .twips = {4320, 5505, 2835, 465}},
        Row{.list = &P::lstAutoDJDecades, .name = "lstAutoDJDecades", .twips = {4320, 6105, 2835, 465}},
        Row{.check = &P::cmdAutoDJContinuous, .name = "cmdAutoDJContinuous", .twips = {7680, 5520, 450, 450}},
        Row{.label = &P::lblAutoDJContinuous, .name = "lblAutoDJContinuous", .shadow = "Label9",
            .text = "Play Songs Continuously Once Auto DJ Is Invoked?  (Otherwise Songs Will Be Selected And "
                    "Played Only At The Inactivity Interval Specified Above)",
            .twips = {8220, 5520, 4500, 1200}, .points = 9.75, .colour = kOptionOff},
    };
    return rows;
}

// The constructor builds the slider between the pool rows and these. Qt's default tab order
// follows the order of construction, so merging the tables would change how Tab moves through the
// page.
const std::vector<Row>& AutoDJRandomRows()
{
    static const std::vector<Row> rows = {
        Row{.check = &P::cmdRandomUseAutoDJ, .name = "cmdRandomUseAutoDJ", .twips = {720, 7500, 450, 450},
            .click = &P::cmdRandomUseAutoDJ_Click},
        Row{.label = &P::lblRandomUse, .name = "Label3", .shadow = "Label8",
            .text = "Use These Settings For Random Mode?  (If Left Unchecked, Songs Will Be Selected From The "
                    "Entire Current Music Library When Random Mode Is Turned On)",
            .twips = {1260, 7470, 11100, 555}, .points = 9.75},
    };
    return rows;
}

} // namespace

frmOptionsAutoDJ::frmOptionsAutoDJ(QWidget* parent)
    : OptionPage(parent, {.form = QStringLiteral("frmOptionsAutoDJ"),
                          .backButton = QStringLiteral("cmdBack5"),
                          .saveTwips = {9690, 8145, 2925, 615},
                          .title = QStringLiteral("Auto DJ"),
                          .titleTwips = {5400, 165, 2400, 555}})
{
    AddControls(this, AutoDJTopRows());
    // Buttons top to bottom: 1, 8, 2, 4, 5, 3, 6, 7.
    static const int kOrder[kAutoDJSources] = {1, 8, 2, 4, 5, 3, 6, 7};
    for (int row = 0; row < kAutoDJSources; ++row) {
        const int n = kOrder[row];
        cmdAutoDJ[size_t(n)] = AddButton(QStringLiteral("cmdAutoDJ%1").arg(n), AutoDJSourceCaption(n),
                                         {720, 1860 + 600 * row, 3510, 545});
        cmdAutoDJ[size_t(n)]->setCheckable(true);
        // n is captured by value because the loop variable no longer exists when a click arrives.
        connect(cmdAutoDJ[size_t(n)], &QAbstractButton::clicked, this, [this, n] { cmdAutoDJ_Click(n); });
    }
    AddControls(this, AutoDJPoolRows());
    sldVol = new QSlider(Qt::Horizontal, this);
    sldVol->setObjectName(QStringLiteral("sldVol"));
    sldVol->setGeometry(TwipsRect(720, 6840, 9135, 420));
    sldVol->setRange(0, 100);
    // Set before valueChanged is connected further down, so building the page does not store a
    // volume.
    sldVol->setValue(50);
    lblVol = AddLabel(QStringLiteral("lblVol"), QStringLiteral("lblVol2"), AutoDJVolumeCaption(50),
                      {9990, 6870, 2700, 315}, 11.25);
    AddControls(this, AutoDJRandomRows());
    // lblAutoDJContinuous and lblRandomUse are not in this list: they hold whole sentences and
    // have boxes tall enough for more than one line.
    for (const ShadowLabel& label : {lblEnable, lblAutoDJ1, lblAutoDJ2, lblAutoDJSelect, lblCurrentLibrary,
                                     lblDisplayNew, lblDisplayNew2, lblVol})
        label.FitOneLine();
    AddLine(this, 2040, 12600, 840);
    AddLine(this, 480, 12600, 6720);
    AddLine(this, 480, 12600, 7380);
    AddLine(this, 480, 12600, 8040);

    // valueChanged keeps the caption current and stores changes made without dragging, such as
    // arrow keys; sliderReleased stores the end of a drag.
    connect(sldVol, &QSlider::valueChanged, this, &frmOptionsAutoDJ::sldVol_Changed);
    connect(sldVol, &QSlider::sliderReleased, this, &frmOptionsAutoDJ::StoreVolume);
    connect(cmdSave, &QAbstractButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmOptionsAutoDJ::SkinPageButtons()
{
    for (int n = 1; n <= kAutoDJSources; ++n) {
        ButtonSkinValues look;
        look.caption = AutoDJSourceCaption(n);
        look.borderWidth = gintRectBorderWidth;
        look.font = gstrCmdArtistsTextFont;
        look.fontSize = gintCmdArtistsTextFontSize;
        look.bold = true;
        look.shadowMode = gintShadowMode;
        look.textColor = QStringLiteral("16777215");
        look.mouseOverColor = QStringLiteral("255");
        look.pressedColor = QStringLiteral("65535");
        look.shape = 0;
        look.style = 5;
        SkinRectangleButton(this, cmdAutoDJ[size_t(n)], look, {.subclass = true, .buttonType = 4});
    }
    SkinPushButton(cmdAutoDJPlaylist, QStringLiteral("..."), true, gintCmdArtistsTextFontSize);
    // The first name that exists wins, so a .bmp is taken before a .jpg. When none exists the
    // slider keeps the stylesheet it has.
    for (const QString& name : {QStringLiteral("SliderBackground.bmp"), QStringLiteral("SliderBackground.jpg"),
                                QStringLiteral("SliderBackground.gif")}) {
        const QString path = SkinFile(name);
        if (QFileInfo::exists(path)) {
            sldVol->setStyleSheet(QStringLiteral("QSlider { border-image: url(%1); }").arg(path));
            break;
        }
    }
}

// The leading :: picks the free function of the same name; without it this method would call
// itself. Each list is filled before its entry is selected, and mode and the two switch flags must
// be current before SetAutoDJControls, which works from them.
void frmOptionsAutoDJ::LoadAutoDJSettings()
{
    ::LoadAutoDJSettings();
    lblCurrentLibrary.SetText(gstrCurrentMusicLibrary);
    lstAutoDJLibraries->clear();
    lstAutoDJLibraries->addItems(ListLibraryTables());
    SelectOrFirst(lstAutoDJLibraries, gstrAutoDJLibrary);
    // Without these services the genre and artist lists stay empty, and SelectOrNone leaves them
    // without a selection.
    auto* services = ScreenOf<ProgramServices>();
    lstAutoDJGenres->clear();
    lstAutoDJArtists->clear();
    if (services) {
        lstAutoDJGenres->addItems(services->GenreList());
        lstAutoDJArtists->addItems(services->ArtistList());
    }
    SelectOrNone(lstAutoDJGenres, gstrAutoDJGenre);
    SelectOrNone(lstAutoDJArtists, gstrAutoDJArtist);
    txtAutoDJPlaylist->setText(gstrAutoDJPlaylist);
    lstAutoDJYears->clear();
    lstAutoDJYears->addItems(MusicYears(gstrCurrentMusicLibrary));
    SelectOrFirst(lstAutoDJYears, gstrAutoDJYear);
    lstAutoDJDecades->clear();
    lstAutoDJDecades->addItems(MusicDecades(gstrCurrentMusicLibrary));
    SelectOrFirst(lstAutoDJDecades, gstrAutoDJDecade);
    txtDisplayNewDays->setText(QString::number(gintAutoDJNewDays));
    txtAutoDJMins->setText(QString::number(gintAutoDJMinutes));
    // The page's own copy of the chosen source. cmdOK_Click saves this value and does not look at
    // which button is pressed.
    mode = gintAutoDJMode;
    {
        // Without the blocker, setValue would run sldVol_Changed and, as nobody is holding the
        // slider, save the volume during a load.
        const QSignalBlocker block(sldVol);
        sldVol->setValue(gintAutoDJVolumeLevel);
    }
    // Reads the slider, not the global, because the slider clamps to its range: a stored 130 shows
    // as 100 in both places.
    lblVol.SetText(AutoDJVolumeCaption(sldVol->value()));
    // The text has changed since the constructor fitted this label, so it is fitted again.
    lblCurrentLibrary.FitOneLine();
    SetButtonValue(cmdAutoDJEnable, gblnAutoDJ);
    SetButtonValue(cmdRandomUseAutoDJ, gblnRandomUseAutoDJ);
    SetButtonValue(cmdAutoDJContinuous, gblnAutoDJContinuous);
    SetAutoDJControls();
}

// Switches off the fields of all sources so that ShowSourceLive can switch on those of one. It has
// to run first; the other way round the chosen field would end up dead.
void frmOptionsAutoDJ::ResetSourceControls()
{
    for (QWidget* box : std::initializer_list<QWidget*>{lstAutoDJLibraries, lstAutoDJGenres, lstAutoDJArtists,
                                                         txtAutoDJPlaylist, lstAutoDJYears, lstAutoDJDecades,
                                                         txtDisplayNewDays})
        SetBoxLive(box, false);
    cmdAutoDJPlaylist->setEnabled(false);
    for (const ShadowLabel& label : {lblCurrentLibrary, lblDisplayNew, lblDisplayNew2})
        label.SetLive(false);
}

// Only switches on, so fields made live earlier stay live unless ResetSourceControls ran before. A
// number outside 1 to 8 changes nothing.
void frmOptionsAutoDJ::ShowSourceLive(int n)
{
    switch (n) {
    case 1: lblCurrentLibrary.SetLive(true); break;
    case 2: SetBoxLive(lstAutoDJLibraries, true); break;
    case 3:
        SetBoxLive(txtAutoDJPlaylist, true);
        cmdAutoDJPlaylist->setEnabled(true);
        break;
    case 4: SetBoxLive(lstAutoDJGenres, true); break;
    case 5: SetBoxLive(lstAutoDJArtists, true); break;
    case 6: SetBoxLive(lstAutoDJYears, true); break;
    case 7: SetBoxLive(lstAutoDJDecades, true); break;
    case 8:
        SetBoxLive(txtDisplayNewDays, true);
        lblDisplayNew.SetLive(true);
        lblDisplayNew2.SetLive(true);
        break;
    default: break;
    }
}

// Brings the whole page in line with the two global flags and mode. Callers must update those
// first, since the state of the buttons is not read here.
void frmOptionsAutoDJ::SetAutoDJControls()
{
    const AutoDJControls state = AutoDJControlState(gblnAutoDJ, gblnRandomUseAutoDJ, mode);
    cmdAutoDJContinuous->setEnabled(state.minutesLive);
    for (const ShadowLabel& label : {lblAutoDJ1, lblAutoDJ2, lblAutoDJContinuous})
        label.SetLive(state.minutesLive);
    SetBoxLive(txtAutoDJMins, state.minutesLive);
    // Focus is requested only on a visible page, so filling the page while it is hidden does not
    // move it.
    if (state.minutesLive && isVisible())
        txtAutoDJMins->setFocus();
    lblAutoDJSelect.SetLive(state.sourcesLive);
    ResetSourceControls();
    for (int n = 1; n <= kAutoDJSources; ++n) {
        cmdAutoDJ[size_t(n)]->setEnabled(state.sourcesLive);
        // A pressedSource that matches no n leaves all source buttons released. It is separate
        // from liveSource, which picks the fields to switch on.
        SetButtonValue(cmdAutoDJ[size_t(n)], n == state.pressedSource);
    }
    ShowSourceLive(state.liveSource);
    PlayerActivity(false);
}

void frmOptionsAutoDJ::cmdAutoDJ_Click(int n)
{
    // The global changes on the click, without waiting for the save. The loop below sets the
    // clicked button too, because these buttons are checkable and a click on the pressed one would
    // otherwise release it and leave no source showing.
    gintAutoDJMode = mode = n;
    // One source at a time: the pressed button follows the choice.
    for (int m = 1; m <= kAutoDJSources; ++m)
        SetButtonValue(cmdAutoDJ[size_t(m)], m == n);
    ResetSourceControls();
    ShowSourceLive(n);
    PlayerActivity(true);
}

void frmOptionsAutoDJ::cmdAutoDJEnable_Click()
{
    // The flag is set first because SetAutoDJControls reads gblnAutoDJ, not the button.
    gblnAutoDJ = IsPressed(cmdAutoDJEnable);
    SetAutoDJControls();
    PlayerActivity(true);
}

void frmOptionsAutoDJ::cmdRandomUseAutoDJ_Click()
{
    gblnRandomUseAutoDJ = IsPressed(cmdRandomUseAutoDJ);
    SetAutoDJControls();
    PlayerActivity(true);
}

void frmOptionsAutoDJ::cmdAutoDJPlaylist_Click()
{
    const QString chosen = ChooseOpenFile(this, {.title = QString(),
                                                 .folder = QDir(ProgramFolder()).filePath(QStringLiteral("Playlists")),
                                                 .filter = QStringLiteral("Playlists (*.b4s *.m3u)")})
                               .value_or(QString());
    // A cancelled dialog arrives as an empty string and leaves the old path in place. A chosen
    // file only fills the box; cmdOK_Click stores it.
    if (!chosen.isEmpty())
        txtAutoDJPlaylist->setText(QDir::toNativeSeparators(chosen));
    PlayerActivity(true);
}

void frmOptionsAutoDJ::sldVol_Changed(int value)
{
    lblVol.SetText(AutoDJVolumeCaption(value));
    // While the slider is held only the caption follows. A drag from 20 to 60 may change the
    // caption many times but saves once, on release.
    if (!sldVol->isSliderDown())
        StoreVolume();
}

void frmOptionsAutoDJ::StoreVolume()
{
    PlayerActivity(true);
    // Stored first: Auto DJ plays at no level the settings file refused,
    // and the slider goes back to the level in force.
    if (SaveSettings({{QStringLiteral("AutoDJVolumeLevel"), QString::number(sldVol->value())}})
        == SettingsSave::NotStored) {
        // Blocked because putting the slider back would call sldVol_Changed, which would try the
        // refused save again. The caption therefore has to be set by hand.
        const QSignalBlocker block(sldVol);
        sldVol->setValue(gintAutoDJVolumeLevel);
        lblVol.SetText(AutoDJVolumeCaption(gintAutoDJVolumeLevel));
        return;
    }
    gintAutoDJVolumeLevel = sldVol->value();
}

// Every typed number is checked before anything is stored, so a refused one ends the method with
// neither the file nor the globals changed by it. False means a refused number or a save that was
// not stored.
bool frmOptionsAutoDJ::cmdOK_Click()
{
    const bool autoDJ = IsPressed(cmdAutoDJEnable);
    // The minutes matter only while Auto DJ runs; the days only for source 8.
    std::optional<int> minutes = gintAutoDJMinutes < 1 ? 10 : gintAutoDJMinutes;
    // With Auto DJ off the typed minutes are not read; the value in force is stored again, or 10
    // if that is below 1.
    if (autoDJ)
        minutes = CheckTypedSetting(txtAutoDJMins->text(), QStringLiteral("Minutes Of Inactivity"), NumberRounding::Down,
                                    QStringLiteral("AutoDJMinutes"));
    if (!minutes)
        return false;
    const auto displayDays = CheckTypedSetting(txtDisplayNewDays->text(), QStringLiteral("Days Ago"),
                                               NumberRounding::HalfToEven, QStringLiteral("AutoDJDisplayNewDays"));
    if (!displayDays)
        return false;
    const SettingRange newDaysRange = SettingRangeOf(QStringLiteral("AutoDJNewDays"));
    // The same text is read a second time and rounded down, so the two day values can differ: 7.5
    // gives 8 for displayNewDays, rounded half to even, and 7 for newDays. If this reading yields
    // no number, newDays takes the value of displayNewDays.
    const auto newDays =
        TypedWholeNumber(txtDisplayNewDays->text(), NumberRounding::Down, newDaysRange.minimum, newDaysRange.maximum);
    AutoDJValues values;
    values.autoDJ = autoDJ;
    values.minutes = *minutes;
    values.mode = mode;
    values.library = lstAutoDJLibraries->currentText();
    values.genre = lstAutoDJGenres->currentText();
    values.artist = lstAutoDJArtists->currentText();
    values.playlist = txtAutoDJPlaylist->text();
    values.year = lstAutoDJYears->currentText();
    values.decade = lstAutoDJDecades->currentText();
    values.displayNewDays = *displayDays;
    values.continuous = IsPressed(cmdAutoDJContinuous);
    values.randomUse = IsPressed(cmdRandomUseAutoDJ);
    values.newDays = newDays.value_or(*displayDays);
    // Stored first: the player takes up nothing the settings file refused.
    if (SaveSettings(AutoDJSettingWrites(values)) == SettingsSave::NotStored)
        return false;
    ApplyAutoDJValues(values);
    // Songs are loaded only when Auto DJ or random mode will use them, and after
    // ApplyAutoDJValues, so that the new choice is in force by then.
    if (values.autoDJ || values.randomUse)
        if (auto* services = ScreenOf<ProgramServices>())
            services->LoadAutoDJSongs();
    PlayerActivity(true);
    return true;
}
