#pragma once
// The now-playing look: the artist screen's panel and the Now Playing
// screen dressed in the active skin (backgrounds, frames, cover frame,
// caption alignments, colours and fonts, Full Screen and rating buttons).
// The artist screen's skin routine runs the five steps in order.
#include <QString>

class QFrame;
class QLabel;
class QWidget;
class SkinnedButton;

// The artist screen's panel, as the look sets it.
struct ArtistsPanelLook {
    QWidget* form = nullptr;
    QFrame* frmMain = nullptr;
    QLabel* frmAlbum = nullptr;
    QLabel *lblArtist = nullptr, *lblArtist2 = nullptr;
    QLabel *lblTitle = nullptr, *lblTitle2 = nullptr;
    QLabel *lblAlbum = nullptr, *lblAlbum2 = nullptr;
    SkinnedButton* cmdFullScreen = nullptr;
};

void ApplyNowPlayingBackgrounds(const ArtistsPanelLook& panel);
void ApplyNowPlayingFrame(const ArtistsPanelLook& panel);
void ApplyNowPlayingLabels(const ArtistsPanelLook& panel);
// The Full Screen buttons (the page buttons are the artist screen's own).
void ApplyNowPlayingButtons(const ArtistsPanelLook& panel, bool subclass);
void ApplyRatingButtons(bool subclass);
// The five in order.
void ApplyNowPlayingLook(const ArtistsPanelLook& panel, bool subclass);

// An alignment setting's text: "Left", "Center", "Right" exactly; anything
// else gives the default.
Qt::Alignment NowPlayingAlignment(const QString& text, Qt::Alignment fallback);
