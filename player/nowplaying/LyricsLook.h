#pragma once
// The look the Lyrics screen shares with the artist screen's now-playing
// panel and the Now Playing screen: the artist, title and album label pairs
// and the frame. Those screens register their look steps here when built;
// the Lyrics screen copies the panel's look when skinned, and its look menus
// restyle all three.
#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QVariant>

#include <array>
#include <functional>
#include <optional>

// The shared parts of one display; any may be missing.
struct NowPlayingLookParts {
    QPointer<QLabel> lblArtist, lblArtist2, lblTitle, lblTitle2, lblAlbum, lblAlbum2;
    QPointer<QWidget> frmMain;
    // The frame menu's "Hidden" and "Transparent" items.
    QPointer<QAction> mnuFrameBorderVisible, mnuMainBackgroundTranparent;
};

enum class LyricsLabel { Artist = 0, Title = 1, Album = 2 };
enum class FrameItem { BorderHidden, Transparent };

// What the Lyrics screen copies of the artist panel when skinned: each
// label's caption, colour, font name, bold and size, and the frame.
struct LabelLook {
    QString text;
    qint64 colour = 0;
    QString family;
    bool bold = false;
    qreal pointSize = 0;
};
struct FrameLook {
    qint64 borderColour = 0;
    qint64 fillColour = 0;
    QVariant fillStyle, borderStyle; // invalid: not set on the panel
};
struct NowPlayingLook {
    // Per label kind: the front label and its shadow; nothing when missing.
    std::array<std::array<std::optional<LabelLook>, 2>, 3> labels;
    std::optional<FrameLook> frame;
};

// A display that shares the Lyrics screen's look registers what it does,
// on its own parts, when that look changes; the Lyrics screen runs these
// steps and never holds another screen's widgets. A missing step is passed
// over.
struct SharedLookSteps {
    std::function<void(LyricsLabel label, int pairIndex, qint64 colour)> labelColour;
    // The Lyrics label's font name, bold, italic and size.
    std::function<void(LyricsLabel label, const QFont& font)> labelFont;
    std::function<void(int kind, qint64 colour)> frameColour;
    std::function<void(const QString& key, int kind, bool flag)> frameOption;
    std::function<void(FrameItem item, bool on)> frameCheck;
    std::function<NowPlayingLook()> look;
};

enum class LookPeer { Artists = 0, NowPlaying = 1, Genres = 2 };
void RegisterLookPeer(LookPeer peer, SharedLookSteps steps);
// Forgets every peer (tests).
void ResetLookPeers();

// The steps of a display over its own parts; its labels take the Lyrics
// screen's font `fontStep` points larger.
SharedLookSteps LookStepsOver(const NowPlayingLookParts& own, qreal fontStep);
// The look of a display's parts, as the Lyrics screen copies it.
NowPlayingLook ReadNowPlayingLook(const NowPlayingLookParts& parts);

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
void MirrorArtistsPanel(const NowPlayingLookParts& own, const NowPlayingLook& panel);
// The alignment settings on this screen's pairs.
void ApplyLyricsAlignments(const NowPlayingLookParts& own);
