#pragma once
// One queued song. Every field of a queued song lives in one entry, so the
// fields cannot fall out of step with each other.
#include <QString>

#include <atomic>
#include <tuple>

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
    // Random mode's pre-pick that waits as the next song while nobody has
    // chosen one: a patron's pick takes its place. Kept on the entry, so it
    // cannot describe another entry than the one it was made for.
    bool RandomUpNext = false;
    // The credits the patron paid for this pick (0 for a free one): given
    // back when its song turns out not to be there.
    qint32 Credits = 0;
    // Which queued song this is, apart from what it holds: the same song
    // queued twice is two entries. The queue screen's selection follows it
    // and the saved queue writes only the entries that changed. Copies of
    // an entry are the same entry; the queue numbers each one it takes in.
    // An entry is never changed in place while it is queued.
    quint64 Serial = NextQueueEntrySerial();

    // Equal when every field is, whichever entries they are.
    bool operator==(const QueueEntry& other) const;
};

inline bool QueueEntry::operator==(const QueueEntry& other) const
{
    const auto fields = [](const QueueEntry& e) {
        return std::tie(e.ArtistTitle, e.FileName, e.ImageFile, e.Artist, e.Title, e.Album, e.Duration, e.Seconds,
                        e.CDYear, e.BandName, e.Genre, e.CommentTitle, e.CommentText, e.SongYear, e.AutoPicked,
                        e.RandomUpNext, e.Credits);
    };
    return fields(*this) == fields(other);
}
