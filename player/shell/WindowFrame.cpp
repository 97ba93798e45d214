/*
 * Brings the main window in line with gblnFullScreen: border flags first, then the top bar, then
 * the window's own state and size.
 */
#include "player/shell/WindowFrame.h"

#include "common/CFormBorder.h"
#include "common/PlayerSettings.h"
#include "player/shell/frmMain.h"


WindowFrameLayout WindowFrameLayoutFor(bool fullScreen)
{
    if (fullScreen)
        return {1620, 24, 28, 30, 60, 62, -1320, -510, 0, true};
    return {1320, 4, 8, 10, 40, 42, -1320, -330, -330, false};
}

void DisplayWindowFrame(bool)
{
    if (gobjFormBorder) {
        gobjFormBorder->setSizeable(false);
        gobjFormBorder->setMaxButton(false);
        gobjFormBorder->setMinButton(!gblnFullScreen);
        gobjFormBorder->setControlBox(!gblnFullScreen);
        gobjFormBorder->setTitlebar(!gblnFullScreen);
    }
    frmMain* main = MainWindowIfExists();
    if (!main)
        return;
    // The bar is arranged even while the window is hidden; only the state and size changes below
    // need a visible window.
    main->ArrangeTopBar(gblnFullScreen);
    if (!main->isVisible())
        return; // the load shows it in the right state
    if (gblnFullScreen) {
        main->move(0, 0);
        main->showFullScreen();
    } else {
        // Full screen is left first, so that the size applies to the normal window.
        main->showNormal();
        main->resize(1024, 768);
    }
}
