/*
 * Builds the general options page largely from the GeneralToggles table and takes its choices to
 * the settings and the running player. LoadValues fills the controls from the globals. Clicks
 * change only the look of the page and two flags, mblnRestyleButtons and gblnFullScreenChanged,
 * which wait for the save. cmdSave_Click checks both typed numbers, stores everything, applies the
 * values and then uses the flags to decide on the costlier redraws. The three panes share one
 * place on the page, and cmdFrame_Click slides the chosen one in before hiding the others.
 */
#include "player/options/frmOptionsGeneral.h"

#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "common/SystemInfo.h"
#include "common/cToolTip.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/PlayerInput.h"
#include "player/options/GeneralOptions.h"
#include "player/options/OptionNumbers.h"
#include "player/options/OptionPages.h"
#include "player/options/OptionsState.h"
#include "player/playback/PlaybackController.h"
#include "player/queue/QueueTable.h"
#include "player/shell/ArtistsScreen.h"
#include "player/shell/ProgramServices.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/modMDIHost.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <optional>

namespace {

// The two option frames' back colour: the skin's ScrollbarColor, else (no
// such colour in the skin) the artist screen's letter slider; a colour that
// is no number leaves the frames as built.
std::optional<qint64> GroupFrameColor(const QString& scrollbarColor)
{
    if (scrollbarColor.isEmpty()) {
        // With neither a skin colour nor an artist screen the answer is empty, and SkinPageButtons
        // then leaves the palettes alone.
        if (const ArtistsScreen* artists = ScreenOf<ArtistsScreen>())
            return artists->LetterSliderBackColor();
        return std::nullopt;
    }
    bool ok = false;
    // toLongLong reads plain decimal here: "255" is taken, while "#FF0000" clears ok and gives no
    // colour.
    const qint64 colour = scrollbarColor.toLongLong(&ok);
    return ok ? std::optional<qint64>(colour) : std::nullopt;
}

// Makes a strip 4800 wide, exactly enough for the two buttons of 2400 that BuildPanes puts side by
// side in it.
QWidget* MakeGroup(QWidget* parent, const QString& name, int top)
{
    auto* frame = new QWidget(parent);
    frame->setObjectName(name);
    frame->setGeometry(TwipsRect(4140, top, 4800, 615));
    // Without this a plain child widget does not paint its palette's Window colour, and the colour
    // set in SkinPageButtons would not show.
    frame->setAutoFillBackground(true);
    return frame;
}

} // namespace

frmOptionsGeneral::frmOptionsGeneral(QWidget* parent)
    : OptionPage(parent, {.form = QStringLiteral("frmOptionsGeneral"),
                          .backButton = QStringLiteral("cmdBack1"),
                          .saveButton = QStringLiteral("cmdSave"),
                          .saveTwips = {9720, 8100, 2925, 615},
                          .title = QStringLiteral("General Options"),
                          .titleTwips = {2235, 420, 9135, 600}})
{
    BuildPanes();
    connect(cmdSave, &QAbstractButton::clicked, this, [this] { cmdSave_Click(); });
}

void frmOptionsGeneral::BuildPanes()
{
    // Slot 0 is filler in both tables, so pane numbers 1 to 3 index them directly.
    static const char* const kPaneNames[] = {"", "picDisplayOptions", "picBehaviorOptions", "picSoundOptions"};
    static const int kFrameTops[] = {0, 1620, 3990, 6360};
    for (int i = 1; i <= 3; ++i) {
        panes[size_t(i)] = AddPane(QString::fromLatin1(kPaneNames[i]));
        cmdFrame[size_t(i)] = AddButton(QStringLiteral("cmdFrame%1").arg(i), QString(), {480, kFrameTops[i], 1995, 2310});
        connect(cmdFrame[size_t(i)], &QAbstractButton::clicked, this, [this, i] { cmdFrame_Click(i); });
    }
    // Second names for the same three widgets. They must be set before the boxes and labels
    // further down, which are created as their children.
    picDisplayOptions = panes[1];
    picBehaviorOptions = panes[2];
    picSoundOptions = panes[3];

    // Each table row supplies its pane, position, caption and index. The index is the key in both
    // maps, so the numbers tested elsewhere in this class are table indexes and not positions in
    // the table.
    for (const GeneralToggle& toggle : GeneralToggles()) {
        QWidget* pane = panes[size_t(toggle.pane)];
        const int index = toggle.index;
        cmdGeneral[index] = AddCheck(QStringLiteral("cmdGeneral%1").arg(index), {toggle.leftTwips, toggle.topTwips, 450, 450}, pane);
        // The index is captured by value, since the local variable ends with this pass of the
        // loop.
        connect(cmdGeneral[index], &QAbstractButton::clicked, this, [this, index] { cmdGeneral_Click(index); });
        // Left-column captions that share their row with a right-column toggle wrap before it.
        const bool sharedRow = toggle.pane == 1 && toggle.leftTwips == 180 && toggle.topTwips <= 1620;
        // The first match wins. A toggle at left 180 has its caption at 690: for 6 the width 6180
        // then ends at 6870, just before the days box at 6900, and for 13 the width 2700 ends at
        // 3390, just before "Start Fade At" at 3420. A shared row ends at 690 + 3900 = 4590.
        const int width = index == 6 ? 6180 : index == 13 ? 2700 : toggle.leftTwips > 180 ? 4600 : sharedRow ? 3900 : 9200;
        lblGeneral[index] = AddLabel(QStringLiteral("lblGeneral%1").arg(index), QStringLiteral("lblGeneralShadow%1").arg(index),
                                     QString::fromLatin1(toggle.caption),
                                     {toggle.leftTwips + 510, toggle.topTwips + 45, width, 600}, 11.25, kOptionLive, 30, pane);
    }
    // Overrides the width chosen in the loop for this one caption. Both layers need the same size
    // so that their text wraps alike. The table must contain a toggle 16, because [] on the map
    // would otherwise insert a label that has no widgets.
    lblGeneral[16].front->resize(TwipsToPixels(5800), lblGeneral[16].front->height());
    lblGeneral[16].shadow->resize(TwipsToPixels(5800), lblGeneral[16].shadow->height());

    txtDisplayNewDays = new QLineEdit(picDisplayOptions);
    txtDisplayNewDays->setObjectName(QStringLiteral("txtDisplayNewDays"));
    txtDisplayNewDays->setGeometry(TwipsRect(6900, 4320, 495, 300));
    lblDaysAgo = AddLabel(QStringLiteral("lblDaysAgo"), QStringLiteral("lblDaysAgo2"), QStringLiteral("Days Ago"),
                          {7500, 4305, 1500, 400}, 11.25, kOptionLive, 30, picDisplayOptions);
    // This label, the box at 5040 and the label at 5640 read as one sentence across the row, so
    // they have to be moved together.
    lblStartFade = AddLabel(QStringLiteral("lblStartFade"), QStringLiteral("lblStartFade2"), QStringLiteral("Start Fade At "),
                            {3420, 2535, 1600, 400}, 11.25, kOptionLive, 30, picBehaviorOptions);
    txtCrossFadeSecs = new QLineEdit(picBehaviorOptions);
    txtCrossFadeSecs->setObjectName(QStringLiteral("txtCrossFadeSecs"));
    txtCrossFadeSecs->setGeometry(TwipsRect(5040, 2550, 495, 300));
    lblFadeSeconds = AddLabel(QStringLiteral("lblFadeSeconds"), QStringLiteral("lblFadeSeconds2"),
                              QStringLiteral("Seconds   (Only Applies To MP3 Files)"), {5640, 2535, 4300, 400}, 11.25,
                              kOptionLive, 30, picBehaviorOptions);

    // The labels returned here are not kept, since nothing on this page changes their look later.
    AddLabel(QStringLiteral("lblAlbumCovers"), QStringLiteral("lblAlbumCovers2"), QStringLiteral("CD Cover Screens Should Display:"),
             {180, 4920, 3900, 600}, 11.25, kOptionLive, 30, picDisplayOptions);
    AddLabel(QStringLiteral("lblOrderBy"), QStringLiteral("lblOrderBy2"), QStringLiteral("By Default, List Songs:"),
             {180, 5700, 3900, 400}, 11.25, kOptionLive, 30, picDisplayOptions);
    fraAlbumCovers = MakeGroup(picDisplayOptions, QStringLiteral("fraAlbumCovers"), 4860);
    fraOrderBy = MakeGroup(picDisplayOptions, QStringLiteral("fraOrderBy"), 5580);
    // Positions are relative to the group frame, so the second button of each pair starts at 2400,
    // the first one's right edge.
    cmdAlbumCovers[1] = AddButton(QStringLiteral("cmdAlbumCovers1"), QStringLiteral("12 CD Covers At A Time"), {0, 0, 2400, 615}, fraAlbumCovers);
    cmdAlbumCovers[2] = AddButton(QStringLiteral("cmdAlbumCovers2"), QStringLiteral("4 CD Covers With Song Listings"), {2400, 0, 2400, 615}, fraAlbumCovers);
    cmdOrderBy[1] = AddButton(QStringLiteral("cmdOrderBy1"), QStringLiteral("By Track #"), {0, 0, 2400, 615}, fraOrderBy);
    cmdOrderBy[2] = AddButton(QStringLiteral("cmdOrderBy2"), QStringLiteral("Alphabetically"), {2400, 0, 2400, 615}, fraOrderBy);
    cmdNewVersion = AddButton(QStringLiteral("cmdNewVersion"), QStringLiteral("Check For New Version  NOW"),
                              {6240, 4020, 3000, 615}, picBehaviorOptions);
    connect(cmdNewVersion, &QAbstractButton::clicked, this, &frmOptionsGeneral::cmdNewVersion_Click);
    // lower() puts frmMain beneath its sibling widgets, so it cannot cover those built above.
    frmMain->lower();
}

void frmOptionsGeneral::SkinPageButtons()
{
    for (QWidget* container : {static_cast<QWidget*>(picBehaviorOptions), picDisplayOptions, picSoundOptions,
                               fraAlbumCovers, fraOrderBy})
        abmContainerSubclass(container);
    static const char* const kPictures[] = {"", "OptionsGeneralDisplay.bmp", "OptionsGeneralBehavior.bmp",
                                            "OptionsGeneralSound.bmp"};
    for (int i = 1; i <= 3; ++i) {
        // A fresh set of values for each button, so nothing set for one carries over to the next.
        ButtonSkinValues look;
        look.borderWidth = 2;
        look.fontSize = 11;
        look.shadowMode = gintShadowMode;
        look.style = 1;
        SkinRectangleButton(this, cmdFrame[size_t(i)], look, {.subclass = true, .buttonType = 4});
        const QString picture = ProgramFile(QStringLiteral("Images\\") + QString::fromLatin1(kPictures[i]));
        // All three states get the same picture, so the image stays put while the mouse is over
        // the button or pressing it.
        for (const ButtonState state : {ButtonState::Normal, ButtonState::MouseOver, ButtonState::Pressed})
            cmdFrame[size_t(i)]->setPictureFile(state, picture);
    }
    if (const std::optional<qint64> colour = GroupFrameColor(ReadSkinSetting(gstrActiveSkin, QStringLiteral("ScrollbarColor")))) {
        for (QWidget* frame : {fraAlbumCovers, fraOrderBy}) {
            QPalette palette = frame->palette();
            palette.setColor(QPalette::Window, FromWinColor(*colour));
            frame->setPalette(palette);
        }
    }
    // Skins one button inside the container passed as parent, which in each call below is the one
    // the button was created in. The caption comes from the button's own text, so wording is
    // changed in BuildPanes and nowhere else.
    const auto skin = [this](SkinnedButton* button, QWidget* parent, int kind, int size) {
        ButtonSkinValues look;
        look.caption = button->text();
        look.borderWidth = gintRectBorderWidth;
        look.fontSize = size;
        look.shadowMode = gintShadowMode;
        look.style = 5;
        SkinRectangleButton(parent, button, look, {.subclass = true, .buttonType = kind});
    };
    skin(cmdAlbumCovers[1], fraAlbumCovers, 4, 8);
    skin(cmdAlbumCovers[2], fraAlbumCovers, 4, 8);
    skin(cmdOrderBy[1], fraOrderBy, 4, 9);
    skin(cmdOrderBy[2], fraOrderBy, 4, 9);
    skin(cmdNewVersion, picBehaviorOptions, 0, 9);
    for (QWidget* pane : {picDisplayOptions, picBehaviorOptions, picSoundOptions})
        SetPanePicture(pane, SkinFile(QStringLiteral("Background.jpg")));
}

void frmOptionsGeneral::LoadValues()
{
    // Freshly loaded values owe no restyle; from here on only a click on one of the toggles listed
    // in cmdGeneral_Click raises the flag.
    mblnRestyleButtons = false;
    SetNewOptionCheckBoxes();
    const QScreen* screen = QApplication::primaryScreen();
    // Toggle 1 is greyed but keeps its value, and cmdSave_Click still reads and stores it. Without
    // a primary screen the height cannot be tested and the toggle is left as it is.
    if (screen && FullScreenToggleLocked(gintResolutionClass, screen->geometry().height())) {
        cmdGeneral[1]->setEnabled(false);
        lblGeneral[1].SetLive(false);
    }
}

void frmOptionsGeneral::SetNewOptionCheckBoxes()
{
    // Each row points at the global it shows, so a toggle added to the table is loaded here
    // without further code.
    for (const GeneralToggle& toggle : GeneralToggles())
        SetButtonValue(cmdGeneral[toggle.index], *toggle.variable);
    // Zero counts as not set. The global itself becomes 30, not just the text, so the player sees
    // 30 even if the page is left without saving.
    if (gintDisplayNewDays == 0)
        gintDisplayNewDays = 30;
    txtDisplayNewDays->setText(QString::number(gintDisplayNewDays));
    SetDaysBoxLook(gblnDisplayNew, true);
    // One flag sets the two buttons to opposite values, so exactly one is on. Saving reads back
    // button 1 alone.
    cmdOrderBy[1]->setValue(gblnListByTrack ? 1 : 0);
    cmdOrderBy[2]->setValue(gblnListByTrack ? 0 : 1);
    cmdAlbumCovers[1]->setValue(gblnAlbumCovers12 ? 1 : 0);
    cmdAlbumCovers[2]->setValue(gblnAlbumCovers12 ? 0 : 1);
    // The same rule as for the days: a zero turns into 10 in the global as well as in the box.
    if (gintCrossFadeSeconds == 0)
        gintCrossFadeSeconds = 10;
    txtCrossFadeSecs->setText(QString::number(gintCrossFadeSeconds));
    SetSecondsBoxLook(gblnCrossFade, true);
}

// Toggle 6's own caption dims together with the box, because the caption, the number and "Days
// Ago" form one sentence.
void frmOptionsGeneral::SetDaysBoxLook(bool live, bool focus)
{
    lblGeneral[6].SetLive(live);
    lblDaysAgo.SetLive(live);
    SetBoxLive(txtDisplayNewDays, live, true);
    // Focus moves only when the page is visible, so filling a hidden page does not ask for it.
    if (live && focus && isVisible())
        txtDisplayNewDays->setFocus();
}

// Unlike the days box, this leaves the caption of its toggle, 13, untouched and changes only the
// two labels around the number.
void frmOptionsGeneral::SetSecondsBoxLook(bool live, bool focus)
{
    lblStartFade.SetLive(live);
    lblFadeSeconds.SetLive(live);
    SetBoxLive(txtCrossFadeSecs, live, false);
    if (live && focus && isVisible())
        txtCrossFadeSecs->setFocus();
}

// Marks the Display button as chosen while all panes stay hidden; AfterSlideIn then shows the
// matching pane.
void frmOptionsGeneral::Prepare()
{
    cmdFrame[1]->setValue(1);
    cmdFrame[2]->setValue(0);
    cmdFrame[3]->setValue(0);
    for (int i = 1; i <= 3; ++i)
        panes[size_t(i)]->hide();
}

void frmOptionsGeneral::AfterSlideIn()
{
    // Only x is set, so the pane keeps the height at which it was placed.
    picDisplayOptions->move(TwipsToPixels(kPaneLeft), picDisplayOptions->y());
    picDisplayOptions->show();
}

void frmOptionsGeneral::BeforeSlideOut()
{
    for (int i = 1; i <= 3; ++i) {
        cmdFrame[size_t(i)]->hide();
        panes[size_t(i)]->hide();
    }
}

void frmOptionsGeneral::cmdFrame_Click(int index)
{
    // Guards the arrays: slot 0 is null and there is no slot 4.
    if (index < 1 || index > 3)
        return;
    QWidget* pane = panes[size_t(index)];
    if (gblnAnimateScreens) {
        // Pane 1 starts to the right of its resting place, at 10580, and panes 2 and 3 start to
        // the left, at -10580. Raising it lets it slide over the old pane, which is still showing.
        pane->move(TwipsToPixels(index == 1 ? 10580 : -10580), pane->y());
        pane->raise();
        pane->show();
        repaint();
        for (const int left : PaneSlidePositions(index)) {
            pane->move(TwipsToPixels(left), pane->y());
            // repaint draws at once. The loop does not return to the event loop between steps, so
            // a queued update would show only the last position.
            pane->repaint();
        }
    }
    // Sets the resting place with or without animation, so the end does not depend on the last
    // slide position.
    pane->move(TwipsToPixels(kPaneLeft), pane->y());
    pane->show();
    // Done last so that the old pane remains as the backdrop during the slide.
    for (int i = 1; i <= 3; ++i)
        if (i != index)
            panes[size_t(i)]->hide();
    PlayerActivity(true);
}

void frmOptionsGeneral::cmdGeneral_Click(int index)
{
    const bool on = IsPressed(cmdGeneral[index]);
    // Both flags record that a toggle was touched, not that its value differs: clicking it on and
    // off again still leaves the flag set for the save.
    if (index == 1)
        gblnFullScreenChanged = true;
    if (index == 2 || index == 4 || index == 17 || index == 18)
        mblnRestyleButtons = true;
    if (index == 6)
        SetDaysBoxLook(on, true);
    if (index == 13)
        SetSecondsBoxLook(on, true);
    PlayerActivity(true);
}

bool frmOptionsGeneral::cmdSave_Click()
{
    // Both numbers are checked before any value is collected, so a refusal of either leaves
    // settings and globals as they were.
    const std::optional<int> days = CheckTypedSetting(txtDisplayNewDays->text(), QStringLiteral("Days Ago"),
                                                      NumberRounding::Down, QStringLiteral("DisplayNewDays"));
    if (!days)
        return false;
    const std::optional<int> seconds = CheckTypedSetting(txtCrossFadeSecs->text(), QStringLiteral("Start Fade At"),
                                                         NumberRounding::Down, QStringLiteral("CrossFadeSeconds"));
    if (!seconds)
        return false;

    GeneralValues values;
    for (const GeneralToggle& toggle : GeneralToggles())
        values.toggles[toggle.index] = IsPressed(cmdGeneral[toggle.index]);
    values.displayNewDays = *days;
    values.crossFadeSeconds = *seconds;
    values.listByTrack = IsPressed(cmdOrderBy[1]);
    values.albumCovers12 = IsPressed(cmdAlbumCovers[1]);
    // Stored first: a save the settings file cannot take has said why, and
    // the player shows nothing it did not store. The page keeps the choices
    // for another try.
    if (SaveSettings(GeneralSettingWrites(values)) == SettingsSave::NotStored) {
        // The two change flags are left set on this path, so a retry that succeeds still redraws
        // the frame and restyles.
        PlayerActivity(true);
        return false;
    }
    if (!IsPressed(cmdGeneral[3]) && gobjToolTip)
        gobjToolTip->Destroy();
    // Everything below depends on this having run: the later steps read the globals, such as
    // gblnCrossFade, and not the local values.
    ApplyGeneralValues(values);
    FollowSaveQueueSetting();

    ApplyMDIHostVisibility();
    // The window frame is redone only after a click on toggle 1. The flag is a global, so it has
    // to be cleared here or the next save would repeat the work.
    if (gblnFullScreenChanged) {
        if (auto* services = ScreenOf<ProgramServices>())
            services->DisplayWindowFrame();
        gblnFullScreenChanged = false;
    }
    if (mblnRestyleButtons)
        Restyle();
    ThePlaybackController().SetCrossfadeEnabled(gblnCrossFade);
    mblnRestyleButtons = false;
    PlayerActivity(true);
    ClearStatus();
    return true;
}

void frmOptionsGeneral::Restyle()
{
    // Lets waiting paints through but holds back mouse and key input, so the user cannot start a
    // second save in the middle of the restyle.
    const auto letEventsRun = [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    letEventsRun();
    RunRestyleStep(RestyleStep::MainWindow);
    RunRestyleStep(RestyleStep::OptionsMenu);
    for (int i = 1; i <= 3; ++i)
        ApplyCaseAndSounds(cmdFrame[size_t(i)], false);
    // Covers every toggle through the map; the buttons outside it must be named in the list below,
    // so a new one has to be added there.
    for (const auto& [index, toggle] : cmdGeneral)
        ApplyCaseAndSounds(toggle, false);
    for (SkinnedButton* button : {cmdBack, cmdAlbumCovers[1], cmdAlbumCovers[2], cmdOrderBy[1], cmdOrderBy[2],
                                  cmdNewVersion, cmdSave})
        ApplyCaseAndSounds(button, false);
    // Gives the page a chance to show its new look before the work on the other screens begins,
    // and again between artists and albums.
    letEventsRun();
    RunRestyleStep(RestyleStep::Artists);
    letEventsRun();
    for (RestyleStep step : {RestyleStep::Albums, RestyleStep::Albums3, RestyleStep::AlbumsCaptions,
                             RestyleStep::Albums3Captions})
        RunRestyleStep(step);
}

void frmOptionsGeneral::cmdNewVersion_Click()
{
    if (auto* services = ScreenOf<ProgramServices>())
        services->CheckForNewVersion();
    PlayerActivity(true);
}
