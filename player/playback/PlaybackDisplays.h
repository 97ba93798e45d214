#pragma once
// Where the playback engine meets the screens. The engine decides what
// plays and what the displays must say; the screens that show it plug
// their parts in here when they are built (each member may stay empty: a
// screen that does not exist yet is simply not told). Tests plug in
// recorders.
#include <QString>

#include <functional>

class QWidget;

// The three screens with a now-playing panel that can show a cover or a
// video.
enum class NowPlayingPanel { Artists, NowPlaying, Queue };

// The four places a video is drawn: the full-screen window (with sound)
// and the three silent copies.
enum class VideoSurface { FullScreen, NowPlaying, Artists, Queue };

// The now-playing texts of the queue head, prepared for the screens.
struct NowPlayingCaptions {
    QString Artist;      // display artist (first name first under ReverseNames)
    QString ArtistTag;   // the stored artist, prepared but never reversed
    QString Title;
    QString Album;
    // Window captions; empty optional texts mean "leave as it is".
    bool SetNowPlayingWindowCaption = false;
    QString NowPlayingWindowCaption;
    bool SetLyricsWindowCaption = false;
    QString LyricsWindowCaption;
};

// The screen the player returns to when the queue has run out while the
// Now Playing or Lyrics screen was up.
enum class QueueEndScreen { None, Albums, Albums3, Artists };

struct PlaybackDisplays {
    // Now-playing displays of the queue head (visibility, covers, lyrics,
    // rating, captions) when a song starts.
    std::function<void()> FillNowPlayingDisplays;
    std::function<void(NowPlayingPanel)> ApplyCoverLayout;
    std::function<void(NowPlayingPanel)> ApplyVideoLayout;
    std::function<void(NowPlayingPanel)> SetFullScreenButton;
    // Hides the Full Screen buttons of the Artists List and Now Playing screens.
    std::function<void()> HideFullScreenButtons;
    // The widget a video surface draws into.
    std::function<QWidget*(VideoSurface)> VideoWindow;
    // The full-screen video window: shown (placed on the second screen when
    // there is one) or hidden.
    std::function<void(bool)> ShowFullScreenVideo;
    // The playback tick (time labels, song slider) on or off.
    std::function<void(bool)> SetPlaybackTickEnabled;
    // The main window's volume slider (0..100) and song slider.
    std::function<double()> VolumeSliderValue;
    std::function<void(int)> SetSongSliderValue;
    // The video's progress display, once per video-end tick while it runs.
    std::function<void()> UpdateVideoProgress;
    // The artist, title and album labels of the Artists List, Now Playing
    // and Lyrics screens, and their window captions.
    std::function<void(const NowPlayingCaptions&)> ShowNowPlayingCaptions;
    // The queue head's cover on the Artists List, Now Playing and Lyrics screens.
    std::function<void()> ShowNowPlayingCovers;
    // The Lyrics screen's list emptied, then the song's plain lyrics shown
    // (an empty file name only empties it).
    std::function<void(const QString& fileName)> ShowSongLyrics;
    // End of the queue: the now-playing panel of the Artists List screen,
    // the queue screen's playlist button and totals, and the main window's
    // NOW PLAYING and SHOW LYRICS buttons go; then, unless None, the screen
    // to show in place of the Now Playing or Lyrics screen.
    std::function<void()> ClearNowPlayingDisplays;
    std::function<bool()> IsNowPlayingOrLyricsVisible;
    std::function<void(QueueEndScreen)> ReturnToBrowseScreen;
    // Queue screen: the Remove button and the move buttons hidden.
    std::function<void()> HideQueueRemoveButton;
    std::function<void()> HideQueueMoveButtons;
    // The main window's Random button picture (a skin picture path).
    std::function<void(const QString& picture)> SetRandomButtonPicture;
};

inline PlaybackDisplays gPlaybackDisplays;
