#pragma once
// The widgets that the playback displays write on each screen. The screen
// that owns a widget fills its pointer when it builds itself (the main
// window fills gNowPlayingBar, the Artists List gArtistsPanel, ...); tests
// fill them from a harness. A pointer left empty (a screen not built yet, or
// already gone) is skipped by every writer, so the displays never reach into
// another screen's widgets by any other way.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class Slider;

// The main window's now-playing bar (mdiHost).
struct NowPlayingBarWidgets {
    QPointer<Slider> sldSong;   // song position, in seconds
    QPointer<Slider> sldVol;    // volume 0..100
    QPointer<QLabel> lblProgress;
    QPointer<QLabel> lblProgress2;
    QPointer<QLabel> lblVol;
    QPointer<QLabel> lblVol2;
    QPointer<QLabel> lblArtistTitle;
    QPointer<QLabel> lblArtistTitle2;
    QPointer<QLabel> imgNowPlaying;  // small cover
    QPointer<QWidget> lnPlayback;    // the line above the bar
    // Skinned buttons (platform/SkinnedButton); cmdMute is a check button.
    QPointer<QWidget> cmdRestart;
    QPointer<QWidget> cmdPause;
    QPointer<QWidget> cmdNext;
    QPointer<QWidget> cmdMute;
    QPointer<QWidget> cmdNowPlaying;
    QPointer<QWidget> cmdLyrics;
    // "Timer Hidden" of the time label's menu: checked while the time is hidden.
    QPointer<QAction> mnuTimeVisible;
};

// The Artists List screen's now-playing panel (frmArtists).
struct ArtistsPanelWidgets {
    QPointer<QLabel> lblArtist;  // its "Tag" property holds the stored artist
    QPointer<QLabel> lblArtist2;
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblTitle2;
    QPointer<QLabel> lblAlbum;
    QPointer<QLabel> lblAlbum2;
    QPointer<QWidget> frmMain;   // frame shape around the panel
    QPointer<QLabel> lblMain;
    QPointer<QWidget> picFrmAlbum;  // cover frame box
    QPointer<QWidget> frmAlbum;     // frame image inside picFrmAlbum
    QPointer<QLabel> picAlbum;
    QPointer<QWidget> picAniAlbum;
    QPointer<QWidget> picVideo;
    QPointer<QWidget> cmdFullScreen;
};

// The Now Playing screen (frmNowPlaying).
struct NowPlayingScreenWidgets {
    QPointer<QWidget> form;
    QPointer<QLabel> lblArtist;
    QPointer<QLabel> lblArtist2;
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblTitle2;
    QPointer<QLabel> lblAlbum;
    QPointer<QLabel> lblAlbum2;
    QPointer<QLabel> lblYear;
    QPointer<QLabel> lblYear2;
    QPointer<QLabel> lblGenre;
    QPointer<QLabel> lblGenre2;
    QPointer<QLabel> lblCommentTitle;
    QPointer<QLabel> lblCommentTitle2;
    QPointer<QLabel> lblCommentText;
    QPointer<QLabel> lblCommentText2;
    QPointer<QWidget> frmMain;
    QPointer<QLabel> lblMain;
    QPointer<QWidget> picFrmAlbum;
    QPointer<QWidget> frmAlbum;
    QPointer<QLabel> picAlbum;
    QPointer<QWidget> picVideo;
    QPointer<QWidget> cmdFullScreen;
    QPointer<QWidget> cmdThumbsDown;
    QPointer<QWidget> cmdThumbsUp;
    QPointer<QLabel> lblRating;
    QPointer<QLabel> lblRating2;
    QPointer<QLabel> imgRating;
    QPointer<QLabel> lblRatingNumber;  // hidden: the rating -3..3 as text
    QPointer<QLabel> lblUpNextLabel;
    QPointer<QLabel> lblUpNextLabel2;
    QPointer<QLabel> lblUpNext;
    QPointer<QLabel> lblUpNext2;
    QPointer<QLabel> imgUpNext;
    // Draws imgRating from lblRatingNumber; set by the screen.
    std::function<void()> UpdateRatingLabel;
};

// The Lyrics screen (frmLyrics).
struct LyricsScreenWidgets {
    QPointer<QWidget> form;
    QPointer<QLabel> lblArtist;
    QPointer<QLabel> lblArtist2;
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblTitle2;
    QPointer<QLabel> lblAlbum;
    QPointer<QLabel> lblAlbum2;
    QPointer<QLabel> picAlbum;
    QPointer<QListWidget> lstLyrics;  // item n (from 1) is lyric line n
    QPointer<QLabel> lblCurrentLyric;
    QPointer<QLabel> lblCurrentLyric2;
    QPointer<QLabel> lblCurrentLyricA;
    QPointer<QLabel> lblCurrentLyricA2;
    QPointer<QLabel> lblPage;     // hidden page number
    QPointer<QLabel> lblMaxPage;  // hidden page count
    QPointer<QWidget> cmdLyricsPageUp;
    QPointer<QWidget> cmdLyricsPageDown;
    QPointer<QWidget> sldLyrics;
};

// The queue screen's now-playing panel and totals (frmQueue).
struct QueuePanelWidgets {
    QPointer<QWidget> cmdCreatePlaylist;
    QPointer<QWidget> cmdQueueUp;
    QPointer<QWidget> cmdQueueDown;
    QPointer<QLabel> lblTotalSeconds;
    QPointer<QLabel> lblTotalTime;
    QPointer<QLabel> lblTotalTime2;
    QPointer<QLabel> lblNowPlayingTime;
    QPointer<QLabel> lblNowPlayingTime2;
    QPointer<QWidget> picNowPlaying;     // the cover
    QPointer<QWidget> picVideoDisplay;   // the video
    QPointer<QLabel> lblNPArtist;
    QPointer<QLabel> lblNPTitle;
    QPointer<QLabel> lblNPAlbum;
    QPointer<QLabel> lblNPYear;
    QPointer<QLabel> lblNPArtist2;
    QPointer<QLabel> lblNPTitle2;
    QPointer<QLabel> lblNPAlbum2;
    QPointer<QLabel> lblNPYear2;
    QPointer<QLabel> lblNowPlayingArtist;
    QPointer<QLabel> lblNowPlayingTitle;
    QPointer<QLabel> lblNowPlayingAlbum;
    QPointer<QLabel> lblNowPlayingYear;
    QPointer<QLabel> lblNowPlayingArtist2;
    QPointer<QLabel> lblNowPlayingTitle2;
    QPointer<QLabel> lblNowPlayingAlbum2;
    QPointer<QLabel> lblNowPlayingYear2;
};

inline NowPlayingBarWidgets gNowPlayingBar;
inline ArtistsPanelWidgets gArtistsPanel;
inline NowPlayingScreenWidgets gNowPlayingScreen;
inline LyricsScreenWidgets gLyricsScreen;
inline QueuePanelWidgets gQueuePanel;

// Caption pairs: a caption and its shadow twin always get the same text;
// a doubled "&" of a prepared caption shows as one.
void SetCaptionPair(QLabel* label, QLabel* shadow, const QString& text);
// Shows or hides every widget given; empty pointers are skipped.
void SetShown(std::initializer_list<QWidget*> widgets, bool visible);
