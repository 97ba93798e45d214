#pragma once
// The look the Lyrics screen shares with the artist screen's now-playing
// panel and the Now Playing screen: the artist, title and album label pairs
// and the frame. Those screens register their parts here when built; the
// Lyrics screen copies the panel's look when skinned, and its look menus
// restyle all three.
#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

// The shared parts of one display; any may be missing.
struct NowPlayingLookParts {
    QPointer<QLabel> lblArtist, lblArtist2, lblTitle, lblTitle2, lblAlbum, lblAlbum2;
    QPointer<QWidget> frmMain;
    // The frame menu's "Hidden" and "Transparent" items.
    QPointer<QAction> mnuFrameBorderVisible, mnuMainBackgroundTranparent;
};

enum class LookPeer { Artists = 0, NowPlaying = 1, Genres = 2 };
void RegisterLookPeer(LookPeer peer, const NowPlayingLookParts& parts);
const NowPlayingLookParts& LookPeerParts(LookPeer peer);
// Forgets every peer (tests).
void ResetLookPeers();

enum class LyricsLabel { Artist = 0, Title = 1, Album = 2 };
// "ArtistLabel", "TitleLabel", "AlbumLabel": the prefix of the label's keys.
QString LyricsLabelKeyPrefix(LyricsLabel label);
// "LyricsArtistAlignment" and the two others.
QString LyricsAlignmentSetting(LyricsLabel label);
// The pair of a label kind within a display's parts.
std::array<QLabel*, 2> LyricsLabelPair(const NowPlayingLookParts& parts, LyricsLabel label);

// What the look menus do, given this screen's parts. Colour items pass a
// chosen colour on to the other two displays (a cancelled dialog answers 0
// and passes nothing); the font item brings the others into line even when
// cancelled; alignment stays on this screen.
void ChooseLabelTextColor(const NowPlayingLookParts& own, LyricsLabel label);
void ChooseLabelShadowColor(const NowPlayingLookParts& own, LyricsLabel label);
void ChooseLabelFont(const NowPlayingLookParts& own, LyricsLabel label);
void AlignLabel(const NowPlayingLookParts& own, LyricsLabel label, const QString& alignment);
void ChooseFrameBorderColor(const NowPlayingLookParts& own);
void ChooseFrameBackColor(const NowPlayingLookParts& own);
// Hidden border and transparent background toggles: each flips the flag the
// displays share; every frame and every display's check mark follow it.
void ToggleFrameBorderHidden(const NowPlayingLookParts& own);
void ToggleFrameTransparent(const NowPlayingLookParts& own);

// The skin's copy of the artist panel: captions, colours, font names and
// bold, sizes (artist and title 2 points smaller), and the frame.
void MirrorArtistsPanel(const NowPlayingLookParts& own);
// The alignment settings on this screen's pairs.
void ApplyLyricsAlignments(const NowPlayingLookParts& own);
