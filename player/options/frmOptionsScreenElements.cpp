/*
 * Builds the page that chooses which player elements are visible, with its toggles spread over
 * four panes, one shown at a time. The ScreenElements table drives it: the constructor makes one
 * check box per row and files it in m_toggles under its control name, and loading, lookup and
 * saving go through the same names. Clicks change only the check boxes, apart from a question
 * before certain elements are unticked. cmdSave_Click gathers the states, stores them, and then
 * applies them to the host window, the queue screen and the now-playing views.
 */
#include "player/options/frmOptionsScreenElements.h"

#include "common/ErrorReport.h"
#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "player/base/PlayerInput.h"
#include "player/options/OptionChecks.h"
#include "player/options/OptionPages.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/QueueScreenView.h"
#include "player/shell/modMDIHost.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"

#include <QDir>

namespace {

// Yellow with red in the lowest byte and blue in the highest; read as RRGGBB the same number would
// be cyan.
constexpr qint64 kYellow = 0x00FFFF;
// Slot 0 of these three tables is a filler, so that pane numbers 1 to 4 index them directly, as
// they do panes and cmdFrame.
const char* const kPaneNames[] = {"", "picNavigation", "picPlayback", "picQueue", "picOther"};
const char* const kHeadings[] = {"", "Navigation Controls", "Playback Controls", "Queue Controls", "Other Controls"};
const char* const kPanePictures[] = {"", "OptionsNavigation.bmp", "OptionsPlayback.bmp", "OptionsQueue.bmp",
                                     "OptionsOther.bmp"};

} // namespace

frmOptionsScreenElements::frmOptionsScreenElements(QWidget* parent)
    : OptionPage(parent, {.form = QStringLiteral("frmOptionsScreenElements"),
                          .backButton = QStringLiteral("cmdBack3"),
                          .saveButton = QStringLiteral("cmdSave"),
                          .title = QStringLiteral("Screen Elements"),
                          .titleTwips = {2220, 420, 9135, 975}})
{
    lblSubtitle = AddLabel(QStringLiteral("lblSubtitle"), QStringLiteral("lblSubtitle2"),
                           QStringLiteral("Select the Screen Elements you want to be visible in Velmora."),
                           {2580, 1290, 10035, 315}, 11.25, kYellow);
    for (int p = 1; p <= 4; ++p) {
        // Panes must exist before the element loop below, which uses them as parents for the check
        // boxes and captions.
        panes[size_t(p)] = AddPane(QLatin1String(kPaneNames[p]));
        auto heading = AddLabel(QStringLiteral("lblHeading%1").arg(p), QStringLiteral("lblHeadingShadow%1").arg(p),
                                QLatin1String(kHeadings[p]), {3720, 120, 2595, 315}, 11.25, kYellow, 15, panes[size_t(p)]);
        heading.FitOneLine();
        // The frame buttons stand 1800 twips apart and are 1740 high, which leaves a gap of 60:
        // pane 1 starts at 1620, pane 4 at 1620 + 1800 * 3 = 7020.
        cmdFrame[size_t(p)] = AddButton(QStringLiteral("cmdFrame%1").arg(p), QString(), {480, 1620 + 1800 * (p - 1), 1995, 1740});
        connect(cmdFrame[size_t(p)], &QAbstractButton::clicked, this, [this, p] { cmdFrame_Click(p); });
    }
    for (const ScreenElement& element : ScreenElements()) {
        QWidget* pane = panes[size_t(element.pane)];
        const QString name = ScreenElementControl(element);
        SkinnedButton* toggle = AddCheck(name, {element.leftTwips, element.topTwips, 450, 450}, pane);
        m_toggles[name] = toggle;
        // Elements at 360 get a fixed caption width. For others the caption starts at left + 540
        // and the width makes it end at 9975 wherever it starts: with left 5000 it runs from 5540
        // for 4435 twips.
        const int width = element.leftTwips == 360 ? 4500 : 10035 - element.leftTwips - 600;
        AddLabel(QStringLiteral("lbl") + name, QStringLiteral("lblShadow") + name, QLatin1String(element.caption),
                 {element.leftTwips + 540, element.topTwips + 60, width, 600}, 11.25, kOptionLive, 15, pane);
        // Copied into locals so that the click handler holds plain values and no reference into
        // the table.
        const ElementPane p = element.pane;
        const int index = element.index;
        connect(toggle, &QAbstractButton::clicked, this, [this, p, index] { Toggle_Click(p, index); });
    }
    cmdSelectAll = AddButton(QStringLiteral("cmdSelectAll"), QStringLiteral("Select All"), {2640, 8100, 2100, 615});
    cmdSelectNone = AddButton(QStringLiteral("cmdSelectNone"), QStringLiteral("Select None"), {4800, 8100, 2100, 615});
    connect(cmdSelectAll, &QAbstractButton::clicked, this, &frmOptionsScreenElements::cmdSelectAll_Click);
    connect(cmdSelectNone, &QAbstractButton::clicked, this, &frmOptionsScreenElements::cmdSelectNone_Click);
    connect(cmdSave, &QAbstractButton::clicked, this, &frmOptionsScreenElements::cmdSave_Click);
}

// Finds the table row by pane and index, then the button by the row's control name. The
// constructor put each row's button into the map, so at() finds it; a pair that is not in the
// table gives nullptr, which callers have to check.
SkinnedButton* frmOptionsScreenElements::Toggle(ElementPane pane, int index) const
{
    for (const ScreenElement& element : ScreenElements())
        if (element.pane == pane && element.index == index)
            return m_toggles.at(ScreenElementControl(element));
    return nullptr;
}

void frmOptionsScreenElements::SkinPageButtons()
{
    for (int p = 1; p <= 4; ++p)
        SetPanePicture(panes[size_t(p)], SkinFile(QStringLiteral("Background.jpg")));
    SkinPushButton(cmdSelectAll, QStringLiteral("Select All"), true, gintCmdArtistsTextFontSize);
    SkinPushButton(cmdSelectNone, QStringLiteral("Select None"), true, gintCmdArtistsTextFontSize);
    for (int p = 1; p <= 4; ++p) {
        ButtonSkinValues look;
        look.borderWidth = 2;
        look.font = gstrCmdArtistsTextFont;
        look.fontSize = 11;
        look.shadowMode = gintShadowMode;
        look.style = 1;
        SkinRectangleButton(this, cmdFrame[size_t(p)], look, {.subclass = true, .buttonType = 4});
        // The picture comes from the program's Images folder and not from the skin, and the same
        // file serves all three states, so hovering or pressing does not change it.
        const QString picture = QDir(ProgramFolder()).filePath(QStringLiteral("Images/") + QLatin1String(kPanePictures[p]));
        for (ButtonState state : {ButtonState::Normal, ButtonState::MouseOver, ButtonState::Pressed})
            cmdFrame[size_t(p)]->setPictureFile(state, picture);
    }
}

void frmOptionsScreenElements::LoadValues()
{
    AlterControlChecks();
}

// Puts the page back on its first pane: only frame button 1 is pressed and only pane 1 is visible.
void frmOptionsScreenElements::Prepare()
{
    for (int p = 1; p <= 4; ++p) {
        SetButtonValue(cmdFrame[size_t(p)], p == 1);
        panes[size_t(p)]->setVisible(p == 1);
    }
}

// Brings the check boxes back to the current values, dropping unsaved ticks. The globals are
// loaded first because each row's variable pointer is read straight after.
void frmOptionsScreenElements::AlterControlChecks()
{
    LoadScreenElementGlobals();
    for (const ScreenElement& element : ScreenElements())
        SetButtonValue(m_toggles[ScreenElementControl(element)], *element.variable);
}

// Shows one pane and hides the rest; an index outside 1 to 4 changes no pane but still counts as
// activity.
void frmOptionsScreenElements::cmdFrame_Click(int index)
{
    if (index >= 1 && index <= 4) {
        QWidget* pane = panes[size_t(index)];
        if (gblnAnimateScreens) {
            pane->move(TwipsToPixels(10580), pane->y());
            // The incoming pane goes to the bottom of the stack, so it slides in beneath the pane
            // still showing, which is hidden only once the slide is over.
            pane->lower();
            pane->show();
            repaint();
            // Panes 3 and 4 move in smaller steps and so take about half as many steps again as
            // panes 1 and 2.
            const int step = index <= 2 ? 500 : 333;
            for (int left = 10580; left >= kPaneLeft; left -= step) {
                pane->move(TwipsToPixels(left), pane->y());
                // Paints at once, since the loop does not return to the event loop, where an
                // ordinary update would wait until the slide had finished.
                pane->repaint();
            }
        }
        // The loop can stop short of the resting place when the distance is no multiple of the
        // step, so the pane is set there exactly; without animation this is the only move.
        pane->move(TwipsToPixels(kPaneLeft), pane->y());
        pane->show();
        for (int p = 1; p <= 4; ++p)
            if (p != index)
                panes[size_t(p)]->hide();
    }
    PlayerActivity(true);
}

// Works after the fact: the click has already unticked the button, and any answer but yes ticks it
// again. The question appears only if the element exists, has a warning text and is now unticked,
// so ticking never asks.
void frmOptionsScreenElements::AskBeforeHiding(ElementPane pane, int index)
{
    SkinnedButton* toggle = Toggle(pane, index);
    const QString warning = ScreenElementWarning(pane, index);
    if (toggle && !warning.isEmpty() && !IsPressed(toggle) && AskQuestion(warning, QStringLiteral("Velmora")) != kAnswerYes)
        SetButtonValue(toggle, true);
}

void frmOptionsScreenElements::Toggle_Click(ElementPane pane, int index)
{
    AskBeforeHiding(pane, index);
    if (pane == ElementPane::Navigation)
        PlayerActivity(true);
}

void frmOptionsScreenElements::cmdSelectAll_Click()
{
    for (auto& [name, toggle] : m_toggles)
        SetButtonValue(toggle, true);
    PlayerActivity(true);
}

void frmOptionsScreenElements::cmdSelectNone_Click()
{
    for (auto& [name, toggle] : m_toggles)
        SetButtonValue(toggle, false);
    // Hiding both at once would lock the operator out: the same two
    // questions as unticking each one.
    AskBeforeHiding(ElementPane::Navigation, 9);
    AskBeforeHiding(ElementPane::Other, 11);
    PlayerActivity(true);
}

bool frmOptionsScreenElements::cmdSave_Click()
{
    // Keyed by control name, the same key m_toggles uses, and taken once so that the stored and
    // the applied choices are identical.
    std::map<QString, bool> ticked;
    for (const auto& [name, toggle] : m_toggles)
        ticked[name] = IsPressed(toggle);
    // Stored first: the screens show or hide nothing the settings file refused.
    if (!StoreOptionSettings(ScreenElementWrites(ticked))) {
        PlayerActivity(true);
        return false;
    }
    ApplyScreenElements(ticked);
    ApplyMDIHostVisibility();
    // There may be no queue screen at this moment, in which case this step is skipped.
    if (QueueScreenView* queue = CurrentQueueScreenView())
        queue->ApplyElementChoices(gblnPlaying);
    // The now-playing views draw again with the new choices.
    NowPlaying().Publish();
    PlayerActivity(true);
    return true;
}
