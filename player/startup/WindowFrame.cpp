/*
 * Sets the main window's border and moves its top-bar widgets to suit windowed or full-screen
 * mode. WindowFrameLayoutFor supplies the numbers, and DisplayWindowFrame finds the widgets by
 * name and applies them. Missing widgets are skipped.
 */
#include "player/startup/WindowFrame.h"

#include "common/CFormBorder.h"
#include "common/PlayerSettings.h"
#include "platform/Twips.h"
#include "player/shell/frmMain.h"

#include <QLabel>

namespace {

QWidget* Child(QWidget* main, const char* name) { return main->findChild<QWidget*>(QLatin1String(name)); }

void SetTop(QWidget* w, int top)
{
    if (w)
        w->move(w->x(), top);
}

// The background images share one object name and are told apart by their Index property.
QWidget* Background(QWidget* main, int index)
{
    for (QWidget* w : main->findChildren<QWidget*>(QStringLiteral("imgBG")))
        if (w->property("Index").toInt() == index)
            return w;
    return nullptr;
}

} // namespace

WindowFrameLayout WindowFrameLayoutFor(bool fullScreen)
{
    // The values are matched to the fields by position, so a change in the struct's order must be
    // made in both rows.
    if (fullScreen)
        return {1620, 24, 28, 30, 60, 62, -1320, -510, 0, true};
    return {1320, 4, 8, 10, 40, 42, -1320, -330, -330, false};
}

// The argument is ignored; gblnFullScreen alone decides the mode.
void DisplayWindowFrame(bool)
{
    if (gobjFormBorder) {
        gobjFormBorder->setSizeable(false);
        gobjFormBorder->setMaxButton(false);
        gobjFormBorder->setMinButton(!gblnFullScreen);
        gobjFormBorder->setControlBox(!gblnFullScreen);
        gobjFormBorder->setTitlebar(!gblnFullScreen);
    }
    QWidget* main = MainWindowIfExists();
    if (!main)
        return;
    const WindowFrameLayout l = WindowFrameLayoutFor(gblnFullScreen);
    // Only full screen moves the window; in windowed mode it stays where it is.
    if (gblnFullScreen)
        main->move(0, 0);
    if (QWidget* bar = Child(main, "Picture1"))
        bar->resize(bar->width(), TwipsToPixels(l.picture1Height));
    // These tops and those of the credit labels are used as pixels, while the bar height and image
    // positions are converted from twips.
    for (const char* name : {"cmdTop20", "cmdNowPlaying", "cmdLyrics", "cmdBack", "cmdNew", "gif89a1", "picLogo"})
        SetTop(Child(main, name), l.topButtonsTop);
    SetTop(Child(main, "lblCredits"), l.lblCreditsTop);
    SetTop(Child(main, "lblCredits2"), l.lblCredits2Top);
    SetTop(Child(main, "lblCreditsRemaining"), l.lblCreditsRemainingTop);
    SetTop(Child(main, "lblCreditsRemaining2"), l.lblCreditsRemaining2Top);
    SetTop(Background(main, 0), TwipsToPixels(l.imgBG0Top));
    SetTop(Background(main, 1), TwipsToPixels(l.imgBG1Top));
    for (int i : {2, 3})
        SetTop(Background(main, i), TwipsToPixels(l.imgBG23Top));
    if (l.moveBackgroundLefts) {
        if (QWidget* bg = Background(main, 1))
            bg->move(TwipsToPixels(-30), bg->y());
        for (int i : {2, 3})
            if (QWidget* bg = Background(main, i))
                bg->move(0, bg->y());
    }
    // repaint draws at once instead of waiting for the event loop.
    for (int i : {1, 2, 3})
        if (QWidget* bg = Background(main, i))
            bg->repaint();
}
