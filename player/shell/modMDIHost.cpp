/*
 * Changes the main window's bars on behalf of other code: the status line, the credits, and the
 * buttons' layout, enabling and pressed state. The functions look the window up on each call and
 * leave its controls alone when there is none. A status text goes to the window and to the splash
 * sink if one is set, and is remembered in full with the time it was shown. Clearing the line
 * brings back a lasting status until EndLastingStatus drops it.
 */
#include "player/shell/modMDIHost.h"

#include "common/PlayerSettings.h"
#include "platform/LabelFit.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "player/playback/PlaybackState.h"
#include "player/base/ScreenInterface.h"
#include "player/queue/Credits.h"
#include "player/shell/MainWindowRules.h"
#include "player/shell/ShellState.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/frmAddConfirmation.h"
#include "player/shell/frmMain.h"
#include "player/base/PlayerInput.h"
#include "player/base/PlayerClock.h"
#include "player/queue/QueueState.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

// Null after an empty status. ClearStatusOnceRead uses it to judge whether the text has stood long
// enough.
QDateTime gStatusShownAt;
// The status as written: the line may show it smaller or shortened.
QString gStatusText;
// A status that stays: what a clear of the line shows again.
QString gLastingStatus;

// A static inside the function is built on first use, so a sink can be set at any point of the
// start-up.
std::function<void(const QString&)>& SplashSink()
{
    static std::function<void(const QString&)> sink;
    return sink;
}

// Mouse and key events stay queued for a later pass and are not lost. Timers and other events do
// run here, so callers must expect state to change across this call.
void LetPaintEventsRun()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Keeps the full text before fitting, as the label may hold a shortened one. The repaint draws the
// line at once, even if the caller goes on with long work.
void PutStatus(frmMain& window, const QString& text)
{
    gStatusText = text;
    FitLabelText(window.lblStatus, text, window.lblStatus2);
    window.picStatus->show();
    window.picStatus->raise();
    window.lblStatus->repaint();
}

// Every command button of the main window's bars (not the screens').
QList<SkinnedButton*> MainWindowButtons(const frmMain& window)
{
    QList<SkinnedButton*> buttons;
    for (QWidget* bar : {static_cast<QWidget*>(window.Picture1), static_cast<QWidget*>(window.Picture2),
                         static_cast<QWidget*>(window.Picture4)})
        buttons += bar->findChildren<SkinnedButton*>();
    return buttons;
}

} // namespace

// --- Status line --------------------------------------------------------------------------

void ShowStatusOnMainWindow(const QString& text)
{
    // Paint events only: a click arriving mid-load must not start a second action.
    LetPaintEventsRun();
    gStatusShownAt = text.isEmpty() ? QDateTime() : PlayerNow();
    if (frmMain* window = MainWindowIfExists())
        PutStatus(*window, text);
    if (SplashSink())
        SplashSink()(text);
    LetPaintEventsRun();
}

void SetSplashStatusSink(std::function<void(const QString&)> sink)
{
    SplashSink() = std::move(sink);
}

// Hides the line only when no lasting status is set; otherwise that text is written again and the
// line stays up.
void ClearStatus()
{
    frmMain* window = MainWindowIfExists();
    if (!window)
        return;
    if (!gLastingStatus.isEmpty()) {
        PutStatus(*window, gLastingStatus);
        return;
    }
    gStatusText.clear();
    window->lblStatus->clear();
    window->lblStatus2->clear();
    window->picStatus->hide();
}

void ShowLastingStatus(const QString& text)
{
    // Stored before it is shown, so a clear that runs during the showing already brings this text
    // back.
    gLastingStatus = text;
    ShowStatus(text);
}

void EndLastingStatus()
{
    if (gLastingStatus.isEmpty())
        return;
    // Compared before the lasting text is dropped, and dropped before ClearStatus, which would
    // otherwise put it back. If "A" is lasting and "B" was shown since, the texts differ and "B"
    // stays on the line.
    const bool shown = gStatusText == gLastingStatus;
    gLastingStatus.clear();
    if (shown)
        ClearStatus();
}

void ClearStatusOnceRead()
{
    if (!StatusHeld(gStatusShownAt, PlayerNow()))
        ClearStatus();
}

QString StatusText()
{
    frmMain* window = MainWindowIfExists();
    // isHidden asks about the panel's own hidden flag, so the text is also reported while the
    // window itself is not on screen.
    return window && !window->picStatus->isHidden() ? gStatusText : QString();
}

void ShowAddedToQueueMessage(const QString& text)
{
    // The popup takes the place of the status line, so the notice time is not stamped in this
    // mode.
    if (gblnPopupConfirmation) {
        ShowAddConfirmation(text);
        return;
    }
    // Stamped first: showing lets pending timers run, and the notice tick
    // must not take the line for an old notice's and clear it.
    gdteAddedMessageShown = PlayerNow();
    ShowStatus(text);
}

void AddSuccessTick()
{
    frmMain* window = MainWindowIfExists();
    if (!window)
        return;
    // In popup mode the tick also sets the song's title, slider and cover to match the playing
    // state. Otherwise it only clears the line, and only once the notice has expired.
    if (gblnPopupConfirmation) {
        ClearStatusOnceRead();
        const bool shown = gblnPlaying && gblnShowProgressBar;
        for (QWidget* w : {static_cast<QWidget*>(window->lblArtistTitle), static_cast<QWidget*>(window->lblArtistTitle2),
                           static_cast<QWidget*>(window->sldSong), static_cast<QWidget*>(window->imgNowPlaying)})
            w->setVisible(shown);
        return;
    }
    if (NoticeExpired(gblnPlaying, gdteAddedMessageShown, PlayerNow()))
        ClearStatusOnceRead();
}

void UpdateCreditsDisplay()
{
    frmMain* window = MainWindowIfExists();
    if (!window)
        return;
    const std::array<QLabel*, 4> labels{window->lblCredits, window->lblCreditsRemaining, window->lblCredits2,
                                        window->lblCreditsRemaining2};
    // Without credit mode the labels are hidden and keep their old text; it is written again on
    // the next call in credit mode.
    for (QLabel* label : labels)
        label->setVisible(gblnCreditMode);
    if (!gblnCreditMode)
        return;
    const QString count = QString::number(gintCredits);
    window->lblCredits->setText(count);
    window->lblCredits2->setText(count);
    window->lblCreditsRemaining->setText(CreditsRemainingCaption(gintCredits));
    window->lblCreditsRemaining2->setText(CreditsRemainingCaption(gintCredits));
}

// --- Buttons ---------------------------------------------------------------------------------

void ArrangeNavButtons()
{
    frmMain* window = MainWindowIfExists();
    if (!window)
        return;
    // Entry 0 is a filler, as the buttons count from 1. The order must match cmdNav, or a setting
    // would hide the wrong button.
    const std::array<bool, 9> shown{false,
                                    gblnShowArtistsButton,
                                    gblnShowAlbumsByArtistButton,
                                    gblnShowGenresButton,
                                    gblnShowSearchButton,
                                    gblnShowQueueButton,
                                    gblnShowEQButton,
                                    gblnShowHistoryButton,
                                    gblnShowOptionsButton};
    for (int i = 1; i <= 8; ++i)
        window->cmdNav[i]->setVisible(shown[i]);
    window->togRandom->setVisible(gblnShowRandomButton);
    window->Picture3->setVisible(gblnShowRandomButton);

    const NavLayout layout = ArrangeNavLayout(shown, gblnShowRandomButton);
    // Tops come in twips and only the vertical position changes. A button without a top in the
    // layout stays where it was.
    for (int i = 1; i <= 8; ++i)
        if (layout.navTop[i])
            window->cmdNav[i]->move(window->cmdNav[i]->x(), TwipsToPixels(*layout.navTop[i]));
    // The indicator lies with the Random button, so both move together.
    if (layout.randomTop) {
        window->togRandom->move(window->togRandom->x(), TwipsToPixels(*layout.randomTop));
        window->Picture3->move(window->Picture3->x(), TwipsToPixels(*layout.indicatorTop));
    }
}

void EnableMDIHostButtons()
{
    if (frmMain* window = MainWindowIfExists())
        for (SkinnedButton* button : MainWindowButtons(*window))
            button->setEnabled(true);
    PlayerActivity(false);
}

void DisableMDIHostButtons()
{
    if (frmMain* window = MainWindowIfExists())
        for (SkinnedButton* button : MainWindowButtons(*window))
            button->setEnabled(false);
    PlayerActivity(false);
}

// Releases the buttons of the three bars and hides the sort bar. Handlers call it before they
// press a button of their own.
void ResetMDIHostButtons()
{
    if (frmMain* window = MainWindowIfExists())
        for (SkinnedButton* button : MainWindowButtons(*window))
            button->setValue(0);
    ShowSortBar(false);
    PlayerActivity(true);
}

void ShowSortBar(bool visible)
{
    frmMain* window = MainWindowIfExists();
    if (!window)
        return;
    window->picSortBy->setVisible(visible);
    window->lblSortBy->setVisible(visible);
    window->lblSortBy2->setVisible(visible);
}

void PressSortButton(int index)
{
    frmMain* window = MainWindowIfExists();
    if (!window)
        return;
    // Exactly one button ends up pressed for 1 to 3: index 2 sets 0, 1, 0. Any other index
    // releases all three.
    for (int i = 1; i <= 3; ++i)
        window->cmdSortBy[i]->setValue(i == index ? 1 : 0);
}

// Only presses; the button pressed before stays down until something such as ResetMDIHostButtons
// releases it.
void PressNavButton(int index)
{
    frmMain* window = MainWindowIfExists();
    if (window && index >= 1 && index <= 8)
        window->cmdNav[index]->setValue(1);
}

void ShowBackButton(bool visible)
{
    if (frmMain* window = MainWindowIfExists())
        window->cmdBack->setVisible(visible);
}

namespace {

// The queue's charges show on the credits display.
class MainWindowCredits final : public CreditsDisplay {
public:
    void ShowCredits() override { UpdateCreditsDisplay(); }
};

} // namespace

// One object for the whole run, so the reference can be kept. It holds no state, and ShowCredits
// does nothing while there is no main window.
CreditsDisplay& MainWindowCreditsDisplay()
{
    static MainWindowCredits display;
    return display;
}
