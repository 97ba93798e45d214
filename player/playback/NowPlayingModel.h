#pragma once
// What is playing, as every now-playing display shows it: the main window's
// bar, the artist screen's panel, the queue screen, Now Playing and Lyrics.
// Playback writes the state; each screen connects to changed() and renders
// its own view of it. Captions are prepared (FormatCaption, All Caps), so an
// "&" shows doubled here and once on a label (SetCaptionPair).
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>

class QWidget;

// The panels that show a silent copy of a video in place of the cover.
enum class NowPlayingPanel { Artists = 0, NowPlaying = 1, Queue = 2 };

struct NowPlayingState {
    // Queue entry 0 exists; without it the now-playing parts hide.
    bool hasSong = false;
    // The song playing: its file and captions.
    QString fileName;
    QString artist;     // in display order (reversed names)
    QString artistTag;  // as stored: the album page of the song opens by it
    QString title;
    QString album;
    QString coverAlbum;  // the album as the cover lookup takes it
    QString year;
    QString genre;
    QString commentTitle;
    QString commentText;
    QString artistTitle;  // the bar's "artist - title"
    // The Now Playing and Lyrics windows' titles (kept while full screen).
    QString nowPlayingWindowTitle;
    QString lyricsWindowTitle;
    // Picked by random mode or the Auto DJ (not a patron's song).
    bool randomPick = false;
    // Counts the songs started; a view that keeps a selection per song
    // drops it when this moves.
    quint64 songNumber = 0;

    // Time and progress. The time text and slider are left as they were in
    // a song's first second.
    QString timeText;
    double songLength = 0;    // seconds, unrounded
    double songPosition = 0;  // seconds
    bool seekEnabled = true;  // LockSongScroll locks the song slider
    // What is left of the queue, in seconds and as shown.
    qint32 queueSeconds = 0;
    QString queueTime = QStringLiteral("0:00");

    // Transport.
    double volume = 50;  // the volume slider, 0..100
    QString volumeCaption;
    bool paused = false;
    bool muted = false;

    // Up next (queue entry 1); the caption and file change only when entry 1 does.
    bool upNextShown = false;
    QString upNextFile;
    QString upNextCaption;
    QString upNextAlbum;

    // The rating -3..3 of the song playing.
    int rating = 0;

    // Lyrics: the plain lines ("Lyrics Not Available" when the tag has none),
    // the timed line reached (from 1; 0 for none) and its banner text.
    bool lyricsAvailable = false;  // the SHOW LYRICS button may show
    QStringList lyricLines;
    int lyricLine = 0;
    QString currentLyric;
    QString currentLyricA;
    int lyricsPage = 1;
    int lyricsPageCount = 0;

    // Per panel: laid out for a video copy, and its Full Screen button shown.
    std::array<bool, 3> videoLayout{};
    std::array<bool, 3> fullScreenButton{};
};

class NowPlayingModel : public QObject {
    Q_OBJECT
public:
    const NowPlayingState& State() const { return state_; }
    // Applies a change and tells the views once.
    template <class Change>
    void Update(Change&& change)
    {
        change(state_);
        emit changed();
    }
    // Tells the views again (settings they read may have changed).
    void Publish() { emit changed(); }
    // Nothing playing; the views are told.
    void Reset();

    // The widget each panel shows its video copy in; a screen sets it when
    // built and it empties when the screen goes.
    void SetVideoSurface(NowPlayingPanel panel, QWidget* surface);
    QWidget* VideoSurface(NowPlayingPanel panel) const;

signals:
    void changed();

private:
    NowPlayingState state_;
    std::array<QPointer<QWidget>, 3> surfaces_;
};

// The program's one model.
NowPlayingModel& NowPlaying();
// Back to nothing playing, video surfaces kept (tests).
void ResetNowPlayingState();

// The song start a now-playing cover is drawn for (empty with no song):
// each start draws its cover again, also for the song started before, whose
// files may have come back since (the music folder was away at its first
// start).
inline QString SongCoverKey(const NowPlayingState& state)
{
    if (!state.hasSong)
        return {};
    const QChar line = QLatin1Char('\n');
    return QString::number(state.songNumber) + line + state.fileName + line + state.coverAlbum;
}

// The panel's index in the per-panel arrays.
constexpr std::size_t PanelIndex(NowPlayingPanel panel) { return static_cast<std::size_t>(panel); }
