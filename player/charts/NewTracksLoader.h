#pragma once
// Filling the two NEW screens: one load builds the list of one view, puts
// both screens on page 1 and records the view; the view buttons of the two
// screens switch through it.
class frmNewTracks;
class frmNewTracks2;
class QWidget;

// The screens join the loader when built (the loader serves the main
// window's NEW button from then on).
void AttachNewTracksForm(frmNewTracks* form);
void AttachNewTracksForm(frmNewTracks2* form);
// From a screen's destructor.
void DetachNewTracksForm(const QWidget* form);

// view: 1 the new CDs, 2 the new songs; 0 counts as 1.
void LoadNewTracks(int view, bool recordHistory = true);

// VIEW NEW CDs (1) and VIEW INDIVIDUAL NEW SONGS (2): loads the view, heads
// its screen, shows it and hides the other one; nothing slides and the idle
// counts stay.
void SwitchNewTracksView(int view);
