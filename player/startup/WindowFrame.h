#pragma once
// The main window's frame and top-bar layout for windowed or full-screen
// mode.
struct WindowFrameLayout {
    int picture1Height;     // twips
    int topButtonsTop;      // cmdTop20 ... picLogo
    int lblCreditsTop, lblCredits2Top;
    int lblCreditsRemainingTop, lblCreditsRemaining2Top;
    int imgBG0Top, imgBG1Top, imgBG23Top;
    bool moveBackgroundLefts; // full screen: imgBG(1) left -30, imgBG(2)/(3) left 0
};
WindowFrameLayout WindowFrameLayoutFor(bool fullScreen);

// Applies the frame (never sizable, no maximise button; title bar, control
// box and minimise button only when windowed) and the layout.
void DisplayWindowFrame(bool unused = false);
