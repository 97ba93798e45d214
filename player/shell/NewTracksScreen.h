#pragma once
// The two NEW screens (new CDs "frmNewTracks2", new songs "frmNewTracks")
// as the main window drives them. One load fills the list of one view and
// puts both screens on page 1; the view stays in gintNewTracksMode
// (ShellState.h), which the NEW and BACK buttons follow.
#include <QString>

class NewTracksScreen {
public:
    virtual ~NewTracksScreen() = default;
    // view: 1 the new CDs, 2 the new songs; 0 counts as 1.
    virtual void LoadNewTracks(int view) = 0;
    // The heading (lblSearchResults and its shadow) of one view's screen.
    virtual void SetHeading(int view, const QString& heading) = 0;
    // The same fill at start-up, before any screen is shown: it records
    // nothing in the screen history, and waits until either screen is
    // first shown (a load before then makes it unneeded).
    virtual void PrepareNewTracks(int view) = 0;
};
