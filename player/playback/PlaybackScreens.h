#pragma once
// What playback tells the areas above it. Playback is below the shell, the
// screens and the charts, so the program's assembly registers each one's side
// (player/startup/PlayerAssembly.cpp);
// playback asks ScreenOf<...>() and does nothing when none is registered.
#include <QString>

// The browse screen that comes back when the queue ran dry while the patron
// watched the song (ChooseQueueEndScreen in PlaybackEngine.h).
enum class QueueEndScreen { None, Albums, Albums3, Artists };

// The main window's side (player/shell/Navigation.cpp).
class PlaybackScreens {
public:
    virtual ~PlaybackScreens() = default;
    // The status line goes blank (a song ended or the next one started),
    // once what it shows has been up long enough to be read.
    virtual void ClearStatus() = 0;
    // A status that stays until it is ended: the line shows it again
    // whenever something else clears it.
    virtual void ShowLastingStatus(const QString& text) { (void)text; }
    virtual void EndLastingStatus() {}
    // A Now Playing screen exists to switch to.
    virtual bool CanShowNowPlaying() const = 0;
    // The lyrics screen is in front.
    virtual bool LyricsInFront() const = 0;
    // A now-playing view (Now Playing or the lyrics) is in front.
    virtual bool NowPlayingViewInFront() const = 0;
    // The idle switch: the navigation buttons are released, the windows in
    // front go and the Now Playing screen comes to the front, alone.
    virtual void ShowNowPlayingScreen() = 0;
    // The queue ran dry: `screen` comes back (None leaves the screens).
    virtual void ReturnToBrowseScreen(QueueEndScreen screen) = 0;
};

// Clears the status line through the registered PlaybackScreens.
void ClearPlaybackStatus();

// One song started: what the play history records (captions as the
// screens show them; the play count after this play, 0 for a random or
// Auto DJ pick).
struct PlayedSong {
    QString artist;
    QString title;
    QString album;
    QString fileName;
    int seconds = 0;
    qint32 timesPlayed = 0;
    QString songYear;
};

// The play history's side (player/charts/History.cpp).
class PlayHistory {
public:
    virtual ~PlayHistory() = default;
    virtual void SongStarted(const PlayedSong& song) = 0;
};
