#pragma once
// The play queue: entry 0 is the song playing, entry 1 the next. Every
// field of a queued song lives in one entry, so the fields cannot fall out
// of step with each other.
#include <QString>

#include <atomic>
#include <tuple>
#include <vector>

// A new number for each entry that enters the queue.
inline quint64 NextQueueEntrySerial()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

struct QueueEntry {
    QString ArtistTitle; // display text
    QString FileName;    // the key
    QString ImageFile;   // cover path
    QString Artist;
    QString Title;
    QString Album;
    QString Duration;
    QString Seconds;
    QString CDYear;
    QString BandName;
    QString Genre;
    QString CommentTitle;
    QString CommentText;
    QString SongYear;
    // Queued by random mode or the Auto DJ, not by a patron: its start
    // records no play count. The mark travels with the entry, whatever is
    // queued or played before it.
    bool AutoPicked = false;
    // Which queued song this is, apart from what it holds: the same song
    // queued twice is two entries. The queue screen's selection follows it
    // and the saved queue writes only the entries that changed. Copies of
    // an entry are the same entry; the store numbers each one it takes in.
    // An entry is never changed in place while it is queued.
    quint64 Serial = NextQueueEntrySerial();

    // Equal when every field is, whichever entries they are.
    bool operator==(const QueueEntry& other) const;
};

inline bool QueueEntry::operator==(const QueueEntry& other) const
{
    const auto fields = [](const QueueEntry& e) {
        return std::tie(e.ArtistTitle, e.FileName, e.ImageFile, e.Artist, e.Title, e.Album, e.Duration, e.Seconds,
                        e.CDYear, e.BandName, e.Genre, e.CommentTitle, e.CommentText, e.SongYear, e.AutoPicked);
    };
    return fields(*this) == fields(other);
}

inline std::vector<QueueEntry> gQueue;

// The queue screen's page number (lblPage): 0 until the screen is first
// shown; the show-queue step and the shuffle set it to 1.
inline int gintQueuePage = 0;
// lblFromRandom: "Y" while entry 1 is a random pre-pick, else "N".
inline QString gstrFromRandom = QStringLiteral("N");
// Full path last chosen in a playlist save dialog (queue, history, search).
inline QString gstrPlaylistFileName;

// Credits are kept in memory only: 0 at start.
inline qint32 gintCredits = 0;

// Seconds left of the song playing (entry 0), written by playback's every
// progress update; the queue's totals add it.
inline qint64 glngSecondsLeft = 0;

// Entry 1 was pre-picked by random mode (playback sets it).
inline bool gblnUpNextFromRandom = false;

// The queue emptied and every queue value back to its start value.
inline void ResetQueueState()
{
    gQueue.clear();
    gintQueuePage = 0;
    gstrFromRandom = QStringLiteral("N");
    gstrPlaylistFileName.clear();
    gintCredits = 0;
    glngSecondsLeft = 0;
    gblnUpNextFromRandom = false;
}
