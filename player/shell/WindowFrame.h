#pragma once
// The main window's frame and top-bar layout for windowed or full-screen
// mode.

// Positions of the top bar's parts. Picture1's height and the background
// tops are twips; the tops of the buttons and labels inside the top bar are
// pixels, as that bar measures.
struct WindowFrameLayout {
    int picture1Height;
    int topButtonsTop; // cmdTop20, cmdNowPlaying, cmdLyrics, cmdBack, cmdNew, gif89a1(0), picLogo
    int lblCreditsTop, lblCredits2Top;
    int lblCreditsRemainingTop, lblCreditsRemaining2Top;
    int imgBG0Top, imgBG1Top, imgBG23Top;
    bool moveBackgroundLefts; // full screen: imgBG(1) left -30, imgBG(2) and (3) left 0
};
WindowFrameLayout WindowFrameLayoutFor(bool fullScreen);

// Applies the frame (never sizable, no maximise button; title bar, control
// box and minimise button only when windowed) and the layout for
// gblnFullScreen.
void DisplayWindowFrame(bool unused = false);
